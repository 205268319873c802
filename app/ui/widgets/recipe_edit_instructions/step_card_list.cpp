#include "ui/widgets/recipe_edit_instructions/step_card_list.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/recipe_edit_instructions/step_card.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace quillmere {

namespace {

// The cards whose handles this list follows already.
constexpr char kWired[] = "stepCardListWired";

} // namespace

StepCardList::StepCardList(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_liftAnimation.setDuration(kLiftMs);
    m_liftAnimation.setStartValue(0.0);
    m_liftAnimation.setEndValue(1.0);
    connect(&m_liftAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_lift = value.toDouble();
        update();
    });
}

void StepCardList::setCards(QList<StepCard*> cards)
{
    for (StepCard* card : cards) {
        if (card->parentWidget() != this)
            card->setParent(this);
        // Marked on the card: a set here would be gone already while the list deletes its cards.
        if (!card->property(kWired).toBool()) {
            card->setProperty(kWired, true);
            connect(card, &StepCard::dragPressed, this, [this, card](const QPointF& at) { beginDrag(card, at); });
            connect(card, &StepCard::dragMoved, this, &StepCardList::moveDrag);
            connect(card, &StepCard::dragReleased, this, &StepCardList::endDrag);
        }
        card->show();
    }
    m_cards = std::move(cards);
    m_dragged = -1;
    m_lift = 0;
    m_liftAnimation.stop();
    relayout();
    updateGeometry();
}

void StepCardList::setDragEnabled(bool enabled)
{
    m_dragEnabled = enabled;
    if (!enabled && isDragging()) {
        m_dragged = -1;
        m_lift = 0;
        relayout();
    }
}

int StepCardList::cardHeight(StepCard* card) const
{
    // Two-line texts of the selection face wrap by width.
    return card->hasHeightForWidth() ? std::max(card->heightForWidth(width()), card->minimumSizeHint().height())
                                     : card->sizeHint().height();
}

QSize StepCardList::sizeHint() const
{
    int height = 0;
    for (StepCard* card : m_cards)
        height += cardHeight(card) + card->spacingBelow();
    if (!m_cards.isEmpty())
        height -= m_cards.constLast()->spacingBelow();
    return {200, height};
}

int StepCardList::slotUnderDrag() const
{
    const StepCard* dragged = m_cards.at(m_dragged);
    const double middle = m_dragTop + dragged->height() / 2.0;
    int slot = 0;
    double y = 0;
    for (int i = 0; i < m_cards.size(); ++i) {
        if (i == m_dragged)
            continue;
        StepCard* card = m_cards.at(i);
        const int height = cardHeight(card);
        // At or above a card's middle the dragged card goes before it, so that a card held
        // against the top of the list still reaches the first place.
        if (middle <= y + height / 2.0)
            break;
        y += height + card->spacingBelow();
        ++slot;
    }
    return slot;
}

int StepCardList::dropIndex() const
{
    if (!isDragging())
        return -1;
    // Slots count the other cards; past the dragged one the list before the drag has one more.
    const int slot = slotUnderDrag();
    return slot <= m_dragged ? slot : slot + 1;
}

void StepCardList::relayout()
{
    const int width = this->width();
    const int slot = isDragging() ? slotUnderDrag() : -1;
    int y = 0;
    int placed = 0;
    for (int i = 0; i < m_cards.size(); ++i) {
        StepCard* card = m_cards.at(i);
        if (i == m_dragged)
            continue;
        if (placed == slot) {
            const StepCard* dragged = m_cards.at(m_dragged);
            y += dragged->height() + dragged->spacingBelow();
        }
        const int height = cardHeight(card);
        card->setGeometry(0, y, width, height);
        y += height + card->spacingBelow();
        ++placed;
    }
    if (isDragging()) {
        StepCard* dragged = m_cards.at(m_dragged);
        dragged->setGeometry(0, int(m_dragTop), width, cardHeight(dragged));
        dragged->raise();
    }
    // Cards grow taller as the width narrows their text; the page must give the list that room.
    const int content = sizeHint().height();
    if (content != m_contentHeight) {
        m_contentHeight = content;
        updateGeometry();
    }
    update();
}

void StepCardList::beginDrag(StepCard* card, const QPointF& globalPos)
{
    const int index = int(m_cards.indexOf(card));
    if (!m_dragEnabled || index < 0)
        return;
    m_dragged = index;
    m_dragTop = card->y();
    m_grabOffset = mapFromGlobal(globalPos).y() - card->y();
    m_liftAnimation.stop();
    m_liftAnimation.start();
    relayout();
}

void StepCardList::moveDrag(const QPointF& globalPos)
{
    if (!isDragging())
        return;
    // The middle stays within the list, so the first and the last place can always be reached,
    // whatever the heights of the cards there.
    const double half = m_cards.at(m_dragged)->height() / 2.0;
    m_dragTop = std::clamp(mapFromGlobal(globalPos).y() - m_grabOffset, -half, std::max(0.0, height() - half));
    relayout();
}

void StepCardList::endDrag(const QPointF& globalPos)
{
    if (!isDragging())
        return;
    moveDrag(globalPos);
    const int from = m_dragged;
    const int to = dropIndex();
    m_dragged = -1;
    m_liftAnimation.stop();
    m_lift = 0;
    relayout();
    emit dropped(from, to);
}

bool StepCardList::event(QEvent* event)
{
    // A card grew or shrank with its text.
    if (event->type() == QEvent::LayoutRequest) {
        relayout();
        updateGeometry();
    }
    return QWidget::event(event);
}

void StepCardList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void StepCardList::paintEvent(QPaintEvent*)
{
    if (!isDragging() || m_lift <= 0)
        return;
    QPainter painter(this);
    const QColor shadow = color::withOpacity(appColors(this).accent, 0.3 * m_lift);
    m_shadow.paint(painter, QRectF(m_cards.at(m_dragged)->geometry()), shadow, devicePixelRatioF());
}

} // namespace quillmere

#include "moc_step_card_list.cpp"
