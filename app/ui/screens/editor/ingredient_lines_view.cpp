#include "ui/screens/editor/ingredient_lines_view.h"

#include "l10n/context_catalogue.h"
#include "ui/screens/editor/ingredient_line_delegate.h"
#include "ui/screens/editor/ingredient_line_edit.h"
#include "ui/screens/editor/ingredient_lines_model.h"

#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

namespace quillmere {

IngredientLinesView::IngredientLinesView(IngredientLinesModel& model, QWidget* parent)
    : QListView(parent), m_model(model), m_delegate(new IngredientLineDelegate(this))
{
    setObjectName(QStringLiteral("ingredientLinesView"));
    setModel(&m_model);
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // The rows paint over the page behind them; drawn on its own (a grab, a render) the list
    // would first fill its whole box with the window colour, a pass over every pixel.
    setAttribute(Qt::WA_NoSystemBackground);

    connect(m_delegate, &IngredientLineDelegate::menuRequested, this, [this](int row, const QPoint& at) {
        QMenu* menu = makeMenu(row);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    });
    connect(m_delegate, &IngredientLineDelegate::linesPasted, this, &IngredientLinesView::pasteLines);
    connect(m_delegate, &IngredientLineDelegate::nextLineRequested, this,
        [this](int row) { focusLine(m_model.insertIngredient(row + 1)); });
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, &IngredientLinesView::fitHeight);
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        fitHeight();
        // The current line went: the line now in its place gets the field.
        if (!m_sortMode && !m_editing.isValid() && currentIndex().isValid())
            openLiveEditor();
    });
    connect(&m_model, &QAbstractItemModel::rowsMoved, this, &IngredientLinesView::fitHeight);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &IngredientLinesView::fitHeight);
    connect(&m_model, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
            // A line that became a heading (or back) needs a field of its kind.
            if (m_editing.isValid() && roles.contains(IngredientLinesModel::HeaderRole) && from.row() <= m_editing.row()
                && m_editing.row() <= to.row()) {
                const bool focused = liveEditor() && liveEditor()->hasFocus();
                closePersistentEditor(m_editing);
                m_editing = QPersistentModelIndex();
                openLiveEditor();
                if (focused && liveEditor())
                    liveEditor()->setFocus(Qt::OtherFocusReason);
            }
            if (roles.isEmpty() || roles.contains(IngredientLinesModel::HeaderRole)
                || roles.contains(IngredientLinesModel::LinkedTitlesRole))
                fitHeight();
        });
    fitHeight();
}

void IngredientLinesView::setSortMode(bool on)
{
    if (m_sortMode == on)
        return;
    m_sortMode = on;
    m_delegate->setSortMode(on);
    if (on) {
        if (m_editing.isValid())
            closePersistentEditor(m_editing);
        m_editing = QPersistentModelIndex();
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::InternalMove);
        setDefaultDropAction(Qt::MoveAction);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        setDragDropMode(QAbstractItemView::NoDragDrop);
        setDragEnabled(false);
        setAcceptDrops(false);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    scheduleDelayedItemsLayout();
    fitHeight();
    if (!on && currentIndex().isValid())
        openLiveEditor();
}

void IngredientLinesView::focusLine(int row)
{
    const QModelIndex index = m_model.index(row);
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    openLiveEditor();
    if (IngredientLineEdit* edit = liveEditor()) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->end(false);
    }
}

IngredientLineEdit* IngredientLinesView::liveEditor() const
{
    if (!m_editing.isValid())
        return nullptr;
    return qobject_cast<IngredientLineEdit*>(indexWidget(m_editing));
}

QMenu* IngredientLinesView::makeMenu(int row)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ingredientLineMenu"));
    const auto l10n = contextCatalogue(this);
    const QPersistentModelIndex where(m_model.index(row));
    const bool isHeader = where.data(IngredientLinesModel::HeaderRole).toBool();
    if (!isHeader && m_linkingEnabled) {
        QAction* link = menu->addAction(l10n->linkRecipe(), this, [this, where] {
            if (where.isValid())
                Q_EMIT linkRecipeRequested(where.data(IngredientLinesModel::IdRole).toString(), where.data().toString());
        });
        link->setObjectName(QStringLiteral("link_recipe"));
        if (!m_linkingReason.isEmpty()) {
            link->setEnabled(false);
            link->setToolTip(m_linkingReason);
            link->setStatusTip(m_linkingReason);
            menu->setToolTipsVisible(true);
        }
    }
    if (isHeader) {
        menu->addAction(l10n->ingredientMakeIngredient(), this, [this, where] {
            if (where.isValid())
                m_model.setHeading(where.row(), false);
        })->setObjectName(QStringLiteral("make_ingredient"));
    } else {
        menu->addAction(l10n->ingredientMakeHeader(), this, [this, where] {
            if (where.isValid())
                m_model.setHeading(where.row(), true);
        })->setObjectName(QStringLiteral("make_header"));
    }
    menu->addAction(l10n->sortOrder(), this, [this] { Q_EMIT sortModeToggleRequested(); })
        ->setObjectName(QStringLiteral("sort_order"));
    menu->addAction(l10n->actionDelete(), this, [this, where] {
        if (where.isValid())
            m_model.removeLine(where.row());
    })->setObjectName(QStringLiteral("delete"));
    return menu;
}

