/*
 * Turns raw mouse events on the list into row gestures and reports them as signals. A left press
 * records the position and the row's key and starts the long-press timer; moves may turn the press
 * into a swipe; the release settles it as a swipe, a tap or nothing. The flags for pressed,
 * long-pressed and swiping are shared by these handlers and reset at each left press, so one press
 * does not end as two gestures. Taps and tooltips both ask the delegate what lies under the point,
 * and the signals leave the resulting action to the receiver.
 */
#include "ui/screens/shopping/shopping_item_list_view.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/screens/shopping/shopping_item_delegate.h"
#include "ui/screens/shopping/shopping_item_model.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

namespace quillmere {

ShoppingItemListView::ShoppingItemListView(ShoppingItemModel& model, QWidget* parent)
    : QListView(parent), m_model(model), m_delegate(new ShoppingItemDelegate(this))
{
    setObjectName(QStringLiteral("shoppingItemList"));
    setModel(&m_model);
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Labels and items differ in height, so the view has to ask for the size of each row instead
    // of reusing the first one's.
    setUniformItemSizes(false);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    // The row is looked up again by key, since the model may have changed during the wait. Labels
    // and presses beside the rows give no long press.
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (!m_pressed || m_swiping || m_pressKey.isEmpty())
            return;
        const ShoppingItemRow* row = m_model.rowAt(m_model.rowOf(m_pressKey));
        if (!row || row->isLabel())
            return;
        // Set before the signal, so the release that follows is not taken as a tap and a later
        // move cannot start a swipe.
        m_longPressed = true;
        emit longPressed(m_pressKey);
    });
}

// An unknown key gives a negative row and so an empty rectangle, which callers can pass to
// update() without a check of their own.
QRect ShoppingItemListView::rowRect(const QString& key) const
{
    const int row = m_model.rowOf(key);
    if (row < 0)
        return {};
    const QModelIndex index = m_model.index(row);
    return ShoppingItemDelegate::drawnRect(visualRect(index), index);
}

// A left press is not handed to QListView, which keeps its own press handling out of the gestures.
// A press beside the rows leaves an empty key.
void ShoppingItemListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QListView::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_longPressed = false;
    m_swiping = false;
    m_swipeOffset = 0;
    m_pressAt = event->position().toPoint();
    const QModelIndex index = indexAt(m_pressAt);
    m_pressKey = index.isValid() ? index.data(ShoppingItemModel::KeyRole).toString() : QString();
    m_longPress.start();
    event->accept();
}

void ShoppingItemListView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed) {
        QListView::mouseMoveEvent(event);
        return;
    }
    const QPoint delta = event->position().toPoint() - m_pressAt;
    // Movement beyond 12 pixels on either axis cancels the long press: 12 still counts as holding
    // still, 13 does not.
    if (!m_swiping && (std::abs(delta.x()) > kSwipeStart || std::abs(delta.y()) > kSwipeStart))
        m_longPress.stop();
    const ShoppingItemRow* row = m_model.rowAt(m_model.rowOf(m_pressKey));
    const bool mayDelete = row && !row->isLabel() && m_model.canEdit() && !m_model.selectionMode();
    // The move must go left by more than 12 pixels while staying under 12 vertically: (-13, 5)
    // starts a swipe, (-13, 12) does not. Once started, vertical movement no longer matters.
    if (!m_swiping && mayDelete && !m_longPressed && delta.x() < -kSwipeStart && std::abs(delta.y()) < kSwipeStart)
        m_swiping = true;
    if (m_swiping) {
        // Clamped at zero, so dragging back past the starting point rests the row in place instead
        // of pushing it the other way.
        m_swipeOffset = std::min(0, delta.x());
        m_delegate->setSwipe(m_pressKey, m_swipeOffset);
        viewport()->update(rowRect(m_pressKey));
    }
    event->accept();
}

// Resets the swipe state and repaints the row before the signal goes out, because a receiver may
// remove that row from the model.
void ShoppingItemListView::endSwipe(bool commit)
{
    const QString key = m_pressKey;
    m_swiping = false;
    m_swipeOffset = 0;
    m_delegate->setSwipe({}, 0);
    viewport()->update(rowRect(key));
    if (commit)
        emit swipedAway(key);
}

void ShoppingItemListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    m_longPress.stop();
    if (m_swiping) {
        // The swipe must pass two fifths of the width: at 400 pixels the limit is 160, so 161
        // commits and 160 springs back.
        endSwipe(-m_swipeOffset > viewport()->width() * 2 / 5);
    } else if (!m_longPressed) {
        const QPoint at = event->position().toPoint();
        // Manhattan length adds both axes, so a release 7 across and 5 down (12) is a tap and 8
        // across and 5 down (13) is nothing. The row is then found from the release point.
        if ((at - m_pressAt).manhattanLength() <= kSwipeStart)
            tapAt(at);
    }
    event->accept();
}

// Qt sends a double click in place of the second press, so without this the second release would
// find no press and be lost.
void ShoppingItemListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second click is a second tap, not an edit.
    mousePressEvent(event);
}

// The delegate is given the full row rectangle, end space included, because it decides itself
// which part reacts.
void ShoppingItemListView::tapAt(const QPoint& point)
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return;
    const ShoppingItemRow* row = m_model.rowAt(index.row());
    const ShoppingItemDelegate::Hit hit = m_delegate->hitTest(this, visualRect(index), index, point);
    using Zone = ShoppingItemDelegate::Hit::Zone;
    switch (hit.zone) {
    case Zone::none:
        return;
    case Zone::viewRecipe:
        if (row->recipeId)
            emit recipeOpened(*row->recipeId);
        return;
    case Zone::deleteChecked:
        emit deleteCheckedTapped();
        return;
    case Zone::selectBox:
        emit selectToggled(row->key);
        return;
    case Zone::tick:
        emit tickTapped(row->key);
        return;
    // A row with source lines opens the recipe of the line that was hit; a row without them falls
    // back on the recipe stored with the item.
    case Zone::source: {
        QString recipeId;
        if (row->sources.size() > hit.source)
            recipeId = row->sources[hit.source].recipeId;
        else if (row->sources.isEmpty() && row->item.recipeId)
            recipeId = *row->item.recipeId;
        if (!recipeId.isEmpty()) {
            emit recipeOpened(recipeId);
            return;
        }
        // A source without a recipe does not react: the tap is the row's.
        emit rowTapped(row->key);
        return;
    }
    case Zone::row:
        emit rowTapped(row->key);
        return;
    }
}

// Tooltips are answered here because they depend on the zone under the pointer, not just the row.
// A pending row gets the same tip as a checked one, and an empty tip hides the one left from an
// earlier point.
bool ShoppingItemListView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const ShoppingItemRow* row = index.isValid() ? m_model.rowAt(index.row()) : nullptr;
        QString tip;
        if (row) {
            const auto l10n = contextCatalogue(this);
            const ShoppingItemDelegate::Hit hit = m_delegate->hitTest(this, visualRect(index), index, help->pos());
            if (hit.zone == ShoppingItemDelegate::Hit::Zone::viewRecipe)
                tip = l10n->actionView();
            else if (hit.zone == ShoppingItemDelegate::Hit::Zone::tick)
                tip = row->item.isChecked || row->pending ? l10n->shoppingUncheck() : l10n->shoppingMarkBought();
        }
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport());
        return true;
    }
    return QListView::viewportEvent(event);
}

} // namespace quillmere

#include "moc_shopping_item_list_view.cpp"
