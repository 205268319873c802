/*
 * Lays cookbook tiles out in evenly shared columns, sizes itself to hold all of its rows, and
 * turns mouse events into signals carrying a cookbook id. relayout() derives columns, cell size
 * and height from the width, and runs on every resize, insertion, removal and reset. Pointer
 * handlers go through idAt(), so only the tile itself responds and not the gap around it. A press
 * stores its id and position, which the long-press timer and the release then use. Hover strength
 * is kept per cookbook id and read back by the delegate through hoverOf().
 */
#include "ui/screens/cookbooks/cookbook_grid_view.h"

#include "ui/screens/cookbooks/cookbook_grid_model.h"
#include "ui/screens/cookbooks/cookbook_tile_delegate.h"

#include <QMouseEvent>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <utility>
#include <cmath>

namespace quillmere {

int CookbookGridMetrics::columnsFor(double width) const
{
    if (width <= 0)
        return 1;
    // Each tile brings one gap, and the added columnGap makes up for the last tile having none.
    // With a maximum of 220 and a gap of 20, width 700 gives 720 / 240 = 3 columns, and 701 gives
    // 4. The 1e-9 keeps rounding noise on an exact fit from adding a column.
    return std::max(1, int(std::ceil((width + columnGap) / (maxTileWidth + columnGap) - 1e-9)));
}

double CookbookGridMetrics::tileWidthFor(double width) const
{
    const int columns = columnsFor(width);
    // At width 700 with 3 columns and gaps of 20 this is (700 - 40) / 3 = 220.
    return std::max(1.0, (width - columnGap * (columns - 1)) / columns);
}

double CookbookGridMetrics::tileHeightFor(double width) const
{
    return tileWidthFor(width) / aspect;
}

CookbookGridView::CookbookGridView(CookbookGridModel& model, CookbookTileDelegate* delegate,
    CookbookGridMetrics metrics, QWidget* parent)
    : QListView(parent), m_model(model), m_delegate(delegate), m_metrics(metrics)
{
    // The view becomes the delegate's parent and so deletes it; the model is only referenced and
    // must outlive the view.
    m_delegate->setParent(this);
    setModel(&m_model);
    setItemDelegate(m_delegate);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Fixed);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setUniformItemSizes(true);
    setSpacing(0);
    // The selected mark comes from the model's rows, so the list view keeps no selection of its
    // own.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, move events arrive only while a button is held and hover would not work.
    setMouseTracking(true);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setCursor(Qt::PointingHandCursor);
    m_delegate->setHoverOf([this](int row) { return hoverOf(row); });
    m_longPress = new QTimer(this);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(kLongPressMs);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        if (m_pressId.isEmpty())
            return;
        // Set before the signal, so the release that follows does not also select the tile.
        m_longPressFired = true;
        emit longPressed(m_pressId, viewport()->mapToGlobal(m_pressPos));
    });
    // These two signals share a signature, so one loop connects both; modelReset needs its own
    // line. dataChanged is left out because it cannot change the number of rows.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&m_model, signal, this, &CookbookGridView::relayout);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &CookbookGridView::relayout);
    relayout();
}

void CookbookGridView::relayout()
{
    // The viewport may have no width yet, in which case the widget's own width stands in.
    const double width = viewport()->width() > 0 ? viewport()->width() : this->width();
    // The cells share the width evenly; the delegate places each tile in its cell.
    m_columns = m_metrics.columnsFor(width);
    const double tile = m_metrics.tileWidthFor(width);
    // One pixel spare: the list view wraps a row that would fill the width exactly.
    const int cellWidth = std::max(1, int(std::floor(width / m_columns)) - 1);
    m_delegate->setColumns(m_columns, tile, cellWidth, m_metrics.columnGap, m_metrics.rowGap);
    m_rowHeight = int(std::ceil(tile / m_metrics.aspect + m_metrics.rowGap));
    const QSize cell(cellWidth, m_rowHeight);
    m_delegate->setCellSize(cell);
    setGridSize(cell);
    // Rounds up, so 7 tiles in 3 columns take 3 rows. The last row's gap is dropped from the
    // height, and the clamp keeps an empty grid from going negative.
    const int rows = (int(m_model.rowCount()) + m_columns - 1) / m_columns;
    const int height = std::max(0, rows * m_rowHeight - int(m_metrics.rowGap)) + int(m_metrics.bottomSpace);
    // setFixedHeight() also sets the minimum height, which therefore holds the last height
    // applied. Skipping an equal value avoids another resize, which would call relayout() again.
    if (minimumHeight() != height)
        setFixedHeight(height);
    doItemsLayout();
    viewport()->update();
}

QSize CookbookGridView::sizeHint() const
{
    return {int(m_metrics.maxTileWidth), minimumHeight()};
}

void CookbookGridView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    relayout();
}

QRectF CookbookGridView::tileRectOf(int row) const
{
    const QModelIndex at = m_model.index(row);
    if (!at.isValid())
        return {};
    return m_delegate->tileRect(visualRect(at));
}

