#pragma once

#include <QFrame>
#include <QList>

#include <functional>

class QLabel;
class QToolButton;

namespace quillmere {

class CommunityStarRating;
class ProgressRing;

// The rating box of the publication page: the average as stars with the count and the average
// to one decimal; under it, for the publisher, the sentence that one cannot rate one's own
// cookbook, and for everyone else "Rate this" / "Your rating" with five stars to tap, which do
// nothing while a rating is being saved (a small ring shows then). The publisher of a
// publication nobody rated sees no box at all. Holds no state of its own: the page sets it.
// Owned by the page; GUI thread.
class CommunityRatingSection final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityRatingSection)

public:
    struct State {
        double average = 0;
        qint64 count = 0;
        int own = 0;
        bool busy = false;
        bool isOwner = false;
    };

    CommunityRatingSection(std::function<void(int stars)> onRate, QWidget* parent = nullptr);

    void setState(const State& state);
    const State& state() const { return m_state; }
    // Star n (1 to 5) of the user's own rating; null for the owner.
    QToolButton* starButton(int n) const;
    QLabel* promptLabel() const { return m_prompt; }
    QLabel* averageLabel() const { return m_average; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    std::function<void(int)> m_onRate;
    State m_state;
    CommunityStarRating* m_stars = nullptr;
    QLabel* m_average = nullptr;
    QLabel* m_ownerNote = nullptr;
    QWidget* m_rateRow = nullptr;
    QLabel* m_prompt = nullptr;
    QList<QToolButton*> m_buttons;
    ProgressRing* m_ring = nullptr;
    bool m_refreshing = false;
};

} // namespace quillmere
