#include "ui/screens/settings/theme_card.h"

#include "theme/app_color_theme.h"
#include "theme/bundled_assets.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quillmere {

ThemeCard::ThemeCard(AppColorTheme theme, const QString& name, bool selected, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_theme(theme)
    , m_name(name)
    , m_selected(selected)
    , m_picture(BundledAssets::loadImage(appColorThemeBannerAsset(theme)))
{
    setAccessibleName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int ThemeCard::heightForWidth(int width) const
{
    return int(width / 1.5);
}

QSize ThemeCard::sizeHint() const
{
    return {180, 120};
}

void ThemeCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isEnabled())
        painter.setOpacity(0.45);
    const QRectF outer = QRectF(rect()).adjusted(2, 2, -2, -2);
    // The shadow: the primary colour under the chosen card, a faint black under the others.
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_selected ? withOpacity(colors.accent, 0.3) : QColor(0, 0, 0, 20));
    painter.drawRoundedRect(outer.translated(0, 2), 14, 14);

    const double border = m_selected ? 3 : 0;
    const QRectF inner = outer.adjusted(border, border, -border, -border);
    const double radius = m_selected ? 11 : 14;
    if (m_selected) {
        painter.setBrush(colors.accent);
        painter.drawRoundedRect(outer, 14, 14);
    }
    QPainterPath clip;
    clip.addRoundedRect(inner, radius, radius);
    painter.save();
    painter.setClipPath(clip);
    if (m_picture.isNull()) {
        painter.fillRect(inner, withOpacity(appColorThemeLightPalette(m_theme).primary, 0.3));
    } else {
        const QSizeF scaled = QSizeF(m_picture.size()).scaled(inner.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(inner.center().x() - scaled.width() / 2, inner.center().y() - scaled.height() / 2,
                              scaled.width(), scaled.height()),
            m_picture);
    }
    const double bandHeight = std::min(40.0, inner.height() * 0.45);
    const QRectF band(inner.left(), inner.bottom() - bandHeight, inner.width(), bandHeight);
    QLinearGradient fade(band.topLeft(), band.bottomLeft());
    fade.setColorAt(0, Qt::transparent);
    fade.setColorAt(1, QColor(0, 0, 0, 166));
    painter.fillRect(band, fade);

    const QRectF line(band.left() + 10, band.bottom() - 24, band.width() - 20, 20);
    painter.setFont(controlFont(this, TextLook(14, 400)));
    painter.setPen(Qt::white);
    const QString emoji = appColorThemeEmoji(m_theme);
    const double emojiWidth = QFontMetricsF(painter.font()).horizontalAdvance(emoji) + 6;
    painter.drawText(QRectF(line.left(), line.top(), emojiWidth, line.height()), Qt::AlignLeft | Qt::AlignVCenter, emoji);
    const double checkWidth = m_selected ? 22 : 0;
    const QFont nameFont = controlFont(this, TextLook(12, 600));
    const QRectF nameBox(line.left() + emojiWidth, line.top(), line.width() - emojiWidth - checkWidth, line.height());
    const QString shown = QFontMetricsF(nameFont).elidedText(m_name, Qt::ElideRight, nameBox.width());
    painter.setFont(nameFont);
    painter.setPen(QColor(0, 0, 0, 140));
    painter.drawText(nameBox.translated(0, 1), Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter.setPen(Qt::white);
    painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (m_selected)
        paintIcon(painter, this, QRectF(line.right() - 18, line.top() + 1, 18, 18), QStringLiteral(":/icons/check_circle.svg"), 18,
            Qt::white);
    painter.restore();
    if (hasFocus())
        paintFocusRing(painter, this, outer, 14);
}

} // namespace quillmere

#include "moc_theme_card.cpp"
