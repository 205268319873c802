/*
 * Shows one page of results as a column of places, and has a place's card made only once it is in
 * view or just below. setResults lays out empty places, startEntry then runs one animation whose
 * value is the elapsed time in milliseconds, and applyEntry works out each place's own progress
 * from it. buildVisible is the one spot that makes cards; a new page, a scroll, a resize and a
 * show all lead to it.
 */
#include "ui/screens/craving/craving_result_list.h"

#include "ui/screens/craving/craving_card_slot.h"
#include "ui/screens/craving/craving_result_card.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kListBottomRoom = 80;

} // namespace

CravingResultList::CravingResultList(CardMaker makeCard, QWidget* parent)
    : QScrollArea(parent), m_makeCard(std::move(makeCard)), m_entry(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("cravingResultList"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto* centred = new QHBoxLayout(holder);
    centred->setContentsMargins(12, 4, 12, kListBottomRoom);
    m_column = new QWidget(holder);
    m_column->setMaximumWidth(kMaxWidth);
    m_layout = new QVBoxLayout(m_column);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    m_layout->addStretch(1);
    // Centred, as wide as the view up to the cap.
    centred->addStretch(1);
    // The column's 1000 against 1 on either side gives it nearly all the width until its maximum
    // stops it; the sides then share what is left.
    centred->addWidget(m_column, 1000);
    centred->addStretch(1);
    setWidget(holder);
    viewport()->setAutoFillBackground(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { buildVisible(); });
    connect(m_entry, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { applyEntry(value.toDouble()); });
}

// Stops the running entry first, as its next tick would move the new places. The old places are
// deleted at once, so no card pointer taken from card() may be kept across this call.
void CravingResultList::setResults(const QList<CravingResult>& results)
{
    m_entry->stop();
    m_elapsed = -1;
    for (CravingCardSlot* slot : m_slots)
        delete slot;
    m_slots.clear();
    m_results = results;
    for (int i = 0; i < m_results.size(); ++i) {
        auto* slot = new CravingCardSlot(m_column);
        slot->setObjectName(QStringLiteral("cravingCardSlot%1").arg(i));
        m_layout->insertWidget(i, slot);
        // A child made under a parent that is already visible stays hidden until it is shown.
        slot->show();
        m_slots.append(slot);
    }
    verticalScrollBar()->setValue(0);
    // Needed as well as the scroll bar's signal, which is not sent when the value was 0 already.
    buildVisible();
}

void CravingResultList::startEntry()
{
    m_entry->stop();
    const int last = std::max(0, int(m_slots.size()) - 1);
    // The last card's delay plus its own run: ten cards take 9 * 40 + 300 = 660 ms, and an empty
    // page 300 ms.
    const int total = last * kStaggerMs + kEntryMs;
    m_entry->setDuration(total);
    m_entry->setStartValue(0.0);
    m_entry->setEndValue(double(total));
    applyEntry(0);
    m_entry->start();
}

void CravingResultList::applyEntry(double elapsedMs)
{
    m_elapsed = elapsedMs;
    const QEasingCurve easing(QEasingCurve::OutCubic);
    for (int i = 0; i < m_slots.size(); ++i) {
        // At 100 ms card 2, which starts at 80, is at 20 / 300, about 0.07; card 3 starts at 120,
        // gives a negative value and is clamped to 0.
        const double local = (elapsedMs - i * kStaggerMs) / kEntryMs;
        m_slots[i]->setEntry(easing.valueForProgress(std::clamp(local, 0.0, 1.0)));
    }
}

QSet<int> CravingResultList::revealedCards() const
{
    QSet<int> revealed;
    if (m_elapsed < 0)
        return revealed;
    for (int i = 0; i < m_slots.size(); ++i)
        if (m_elapsed >= i * kStaggerMs)
            revealed.insert(i);
    return revealed;
}

CravingResultCard* CravingResultList::card(int index) const
{
    return index >= 0 && index < m_slots.size() ? m_slots[index]->card() : nullptr;
}

int CravingResultList::builtCount() const
{
    return int(std::count_if(m_slots.begin(), m_slots.end(), [](CravingCardSlot* slot) { return slot->card(); }));
}

void CravingResultList::buildVisible()
{
    // While hidden nothing is made; showEvent comes back here.
    if (!isVisible() || m_slots.isEmpty())
        return;
    // The places' heights are added up here rather than read from the layout, which may not
    // have placed new places yet; made cards change their heights, so look again until nothing
    // new is in view.
    const int width = std::max(1, std::min(kMaxWidth, viewport()->width() - 24));
    bool made = true;
    while (made) {
        made = false;
        // In view, and one collapsed card's height below it, so a scroll finds the next one made.
        const int top = verticalScrollBar()->value();
        // Scrolled to 200 in a view 600 high, this reaches from 200 to 800 plus one placeholder
        // height.
        const int bottom = top + viewport()->height() + CravingCardSlot::kPlaceholderHeight;
        int y = 4;
        for (int i = 0; i < m_slots.size(); ++i) {
            CravingCardSlot* slot = m_slots[i];
            const int height = slot->heightForWidth(width);
            if (!slot->card() && y + height >= top && y <= bottom) {
                slot->setCard(m_makeCard(m_results.at(i), slot));
                made = true;
            }
            y += height + m_layout->spacing();
        }
    }
}

void CravingResultList::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    buildVisible();
}

void CravingResultList::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    buildVisible();
}

} // namespace quillmere

#include "moc_craving_result_list.cpp"
