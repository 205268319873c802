/*
 * Turns a recipe list into a scrolling grid of cards and mouse input into signals, a menu or
 * tooltips. Width, spacing and padding go through relayout() into m_layout, which painting, hit
 * tests and scrolling share; it works in content coordinates, and verticalOffset() converts to and
 * from the viewport. Pointer and selection changes write start times into m_motion, motionOf()
 * turns these into values for the present moment, and tick() asks for repaints until the motions
 * have run out. paintEvent() hands the tiles to paintTile(), which copies a resting card from
 * m_pictures or paints it anew.
 */
#include "ui/widgets/recipe_cards/recipe_card_grid.h"

#include "database/recipe_summary.h"
#include "l10n/app_localizations.h"
#include "providers/app_settings.h"
#include "providers/observable.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_cards/recipe_card_accessible.h"
#include "ui/widgets/recipe_cards/recipe_card_badge.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"
#include "ui/widgets/recipe_cards/recipe_picture_paint.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"
#include "ui/widgets/recipe_cards/scroll_offsets.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace quillmere {

RecipeCardGrid::RecipeCardGrid(RecipeThumbnailCache& thumbnails, const ValueSource<AppSettings>& settings, QWidget* parent)
    : QAbstractItemView(parent), m_thumbnails(thumbnails), m_settings(settings)
{
    RecipeCardGridAccessible::install();
    // The view does not take ownership of a delegate, so the card is made a child of the grid and
    // goes with it.
    m_card = new RecipeGridCard(thumbnails, this);
    setItemDelegate(m_card);
    setMouseTracking(true);
    // Moves without a held button reach the viewport only with tracking on, and hover depends on
    // them.
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerPixel);
    // Selected marks come from the roles of RecipeListModel, not from Qt's selection by mouse or
    // keyboard.
    setSelectionMode(NoSelection);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setEditTriggers(NoEditTriggers);
    // Started before anything can ask for elapsed(), because the start times in m_motion and
    // m_lastTick are readings of this one clock.
    m_clock.start();
    // With 16 ms between ticks, a motion of 120 ms gets about seven or eight frames.
    m_ticker.setInterval(16);
    connect(&m_ticker, &QTimer::timeout, this, &RecipeCardGrid::tick);
    m_longPress.setSingleShot(true);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        // The persistent index turns invalid when its row is removed during the hold, and then
        // nothing is reported.
        if (!m_pressed.isValid())
            return;
        // Set before the signal, so the release that follows is swallowed even if a slot runs an
        // event loop of its own.
        m_longPressFired = true;
        emit longPressed(m_pressed.data(RecipeListModel::IdRole).toString());
    });
    connect(&m_thumbnails, &RecipeThumbnailCache::pictureReady, this, &RecipeCardGrid::onPictureReady);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &RecipeCardGrid::rememberOffset);
}

void RecipeCardGrid::setRecipeModel(RecipeListModel* model)
{
    // Drops the connections of the former model, or its changes would go on laying out this grid.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    setModel(model);
    if (!model)
        return;
    const auto changed = [this] { relayout(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, changed);
    connect(model, &QAbstractItemModel::modelReset, this, changed);
    // Changed data leaves the geometry as it is, so only the selected marks are compared and no
    // layout is computed.
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        syncSelectionMotion(from.row(), to.row());
        viewport()->update();
    });
    relayout();
}

void RecipeCardGrid::setMaxTileWidth(double width)
{
    m_maxTileWidth = width;
    relayout();
}

void RecipeCardGrid::setSpacing(double spacing)
{
    m_spacing = spacing;
    relayout();
}

void RecipeCardGrid::setGridPadding(EdgePadding padding)
{
    m_padding = padding;
    relayout();
}

