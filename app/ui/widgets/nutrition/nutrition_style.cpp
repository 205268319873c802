/*
 * Gives the nutrition views their shared look: theme colours with a fallback for each, a label
 * styled by a style sheet and a thin line filled from the palette.
 */
#include "ui/widgets/nutrition/nutrition_style.h"

#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/widgets/plain_text.h"

#include <QFrame>
#include <QLabel>

namespace quillmere {

// Starts from the semantic colours, then replaces each role whose theme colour is valid. A theme
// with a primary but no outline thus gives its own primary beside the semantic border.
NutritionInks NutritionInks::of(const QWidget* widget)
{
    const AppColors colors = appColors(widget);
    NutritionInks inks{colors.accent, colors.border, colors.border};
    if (const std::optional<ThemeData> theme = themeOf(widget)) {
        const ColorScheme& scheme = theme->colorScheme;
        if (scheme.primary.isValid())
            inks.primary = scheme.primary;
        if (scheme.outline.isValid())
            inks.outline = scheme.outline;
        if (scheme.outlineVariant.isValid())
            inks.outlineVariant = scheme.outlineVariant;
    }
    return inks;
}

QLabel* nutritionLabel(const QString& text, double pixelSize, int weight, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    setPlainText(*label, text);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
                             .arg(WidgetTheme::css(color))
                             .arg(pixelSize)
                             .arg(weight));
    return label;
}

QFrame* nutritionDivider(const QColor& color, QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setFixedHeight(1);
    // Filled from the palette: a style sheet here drew the same line at a style sheet's cost.
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, color);
    rule->setPalette(palette);
    // Without this the Window colour would not show, as a child widget does not fill its
    // background by default.
    rule->setAutoFillBackground(true);
    return rule;
}

} // namespace quillmere
