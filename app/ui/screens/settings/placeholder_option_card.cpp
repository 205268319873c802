/*
 * Builds and paints one selectable card. Child widgets show the preview, the texts and the check
 * mark, while paintEvent draws the background, border and focus ring beneath them. Selection
 * drives the border, the title's ink and the check mark, and setSelected is the one place that
 * changes it. The action goes to the PaintedButton base; nothing here selects the card on a click,
 * so the owner has to do that.
 */
#include "ui/screens/settings/placeholder_option_card.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

PlaceholderOptionCard::PlaceholderOptionCard(Parts parts, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_preview(parts.preview)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setAccessibleName(parts.title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 14, 12);
    row->setSpacing(14);
    // Reparenting makes the card own the preview, so the caller may create it without a parent. It
    // must not be null.
    m_preview->setParent(this);
    m_preview->setFixedSize(kPreviewWidth, kPreviewHeight);
    // Clicks on the picture pass through to the card beneath.
    m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_preview, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    // The ink captures this, not a colour, so it sees the current m_selected whenever it is
    // called.
    m_title = new ElidedLabel(parts.title, TextLook(15, 600),
        [this](const AppColors& c) { return m_selected ? c.accent : c.ink; }, 1, this);
    texts->addWidget(m_title);
    texts->addWidget(new ElidedLabel(parts.description, TextLook(13, 400), [](const AppColors& c) { return c.inkSecondary; }, 2, this));
    row->addLayout(texts, 1);
    m_check = new IconView(QStringLiteral(":/icons/check_circle.svg"), 22, [](const AppColors& c) { return c.accent; }, this);
    m_check->setFixedSize(22, 22);
    m_check->hide();
    row->addWidget(m_check, 0, Qt::AlignVCenter);
}

void PlaceholderOptionCard::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_check->setVisible(selected);
    m_title->update();
    update();
}

QString PlaceholderOptionCard::title() const
{
    return m_title->text();
}

void PlaceholderOptionCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double pen = m_selected ? 2.0 : 0.5;
    // A stroke is centred on its path, so insetting by half the pen keeps it inside the widget: 1
    // px for the 2 px pen, 0.25 for the 0.5 px one.
    const QRectF box = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    painter.setPen(QPen(m_selected ? colors.accent : withOpacity(colors.border, 0.6), pen));
    QColor fill = colors.surface;
    if (isDown() || isHovered())
        fill = ChromeTones::of(this).hoverFill;
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 12, 12);
    if (hasFocus())
        paintFocusRing(painter, this, QRectF(rect()).adjusted(1, 1, -1, -1), 12);
}

} // namespace quillmere

#include "moc_placeholder_option_card.cpp"
