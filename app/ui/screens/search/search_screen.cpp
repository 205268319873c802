/*
 * Runs the search page by joining shared search state to one of two layouts. Typed text goes
 * through setText() into the providers, whose changes come back through watch() to sync(), which
 * fills the models, ends a stale selection and refreshes the view. Separately, resize and show
 * events reach rebuild(), which swaps the layout when the form derived from the width changes.
 * Whatever must outlive a swap is held by the screen, and a new view reads it from there.
 * Selection changes go through selectionChanged(), which updates the result model before the touch
 * view.
 */
#include "ui/screens/search/search_screen.h"

#include "l10n/app_localizations.h"
#include "providers/after_frame.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "providers/search_providers.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "ui/screens/library/bulk_action_prompts.h"
#include "ui/screens/library/library_page_parts.h"
#include "ui/screens/search/search_desktop_view.h"
#include "ui/screens/search/search_touch_view.h"
#include "ui/shell/app_shell.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"
#include "ui/widgets/recipe_image.h"
#include "utils/responsive.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quillmere {

namespace {

QString icon(const char* name)
{
    return QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg");
}

// A free coroutine: a capturing lambda's captures would die before the write ends. Not awaited
// by the screen; a failure shows nothing.
QCoro::Task<void> writeFavoriteThenSearch(RecipeDao& dao, SearchProviders& search, QString id, bool favorite)
{
    // The write must finish before the invalidation, or the repeated search could still read the
    // old favorite flag. If the write throws, the invalidation is skipped.
    co_await dao.toggleFavorite(id, favorite);
    search.invalidate();
}

// Taking the task by value keeps it in this coroutine's frame until it finishes, so the caller may
// drop the returned task.
QCoro::Task<void> runDetached(QCoro::Task<BulkActionOutcome> running)
{
    (void)co_await running;
}

void push(QWidget* page, const QString& location)
{
    // Without a navigator or router around the page the request is dropped.
    if (const auto nav = Navigator::of(page); nav && nav->router)
        nav->router->push(location);
}

} // namespace

SearchScreen::SearchScreen(AppContext& context, std::optional<QString> q, QWidget* parent)
    : QWidget(parent), m_context(context), m_search(context.search()), m_q(std::move(q))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_thumbnails = std::make_unique<RecipeThumbnailCache>(RecipeImageServices::of(context),
        RecipeThumbnailCache::ownFoldersOf(context));
    m_results = new RecipeListModel(this);
    // Reaching the end of the list widens the window by one head and syncs again. The text is
    // unchanged, so sync() takes the setRecipes() path and the rows held grow from one head to
    // two, then three.
    m_results->setMoreRows([this] {
        m_shownResults += SearchProviders::kRankedHead;
        sync();
    });
    m_recent = new RecipeListModel(this);
    if (const auto nav = Navigator::of(parent); nav && nav->router)
        m_pushed = nav->router->canGoBack();
    // Decided: opened without "q" the field shows the text whose results are shown.
    m_fieldText = m_q ? *m_q : m_search.searchQuery().value();

    watch(m_search.searchQuery(), this, [this](const QString&) { sync(); });
    watch(m_search.searchResults(), this, [this](const auto&) { sync(); });
    watch(context.database().recentRecipes(), this, [this](const auto&) { sync(); });
    // This first sync finds no view and just fills the models; rebuild() then creates a view that
    // can read them straight away.
    sync();
    rebuild();

    // Until this runs, the field already shows "q" while body() still follows the provider's
    // earlier text. Setting the query here brings the two together, and focus waits until the
    // layout's field exists.
    afterFrame(this, [this] {
        if (m_q)
            m_search.searchQuery().set(*m_q);
        if (QLineEdit* edit = field())
            edit->setFocus(Qt::OtherFocusReason);
    });
}