QRect CookbookGridView::menuButtonGlobalRect(int row) const
{
    // An invalid row yields an empty rectangle, so the model's tile() below is not asked for a row
    // it lacks.
    const QRectF tile = tileRectOf(row);
    if (tile.isEmpty())
        return {};
    const CookbookTileGeometry g =
        CookbookTileGeometry::of(tile, m_delegate->isTouch(), m_model.tile(row).members.size(), hoverOf(row));
    const QRect local = g.menuButton.toAlignedRect();
    return QRect(viewport()->mapToGlobal(local.topLeft()), local.size());
}

double CookbookGridView::hoverOf(int row) const
{
    if (row < 0 || row >= m_model.rowCount())
        return 0;
    // Looked up by id, so the fade stays with its cookbook when rows shift.
    return m_hover.value(m_model.tile(row).cookbook.id, 0.0);
}

// Returns an empty id on a miss and leaves *row untouched, so callers start it at -1.
QString CookbookGridView::idAt(const QPoint& pos, int* row) const
{
    const QModelIndex at = indexAt(pos);
    if (!at.isValid() || !m_delegate->tileRect(visualRect(at)).contains(pos))
        return {};
    if (row)
        *row = at.row();
    return m_model.tile(at.row()).cookbook.id;
}

void CookbookGridView::animateHover(const QString& id, double to)
{
    // A reference into the hash: the first use of an id inserts a null pointer, which is filled in
    // below and reused afterwards.
    QVariantAnimation*& motion = m_hoverMotion[id];
    if (!motion) {
        motion = new QVariantAnimation(this);
        motion->setDuration(kHoverMs);
        connect(motion, &QVariantAnimation::valueChanged, this, [this, id](const QVariant& value) {
            m_hover.insert(id, value.toDouble());
            viewport()->update();
        });
    }
    motion->stop();
    // Starts from the present strength, so leaving a tile at 0.4 fades from 0.4 to 0 without a
    // jump.
    motion->setStartValue(m_hover.value(id, 0.0));
    motion->setEndValue(to);
    motion->start();
}

void CookbookGridView::setHovered(int row)
{
    if (row == m_hoveredRow)
        return;
    // The old row may have been removed since it was hovered, so it is checked before use.
    if (m_hoveredRow >= 0 && m_hoveredRow < m_model.rowCount())
        animateHover(m_model.tile(m_hoveredRow).cookbook.id, 0.0);
    m_hoveredRow = row;
    if (row >= 0)
        animateHover(m_model.tile(row).cookbook.id, 1.0);
}

void CookbookGridView::mouseMoveEvent(QMouseEvent* event)
{
    int row = -1;
    idAt(event->position().toPoint(), &row);
    setHovered(row);
    // A finger may drift a little: a move of (6, 4) adds up to 10 and keeps the timer, (6, 5)
    // stops it. The press itself stays, so a release on the same tile still counts as a tap.
    if (m_longPress->isActive() && (event->position().toPoint() - m_pressPos).manhattanLength() > 10)
        m_longPress->stop();
    event->accept();
}

void CookbookGridView::leaveEvent(QEvent* event)
{
    setHovered(-1);
    QListView::leaveEvent(event);
}

void CookbookGridView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    int row = -1;
    const QString id = idAt(pos, &row);
    event->accept();
    if (id.isEmpty())
        return;
    if (event->button() == Qt::RightButton) {
        // The expanded layout's tiles are context-menu regions; the narrow ones are not.
        if (!m_delegate->isTouch())
            emit contextMenuRequested(id, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_pressPos = pos;
    m_pressId = id;
    m_longPressFired = false;
    if (m_delegate->isTouch())
        m_longPress->start();
}

void CookbookGridView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    m_longPress->stop();
    // A long press has already been reported, so its release only clears the stored press.
    if (event->button() != Qt::LeftButton || m_longPressFired) {
        m_pressId.clear();
        return;
    }
    const QPoint pos = event->position().toPoint();
    int row = -1;
    const QString id = idAt(pos, &row);
    // Takes the pressed id and clears it in one step. The release must land on the tile where the
    // press began.
    const QString pressed = std::exchange(m_pressId, QString());
    if (id.isEmpty() || id != pressed)
        return;
    const CookbookTile& tile = m_model.tile(row);
    const CookbookTileGeometry g =
        CookbookTileGeometry::of(tileRectOf(row), m_delegate->isTouch(), tile.members.size(), hoverOf(row));
    // With a mouse the menu button exists only while the tile has some hover; otherwise its area
    // acts as part of the card.
    const bool buttonShown = m_delegate->isTouch() || hoverOf(row) > 0;
    if (buttonShown && g.menuButton.contains(pos)) {
        const QRect button = menuButtonGlobalRect(row);
        // QRect::bottom() is the last row inside, so + 1 is the first pixel below and 4 is the
        // gap. A button at top 100 and height 32 puts the menu at 136.
        emit menuRequested(id, QPoint(button.left(), button.bottom() + 1 + 4));
        return;
    }
    if (!g.avatars.isEmpty() && g.avatars.contains(pos)) {
        emit membersRequested(id);
        return;
    }
    emit selectRequested(id);
}

void CookbookGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a quick pair here instead of to mousePressEvent(). No id is
    // stored, so the second release selects nothing.
    event->accept();
}

void CookbookGridView::wheelEvent(QWheelEvent* event)
{
    // The page scrolls, not the grid.
    event->ignore();
}

} // namespace quillmere

#include "moc_cookbook_grid_view.cpp"