void RecipeCardGrid::setStorageKey(ScrollOffsets* offsets, const QString& key)
{
    m_offsets = offsets;
    m_storageKey = key;
    // The scroll range has to fit the content before the kept offset is applied, since the bar
    // clamps a value outside its range.
    relayout();
    if (m_offsets && m_offsets->contains(key)) {
        // Keeps rememberOffset() from writing back the value that is just being restored, which
        // may have been clamped.
        m_restoring = true;
        verticalScrollBar()->setValue(m_offsets->offset(key));
        m_restoring = false;
    }
}

// Runs on each value change of the bar, and stores nothing without a key or while m_restoring
// marks the change as the grid's own.
void RecipeCardGrid::rememberOffset()
{
    if (m_offsets && !m_storageKey.isEmpty() && !m_restoring)
        m_offsets->remember(m_storageKey, verticalScrollBar()->value());
}

void RecipeCardGrid::relayout()
{
    // Computed first because updateGeometries() takes the content height and the step from
    // m_layout.
    m_layout = RecipeGridLayout::compute(viewport()->width(), m_maxTileWidth, m_spacing, m_padding);
    updateGeometries();
    // A change of rows can bring other selected marks with it, so the full comparison runs here as
    // well.
    syncSelectionMotion();
    viewport()->update();
}

void RecipeCardGrid::updateGeometries()
{
    const int count = m_model ? m_model->rowCount() : 0;
    // Rounded up so the last fraction of a pixel can be reached: a content height of 1000.2
    // becomes 1001, and a viewport 600 high gives a range of 0 to 401.
    const int content = int(std::ceil(m_layout.contentHeight(count)));
    QScrollBar* bar = verticalScrollBar();
    // A shrinking range would clamp the value, which is not the user's choice of place.
    const bool keep = m_restoring;
    m_restoring = true;
    bar->setRange(0, std::max(0, content - viewport()->height()));
    // Puts back the earlier value instead of false, so a caller that had already set the flag
    // keeps it.
    m_restoring = keep;
    bar->setPageStep(viewport()->height());
    // A quarter of a tile a step, and the added 1 keeps the step above zero when there is no tile
    // height yet: a height of 300 gives 76, a height of 0 gives 1.
    bar->setSingleStep(int(std::lround(m_layout.tileHeight / 4)) + 1);
    QAbstractItemView::updateGeometries();
}

// The model's own connection repaints the whole viewport. For a run of rows the base class
// would first join the rectangles of each one: every card of the list when a selection of all
// of them ends.
void RecipeCardGrid::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // A change of one item, or one made while assistive technology is active, still takes the base
    // class's way, which also informs accessibility clients.
    if (m_model && model() == m_model && topLeft != bottomRight && !QAccessible::isActive())
        return;
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

QRectF RecipeCardGrid::tileRect(int row) const
{
    return m_layout.tileRect(row).translated(0, -verticalOffset());
}

QRect RecipeCardGrid::visualRect(const QModelIndex& index) const
{
    // An index of another model has no place here and gets an empty rectangle.
    if (!index.isValid() || index.model() != m_model)
        return {};
    const QRectF tile = tileRect(index.row());
    const int top = int(std::lround(tile.top()));
    // Both edges are rounded and the width is their difference, so the edges stay where the tile's
    // own edges round to. From 10.4 to 20.6 gives 10 to 21, a width of 11, where rounding the
    // width of 10.2 would give 10.
    return QRect(int(std::lround(tile.left())), top, int(std::lround(tile.right())) - int(std::lround(tile.left())),
        int(std::lround(tile.bottom())) - top);
}

// Compares in content coordinates and leaves clamping to the scroll bar. With EnsureVisible a tile
// already in full sight moves nothing, and one that sticks out at both ends is aligned at its top.
void RecipeCardGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const QRectF tile = m_layout.tileRect(index.row());
    const int top = verticalOffset();
    const int height = viewport()->height();
    // Rounded down here and up in the bottom case, so the whole tile comes into sight: a bottom at
    // 900.3 in a viewport 600 high scrolls to 301, not 300.
    if (hint == PositionAtTop || (hint == EnsureVisible && tile.top() < top))
        verticalScrollBar()->setValue(int(std::floor(tile.top())));
    else if (hint == PositionAtBottom || (hint == EnsureVisible && tile.bottom() > top + height))
        verticalScrollBar()->setValue(int(std::ceil(tile.bottom() - height)));
    else if (hint == PositionAtCenter)
        verticalScrollBar()->setValue(int(std::lround(tile.center().y() - height / 2.0)));
}

