/*
 * Lays out and paints a clickable help tile in two layers. The constructor puts two elided labels
 * into a layout whose margins leave room for the icon square and the chevron, and paintEvent draws
 * the fill, border, square and both icons into that room, so the two must agree on the same
 * measures. Colours are resolved afresh at each paint, and the click itself goes to the action
 * handed to PaintedButton.
 */
#include "ui/screens/help/support_card.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kSupportCardPadding = 14;
constexpr int kSquare = 42;

} // namespace

SupportCard::SupportCard(const QString& icon, Ink color, const QString& title, const QString& subtitle,
    std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent), m_icon(icon), m_color(std::move(color))
{
    setObjectName(QStringLiteral("supportCard"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    auto* row = new QHBoxLayout(this);
    // Left 14 + 42 + 14 = 70 clears the icon square, right 14 + 20 + 8 = 42 clears the chevron;
    // change these together with the rectangles in paintEvent.
    row->setContentsMargins(kSupportCardPadding + kSquare + 14, kSupportCardPadding, kSupportCardPadding + 20 + 8, kSupportCardPadding);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new ElidedLabel(title, TextLook(15, 600), [](const AppColors& c) { return c.ink; }, 1, this);
    m_subtitle = new ElidedLabel(subtitle, TextLook(13, 400), [](const AppColors& c) { return c.inkSecondary; }, 2, this);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    // The labels cover part of the tile, and without this the mouse would hit them and not the
    // button beneath.
    for (QWidget* label : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_subtitle)})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumHeight(kSquare + 2 * kSupportCardPadding);
}

void SupportCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    const bool dark = theme && theme->brightness == Brightness::dark;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the 0.5 pen's width, so the border's outer edge stays within the widget.
    const QRectF tile = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QColor fill = dark ? colors.surfaceHigh : colors.surface;
    if (isHovered() && isEnabled())
        fill = color::mix(fill, colors.ink, 0.04);
    painter.setPen(QPen(color::withOpacity(colors.border, dark ? 0.3 : 0.4), 0.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, 14, 14);
    // A disabled card drops its own colour, and the tint of the square follows because it is made
    // from the same ink.
    const QColor ink = isEnabled() ? m_color(colors) : colors.inkMuted;
    const QRectF square(kSupportCardPadding, (height() - kSquare) / 2.0, kSquare, kSquare);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color::withOpacity(ink, 0.12));
    painter.drawRoundedRect(square, 11, 11);
    paintIcon(painter, this, square, m_icon, 22, ink);
    const QRectF chevron(width() - kSupportCardPadding - 20, (height() - 20) / 2.0, 20, 20);
    paintIcon(painter, this, chevron, QStringLiteral(":/icons/chevron_right.svg"), 20, color::withOpacity(colors.inkMuted, 0.5));
}

} // namespace quillmere

#include "moc_support_card.cpp"