int IngredientLinesView::sortBoxHeight(int windowHeight)
{
    return std::clamp(int(windowHeight * 0.6), kSortBoxMin, kSortBoxMax);
}

void IngredientLinesView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    if (!m_sortMode)
        openLiveEditor();
}

void IngredientLinesView::openLiveEditor()
{
    const QModelIndex current = currentIndex();
    if (m_editing == QPersistentModelIndex(current) && liveEditor())
        return;
    const bool hadFocus = liveEditor() && liveEditor()->hasFocus();
    if (m_editing.isValid())
        closePersistentEditor(m_editing);
    m_editing = QPersistentModelIndex();
    if (m_sortMode || !current.isValid())
        return;
    openPersistentEditor(current);
    m_editing = current;
    if (hadFocus || hasFocus()) {
        if (IngredientLineEdit* edit = liveEditor())
            edit->setFocus(Qt::OtherFocusReason);
    }
}

void IngredientLinesView::fitHeight()
{
    if (m_sortMode) {
        const QWidget* top = window();
        setUniformItemSizes(true);
        setFixedHeight(sortBoxHeight(top ? top->height() : kSortBoxMin));
        return;
    }
    int total = 0;
    const int rows = m_model.rowCount();
    bool uniform = true;
    const int first = rows > 0 ? m_delegate->rowHeight(m_model, 0) : 0;
    for (int row = 0; row < rows; ++row) {
        const int height = m_delegate->rowHeight(m_model, row);
        uniform = uniform && height == first;
        total += height;
    }
    // Rows all alike (no heading, no linked recipe) let the list lay them out without asking
    // the delegate for each one's size. The item view may already have laid the rows out for
    // this change (it does at once to place the live field) while they still counted as
    // alike, every one as tall as the last: that layout is made again.
    if (uniform != uniformItemSizes()) {
        setUniformItemSizes(uniform);
        scheduleDelayedItemsLayout();
    }
    setFixedHeight(std::max(total, 1) + 2 * frameWidth());
}

void IngredientLinesView::pasteLines(int row, const QString& wholeText)
{
    const int span = m_model.pasteLines(row, wholeText);
    if (span > 0)
        focusLine(row + span - 1);
}

void IngredientLinesView::paintEvent(QPaintEvent* event)
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    m_delegate->beginPaint(option, viewport());
    if (m_sortMode || !uniformItemSizes())
        QListView::paintEvent(event);
    else
        paintAlikeRows(event->rect(), option);
    m_delegate->endPaint();
}

void IngredientLinesView::paintAlikeRows(const QRect& area, QStyleOptionViewItem& option)
{
    // Rows of one height stack from the first one's box: the item view would ask each row's
    // box, selection and hover state, none of which an editing row shows.
    const int rows = m_model.rowCount();
    if (rows == 0)
        return;
    const QRect top = visualRect(m_model.index(0));
    const int height = top.height();
    if (height <= 0)
        return;
    const int first = std::clamp((area.top() - top.top()) / height, 0, rows - 1);
    const int last = std::clamp((area.bottom() - top.top()) / height, 0, rows - 1);
    QPainter painter(viewport());
    for (int row = first; row <= last; ++row) {
        option.rect = top.translated(0, row * height);
        m_delegate->paint(&painter, option, m_model.index(row));
    }
}

bool IngredientLinesView::event(QEvent* event)
{
    // The list's own box has no frame to draw and never both scroll bars (so no corner
    // between them): only its rows paint, on the viewport. What the item view does on this
    // event, laying out the rows before the viewport paints them, is still done.
    if (event->type() == QEvent::Paint && frameShape() == QFrame::NoFrame) {
        executeDelayedItemsLayout();
        return true;
    }
    return QListView::event(event);
}

void IngredientLinesView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
}

void IngredientLinesView::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    QWidget* top = window();
    if (top != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        if (top)
            top->installEventFilter(this);
    }
    fitHeight();
}

bool IngredientLinesView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize && m_sortMode)
        fitHeight();
    return QListView::eventFilter(watched, event);
}

} // namespace quillmere

#include "moc_ingredient_lines_view.cpp"