// The views read the models and the thumbnails: they go first.
SearchScreen::~SearchScreen()
{
    // Members are destroyed before the QWidget base deletes its remaining children, so without
    // this the views would outlive m_thumbnails and hold a dangling reference.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void SearchScreen::setWindowWidthOverride(std::optional<double> width)
{
    m_windowWidthOverride = width;
    rebuild();
}

double SearchScreen::windowWidth() const
{
    return pageWindowWidth(this, m_windowWidthOverride);
}

bool SearchScreen::isDesktop() const
{
    return Responsive::useExpandedSidebar(ResponsiveContext{windowWidth(), 0, std::nullopt});
}

bool SearchScreen::usesNavRail() const
{
    return Responsive::useNavRail(ResponsiveContext{windowWidth(), 0, std::nullopt});
}

bool SearchScreen::isTwoPane() const
{
    std::optional<double> shell;
    // The shell's measured width belongs to the real window, so it is left out when an override is
    // set. Two panes then depend on the overridden width alone.
    if (const auto metrics = ShellMetrics::of(this); metrics && !m_windowWidthOverride)
        shell = metrics->contentWidth;
    return isDesktop() && Responsive::useTwoPane(ResponsiveContext{windowWidth(), 0, shell});
}

SearchScreen::Form SearchScreen::currentForm() const
{
    Form form;
    form.desktop = isDesktop();
    form.twoPane = isTwoPane();
    form.rail = usesNavRail();
    return form;
}

QLineEdit* SearchScreen::field() const
{
    // qobject_cast gives null for a null m_view too, so before the first rebuild() this method
    // falls through to nullptr.
    if (auto* desktop = qobject_cast<SearchDesktopView*>(m_view))
        return desktop->field();
    if (auto* touch = qobject_cast<SearchTouchView*>(m_view))
        return touch->field();
    return nullptr;
}

SearchScreen::Body SearchScreen::body() const
{
    // The body follows the provider's text, not the field's; spaces count as text.
    if (m_search.searchQuery().value().isEmpty()) {
        // Desktop never shows the recent list. On touch, a list that is empty or has no value yet
        // also falls back to the hint.
        if (isDesktop())
            return Body::hint;
        const auto* recent = m_context.database().recentRecipes().value().valueOrNull();
        return recent && !recent->isEmpty() ? Body::recent : Body::hint;
    }
    const auto& value = m_search.searchResults().value();
    // The error is tested first, so it wins even if a value is present as well.
    if (value.hasError())
        return Body::error;
    if (!value.hasValue())
        return Body::loading;
    return value.valueOrNull()->isEmpty() ? Body::noResults : Body::results;
}

QString SearchScreen::errorText() const
{
    return error_report::userText(*AppLocalizations::of(this), m_search.searchResults().value().errorCause());
}

std::optional<qsizetype> SearchScreen::resultCount() const
{
    const auto* results = m_search.searchResults().value().valueOrNull();
    // No count and a count of zero differ: a finished search without matches gives 0, while an
    // empty text or missing results give nullopt.
    if (m_search.searchQuery().value().isEmpty() || !results)
        return std::nullopt;
    return results->size();
}

QList<RecipeSummary> SearchScreen::allResults() const
{
    const auto* results = m_search.searchResults().value().valueOrNull();
    return results ? results->all() : QList<RecipeSummary>();
}

void SearchScreen::sync()
{
    error_report::logOnce(u"Search", u"Searching failed", m_search.searchResults().value().errorCause(),
        m_loggedError);
    // While the results have no value the model keeps its old rows and m_modelText stays as it
    // was, so body() decides what is visible, not the row count.
    if (const auto* results = m_search.searchResults().value().valueOrNull()) {
        // The model holds the ranked head, read on as the list is scrolled to its end.
        const QString& text = m_search.searchQuery().value();
        // For example, after scrolling to three heads of "soup", a repeated search for "soup"
        // keeps three heads and updates the rows in place. Results for "soups" start again with
        // one head and a reset list.
        if (m_modelText == text) {
            m_results->setRecipes(results->first(m_shownResults));
        } else {
            m_shownResults = SearchProviders::kRankedHead;
            m_results->resetRecipes(results->first(m_shownResults));
            m_modelText = text;
        }
        // With 130 results and 100 rows held there is more to read; once the model holds 130 the
        // list stops asking.
        m_results->setHasMore(m_results->rowCount() < results->size());
    }
    if (const auto* recent = m_context.database().recentRecipes().value().valueOrNull())
        m_recent->setRecipes(RecipeSummary::fromRecipes(*recent));
    // The selection ends whenever the result list gives way to another view.
    if (m_selection.isSelecting() && body() != Body::results) {
        // Loading and error count as other views too, so a search that falls back to loading also
        // drops the selection. This runs before refreshView(), which then draws the header and bar
        // from the cleared state.
        m_selection.exit();
        selectionChanged();
    }
    refreshView();
}

void SearchScreen::refreshView()
{
    if (auto* desktop = qobject_cast<SearchDesktopView*>(m_view))
        desktop->refresh();
    else if (auto* touch = qobject_cast<SearchTouchView*>(m_view))
        touch->refresh();
}

void SearchScreen::rebuild()
{
    const Form form = currentForm();
    // Resize events arrive in quick succession; comparing forms keeps the existing view, with its
    // scroll position and focus, unless a layout boundary was crossed.
    if (m_view && m_form == form)
        return;
    // Focus has to be read before the old view is replaced, because it is lost with that view's
    // field. With no focus widget at all the result is false.
    const bool hadFocus = m_view && m_view->isAncestorOf(QApplication::focusWidget());
    m_form = form;
    // Touch has no detail pane, so the choice is dropped and a later return to desktop starts
    // without a highlighted row.
    if (!form.desktop)
        m_chosenId.reset();
    m_results->setActiveId(m_chosenId.value_or(QString()));
    QWidget* next = form.desktop ? static_cast<QWidget*>(new SearchDesktopView(*this, form.twoPane, this))
                                 : new SearchTouchView(*this, this);
    // The lines below use m_view as the new view, so this call must leave it pointing to next.
    replaceLayoutView(layout(), m_view, next);
    m_view->show();
    refreshView();
    if (hadFocus)
        if (QLineEdit* edit = field())
            edit->setFocus(Qt::OtherFocusReason);
}

void SearchScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuild();
}

void SearchScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window may have changed width while the page was hidden, so the form is checked again on
    // showing.
    rebuild();
}

void SearchScreen::setText(const QString& text)
{
    // Two texts are written because they serve different readers: m_fieldText seeds the field of
    // the next layout, while the provider's text drives body() and the search.
    m_fieldText = text;
    m_search.searchQuery().set(text);
}

void SearchScreen::markViewedThenOpen(const QString& recipeId)
{
    // The qualification reaches the free function, which this member of the same name would
    // otherwise hide. The QPointer becomes null if the page is destroyed.
    quillmere::markViewedThenOpen(QPointer<QWidget>(this), m_context.database().recipeDao(), recipeId);
}

void SearchScreen::open(const QString& recipeId)
{
    if (isTwoPane()) {
        // The recipe screen in the pane marks the recipe viewed itself.
        m_chosenId = recipeId;
        m_results->setActiveId(recipeId);
        refreshView();
        return;
    }
    markViewedThenOpen(recipeId);
}

void SearchScreen::closeDetail()
{
    m_chosenId.reset();
    m_results->setActiveId(QString());
    refreshView();
}

void SearchScreen::tapResult(const QString& recipeId)
{
    // Outside selection mode a tap goes straight to the recipe and leaves m_chosenId alone, since
    // the choice matters only to the desktop layout.
    if (!m_selection.isSelecting()) {
        markViewedThenOpen(recipeId);
        return;
    }
    m_selection.toggle(recipeId);
    selectionChanged();
}

void SearchScreen::longPressResult(const QString& recipeId)
{
    // A long press on a recipe already selected leaves it selected, because enter() adds an id
    // only when it is absent.
    m_selection.enter(recipeId);
    selectionChanged();
}

void SearchScreen::openRecent(const QString& recipeId)
{
    markViewedThenOpen(recipeId);
}

void SearchScreen::selectAll()
{
    QStringList ids;
    for (const RecipeSummary& recipe : allResults())
        ids.append(recipe.id);
    m_selection.selectAll(ids);
    selectionChanged();
}

void SearchScreen::exitSelection()
{
    m_selection.exit();
    selectionChanged();
}

void SearchScreen::selectionChanged()
{
    // The mode and the ids are pushed into the model so the cards can show them; the header and
    // bar are refreshed separately. A desktop view has neither, so the cast fails and nothing more
    // happens.
    m_results->setSelectionMode(m_selection.isSelecting());
    m_results->setSelectedIds(m_selection.idSet());
    if (auto* touch = qobject_cast<SearchTouchView*>(m_view))
        touch->refreshSelection();
}

std::vector<ContextMenuItem> SearchScreen::contextItems(const RecipeSummary& recipe)
{
    const auto l10n = AppLocalizations::of(this);
    // The menu entries can be triggered after this function returns, so they hold copies of the id
    // and flag plus a guarded pointer that turns null with the screen.
    QPointer<SearchScreen> self(this);
    const QString id = recipe.id;
    std::vector<ContextMenuItem> items;
    items.push_back({icon("open_in_new"), l10n->actionView(), [self, id] {
        if (self)
            push(self, routeLocation(Route::Recipe, {id}));
    }});
    items.push_back({icon("edit"), l10n->actionEdit(), [self, id] {
        if (self)
            push(self, routeLocation(Route::RecipeEdit, {id}));
    }});
    // The flag is the one seen when the menu was built, and the action writes its opposite: a
    // favorite is written as false.
    const bool favorite = recipe.isFavorite;
    items.push_back({icon(favorite ? "favorite" : "favorite_outlined"), l10n->bulkFavorite(), [self, id, favorite] {
        if (self)
            writeFavoriteThenSearch(self->m_context.database().recipeDao(), self->m_search, id, !favorite);
    }});
    return items;
}

QCoro::Task<BulkActionOutcome> SearchScreen::runBulkAction(BulkAction action)
{
    QPointer<SearchScreen> self(this);
    // Both callbacks check the guarded pointer when called. Once the screen is gone, the id list
    // is empty and leaving the selection does nothing.
    BulkActionHost host = makeBulkActionHost(this, m_context,
        [self] { return self ? self->m_selection.ids() : QStringList(); },
        [self] {
            if (self)
                self->exitSelection();
        });
    host.shownResults = [self] {
        QList<BulkShownRecipe> shown;
        if (!self)
            return shown;
        for (const RecipeSummary& recipe : self->allResults())
            shown.append({recipe.id, recipe.isFavorite});
        return shown;
    };
    // This captures the providers instead of the screen, so a bulk action that ends after the page
    // is closed can still invalidate the search.
    SearchProviders* search = &m_search;
    host.invalidateSearch = [search] { search->invalidate(); };
    const BulkRecipeActions actions(BulkScreen::search, std::move(host), m_context.database().database(),
        m_context.collab());
    return actions.run(action);
}

void SearchScreen::startBulkAction(BulkAction action)
{
    runDetached(runBulkAction(action));
}

} // namespace quillmere

#include "moc_search_screen.cpp"
