/*
 * Loads the quick access list and holds its view settings. A load reads planned meals, pinned
 * recipes and recent ones in turn through the QuickAccessStore, gathers them in a local list and
 * publishes it in one go with changed(). Filter and sort never touch the loaded items: their
 * setters only emit changed(), and shown() works out the list from them on demand. Changing a
 * favourite writes through the store and then loads everything again.
 */
#include "ui/screens/library/quick_access_controller.h"

#include "database/meal_plan_dao.h"
#include "database/recipe_dao.h"
#include "providers/database_providers.h"
#include "providers/live_query.h"
#include "ui/widgets/error_report.h"
#include "utils/calendar_range.h"
#include "utils/clock.h"

#include <QPointer>
#include <QSet>

#include <qcoro/qcorosignal.h>

#include <stdexcept>

namespace quillmere {

namespace {

// The first result of the watch, after which the watch ends with the query.
QCoro::Task<QList<Recipe>> firstRecentlyViewed(RecipeDao* dao, QString cookbookId, qint64 limit)
{
    // The query lives in this coroutine's frame, so the subscription ends when the function
    // returns or throws.
    LiveQuery<QList<Recipe>> query(streamStart<QList<Recipe>>(
        [dao, cookbookId, limit] { return dao->watchRecentlyViewed(cookbookId, limit); }));
    // Tested again after each signal, as changed() alone doesn't prove that a result has come.
    while (query.value().isLoading())
        co_await qCoro(&query, &ChangeNotifier::changed);
    // The stream's own exception goes on, so the screen can tell a read-only library from others.
    if (query.value().hasError() && query.value().errorCause())
        std::rethrow_exception(query.value().errorCause());
    if (query.value().hasError())
        throw std::runtime_error(query.value().errorText().toStdString());
    co_return *query.value().valueOrNull();
}

} // namespace

QuickAccessStore QuickAccessStore::of(RecipeDao& recipes, MealPlanDao& meals)
{
    RecipeDao* dao = &recipes;
    MealPlanDao* plans = &meals;
    QuickAccessStore store;
    store.mealsInRange = [plans](QDateTime start, QDateTime end) { return plans->getMealPlansInRange(start, end); };
    store.recipeById = [dao](QString id) { return dao->getRecipeById(std::move(id)); };
    store.pinned = [dao](QString cookbookId) { return dao->getPinnedRecipes(std::move(cookbookId)); };
    store.recentlyViewed = [dao](QString cookbookId, qint64 limit) {
        return firstRecentlyViewed(dao, std::move(cookbookId), limit);
    };
    store.setFavorite = [dao](QString id, bool favorite) { return dao->toggleFavorite(std::move(id), favorite); };
    return store;
}

QuickAccessController::QuickAccessController(QuickAccessStore store, const Clock& clock,
    std::function<QString()> cookbookId, QObject* parent)
    : QObject(parent), m_store(std::move(store)), m_clock(clock), m_cookbookId(std::move(cookbookId))
{
}

void QuickAccessController::reload()
{
    load();
}

// Mended: loads that overlap used to let the last one to finish win, so an older, slower read
// could put a stale list back; now only the newest load publishes.
QCoro::Task<void> QuickAccessController::load()
{
    // The controller may be deleted during any await, so self is tested after each one before
    // members are used or a further read starts.
    QPointer<QuickAccessController> self(this);
    const quint64 generation = ++m_generation;
    // A copy in the coroutine's frame, so the store's functions outlive the controller while a
    // read is under way.
    const QuickAccessStore store = m_store;
    QString cookbookId = m_cookbookId ? m_cookbookId() : QString();
    if (cookbookId.isEmpty())
        cookbookId = QStringLiteral("starter");
    // Mended: "today" is the local calendar day, 23 or 25 hours long on a clock change, not
    // midnight plus 24 hours.
    const LocalRange today = localDayOf(m_clock.nowLocal());

    QList<QuickAccessItem> items;
    // Keeps each recipe to its first source. With meals A, A, B, pinned B, C and recent C, D, the
    // list is A and B as meals, C as pinned and D as recent.
    QSet<QString> seen;
    try {
        auto mealsRead = store.mealsInRange(today.start, today.end);
        const QList<MealPlan> meals = co_await mealsRead;
        if (!self)
            co_return;
        for (const MealPlan& meal : meals) {
            // A free-text meal has no recipe.
            if (!meal.recipeId || meal.recipeId->isEmpty() || seen.contains(*meal.recipeId))
                continue;
            auto recipeRead = store.recipeById(*meal.recipeId);
            const std::optional<Recipe> recipe = co_await recipeRead;
            if (!self)
                co_return;
            if (!recipe)
                continue;
            items.append({*recipe, QuickAccessSource::mealPlan, meal.date});
            // Marked only once the recipe was found, so an id that gave nothing doesn't count as
            // seen.
            seen.insert(recipe->id);
        }
    } catch (...) {
        // A failed source is logged and the load goes on: items gathered before the error stay,
        // and the other sources are still read.
        error_report::log(u"QuickAccess", u"Error loading meals", std::current_exception());
    }
    // A load whose screen has gone stops: the reads it holds go through that screen's services.
    if (!self)
        co_return;
    try {
        auto pinnedRead = store.pinned(cookbookId);
        const QList<Recipe> pinned = co_await pinnedRead;
        if (!self)
            co_return;
        for (const Recipe& recipe : pinned) {
            if (seen.contains(recipe.id))
                continue;
            items.append({recipe, QuickAccessSource::pinned, recipe.updatedAt});
            seen.insert(recipe.id);
        }
    } catch (...) {
        error_report::log(u"QuickAccess", u"Error loading pinned", std::current_exception());
    }
    if (!self)
        co_return;
    try {
        auto recentRead = store.recentlyViewed(cookbookId, kRecentLimit);
        const QList<Recipe> recent = co_await recentRead;
        if (!self)
            co_return;
        for (const Recipe& recipe : recent) {
            if (seen.contains(recipe.id))
                continue;
            items.append({recipe, QuickAccessSource::recent, recipe.lastViewedAt});
            seen.insert(recipe.id);
        }
    } catch (...) {
        error_report::log(u"QuickAccess", u"Error loading recent", std::current_exception());
    }

    // If load 5 starts while load 4 is reading, 4 finds 5 in m_generation and drops its list, even
    // when it ends last.
    if (!self || generation != self->m_generation)
        co_return;
    self->m_items = std::move(items);
    // The only place the flag is cleared, and nothing sets it again, so it marks the first load
    // and not later reloads. It is cleared even if every source failed, leaving an empty list.
    self->m_loading = false;
    emit self->changed();
}

QList<QuickAccessItem> QuickAccessController::shown() const
{
    return filterAndSortQuickAccess(m_items, m_filter, m_sort);
}

void QuickAccessController::setFilter(QuickAccessFilter filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    emit changed();
}

void QuickAccessController::setSort(QuickAccessSort sort)
{
    if (sort == m_sort)
        return;
    m_sort = sort;
    emit changed();
}

void QuickAccessController::setViewSize(QuickAccessViewSize size)
{
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    emit changed();
}

// The new flag is the opposite of the one in the loaded items, not of a fresh read. An id that
// isn't loaded is ignored.
void QuickAccessController::toggleFavorite(const QString& recipeId)
{
    for (const QuickAccessItem& item : m_items) {
        if (item.recipe.id == recipeId) {
            toggleAndReload(recipeId, !item.recipe.isFavorite);
            return;
        }
    }
}

// The id is taken by value because the caller's reference need not last through the write. The
// heart changes only when the reload publishes, since m_items isn't edited here.
QCoro::Task<void> QuickAccessController::toggleAndReload(QString recipeId, bool favorite)
{
    QPointer<QuickAccessController> self(this);
    auto write = m_store.setFavorite(recipeId, favorite);
    co_await write;
    if (self)
        self->reload();
}

} // namespace quillmere

#include "moc_quick_access_controller.cpp"
