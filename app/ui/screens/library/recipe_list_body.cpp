/*
 * Shows one page of a stack according to the controller's phase: spinner, empty state, or the
 * recipes as grid or rows. Both list views read the controller's model and report taps and long
 * presses through the handlers. Keys take two steps: event claims them ahead of shortcuts, then
 * keyPressEvent gives them to the controller. The controller must outlive this widget, which keeps
 * a reference to it.
 */
#include "ui/screens/library/recipe_list_body.h"

#include "l10n/app_localizations.h"
#include "providers/app_context.h"
#include "ui/screens/library/recipe_list_controller.h"
#include "ui/screens/library/recipe_row_list.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/progress_ring.h"

#include <QKeyEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The keys the list answers before any shortcut of the window sees them.
bool claimsKey(const RecipeListController& controller, const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no active recipe Return is left unclaimed, so a shortcut of the window can still
        // have it.
        return controller.active().has_value();
    case Qt::Key_Escape:
        return controller.isSelecting() || controller.active().has_value();
    case Qt::Key_A:
        // Only Ctrl is tested, so Ctrl+Shift+A is claimed as well, while a plain A is not.
        return key.modifiers().testFlag(Qt::ControlModifier);
    default:
        return false;
    }
}

QWidget* centred(QWidget* content, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    layout->addWidget(content, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

} // namespace

RecipeListBody::RecipeListBody(AppContext& context, RecipeListController& controller,
    RecipeThumbnailCache& thumbnails, ScrollOffsets& offsets, Options options, Handlers handlers, QWidget* parent)
    : QWidget(parent), m_context(context), m_controller(controller), m_options(std::move(options)),
      m_handlers(std::move(handlers))
{
    setObjectName(QStringLiteral("recipeListNav"));
    setFocusPolicy(Qt::StrongFocus);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_loading = centred(new ProgressRing(32, [](const AppColors& c) { return c.accent; }), this);
    m_stack->addWidget(m_loading);

    // Made without a parent, as are the rows: the branch on m_options.refresh below decides where
    // they go.
    m_grid = new RecipeCardGrid(thumbnails, context.settings().state());
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setRecipeModel(&controller.model());
    // The options and handlers parameters have been moved from by now, so the members are read
    // from here on.
    m_grid->setMaxTileWidth(m_options.tileWidth);
    m_grid->setSpacing(m_options.spacing);
    m_grid->setGridPadding(m_options.gridPadding);
    m_grid->setStorageKey(&offsets, m_options.gridKey);
    m_grid->setContextMenuBuilder(m_handlers.contextMenu);
    // onPick must be set: it is called without a test, and an empty std::function throws when
    // called. onFavorite and onLongPress may be empty.
    connect(m_grid, &RecipeCardGrid::tapped, this, [this](const QString& id) { m_handlers.onPick(id); });
    connect(m_grid, &RecipeCardGrid::favoriteToggled, this, [this](const QString& id) {
        if (m_handlers.onFavorite)
            m_handlers.onFavorite(id);
    });
    connect(m_grid, &RecipeCardGrid::longPressed, this, [this](const QString& id) {
        if (m_handlers.onLongPress)
            m_handlers.onLongPress(id);
    });

    m_rows = new RecipeRowList({m_options.rowsMaxWidth, m_options.rowsMinSide});
    m_rows->setModel(&controller.model());
    m_rowDelegate = new RecipeListRow(thumbnails, context.settings().state(), m_rows);
    m_rowDelegate->attach(m_rows);
    m_rowDelegate->setContextMenuBuilder(m_handlers.contextMenu);
    connect(m_rowDelegate, &RecipeListRow::tapped, this, [this](const QString& id) { m_handlers.onPick(id); });
    connect(m_rowDelegate, &RecipeListRow::longPressed, this, [this](const QString& id) {
        if (m_handlers.onLongPress)
            m_handlers.onLongPress(id);
    });

    // The stack holds pages, not views: with a refresh action each page is the indicator around
    // its view, without one it is the view itself. Switching must go through m_gridPage and
    // m_rowsPage, because a wrapped view isn't in the stack.
    if (m_options.refresh) {
        m_gridRefresh = new AppRefreshIndicator(m_grid, *m_options.refresh, m_options.account, this);
        m_gridPage = m_gridRefresh;
        m_rowsPage = new AppRefreshIndicator(m_rows, *m_options.refresh, m_options.account, this);
    } else {
        m_grid->setParent(this);
        m_rows->setParent(this);
        m_gridPage = m_grid;
        m_rowsPage = m_rows;
    }
    m_stack->addWidget(m_gridPage);
    m_stack->addWidget(m_rowsPage);
    refresh();
}

QWidget* RecipeListBody::currentPage() const
{
    return m_stack->currentWidget();
}

void RecipeListBody::refresh()
{
    using Phase = RecipeListController::Phase;
    switch (m_controller.phase()) {
    case Phase::loading:
        m_stack->setCurrentWidget(m_loading);
        return;
    case Phase::empty:
        showEmpty(false);
        return;
    case Phase::filteredEmpty:
        showEmpty(true);
        return;
    case Phase::list:
        break;
    }
    // rowsOnly wins over the view size, so a master pane shows rows even when the controller says
    // large.
    const bool rows = m_options.rowsOnly || m_controller.viewSize() == RecipeViewSize::small;
    m_stack->setCurrentWidget(rows ? m_rowsPage : m_gridPage);
}

void RecipeListBody::showEmpty(bool filtered)
{
    // m_emptyFiltered starts without a value, which differs from both true and false, so the first
    // call builds a page. Later calls build only when the kind changes: false, false, true makes
    // two pages in all.
    if (m_emptyFiltered != filtered) {
        // The old page may hold the button whose click led here, so it is deleted from the event
        // loop; QStackedLayout drops a widget that is deleted.
        if (m_empty)
            m_empty->deleteLater();
        const auto l10n = AppLocalizations::of(this);
        if (filtered)
            m_empty = new EmptyState(QStringLiteral(":/icons/search_off.svg"), l10n->searchNoResults(),
                l10n->communityTryDifferentSearch(), {}, {}, this);
        else
            m_empty = new EmptyState(QStringLiteral(":/icons/restaurant_menu.svg"), l10n->recipesEmpty(),
                l10n->recipesEmptySubtitle(), l10n->recipeAdd(), m_options.onAddRecipe, this);
        m_empty->setFocusPolicy(Qt::NoFocus);
        m_stack->addWidget(m_empty);
        m_emptyFiltered = filtered;
    }
    m_stack->setCurrentWidget(m_empty);
}

bool RecipeListBody::event(QEvent* event)
{
    // Qt asks with ShortcutOverride before it tries shortcuts. Accepting makes the key arrive as
    // an ordinary key press, so Delete reaches keyPressEvent even if the window has a shortcut on
    // it.
    if (event->type() == QEvent::ShortcutOverride && claimsKey(m_controller, *static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void RecipeListBody::keyPressEvent(QKeyEvent* event)
{
    // The controller decides again here: a claimed key that it doesn't handle is ignored and goes
    // on to the parent widget.
    if (m_controller.key(event->key(), event->modifiers()) == RecipeListController::Answer::handled)
        event->accept();
    else
        event->ignore();
}

} // namespace quillmere

#include "moc_recipe_list_body.cpp"