QModelIndex RecipeCardGrid::indexAt(const QPoint& point) const
{
    if (!m_model)
        return {};
    // The layout knows nothing of scrolling, so the offset is added first; a negative row means
    // that no tile lies under the point.
    const int row = m_layout.indexAt(QPointF(point) + QPointF(0, verticalOffset()), m_model->rowCount());
    return row < 0 ? QModelIndex() : m_model->index(row);
}

QModelIndex RecipeCardGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    if (!m_model || m_model->rowCount() == 0)
        return {};
    const int count = m_model->rowCount();
    // Without a current index the move starts from the first row, so MoveNext then leads to row 1.
    int row = currentIndex().isValid() ? currentIndex().row() : 0;
    switch (action) {
    case MoveLeft:
    case MovePrevious:
        row -= 1;
        break;
    case MoveRight:
    case MoveNext:
        row += 1;
        break;
    case MoveUp:
        row -= m_layout.columns;
        break;
    case MoveDown:
        row += m_layout.columns;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = count - 1;
        break;
    // Other actions, such as a page up or down, stay on the current row.
    default:
        break;
    }
    // Steps over the ends stop at the first or last tile. With 10 recipes in 4 columns, MoveDown
    // from row 7 asks for 11 and gets 9, and MoveUp from row 2 asks for -2 and gets 0.
    return m_model->index(std::clamp(row, 0, count - 1));
}

int RecipeCardGrid::horizontalOffset() const
{
    return 0;
}

int RecipeCardGrid::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool RecipeCardGrid::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void RecipeCardGrid::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!m_model || !selectionModel())
        return;
    QItemSelection selection;
    const QRectF content = QRectF(rect).translated(0, verticalOffset());
    // The layout picks a run of rows by height alone, from first up to but not including end; the
    // test in the loop then drops the tiles beside the rectangle.
    const auto [first, end] = m_layout.indexesBetween(content.top(), content.bottom() + 1, m_model->rowCount());
    for (int row = first; row < end; ++row)
        if (m_layout.tileRect(row).intersects(content))
            selection.select(m_model->index(row), m_model->index(row));
    selectionModel()->select(selection, command);
}

QRegion RecipeCardGrid::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QModelIndex& index : selection.indexes())
        region += visualRect(index);
    return region;
}

void RecipeCardGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    relayout();
}

void RecipeCardGrid::scrollContentsBy(int, int dy)
{
    // Moves the pixels already on screen, so only the strip that comes into view needs painting.
    // The horizontal part is ignored because the offset there is fixed at 0.
    viewport()->scroll(0, dy);
}

double RecipeCardGrid::progress(qint64 start) const
{
    // A negative start means that no motion was begun, which counts as finished, so motionOf()
    // then returns the target value.
    if (start < 0)
        return 1;
    // The clamp holds the target once 120 ms are over; 60 ms after the start t is 0.5, before
    // easing.
    const double t = std::clamp(double(m_clock.elapsed() - start) / kMotionMs, 0.0, 1.0);
    return standardEasing().valueForProgress(t);
}

