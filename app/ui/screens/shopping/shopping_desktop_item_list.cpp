/*
 * Turns raw pointer, key and tooltip events into signals that name a row's key or a recipe, and
 * leaves the model untouched. A press goes from viewport position to model index, then to the row
 * data and to the delegate's hit test, whose zone picks the signal. The delegate also holds the
 * cursor as a key instead of a row number, so each use looks the row up afresh in the model. The
 * handlers replace the base view's mouse and key handling, so its own selection and navigation do
 * not run beside these signals.
 */
#include "ui/screens/shopping/shopping_desktop_item_list.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/screens/shopping/shopping_desktop_item_delegate.h"
#include "ui/screens/shopping/shopping_item_model.h"
#include "ui/widgets/keycap.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

namespace quillmere {

// The model is kept by reference and must outlive this view. The delegate is a child of the view
// because setItemDelegate does not take ownership.
ShoppingDesktopItemList::ShoppingDesktopItemList(ShoppingItemModel& model, QWidget* parent)
    : QListView(parent), m_model(model), m_delegate(new ShoppingDesktopItemDelegate(this))
{
    // The focus's name in the diagnostics.
    setObjectName(QStringLiteral("shoppingItems"));
    setModel(&m_model);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With per-pixel scrolling the bar counts in pixels, so one step moves the list by 24 px.
    verticalScrollBar()->setSingleStep(24);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // Without tracking, moves arrive only while a button is held; hover looks need them all the
    // time.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the list for the next widget instead of stepping through its items.
    setTabKeyNavigation(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

void ShoppingDesktopItemList::setCursorKey(const QString& key)
{
    // A copy is needed: cursorKey() returns a reference to the member that is overwritten below,
    // and the old row would then never be repainted.
    const QString before = m_delegate->cursorKey();
    if (before == key)
        return;
    m_delegate->setCursorKey(key);
    // Either key may be empty or no longer in the model; rowRect() then gives an empty rectangle
    // and that pass repaints nothing.
    for (const QString& changed : {before, key}) {
        const QRect rect = rowRect(changed);
        if (!rect.isEmpty())
            viewport()->update(rect);
    }
    const int row = key.isEmpty() ? -1 : m_model.rowOf(key);
    if (row >= 0)
        scrollTo(m_model.index(row), QAbstractItemView::EnsureVisible);
}

QRect ShoppingDesktopItemList::rowRect(const QString& key) const
{
    if (key.isEmpty())
        return {};
    const int row = m_model.rowOf(key);
    return row < 0 ? QRect() : visualRect(m_model.index(row));
}

void ShoppingDesktopItemList::keyPressEvent(QKeyEvent* event)
{
    // The base class is not called, which is what keeps its built-in navigation off. An ignored
    // event travels on to the parent widget.
    if (m_keyHandler && m_keyHandler(event)) {
        event->accept();
        return;
    }
    event->ignore();
}

void ShoppingDesktopItemList::mousePressEvent(QMouseEvent* event)
{
    // Other buttons are swallowed without moving the focus; the secondary click's menu comes
    // through contextMenuEvent().
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // Focus is taken before the index is checked, so a click on the blank space below the rows
    // also brings the keyboard here.
    setFocus(Qt::MouseFocusReason);
    if (!index.isValid())
        return;
    const ShoppingItemRow* row = m_model.rowAt(index.row());
    if (!row)
        return;
    using Zone = ShoppingDesktopItemDelegate::Hit::Zone;
    // The pointer is on this row, so hovered is passed as true and the hit test counts Edit and
    // Delete as present.
    switch (m_delegate->hitTest(this, visualRect(index), index, at, true).zone) {
    case Zone::tick:
        emit tickClicked(row->key);
        break;
    case Zone::row:
        emit rowClicked(row->key, event->modifiers());
        break;
    case Zone::edit:
        emit editClicked(row->key);
        break;
    case Zone::remove:
        emit deleteClicked(row->key);
        break;
    case Zone::openRecipe:
        // The id is optional, and without one the click emits nothing.
        if (row->recipeId)
            emit recipeOpened(*row->recipeId);
        break;
    case Zone::deleteChecked:
        emit deleteCheckedClicked();
        break;
    case Zone::none:
        break;
    }
    event->accept();
}

void ShoppingDesktopItemList::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void ShoppingDesktopItemList::mouseMoveEvent(QMouseEvent* event)
{
    // Hover only: no drag selection.
    event->accept();
}

void ShoppingDesktopItemList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the first press of a double-click as an ordinary press, so a receiver sees
    // rowClicked first and editClicked after it. Labels, other buttons and zones other than the
    // row body emit nothing here.
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    const ShoppingItemRow* row = index.isValid() ? m_model.rowAt(index.row()) : nullptr;
    event->accept();
    if (!row || row->isLabel() || event->button() != Qt::LeftButton)
        return;
    if (m_delegate->hitTest(this, visualRect(index), index, at, true).zone == ShoppingDesktopItemDelegate::Hit::Zone::row)
        emit editClicked(row->key);
}

void ShoppingDesktopItemList::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    const ShoppingItemRow* row = index.isValid() ? m_model.rowAt(index.row()) : nullptr;
    event->accept();
    if (row && !row->isLabel())
        emit menuRequested(row->key, event->globalPos());
}

bool ShoppingDesktopItemList::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const ShoppingItemRow* row = index.isValid() ? m_model.rowAt(index.row()) : nullptr;
        QString text;
        if (row) {
            const auto l10n = contextCatalogue(this);
            using Zone = ShoppingDesktopItemDelegate::Hit::Zone;
            switch (m_delegate->hitTest(this, visualRect(index), index, help->pos(), true).zone) {
            case Zone::tick:
                // A pending row counts as checked, so its tip offers to uncheck it.
                text = row->item.isChecked || row->pending ? l10n->shoppingUncheck() : l10n->shoppingMarkBought();
                break;
            case Zone::edit:
                text = withShortcut(l10n->actionEdit(), QStringLiteral("Enter"));
                break;
            case Zone::remove:
                text = withShortcut(l10n->actionDelete(), QStringLiteral("Del"));
                break;
            case Zone::openRecipe:
                text = row->label;
                break;
            default:
                break;
            }
        }
        // An empty text also hides a tip left from another zone. The row's rectangle is passed so
        // that Qt drops the tip once the pointer leaves that row.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
        return true;
    }
    return QListView::viewportEvent(event);
}

} // namespace quillmere

#include "moc_shopping_desktop_item_list.cpp"
