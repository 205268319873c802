#pragma once

#include "services/craving/craving_result.h"

#include <QList>
#include <QScrollArea>
#include <QSet>

#include <functional>

class QVariantAnimation;
class QVBoxLayout;

namespace quillmere {

class CravingResultCard;
class CravingCardSlot;

// The wizard's page of at most ten suggestions, at most 700 wide with room below the last. A
// card is made only when its place comes into view (a place holds a collapsed card's height
// until then). Each page comes in staggered: card i starts 40 ms after card i - 1 and fades and
// slides up over 300 ms. Owned by the results page; GUI thread.
class CravingResultList final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CravingResultList)

public:
    static constexpr int kStaggerMs = 40;
    static constexpr int kEntryMs = 300;
    static constexpr int kMaxWidth = 700;

    using CardMaker = std::function<CravingResultCard*(const CravingResult& result, QWidget* parent)>;

    explicit CravingResultList(CardMaker makeCard, QWidget* parent = nullptr);

    // Replaces the page; no card is revealed until startEntry.
    void setResults(const QList<CravingResult>& results);
    // Starts the staggered entry of the page's cards (the first one at once).
    void startEntry();
    // Positions in the page whose entry has started.
    QSet<int> revealedCards() const;
    QVariantAnimation* entryAnimation() const { return m_entry; }

    int count() const { return int(m_slots.size()); }
    // The card at the position, null while it is not made.
    CravingResultCard* card(int index) const;
    int builtCount() const;
    // Makes the cards whose places are in view, or just below it.
    void buildVisible();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyEntry(double elapsedMs);

    CardMaker m_makeCard;
    QList<CravingResult> m_results;
    QList<CravingCardSlot*> m_slots;
    QWidget* m_column = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QVariantAnimation* m_entry = nullptr;
    double m_elapsed = -1; // the entry's time; below 0 before it starts
};

} // namespace quillmere