RecipeCardMotion RecipeCardGrid::motionOf(const QString& id) const
{
    RecipeCardMotion motion;
    motion.hovered = id == m_hoveredId;
    const auto found = m_motion.constFind(id);
    const int row = m_model ? m_model->rowOf(id) : -1;
    const bool selected = row >= 0 && m_model->index(row).data(RecipeListModel::SelectedRole).toBool();
    // No entry means that the card rests, so its values follow straight from the hovered id and
    // the model's selected mark.
    if (found == m_motion.cend()) {
        motion.hover = motion.hovered ? 1 : 0;
        motion.selected = selected ? 1 : 0;
        return motion;
    }
    const double h = progress(found->hoverStart);
    // Halfway along the eased curve, a run from 0.4 to 0 gives 0.2.
    motion.hover = found->hoverFrom + (found->hoverTo - found->hoverFrom) * h;
    const double s = progress(found->selectedStart);
    motion.selected = found->selectedFrom + (found->selectedTo - found->selectedFrom) * s;
    return motion;
}

void RecipeCardGrid::setHovered(const QString& id)
{
    if (id == m_hoveredId)
        return;
    const auto start = [this](const QString& which, double to) {
        if (which.isEmpty())
            return;
        // Read before m_motion[which], which inserts an entry of zeros that motionOf() would take
        // for the card's real state. A card left at 0.4 therefore runs back from 0.4.
        const RecipeCardMotion now = motionOf(which);
        Motion& motion = m_motion[which];
        motion.hoverFrom = now.hover;
        motion.hoverTo = to;
        motion.hoverStart = m_clock.elapsed();
        // The new entry now answers for the dot as well, so its resting value has to be filled in;
        // left at 0, the dot of a selected card would vanish.
        if (motion.selectedStart < 0)
            motion.selectedFrom = motion.selectedTo = now.selected;
    };
    const QString previous = m_hoveredId;
    start(previous, 0);
    m_hoveredId = id;
    start(id, 1);
    viewport()->setCursor(id.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    m_ticker.start();
}

// Starts the dot's motion for the cards whose selected mark changed since the last look.
void RecipeCardGrid::syncSelectionMotion()
{
    if (!m_model)
        return;
    bool moving = false;
    // Rebuilt from the present rows, so ids that have left the list drop out. Only selected ids
    // are stored, and a missing one reads as false.
    QHash<QString, bool> shown;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const RecipeSummary* recipe = m_model->recipeAt(row);
        const bool selected = m_model->selectedIds().contains(recipe->id);
        if (selected)
            shown.insert(recipe->id, true);
        const bool was = m_selectedShown.value(recipe->id, false);
        if (selected == was)
            continue;
        // The call stands before the "or", since the other way round it would be skipped for the
        // rows after the first that moves.
        moving = startSelectionMotion(recipe->id, was, selected) || moving;
    }
    m_selectedShown = std::move(shown);
    if (moving)
        m_ticker.start();
}

void RecipeCardGrid::syncSelectionMotion(int firstRow, int lastRow)
{
    if (!m_model)
        return;
    bool moving = false;
    // Rows are held to the model's range, so a change with invalid indexes, whose row is -1, runs
    // the loop not once.
    const int last = std::min(lastRow, m_model->rowCount() - 1);
    for (int row = std::max(firstRow, 0); row <= last; ++row) {
        const RecipeSummary* recipe = m_model->recipeAt(row);
        const bool selected = m_model->selectedIds().contains(recipe->id);
        const bool was = m_selectedShown.value(recipe->id, false);
        if (selected == was)
            continue;
        // Edited in place, unlike the full pass, because the rows outside the range are not looked
        // at and must keep their marks.
        if (selected)
            m_selectedShown.insert(recipe->id, true);
        else
            m_selectedShown.remove(recipe->id);
        moving = startSelectionMotion(recipe->id, was, selected) || moving;
    }
    if (moving)
        m_ticker.start();
}

