/*
 * Holds what outlives a change of layout on a recipe stream page and swaps the view shown inside
 * it. Show and resize events lead to rebuild(), which makes a new desktop or touch view only when
 * the layout class has changed. Changes of the stream reach the current view through the
 * controller's signal, and the views send taps and hearts back here. Favourite writes go to the
 * database without updating the model directly, so the cards follow the stream.
 */
#include "ui/screens/library/recipe_stream_screen.h"

#include "l10n/app_localizations.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "ui/screens/library/library_page_parts.h"
#include "ui/screens/library/recipe_stream_body.h"
#include "ui/screens/library/recipe_stream_desktop_view.h"
#include "ui/screens/library/recipe_stream_touch_view.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"
#include "ui/widgets/recipe_image.h"

#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Free coroutines: a capturing lambda's captures would die before the write ends.
QCoro::Task<void> writeFavorite(RecipeDao& dao, QString id, bool favorite)
{
    // The id is a by-value parameter, so the coroutine keeps its own copy while suspended. The dao
    // is only a reference and must outlive the write. The flag passed is the wanted state, not a
    // request to flip it.
    co_await dao.toggleFavorite(id, favorite);
}

} // namespace

RecipeStreamScreen::RecipeStreamScreen(AppContext& context, RecipeStreamKind kind,
    const AsyncSource<QList<Recipe>>& source, QWidget* parent)
    : QWidget(parent), m_context(context), m_controller(std::make_unique<RecipeStreamController>(kind, source))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_thumbnails = std::make_unique<RecipeThumbnailCache>(RecipeImageServices::of(context),
        RecipeThumbnailCache::ownFoldersOf(context));
    // Read once, before the first rebuild(), because the views ask wasPushed() while they are
    // being constructed. Without a navigator or router it stays false and no back button is made.
    if (const auto nav = Navigator::of(parent); nav && nav->router)
        m_pushed = nav->router->canGoBack();
    // The view is looked up at each signal, so the connection stays right after rebuild() has put
    // another view in place.
    connect(m_controller.get(), &RecipeStreamController::changed, this, [this] {
        if (auto* desktop = qobject_cast<RecipeStreamDesktopView*>(m_view))
            desktop->refresh();
        else if (auto* touch = qobject_cast<RecipeStreamTouchView*>(m_view))
            touch->refresh();
    });
    // Comes last because the view's constructor already uses the controller and the thumbnails.
    rebuild();
}

// The views read the controller's model and the thumbnails: they go first.
RecipeStreamScreen::~RecipeStreamScreen()
{
    // Members are destroyed before the QWidget base deletes its children, so leaving the views to
    // the base would let them outlive the objects they refer to.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void RecipeStreamScreen::setWindowWidthOverride(std::optional<double> width)
{
    m_windowWidthOverride = width;
    // An empty optional equals neither true nor false, so the next rebuild() makes a new view even
    // when the layout class is the same.
    m_desktopShown.reset();
    rebuild();
}

double RecipeStreamScreen::windowWidth() const
{
    return pageWindowWidth(this, m_windowWidthOverride);
}

bool RecipeStreamScreen::isDesktop() const
{
    return Responsive::useExpandedSidebar(ResponsiveContext{windowWidth(), 0, std::nullopt});
}

bool RecipeStreamScreen::usesNavRail() const
{
    return Responsive::useNavRail(ResponsiveContext{windowWidth(), 0, std::nullopt});
}

RecipeStreamBody* RecipeStreamScreen::body() const
{
    if (auto* desktop = qobject_cast<RecipeStreamDesktopView*>(m_view))
        return desktop->body();
    if (auto* touch = qobject_cast<RecipeStreamTouchView*>(m_view))
        return touch->body();
    return nullptr;
}

void RecipeStreamScreen::rebuild()
{
    const bool desktop = isDesktop();
    // The touch grid's sizes change at the rail's width too.
    const bool rail = usesNavRail();
    // The desktop view ignores the rail flag, while a touch view is kept only if its stored flag
    // still matches. Most resize events therefore end here, without losing the view's state.
    if (m_view && m_desktopShown == desktop && (desktop || m_view->property("rail").toBool() == rail))
        return;
    m_desktopShown = desktop;
    QWidget* next = desktop ? static_cast<QWidget*>(new RecipeStreamDesktopView(*this, this))
                            : new RecipeStreamTouchView(*this, this);
    next->setProperty("rail", rail);
    replaceLayoutView(layout(), m_view, next);
    m_view->show();
}

void RecipeStreamScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuild();
}

void RecipeStreamScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The width may differ once the page is shown in its window, so the choice made in the
    // constructor is checked again.
    rebuild();
}

void RecipeStreamScreen::open(const QString& recipeId)
{
    // On this path the helper both marks the recipe and opens it, so the push below must not run
    // too. The QPointer lets it notice that the screen has gone.
    if (RecipeStreamController::marksViewedOnTap(m_controller->kind(), isDesktop())) {
        markViewedThenOpen(QPointer<QWidget>(this), m_context.database().recipeDao(), recipeId);
        return;
    }
    if (const auto nav = Navigator::of(this); nav && nav->router)
        nav->router->push(routeLocation(Route::Recipe, {recipeId}));
}

void RecipeStreamScreen::heart(const QString& recipeId)
{
    const RecipeListModel& model = m_controller->model();
    const int row = model.rowOf(recipeId);
    // The recipe may have left the list since its card was drawn, and then there is no flag to
    // invert.
    if (row < 0)
        return;
    if (RecipeStreamController::heartAction(m_controller->kind(), isDesktop())
        == RecipeStreamController::HeartAction::undoableRemoval) {
        removeWithUndo(recipeId);
        return;
    }
    // Not awaited, and a failure shows nothing: the stream tells what was written.
    writeFavorite(m_context.database().recipeDao(), recipeId, !model.recipeAt(row)->isFavorite);
}

// The removal is written at once, not when the snackbar closes. Undo captures the id by value and
// not the screen, so it needs only the dao to be alive.
void RecipeStreamScreen::removeWithUndo(const QString& recipeId)
{
    RecipeDao& dao = m_context.database().recipeDao();
    writeFavorite(dao, recipeId, false);
    const auto l10n = AppLocalizations::of(this);
    // Undo writes the flag again, which moves the recipe's updated time: it comes back first.
    AppSnackbar::persistentWithAction(this, l10n->favoritesRemoved(), l10n->actionUndo(),
        [&dao, recipeId] { writeFavorite(dao, recipeId, true); });
}

void RecipeStreamScreen::openSearch()
{
    if (const auto nav = Navigator::of(this); nav && nav->router)
        nav->router->push(routeLocation(Route::Search));
}

} // namespace quillmere

#include "moc_recipe_stream_screen.cpp"
