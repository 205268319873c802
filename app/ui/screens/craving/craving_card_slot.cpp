#include "ui/screens/craving/craving_card_slot.h"

#include "ui/screens/craving/craving_result_card.h"
#include "ui/widgets/control_paint.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

#include <cmath>

namespace quillmere {

CravingCardSlot::CravingCardSlot(QWidget* parent) : QWidget(parent), m_grow(new QVariantAnimation(this))
{
    m_grow->setDuration(CravingResultCard::kExpandMs);
    m_grow->setEasingCurve(standardEasing());
    connect(m_grow, &QVariantAnimation::valueChanged, this, [this] { updateGeometry(); });
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CravingCardSlot::setCard(CravingResultCard* card)
{
    m_card = card;
    m_card->setParent(this);
    m_card->show();
    setEntry(m_entry);
    updateGeometry();
    place();
}

void CravingCardSlot::setEntry(double progress)
{
    m_entry = progress;
    if (!m_card)
        return;
    if (progress >= 1.0) {
        // In place: no effect, so painting costs nothing more.
        if (m_fade) {
            m_card->setGraphicsEffect(nullptr);
            m_fade = nullptr;
        }
    } else {
        if (!m_fade) {
            m_fade = new QGraphicsOpacityEffect(m_card);
            m_card->setGraphicsEffect(m_fade);
        }
        m_fade->setOpacity(progress);
    }
    place();
}

QSize CravingCardSlot::sizeHint() const
{
    return QSize(400, m_card ? m_card->sizeHint().height() : kPlaceholderHeight);
}

QSize CravingCardSlot::minimumSizeHint() const
{
    // Never squeezed: the list scrolls instead, so a place below the view stays below it.
    return QSize(0, heightForWidth(width() > 0 ? width() : sizeHint().width()));
}

int CravingCardSlot::heightForWidth(int width) const
{
    if (m_grow->state() == QAbstractAnimation::Running)
        return m_grow->currentValue().toInt();
    return cardHeight(width);
}

int CravingCardSlot::cardHeight(int width) const
{
    if (!m_card)
        return kPlaceholderHeight;
    const int height = m_card->hasHeightForWidth() ? m_card->heightForWidth(width) : -1;
    return height > 0 ? height : m_card->sizeHint().height();
}

bool CravingCardSlot::event(QEvent* event)
{
    // The card asks for another size (it expanded or collapsed): the list makes room.
    if (event->type() == QEvent::LayoutRequest && m_card) {
        // Expanding or folding grows or shrinks the place over 200 ms; the card is laid out
        // at its new size at once and shown through the place.
        const int from = height();
        const int to = cardHeight(width());
        if (from > 0 && from != to && isVisible()) {
            m_grow->stop();
            m_grow->setStartValue(from);
            m_grow->setEndValue(to);
            m_grow->start();
        }
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void CravingCardSlot::resizeEvent(QResizeEvent*)
{
    place();
}

void CravingCardSlot::place()
{
    if (!m_card)
        return;
    const int height = cardHeight(width());
    const int drop = int(std::lround(0.05 * height * (1.0 - m_entry)));
    m_card->setGeometry(0, drop, width(), height);
}

} // namespace quillmere

#include "moc_craving_card_slot.cpp"