bool RecipeCardGrid::startSelectionMotion(const QString& id, bool was, bool selected)
{
    // Out of selection mode no dot is drawn, so ending a selection has nothing to animate.
    if (!m_model->selectionMode()) {
        // Only an entry that exists for another motion is settled at its end value; without one,
        // motionOf() reads the mark from the model.
        if (const auto found = m_motion.find(id); found != m_motion.end()) {
            found->selectedFrom = found->selectedTo = selected ? 1 : 0;
            found->selectedStart = -1;
        }
        return false;
    }
    const RecipeCardMotion now = motionOf(id);
    Motion& motion = m_motion[id];
    // An entry made for the dot has to carry the card's present hover too, or motionOf() would
    // report 0 for it.
    if (motion.hoverStart < 0)
        motion.hoverFrom = motion.hoverTo = now.hover;
    // Taken from the caller's old mark, because for a card without an entry motionOf() already
    // reports the new one and nothing would move.
    motion.selectedFrom = was ? 1 : 0;
    motion.selectedTo = selected ? 1 : 0;
    motion.selectedStart = m_clock.elapsed();
    return true;
}

// Repaints only what moved since the last frame: a whole tile with its shadow while its hover
// runs, else just its dot. A motion that ended since then gets its last frame.
void RecipeCardGrid::tick()
{
    const qint64 now = m_clock.elapsed();
    // Compares with the previous tick, not with now. A motion from 1000 to 1120 whose last tick
    // was at 1115 is repainted once more at 1131, at its end value, and not after that.
    const auto movedSince = [this](qint64 start) { return start >= 0 && start + kMotionMs > m_lastTick; };
    const auto [first, end] = m_model ? m_layout.indexesBetween(verticalOffset() - RecipeGridCard::kLift,
                                            verticalOffset() + viewport()->height() + m_shadow.reach().top(),
                                            m_model->rowCount())
                                      : std::pair(0, 0);
    // The tiles in sight look up their motion: selecting the whole list moves every card's dot,
    // and finding the row of each was most of a frame.
    QRegion moved;
    for (int row = first; row < end; ++row) {
        const QString& id = m_model->recipeAt(row)->id;
        const auto it = m_motion.constFind(id);
        if (it == m_motion.cend())
            continue;
        const bool hoverMoved = movedSince(it->hoverStart);
        // A hover moves the whole card, dot included, so the larger area covers both motions.
        if (hoverMoved || movedSince(it->selectedStart))
            moved += hoverMoved ? tileBounds(row) : dotBounds(row, id);
    }
    bool moving = false;
    // Goes over all entries, including those of cards out of sight or gone from the list, so that
    // they too are removed once they have run out.
    for (auto it = m_motion.begin(); it != m_motion.end();) {
        const bool hoverDone = it->hoverStart < 0 || now - it->hoverStart >= kMotionMs;
        const bool selectedDone = it->selectedStart < 0 || now - it->selectedStart >= kMotionMs;
        // A settled entry can go because motionOf() gives the same values without it.
        if (hoverDone && selectedDone && it.key() != m_hoveredId) {
            it = m_motion.erase(it);
            continue;
        }
        moving = moving || !hoverDone || !selectedDone;
        ++it;
    }
    // Set only after the tiles were checked, since movedSince() needs the time of the tick before.
    m_lastTick = now;
    if (!moving)
        m_ticker.stop();
    if (!moved.isEmpty())
        viewport()->update(moved);
}

QRect RecipeCardGrid::tileBounds(int row) const
{
    const QMarginsF reach = m_shadow.reach();
    // The lift goes upwards, so only the top gets more room for it, while the bottom keeps the
    // reach of a card at rest. The last pixel on each side leaves space for antialiasing.
    return tileRect(row)
        .adjusted(-reach.left(), -reach.top() - RecipeGridCard::kLift, reach.right(), reach.bottom())
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

QRect RecipeCardGrid::dotBounds(int row, const QString& id) const
{
    // Follows the card's present lift: at a hover of 0.5 the dot sits half of kLift higher.
    const QRectF card = tileRect(row).translated(0, -RecipeGridCard::kLift * motionOf(id).hover);
    return RecipeGridCard::leadingMarkRect(card, RecipeGridCard::kDotDiameter).toAlignedRect().adjusted(-1, -1, 1, 1);
}

// Returns null beside the tiles and leaves tile unwritten then. The rectangle is the card's place
// at rest, so callers add the lift themselves.
const RecipeSummary* RecipeCardGrid::recipeAtPoint(const QPoint& point, QRectF* tile) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return nullptr;
    if (tile)
        *tile = tileRect(index.row());
    return m_model->recipeAt(index.row());
}

void RecipeCardGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    m_paintedIds.clear();
    if (!m_model || m_model->rowCount() == 0)
        return;
    // Read once for the whole pass, so the tiles of one frame share the same colours, fonts and
    // pixel ratio.
    const RecipeCardLook look = RecipeCardLook::of(this, m_settings.value());
    const QRect area = event->rect();
    const double top = verticalOffset() + area.top() - RecipeGridCard::kLift;
    const double bottom = verticalOffset() + area.bottom() + 1 + m_shadow.reach().top();
    const auto [first, end] = m_layout.indexesBetween(top, bottom, m_model->rowCount());
    const QRegion& dirty = event->region();
    painter.setRenderHint(QPainter::Antialiasing);
    // The look is not part of a picture's Face, so the cache has to learn of it before the first
    // lookup.
    m_pictures.useLook(look, painter);
    for (int row = first; row < end; ++row) {
        const RecipeSummary* recipe = m_model->recipeAt(row);
        // Still counted as in sight: the thumbnails keep what the painted ids name.
        m_paintedIds.insert(recipe->id);
        // The dirty region can be several separate pieces, and a tile inside their common bounds
        // may touch none of them.
        if (!dirty.intersects(tileBounds(row)))
            continue;
        const QRectF tile = tileRect(row);
        const RecipeCardMotion motion = motionOf(recipe->id);
        // Painted before the card so that it lies beneath, and outside paintTile(), so a kept
        // picture never holds a shadow.
        if (motion.hover > 0) {
            painter.save();
            painter.setOpacity(motion.hover);
            m_shadow.paint(painter, tile.translated(0, -RecipeGridCard::kLift * motion.hover),
                withOpacity(look.shadow.isValid() ? look.shadow : QColor(Qt::black), 0.10), look.pixelRatio);
            painter.restore();
        }
        paintTile(painter, row, tile, motion, look, dirty);
    }
    // Pictures asked for tiles that have scrolled away are not decoded.
    m_thumbnails.keepOnly(this, m_paintedIds);
    m_pictures.keepOnly(m_paintedIds);
}

