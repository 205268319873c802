#include "ui/widgets/chrome_tones.h"

#include "theme/theme_context.h"

namespace quillmere {

QColor withOpacity(const QColor& color, double opacity)
{
    QColor out = color;
    out.setAlphaF(float(color.alphaF() * opacity));
    return out;
}

ChromeTones ChromeTones::of(const AppColors& colors)
{
    return {withOpacity(colors.ink, 0.09), withOpacity(colors.ink, 0.055),
        withOpacity(colors.accent, 0.13)};
}

ChromeTones ChromeTones::of(const QWidget* widget)
{
    return of(appColors(widget));
}

} // namespace quillmere
