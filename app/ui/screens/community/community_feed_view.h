#pragma once

#include "ui/screens/community/community_feed_delegate.h"

#include <QElapsedTimer>
#include <QListView>

#include <functional>

namespace quillmere {

class CommunityFeedPictures;
class CommunityFeedRowsModel;
class NetworkImageCache;

// The scrolling view of a community feed: one list row per grid row (or card), painted by the
// feed delegate, so a thousand cards need no widget each. It reports taps on a card's parts,
// each scroll with the offset and the furthest offset, and, where swiping is on, a horizontal
// fling with its speed in px/s. The pictures of cards far from view are let go after each
// scroll. Owned by the community screen; GUI thread.
class CommunityFeedView final : public QListView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityFeedView)

public:
    // A press that moves less than this is a tap.
    static constexpr int kTapSlop = 8;

    CommunityFeedView(CommunityFeedRowsModel& rows, NetworkImageCache& cache, const QString& apiBaseUrl,
        QWidget* parent = nullptr);

    CommunityFeedDelegate* feedDelegate() const { return m_delegate; }
    CommunityFeedPictures& pictures() const { return *m_pictures; }
    CommunityFeedRowsModel& rows() const { return m_rows; }
    void setSwipeEnabled(bool enabled) { m_swipe = enabled; }
    bool isSwipeEnabled() const { return m_swipe; }
    // The tooltip over a part of a card; empty shows none.
    void setTooltipSource(std::function<QString(int item, CommunityFeedDelegate::Part part)> source)
    {
        m_tooltip = std::move(source);
    }
    // What lies under a point of the viewport.
    CommunityFeedDelegate::Hit hitAt(const QPoint& viewportPoint) const;
    // Where the card of an item lies in the viewport; empty when its row is not laid out.
    QRect cardRectOf(int item) const;
    // Lays the rows out again now (after a change of width or of the feed).
    void relayout();
    // Lets go of the pictures of cards more than a screen away.
    void trimPictures();

signals:
    void partTapped(int item, CommunityFeedDelegate::Part part);
    void scrolled(double offset, double maxOffset);
    void flung(double velocity);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    CommunityFeedRowsModel& m_rows;
    CommunityFeedPictures* m_pictures = nullptr;
    CommunityFeedDelegate* m_delegate = nullptr;
    std::function<QString(int, CommunityFeedDelegate::Part)> m_tooltip;
    bool m_swipe = false;
    bool m_pressed = false;
    QPoint m_pressPos;
    quint64 m_pressTime = 0;
    CommunityFeedDelegate::Hit m_pressHit;
};

} // namespace quillmere
