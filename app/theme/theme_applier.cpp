/*
 * Turns the stored settings and the desktop brightness into one ThemeData and pushes it to the
 * application. The constructor and both setters end in apply(), which builds the theme, announces
 * a visible change, attaches the theme, sets font, palette and style sheet, and then notifies the
 * widgets and listeners. That order lets listeners capture the old look first and lets widgets
 * find the new theme when they restyle.
 */
#include "theme/theme_applier.h"

#include "theme/app_theme.h"
#include "theme/custom_theme_palettes.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "utils/text_scale.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>

namespace quillmere {

namespace {

constexpr double kBodyTextSize = 14.0;

// Compares the inputs that decide the look; colour roles, text styles and control styles are not
// compared.
bool changesTheLook(const ThemeData& before, const ThemeData& after)
{
    return before.brightness != after.brightness || before.palette != after.palette
        || before.appColors != after.appColors || before.textScale != after.textScale;
}

} // namespace

ThemeApplier::ThemeApplier(QApplication& application, QObject* parent)
    : QObject(parent)
    , m_application(application)
{
    // One style everywhere, so the palette and the style sheet look the same on every desktop.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // Gives current() a built theme from the default settings; m_applied is still false, so no
    // themeAboutToChange is sent.
    apply();
}

QEvent::Type ThemeApplier::themeChangeEventType()
{
    // Registered once and kept: each call to registerEventType hands out a different number.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void ThemeApplier::setSettings(const ThemeSettings& settings)
{
    m_settings = settings;
    apply();
}

void ThemeApplier::setSystemBrightness(Brightness brightness)
{
    if (brightness == m_systemBrightness)
        return;
    // Stored even under a fixed light or dark mode, so a later switch to system starts from the
    // right value.
    m_systemBrightness = brightness;
    if (m_settings.themeMode == ThemeMode::system)
        apply();
}

void ThemeApplier::apply()
{
    const bool dark = m_settings.themeMode == ThemeMode::dark
        || (m_settings.themeMode == ThemeMode::system && m_systemBrightness == Brightness::dark);
    const std::optional<CustomThemePalettes> custom = CustomThemePalettes::fromSettings(m_settings);
    const ThemeData previous = m_current;
    if (dark)
        m_current = AppTheme::darkTheme(
            m_settings.appTheme, custom ? std::optional(custom->dark) : std::nullopt);
    else
        m_current = AppTheme::lightTheme(
            m_settings.appTheme, custom ? std::optional(custom->light) : std::nullopt);

    const double scale = clampTextScale(m_settings.textScaleFactor);
    // Must be set before the comparison below, or a change of text size alone would go unnoticed.
    m_current.textScale = scale;
    // Windows still show the old theme here, but current() already returns the new one.
    if (m_applied && changesTheLook(previous, m_current))
        emit themeAboutToChange();
    m_applied = true;
    // Attached before the setters below, whose change events can make controls look up their
    // theme.
    attachTheme(&m_application, m_current);
    // Each of the three restyles every widget of every window, so only what differs is set: a
    // text size step keeps the palette, a colour change keeps the font.
    QFont font = QApplication::font();
    font.setPixelSize(qRound(kBodyTextSize * scale));
    if (font != QApplication::font())
        QApplication::setFont(font);
    const QPalette palette = WidgetTheme::palette(m_current);
    if (palette != QApplication::palette())
        QApplication::setPalette(palette);
    const QString sheet = WidgetTheme::styleSheet(m_current, scale);
    if (sheet != m_application.styleSheet())
        m_application.setStyleSheet(sheet);

    // Hidden widgets are included. The event is delivered synchronously, so it can live on the
    // stack.
    for (QWidget* widget : QApplication::allWidgets()) {
        QEvent event(themeChangeEventType());
        QCoreApplication::sendEvent(widget, &event);
        widget->update();
    }
    emit themeChanged(m_current);
}

} // namespace quillmere

#include "moc_theme_applier.cpp"
