/*
 * Combines child labels with hand painting: the constructor lays out two eliding labels, and
 * paintEvent draws the hover fill, leading icon, chevron and focus ring around them. The layout
 * margins reserve the room that the painted parts use, so the margins and the constants must
 * change together. The action goes to the base class, which also supplies the hover state.
 */
#include "ui/screens/settings/about_link_row.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kLinkRowInset = 16;
constexpr int kLinkRowIcon = 22;
constexpr int kLinkRowChevron = 20;

} // namespace

AboutLinkRow::AboutLinkRow(const QString& icon, const QString& title, const QString& subtitle, std::function<void()> action,
    QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_icon(icon)
{
    setMinimumHeight(58);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    // The left margin is the 16 px inset, the 22 px icon and a 14 px gap, 52 in all; the right one
    // is 16 + 20 + 8 = 44, so a long title is elided before it reaches the chevron.
    auto* row = new QHBoxLayout(this);
    // The texts start 52 px in, where the card's dividers start.
    row->setContentsMargins(52, 9, kLinkRowInset + kLinkRowChevron + 8, 9);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new ElidedLabel(title, TextLook(15, 500), [](const AppColors& c) { return c.ink; }, 1, this);
    m_subtitle = new ElidedLabel(subtitle, TextLook(13, 400), [](const AppColors& c) { return c.inkSecondary; }, 1, this);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
}

QString AboutLinkRow::title() const
{
    return m_title->text();
}

QString AboutLinkRow::subtitle() const
{
    return m_subtitle->text();
}

void AboutLinkRow::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Filled first, so the icons lie on top; the labels are child widgets and paint after their
    // parent.
    if (isDown() || isHovered())
        painter.fillRect(rect(), ChromeTones::of(this).hoverFill);
    // Centred on the current height: at the minimum of 58 px the icon starts at y = 18 and the
    // chevron at y = 19.
    paintIcon(painter, this, QRectF(kLinkRowInset, (height() - kLinkRowIcon) / 2.0, kLinkRowIcon, kLinkRowIcon), m_icon, kLinkRowIcon, colors.accent);
    paintIcon(painter, this, QRectF(width() - kLinkRowInset - kLinkRowChevron, (height() - kLinkRowChevron) / 2.0, kLinkRowChevron, kLinkRowChevron),
        QStringLiteral(":/icons/chevron_right.svg"), kLinkRowChevron, withOpacity(colors.inkMuted, 0.6));
    if (hasFocus())
        paintFocusRing(painter, this, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
}

} // namespace quillmere

#include "moc_about_link_row.cpp"
