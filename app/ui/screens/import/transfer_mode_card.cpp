/*
 * Paints a whole card inside one button: frame, badge with glyph, then a title and wrapped
 * subtitle centred as a block. Hovering and pressing change only the fill, and the layout is
 * worked out from the current size at each paint. Click handling comes from QAbstractButton.
 */
#include "ui/screens/import/transfer_mode_card.h"

#include "theme/app_icons.h"
#include "theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>

namespace quillmere {

namespace {

constexpr int kCardHeight = 96;
constexpr int kBadge = 52;
constexpr int kCardPadding = 20;

} // namespace

TransferModeCard::TransferModeCard(const QString& icon, const QString& title, const QString& subtitle, Accent accent,
    QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_title(title), m_subtitle(subtitle), m_accent(std::move(accent))
{
    setCursor(Qt::PointingHandCursor);
    // The texts are painted, not held in labels, so they are handed to assistive tools here.
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    // The height stays at the hint's 96 px while a layout may stretch the width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TransferModeCard::sizeHint() const
{
    return QSize(420, kCardHeight);
}

void TransferModeCard::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TransferModeCard::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TransferModeCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    // The accent is asked for at each paint, so it can follow the theme; the function must not be
    // empty.
    const QColor accent = m_accent(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = colors.surface;
    if (m_hovered || isDown())
        fill = colors.surfaceHigh;
    QColor edge = accent;
    edge.setAlphaF(0.35);
    painter.setPen(QPen(edge, 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(card, 16, 16);

    const QRectF badge(kCardPadding, (height() - kBadge) / 2.0, kBadge, kBadge);
    QColor tint = accent;
    tint.setAlphaF(0.14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(badge);
    const QPixmap glyph = AppIcons::pixmap(m_icon, 28, accent, devicePixelRatioF());
    painter.drawPixmap(QPointF(badge.center().x() - 14, badge.center().y() - 14), glyph);

    const int left = kCardPadding + kBadge + 16;
    // Text starts at 20 + 52 + 16 = 88, which leaves 420 - 88 - 20 = 312 px at the hinted width.
    const int width = this->width() - left - kCardPadding;
    QFont titleFont = font();
    titleFont.setPixelSize(17);
    titleFont.setBold(true);
    QFont subtitleFont = font();
    subtitleFont.setPixelSize(13);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subtitleMetrics(subtitleFont);
    // The subtitle is measured with the same font, width and wrapping as the drawing below, or the
    // block would sit off centre or be cut. The 1000 is only a tall limit for the wrapped lines.
    const QRect subtitleBox = subtitleMetrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, m_subtitle);
    const int total = titleMetrics.height() + 4 + subtitleBox.height();
    const int top = (height() - total) / 2;
    painter.setPen(colors.ink);
    painter.setFont(titleFont);
    // The title gets a single line and ends in an ellipsis when too wide, so its height in the
    // total is fixed.
    painter.drawText(QRect(left, top, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(m_title, Qt::ElideRight, width));
    painter.setPen(colors.inkSecondary);
    painter.setFont(subtitleFont);
    painter.drawText(QRect(left, top + titleMetrics.height() + 4, width, subtitleBox.height()),
        Qt::AlignLeft | Qt::TextWordWrap, m_subtitle);
}

} // namespace quillmere

#include "moc_transfer_mode_card.cpp"
