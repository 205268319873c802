/*
 * Stacks rows in an inner card widget and paints that card from outside, through an event filter
 * on the card and on a border widget laid over it. A resize of the card renews its round mask and
 * the border's geometry.
 */
#include "ui/widgets/touch_group.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/row_card_paint.h"

#include <QEvent>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quillmere {

TouchGroup::TouchGroup(const std::vector<QWidget*>& children, const QMargins& insets, QWidget* parent)
    : QWidget(parent)
    , m_children(children)
{
    if (m_children.empty()) {
        // Nothing, not even the insets.
        setFixedHeight(0);
        // m_card and m_border stay null on this path.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        return;
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(insets);
    m_card = new QWidget(this);
    outer->addWidget(m_card);
    auto* stack = new QVBoxLayout(m_card);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(1); // the divider's line
    for (QWidget* child : m_children)
        stack->addWidget(child);
    // The rows paint over the card, so a border drawn on the card itself could be covered. This
    // overlay is in no layout; the event filter sizes it, and presses pass through it to the rows.
    m_border = new QWidget(m_card);
    m_border->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_card->installEventFilter(this);
    m_border->installEventFilter(this);
}

bool TouchGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_card && event->type() == QEvent::Resize) {
        QPainterPath path;
        path.addRoundedRect(QRectF(m_card->rect()), kRadius, kRadius);
        // The mask clips the rows as well, which would otherwise fill the corners.
        m_card->setMask(QRegion(path.toFillPolygon().toPolygon()));
        m_border->setGeometry(m_card->rect());
        m_border->raise();
    } else if (watched == m_card && event->type() == QEvent::Paint) {
        paintRowCard(m_card, m_children, look());
    } else if (watched == m_border && event->type() == QEvent::Paint) {
        paintRowCardBorder(m_border, look());
    }
    // The paint event still reaches the widget, but a plain QWidget draws nothing of its own over
    // this.
    return QWidget::eventFilter(watched, event);
}

RowCardLook TouchGroup::look() const
{
    const AppColors colors = appColors(this);
    return {colors.canvas, withOpacity(colors.ink, 0.09), ChromeTones::of(this).hairline, kRadius, kDividerInset, 1};
}

} // namespace quillmere

#include "moc_touch_group.cpp"
