#pragma once

#include <QWidget>

namespace quillmere {

// The editor's rating: the label "Rating" over five stars. Clicking the current star clears
// the rating; any other star sets it. Reports the new value; stores nothing itself. Owned by
// the details page; UI thread.
class RatingSelector final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RatingSelector)

public:
    static constexpr int kStar = 36;

    explicit RatingSelector(QWidget* parent = nullptr);

    void setRating(int rating);
    int rating() const { return m_rating; }
    // The value a click on star `star` (1..5) reports.
    int ratingForClick(int star) const { return star == m_rating ? 0 : star; }
    QRect starRect(int star) const;
    QSize sizeHint() const override;

signals:
    void ratingChosen(int rating);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_rating = 0;
};

} // namespace quillmere