void RecipeCardGrid::paintTile(QPainter& painter, int row, const QRectF& tile, const RecipeCardMotion& motion,
    const RecipeCardLook& look, const QRegion& dirty)
{
    const QModelIndex index = m_model->index(row);
    const RecipeSummary* recipe = m_model->recipeAt(row);
    const bool selected = index.data(RecipeListModel::SelectedRole).toBool();
    const bool selecting = index.data(RecipeListModel::SelectionModeRole).toBool();
    const qreal ratio = look.pixelRatio;
    // A lifted card moves as a whole; the dot is painted over the kept picture, moving or not.
    const bool resting = motion.hover == 0 && !motion.hovered;
    // The kept picture is placed by the pixel ratio alone, so a painter with a transform of its
    // own cannot use it.
    if (!resting || ratio <= 0 || !painter.worldTransform().isIdentity() || !look.l10n) {
        m_card->paintCard(painter, tile, index, motion, look, this, dirty);
        return;
    }
    // The card with its border's antialiasing, from a whole device pixel.
    const QRectF reach = tile.adjusted(-2, -2, 2, 2);
    // A whole device pixel as origin lets the picture be copied without resampling. With a ratio
    // of 1.5 and a tile at x 16.5, the reach starts at 14.5, or 21.75 device pixels, and the
    // origin is 21.
    const QPoint origin(int(std::floor(reach.left() * ratio)), int(std::floor(reach.top() * ratio)));
    const QSize pixels(
        int(std::ceil(reach.right() * ratio)) - origin.x(), int(std::ceil(reach.bottom() * ratio)) - origin.y());
    if (pixels.isEmpty())
        return;
    const QPointF at = QPointF(origin) / ratio;
    // The tile's offset within the picture, fractions included; in the same example 24.75 - 21 =
    // 3.75.
    const QPointF phase = tile.topLeft() * ratio - QPointF(origin);
    const RecipeThumbnailCache::Thumbnail thumbnail =
        recipeThumbnail(*recipe, RecipeThumbnailCache::kCardHeight, m_thumbnails, this);
    // Names what the picture depends on besides the look, so a difference in one field means
    // painting anew. The phase is kept in steps of 1/1024 (3.75 becomes 3840), so tiny
    // floating-point differences do not count as a change.
    CardPictureCache::Face face{m_model->revisionAt(row), thumbnail.key, int(thumbnail.state), std::nullopt, selected, selecting, pixels,
        QPoint(int(std::lround(phase.x() * 1024)), int(std::lround(phase.y() * 1024)))};
    if (const QVariant badge = index.data(RecipeListModel::BadgeRole); badge.isValid())
        face.badge = badge.value<RecipeCardBadge>();
    // Kept out of the picture, so a moving dot costs a copy of the card and not a new painting of
    // it.
    const auto dot = [&] {
        if (selecting && dirty.intersects(dotBounds(row, recipe->id)))
            RecipeGridCard::paintDot(painter, tile, motion, look, this);
    };
    if (const QPixmap* kept = m_pictures.find(recipe->id, face)) {
        painter.drawPixmap(at, *kept);
        dot();
        return;
    }
    // Made whole even when only a part is to be painted (its dot, a strip under a toast): the
    // next frames of the same motion copy it.
    QPixmap picture(pixels);
    picture.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content, and the margin around the card must let the background
    // through.
    picture.fill(Qt::transparent);
    QPainter on(&picture);
    // A painter on a pixmap starts with defaults, so hints, font and direction are carried over
    // for the card to look as if painted directly.
    on.setRenderHints(painter.renderHints());
    on.setFont(painter.font());
    on.setLayoutDirection(painter.layoutDirection());
    // The tile is given in viewport coordinates; the shift brings its origin to the picture's
    // corner.
    on.translate(-at);
    m_card->paintCardWithoutDot(on, tile, index, motion, look, this);
    on.end();
    painter.drawPixmap(at, picture);
    dot();
    // Comes last because the moves empty both face and picture.
    m_pictures.keep(recipe->id, std::move(face), std::move(picture));
}

void RecipeCardGrid::onPictureReady(const QString& id)
{
    if (!m_model)
        return;
    // The list may have changed since the picture was asked for, so the row is looked up by id,
    // and an id no longer listed is ignored.
    const int row = m_model->rowOf(id);
    if (row >= 0)
        viewport()->update(visualRect(m_model->index(row)).adjusted(-1, -4, 1, 1));
}

void RecipeCardGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (event->button() == Qt::RightButton) {
        openContextMenu(pos, event->globalPosition().toPoint());
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QAbstractItemView::mousePressEvent(event);
        return;
    }
    // Persistent, so it follows the recipe when rows shift between press and release.
    m_pressed = index;
    m_pressPos = pos;
    m_longPressFired = false;
    m_longPress.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    event->accept();
}

void RecipeCardGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    setHovered(index.isValid() ? index.data(RecipeListModel::IdRole).toString() : QString());
    // A press that moves is no long press.
    if (m_pressed.isValid() && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
        m_longPress.stop();
    event->accept();
}

