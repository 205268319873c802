// Fuzz target of the restore's planner: any data.json gives a plan or one error, never a crash,
// a hang or a sanitizer report. Every planned row has its id, and the ids of one kind never
// repeat, whatever the file's ids were.
#include "services/backup/restore_planner.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

namespace {

const quillmere::RestoreLibraryIndex& library()
{
    // Built on the first run and shared, unchanged, by the later ones. Its short ids and names are
    // easy for an input to repeat, so clashes with the library come up often.
    static const quillmere::RestoreLibraryIndex index = [] {
        quillmere::RestoreLibraryIndex out;
        out.recipeIds = {QStringLiteral("default_pancakes"), QStringLiteral("starter_r1"), QStringLiteral("r1")};
        out.cookbooks = {{QStringLiteral("starter"), QStringLiteral("My Recipes"), false, false},
            {QStringLiteral("cb_w"), QStringLiteral("Weekly"), false, true}};
        out.liveListNames = {QStringLiteral("Shopping List")};
        out.tagNameById = {{QStringLiteral("t1"), QStringLiteral("Quick")}};
        // The key is the lower-case form of the name that t1 has above, so both maps must change
        // together.
        out.tagIdByLowerName = {{QStringLiteral("quick"), QStringLiteral("t1")}};
        out.categoryIdByLowerName = {{QStringLiteral("sauces"), QStringLiteral("cc1")}};
        return out;
    }();
    return index;
}

template <typename Rows>
void uniqueIds(const Rows& rows)
{
    QSet<QString> seen;
    for (const auto& row : rows) {
        // Presence is tested first because the later tests read the value.
        if (!row.id.isPresent() || row.id.value().isEmpty() || seen.contains(row.id.value()))
            __builtin_trap();
        seen.insert(row.id.value());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quillmere;
    const JsonParseResult parsed = parseJson(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!parsed.ok())
        return 0;
    // Both counters start afresh for each input, so the same bytes get the same stamps (1000,
    // 1001) and ids (u1, u2) and a failure can be replayed. The lambdas hold them by reference, so
    // they must outlive the planning.
    qint64 stamp = 1000;
    int uuid = 0;
    const RestorePlanner::Inputs inputs{library(), {QStringLiteral("images/recipes/r1_cover.jpg")},
        [](const QString& path) { return path == QLatin1String("/docs/images/a.jpg"); }, [&stamp] { return stamp++; },
        [&uuid] { return QStringLiteral("u%1").arg(++uuid); }, QDateTime::fromSecsSinceEpoch(1741228200)};
    const RestorePlanner::Outcome outcome = RestorePlanner::plan(parsed.value, inputs);
    const RestorePlan* plan = std::get_if<RestorePlan>(&outcome);
    if (!plan)
        return 0;
    // Recipe ids are gathered to be compared across the whole plan, while ingredient and step ids
    // are compared only within their own recipe.
    QList<RecipesCompanion> recipes;
    for (const PlannedRecipe& recipe : plan->recipes) {
        recipes.append(recipe.recipe);
        uniqueIds(recipe.ingredients);
        uniqueIds(recipe.steps);
        // A file recipe with the id r1 must be planned under another id, since the library already
        // holds r1.
        if (library().recipeIds.contains(recipe.recipe.id.value()))
            __builtin_trap();
    }
    uniqueIds(recipes);
    uniqueIds(plan->newCookbooks);
    uniqueIds(plan->tags);
    uniqueIds(plan->lists);
    uniqueIds(plan->items);
    uniqueIds(plan->mealPlans);
    for (const PlannedPicture& picture : plan->pictures) {
        // The name must be a bare file name: "a/b.jpg" or ".." would lead out of a folder it is
        // joined to.
        if (picture.fileName.isEmpty() || picture.fileName.contains(u'/') || picture.fileName.contains(u'\\')
            || picture.fileName == QLatin1String(".."))
            __builtin_trap();
    }
    // Run only for the checks of the sanitizers; the result is dropped.
    static_cast<void>(plan->summary());
    return 0;
}
