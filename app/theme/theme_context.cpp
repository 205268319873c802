#include "theme/theme_context.h"

#include "theme/color_math.h"

#include <QApplication>
#include <QWidget>

namespace quillmere {

namespace {

constexpr char kThemeProperty[] = "quillmereTheme";

std::optional<ThemeData> themeOn(const QObject* object)
{
    // property() first searches every declared property of the class chain by name, which for a
    // widget deep in a window cost more than the paint that asked; most objects carry no dynamic
    // property at all, so that list answers first.
    const QList<QByteArray> dynamic = object->dynamicPropertyNames();
    if (!dynamic.contains(kThemeProperty))
        return std::nullopt;
    const QVariant value = object->property(kThemeProperty);
    if (!value.canConvert<ThemeData>())
        return std::nullopt;
    return value.value<ThemeData>();
}

} // namespace

void attachTheme(QObject* target, const ThemeData& theme)
{
    if (target)
        target->setProperty(kThemeProperty, QVariant::fromValue(theme));
}

void detachTheme(QObject* target)
{
    if (target)
        target->setProperty(kThemeProperty, QVariant());
}

std::optional<ThemeData> themeOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto theme = themeOn(w))
            return theme;
    }
    if (qApp)
        return themeOn(qApp);
    return std::nullopt;
}

AppColors appColors(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    if (theme && theme->appColors)
        return *theme->appColors;
    Brightness brightness = Brightness::light;
    if (theme)
        brightness = theme->brightness;
    else if (widget)
        brightness = color::luminance(widget->palette().color(QPalette::Window)) < 0.5
            ? Brightness::dark
            : Brightness::light;
    return AppColors::of(brightness);
}

QColor shadowColor(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    return theme && theme->colorScheme.shadow.isValid() ? theme->colorScheme.shadow : QColor(Qt::black);
}

} // namespace quillmere