void RecipeCardGrid::mouseReleaseEvent(QMouseEvent* event)
{
    m_longPress.stop();
    const QPersistentModelIndex pressed = m_pressed;
    // Cleared before the early returns and signals, so no path leaves an old press behind.
    m_pressed = QPersistentModelIndex();
    if (event->button() != Qt::LeftButton || !pressed.isValid() || m_longPressFired) {
        m_longPressFired = false;
        event->accept();
        return;
    }
    QRectF tile;
    const QPoint pos = event->position().toPoint();
    const RecipeSummary* recipe = recipeAtPoint(pos, &tile);
    // Press and release have to meet on the same recipe; letting go over another one does nothing.
    if (!recipe || m_model->rowOf(recipe->id) != pressed.row()) {
        event->accept();
        return;
    }
    const QModelIndex index = m_model->index(pressed.row());
    const bool hovered = recipe->id == m_hoveredId || tile.contains(pos);
    // The button is tested where it is drawn, on the card as lifted at this moment.
    const QRectF lifted = tile.translated(0, -RecipeGridCard::kLift * motionOf(recipe->id).hover);
    // A copy, because a slot may change the list while the recipe pointer leads into the model.
    const QString id = recipe->id;
    if (RecipeGridCard::showsFavoriteButton(index, hovered) && RecipeGridCard::favoriteButtonRect(lifted).contains(pos))
        emit favoriteToggled(id);
    else
        emit tapped(id);
    event->accept();
}

void RecipeCardGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second click is one more tap, not an edit.
    mousePressEvent(event);
}

void RecipeCardGrid::leaveEvent(QEvent* event)
{
    setHovered({});
    QAbstractItemView::leaveEvent(event);
}

void RecipeCardGrid::openContextMenu(const QPoint& viewportPos, const QPoint& globalPos)
{
    const RecipeSummary* recipe = recipeAtPoint(viewportPos);
    if (!recipe || !m_contextMenu)
        return;
    // Built afresh for each click from the recipe under the pointer; an empty result opens no
    // menu.
    const std::vector<ContextMenuItem> items = m_contextMenu(*recipe);
    if (items.empty())
        return;
    showAppContextMenu(this, globalPos, items);
}

// Tries the favourite button, then the badge, then the title, and the first that matches wins.
// False tells viewportEvent() to hide a tooltip left from elsewhere.
bool RecipeCardGrid::showTooltip(const QPoint& viewportPos, const QPoint& globalPos)
{
    QRectF tile;
    const RecipeSummary* recipe = recipeAtPoint(viewportPos, &tile);
    if (!recipe)
        return false;
    const QModelIndex index = m_model->index(m_model->rowOf(recipe->id));
    const QRectF lifted = tile.translated(0, -RecipeGridCard::kLift * motionOf(recipe->id).hover);
    const std::shared_ptr<const AppLocalizations> l10n = AppLocalizations::of(this);
    if (RecipeGridCard::showsFavoriteButton(index, true) && RecipeGridCard::favoriteButtonRect(lifted).contains(viewportPos)
        && l10n) {
        QToolTip::showText(globalPos, l10n->bulkFavorite(), viewport());
        return true;
    }
    if (const QVariant badge = index.data(RecipeListModel::BadgeRole);
        badge.isValid() && !m_model->selectionMode()
        && RecipeGridCard::leadingMarkRect(lifted, RecipeCardBadge::kDiameter).contains(viewportPos)) {
        QToolTip::showText(globalPos, badge.value<RecipeCardBadge>().tooltip, viewport());
        return true;
    }
    if (RecipeGridCard::titleRect(lifted).contains(viewportPos)) {
        const RecipeCardLook look = RecipeCardLook::of(this, m_settings.value());
        // The title's tooltip appears only when the card had to cut the text, measured at the same
        // tile size and font as painted.
        if (m_card->titleLines(recipe->title, lifted, look.titleFont).cut) {
            QToolTip::showText(globalPos, recipe->title, viewport());
            return true;
        }
    }
    return false;
}

bool RecipeCardGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (!showTooltip(help->pos(), help->globalPos()))
            QToolTip::hideText();
        // Handled here in either case, so the base class does not ask the delegate for a tooltip
        // of its own.
        return true;
    }
    return QAbstractItemView::viewportEvent(event);
}

} // namespace quillmere

#include "moc_recipe_card_grid.cpp"
