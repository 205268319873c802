/*
 * Renders the SVG twice at the widget's pixel ratio, once in the button kind's text colour and
 * once in faded ink, and puts both in one QIcon, with the second for disabled buttons. The colours
 * are fixed when the icon is built, so a theme change needs a new one.
 */
#include "ui/screens/import/tinted_button_icon.h"

#include "theme/bundled_assets.h"
#include "theme/theme_context.h"

#include <QWidget>

namespace quillmere {

QIcon tintedButtonIcon(const QWidget* widget, const QString& svgPath, ButtonInk ink, int size)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    // Ink remains the colour when no theme is found for the widget.
    QColor color = appColors(widget).ink;
    if (theme) {
        switch (ink) {
        case ButtonInk::filled: color = theme->controls.filledButton.foreground; break;
        case ButtonInk::outlined: color = theme->controls.outlinedButton.foreground; break;
        case ButtonInk::text: color = theme->controls.textButton.foreground; break;
        }
    }
    const qreal ratio = widget ? widget->devicePixelRatioF() : 1.0;
    QIcon icon(BundledAssets::tintedIcon(svgPath, size, color, ratio));
    // Disabled buttons keep the icon in the disabled text colour rather than Qt's grey wash.
    QColor disabled = appColors(widget).ink;
    disabled.setAlphaF(0.38f);
    icon.addPixmap(BundledAssets::tintedIcon(svgPath, size, disabled, ratio), QIcon::Disabled);
    return icon;
}

} // namespace quillmere
