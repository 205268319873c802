/*
 * Paints one centred block in a single pass: circle with icon, title, hint. Colours, fonts and
 * texts are looked up again at each paint, so the widget has no state to refresh. The block's
 * height is summed first, then y walks down it.
 */
#include "ui/layouts/detail_placeholder.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"

#include <QPainter>

namespace quillmere {

namespace {

constexpr int kCircle = 72;
constexpr int kIcon = 34;

} // namespace

DetailPlaceholder::DetailPlaceholder(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("detail-placeholder"));
}

QString DetailPlaceholder::title() const
{
    return contextCatalogue(this)->detailChooseRecipe();
}

QString DetailPlaceholder::hint() const
{
    return contextCatalogue(this)->detailChooseRecipeHint();
}

void DetailPlaceholder::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), colors.canvas);
    QFont titleFont = font();
    if (const std::optional<ThemeData> theme = themeOf(this))
        titleFont = WidgetTheme::font(theme->textStyles.titleLarge, theme->textScale);
    titleFont.setWeight(QFont::DemiBold);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics hintMetrics(font());
    // The 16 and 6 px gaps must match the steps of y below, or the block drifts off centre. With a
    // 28 px title and a 16 px hint the total is 138, so in a 600 px pane the circle starts at 231,
    // the title at 319 and the hint at 353.
    const int total = kCircle + 16 + titleMetrics.height() + 6 + hintMetrics.height();
    int y = (height() - total) / 2;
    const QRect circle((width() - kCircle) / 2, y, kCircle, kCircle);
    p.setPen(Qt::NoPen);
    p.setBrush(colors.surface);
    p.drawEllipse(circle);
    // QRect::center() rounds down, to 35 in a 72 px circle; the + 1 makes up for it: 35 - 17 + 1
    // leaves 19 px on both sides of the 34 px icon.
    p.drawPixmap(circle.center().x() - kIcon / 2 + 1, circle.center().y() - kIcon / 2 + 1,
        AppIcons::pixmap(QStringLiteral(":/icons/menu_book.svg"), kIcon, colors.accent, devicePixelRatioF()));
    y += kCircle + 16;
    p.setFont(titleFont);
    p.setPen(colors.ink);
    p.drawText(QRect(16, y, width() - 32, titleMetrics.height()), Qt::AlignHCenter | Qt::AlignTop, title());
    y += titleMetrics.height() + 6;
    p.setFont(font());
    p.setPen(colors.inkMuted);
    p.drawText(QRect(16, y, width() - 32, hintMetrics.height()), Qt::AlignHCenter | Qt::AlignTop, hint());
}

} // namespace quillmere

#include "moc_detail_placeholder.cpp"
