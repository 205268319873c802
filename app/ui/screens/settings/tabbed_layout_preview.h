#pragma once

#include <QWidget>

class QVariantAnimation;

namespace quillmere {

class SlidingPageView;

// The tabbed recipe layout in small: a strip of three segments (nutrition, ingredients,
// instructions), a swipe hint, the three sample pages in a sliding page view and a row of page
// dots. It opens on the ingredients page. A segment click only asks the view to glide there; the
// index, the segment fill and the dots follow what the view reports (over 200 ms), so a drag or
// a wheel swipe moves them the same way. Owned by its option card; UI thread.
class TabbedLayoutPreview final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TabbedLayoutPreview)

public:
    static constexpr int kInitialPage = 1;
    static constexpr int kFollowMs = 200;

    explicit TabbedLayoutPreview(QWidget* parent = nullptr);

    int currentIndex() const { return m_index; }
    SlidingPageView* pageView() const { return m_view; }
    QVariantAnimation* followAnimation() const { return m_follow; }
    QRectF segmentRect(int index) const;
    // How far a segment is filled and how wide a dot is, as painted now.
    double segmentFill(int index) const;
    double dotWidth(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void follow(int page);

    SlidingPageView* m_view = nullptr;
    QVariantAnimation* m_follow = nullptr;
    int m_index = kInitialPage;
    int m_previous = kInitialPage;
    double m_progress = 1; // 0 at the previous index, 1 at the current one
};

} // namespace quillmere
