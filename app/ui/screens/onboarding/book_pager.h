#pragma once

#include <QWidget>

class QLabel;
class QVariantAnimation;

namespace quillmere {

class BookRecipePage;

// The book's pager without a last page: positions run from 0 up without end, position n
// showing entry n mod 10. Turns by the arrow keys, Page Up and Page Down and the mouse wheel,
// never back before the first position; animates between positions. Owned by the book
// introduction; UI thread.
class BookPager final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookPager)

public:
    static constexpr int kEntries = 10;
    static constexpr int kTurnMs = 600;

    explicit BookPager(QWidget* parent = nullptr);

    // The position shown, rounded while a turn runs.
    int currentPosition() const { return m_reported; }
    double exactPosition() const { return m_position; }
    bool isTurning() const;
    // Animates to the position (from where the pager stands now) over `durationMs`.
    void animateTo(int position, int durationMs = kTurnMs);
    void turnForward();
    void turnBack();
    void setCompact(bool compact);
    // The page standing at the current position.
    BookRecipePage* currentPage() const;

Q_SIGNALS:
    // The current position changed, by the user or by an animation.
    void positionChanged(int position);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void setPosition(double position);
    void placePages();
    void fill(BookRecipePage* page, int position);

    BookRecipePage* m_first = nullptr;
    BookRecipePage* m_second = nullptr;
    QLabel* m_left = nullptr;
    QLabel* m_right = nullptr;
    QVariantAnimation* m_turn = nullptr;
    double m_position = 0;
    int m_reported = 0;
    int m_firstShows = -1;
    int m_secondShows = -1;
    int m_wheelAngle = 0;
};

} // namespace quillmere
