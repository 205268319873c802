/*
 * Shows the feed's rows and turns mouse input into taps on card parts, horizontal flings and
 * tooltips. hitAt underlies taps and tooltips: the view finds the row under a point and the
 * delegate finds the item and part inside it. A press stores its place, time and hit, and the
 * release alone decides what the gesture was. Changes of the rows or the size schedule a new
 * layout, and each scroll first trims the pictures and then reports the offset.
 */
#include "ui/screens/community/community_feed_view.h"

#include "ui/screens/community/community_feed_pictures.h"
#include "ui/screens/community/community_feed_rows_model.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QToolTip>

#include <cmath>

namespace quillmere {

CommunityFeedView::CommunityFeedView(CommunityFeedRowsModel& rows, NetworkImageCache& cache, const QString& apiBaseUrl,
    QWidget* parent)
    : QListView(parent), m_rows(rows), m_pictures(new CommunityFeedPictures(cache, QUrl(apiBaseUrl), this))
{
    // The delegate takes the picture store by reference, so the store has to exist first; the
    // initialiser list creates it.
    m_delegate = new CommunityFeedDelegate(rows, *m_pictures, this);
    setItemDelegate(m_delegate);
    setModel(&rows);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Rows may differ in height, so the view must ask the delegate for each one instead of reusing
    // the first row's size.
    setUniformItemSizes(false);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    verticalScrollBar()->setSingleStep(40);
    // One changed picture repaints the whole viewport, as the signal isn't tied to a row here.
    connect(m_pictures, &CommunityFeedPictures::changed, viewport(), qOverload<>(&QWidget::update));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        trimPictures();
        emit scrolled(value, verticalScrollBar()->maximum());
    });
    // Rows of other heights: laid out again once the event loop is back.
    connect(&rows, &QAbstractItemModel::rowsInserted, this, [this] { scheduleDelayedItemsLayout(); });
    connect(&rows, &QAbstractItemModel::rowsRemoved, this, [this] { scheduleDelayedItemsLayout(); });
    connect(&rows, &QAbstractItemModel::dataChanged, this, [this] { scheduleDelayedItemsLayout(); });
}

// Works at once, unlike the scheduled layouts, so cardRectOf and hitAt are right as soon as it
// returns.
void CommunityFeedView::relayout()
{
    doItemsLayout();
    viewport()->update();
}

void CommunityFeedView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    scheduleDelayedItemsLayout();
}

CommunityFeedDelegate::Hit CommunityFeedView::hitAt(const QPoint& viewportPoint) const
{
    const QModelIndex index = indexAt(viewportPoint);
    // A point on no row gives a default Hit; callers test `item >= 0` before using it.
    if (!index.isValid())
        return {};
    return m_delegate->hitTest(index, visualRect(index), viewportPoint);
}

QRect CommunityFeedView::cardRectOf(int item) const
{
    // With 3 columns, item 7 lies in row 2, whose first item is 6, so its column is 1.
    const int row = m_rows.rowOfItem(item);
    const QModelIndex index = m_rows.index(row);
    if (!index.isValid())
        return {};
    const int column = item - m_rows.firstItemOf(row);
    return m_delegate->cellRect(visualRect(index), row, column).toAlignedRect();
}

void CommunityFeedView::trimPictures()
{
    const int rows = m_rows.rowCount();
    if (rows == 0) {
        // With no rows there is nothing to keep, so every picture is let go.
        m_pictures->retainOnly({});
        return;
    }
    const int height = viewport()->height();
    // The rows at the top and bottom edges are looked up. Where no row lies at an edge, as below a
    // short feed, the first or last row stands in, which keeps more rather than less.
    QModelIndex top = indexAt(QPoint(1, 0));
    QModelIndex bottom = indexAt(QPoint(1, height - 1));
    const int first = top.isValid() ? top.row() : 0;
    const int last = bottom.isValid() ? bottom.row() : rows - 1;
    // A screenful either side stays, so a small scroll back paints without a lookup.
    const int span = std::max(1, last - first + 1);
    QSet<QString> keep;
    for (int row = std::max(0, first - span); row <= std::min(rows - 1, last + span); ++row) {
        const int firstItem = m_rows.firstItemOf(row);
        for (int i = 0; i < m_rows.itemCountOf(row); ++i)
            keep.insert(m_delegate->pictureKeyOf(firstItem + i));
    }
    m_pictures->retainOnly(keep);
}

void CommunityFeedView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QListView::mousePressEvent(event);
    m_pressed = true;
    m_pressPos = event->position().toPoint();
    m_pressTime = event->timestamp();
    // The hit is taken at the press because the rows may move before the release, which compares
    // the two.
    m_pressHit = hitAt(m_pressPos);
    event->accept();
}

void CommunityFeedView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return QListView::mouseMoveEvent(event);
    // Moves during a press are kept from QListView, so it can't begin a drag or selection of its
    // own.
    event->accept();
}

void CommunityFeedView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A quick second tap is a tap of its own.
    mousePressEvent(event);
}

void CommunityFeedView::mouseReleaseEvent(QMouseEvent* event)
{
    // A release without a press recorded here is no gesture and goes to the base class.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QListView::mouseReleaseEvent(event);
    m_pressed = false;
    event->accept();
    const QPoint moved = event->position().toPoint() - m_pressPos;
    // The distance is |x| + |y|: a move of (4, 3) is 7 and still a tap, (4, 4) is 8 and isn't. A
    // tap also needs the same item and part at both ends, so sliding from a button onto the card
    // does nothing.
    if (moved.manhattanLength() < kTapSlop) {
        const CommunityFeedDelegate::Hit hit = hitAt(event->position().toPoint());
        if (hit.item >= 0 && hit.item == m_pressHit.item && hit.part == m_pressHit.part)
            emit partTapped(hit.item, hit.part);
        return;
    }
    // Only a mostly horizontal move is a fling; an exact diagonal such as (30, 30) is not.
    if (!m_swipe || std::abs(moved.x()) <= std::abs(moved.y()))
        return;
    // The timestamps are unsigned, so the test keeps an earlier release time from wrapping to a
    // huge span. A move of 120 px to the left in 200 ms gives −600 px/s; the sign carries the
    // direction.
    const quint64 elapsedMs = event->timestamp() > m_pressTime ? event->timestamp() - m_pressTime : 0;
    // No time between press and release reads as no speed at all.
    const double velocity = elapsedMs == 0 ? 0.0 : moved.x() * 1000.0 / double(elapsedMs);
    if (std::abs(velocity) > 0)
        emit flung(velocity);
}

bool CommunityFeedView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const CommunityFeedDelegate::Hit hit = hitAt(help->pos());
        // No card under the pointer, no tooltip source or an empty answer all end in empty text,
        // which also hides a tooltip still open from another part.
        const QString text = hit.item >= 0 && m_tooltip ? m_tooltip(hit.item, hit.part) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        return true;
    }
    return QListView::viewportEvent(event);
}

} // namespace quillmere

#include "moc_community_feed_view.cpp"
