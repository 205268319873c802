#pragma once

#include <QWidget>

namespace quillmere {

// A publication's average as five stars of one size, full, half (from n − 0.5) or empty, with
// the count in brackets when there is one: 3.5 shows three full stars, a half and an empty one.
// Painted, no input. Owned by its parent; GUI thread.
class CommunityStarRating final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityStarRating)

public:
    enum class Star { full, half, empty };

    CommunityStarRating(double rating, qint64 count, int size, QWidget* parent = nullptr);

    void setRating(double rating, qint64 count);
    static Star starFor(double rating, int n);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString countText() const;

    double m_rating = 0;
    qint64 m_count = 0;
    int m_size = 18;
};

} // namespace quillmere
