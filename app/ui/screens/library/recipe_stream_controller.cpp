/*
 * Turns an asynchronous list of recipes into a card model and a phase for a page to show. Each
 * change of the source runs follow(), which logs a failure, refills the model and then emits
 * changed(), so listeners find model and phase in step. The static functions hold the rules that
 * depend on page kind and layout alone.
 */
#include "ui/screens/library/recipe_stream_controller.h"

#include "database/recipe_summary.h"
#include "ui/widgets/error_report.h"

namespace quillmere {

RecipeStreamController::RecipeStreamController(RecipeStreamKind kind, const AsyncSource<QList<Recipe>>& source,
    QObject* parent)
    : QObject(parent), m_kind(kind), m_source(source)
{
    connect(&source, &ChangeNotifier::changed, this, &RecipeStreamController::follow);
    // The connection reports later changes only; this call takes in whatever the source holds
    // already.
    follow();
}

void RecipeStreamController::follow()
{
    // A failed stream shows its error or the empty state, so its cards go.
    error_report::logOnce(m_kind == RecipeStreamKind::favorites ? u"Favorites" : u"RecentlyViewed",
        u"Reading the recipes failed", m_source.value().errorCause(), m_loggedError);
    const QList<Recipe>* recipes = m_source.value().hasError() ? nullptr : m_source.value().valueOrNull();
    m_model.setRecipes(recipes ? RecipeSummary::fromRecipes(*recipes) : QList<RecipeSummary>());
    emit changed();
}

RecipeStreamController::Phase RecipeStreamController::phase() const
{
    // The error is tested first, so it wins over any value, as in follow(). An empty list counts
    // as a value and gives empty, not loading.
    const AsyncValue<QList<Recipe>>& value = m_source.value();
    if (value.hasError())
        return Phase::error;
    if (!value.hasValue())
        return Phase::loading;
    return value.valueOrNull()->isEmpty() ? Phase::empty : Phase::list;
}

std::optional<qsizetype> RecipeStreamController::count() const
{
    const QList<Recipe>* recipes = m_source.value().valueOrNull();
    if (!recipes)
        return std::nullopt;
    return recipes->size();
}

RecipeStreamGrid RecipeStreamController::gridFor(RecipeStreamKind kind, bool desktop, bool navRail)
{
    const QString base = kind == RecipeStreamKind::favorites ? QStringLiteral("favorites_grid")
                                                             : QStringLiteral("recent_grid");
    // Desktop ignores navRail. On touch, favourites with the rail get "favorites_grid_touch",
    // tiles up to 230, spacing 16 and sides of 24.
    if (desktop)
        return {base, 250, 16, {28, 4, 28, 96}};
    const double side = navRail ? 24 : 16;
    return {base + QStringLiteral("_touch"), navRail ? 230.0 : 250.0, navRail ? 16.0 : 12.0, {side, 4, side, 104}};
}

bool RecipeStreamController::marksViewedOnTap(RecipeStreamKind kind, bool desktop)
{
    return !(kind == RecipeStreamKind::recent && desktop);
}

RecipeStreamController::HeartAction RecipeStreamController::heartAction(RecipeStreamKind kind, bool desktop)
{
    // Just the touch favourites page uses the undoable removal; the other three combinations
    // toggle.
    return kind == RecipeStreamKind::favorites && !desktop ? HeartAction::undoableRemoval : HeartAction::toggle;
}

} // namespace quillmere

#include "moc_recipe_stream_controller.cpp"
