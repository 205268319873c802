/*
 * Gathers the rows of one push and turns them into JSON in two stages. The plan comes first: it
 * reads taxonomy touch times, changed rows and pending deletions, then filters them on a worker
 * into row objects and an ordered list of recipe ids. Recipe bodies are read later from that list,
 * either as text for one chunk or as objects for a whole collection. Both ways use the same batch
 * helper, which pairs each recipe with its child rows and passes over ids that are no longer
 * stored.
 */
#include "services/sync/push_payload_builder.h"

#include "database/app_database.h"
#include "database/sync_journal.h"
#include "database/sync_push_dao.h"
#include "services/collab/collab_service.h"
#include "services/sync/push_row_format.h"
#include "services/sync/recipe_push_order.h"
#include "services/sync/sync_wire_rows.h"
#include "utils/async.h"
#include "utils/json_text_writer.h"

#include <QHash>

#include <vector>

namespace quillmere {

namespace {

// Taken off the push mark before rows are compared with it, so rows stamped shortly before the
// mark are looked at again instead of being missed.
constexpr qint64 kMarkMarginMicros = 3'000'000;

// Journal entity -> SQL table of the five taxonomy tables.
const QList<std::pair<QString, QString>>& taxonomyTables()
{
    // The first name asks the journal for touches; the second becomes the key of the touch maps.
    // planOf looks the times up by the same table names, and a name spelled differently there
    // would find no times without any error.
    static const QList<std::pair<QString, QString>> tables = {
        {SyncJournal::categories, QStringLiteral("categories")},
        {SyncJournal::customCategories, QStringLiteral("custom_categories")},
        {SyncJournal::customCourses, QStringLiteral("custom_courses")},
        {SyncJournal::tags, QStringLiteral("tags")},
        {SyncJournal::shoppingCategories, QStringLiteral("shopping_categories")},
    };
    return tables;
}

// None means the journal holds no touch for this row; the wire row function then gets an empty
// optional.
std::optional<QDateTime> touchOf(const QHash<QString, QDateTime>& touched, const QString& id)
{
    const auto found = touched.constFind(id);
    return found == touched.cend() ? std::nullopt : std::optional<QDateTime>(*found);
}

QSet<QString> toSet(const QStringList& ids)
{
    return QSet<QString>(ids.begin(), ids.end());
}

// Hands out a reference, so a missing key needs the static empty list: a local one would be gone
// when the caller reads it.
const QStringList& idsOf(const ForeignIds& ids, const char* key)
{
    static const QStringList none;
    const auto found = ids.find(QString::fromLatin1(key));
    return found == ids.end() ? none : found->second;
}

// Adds one row object to a payload array and its id to the pushed set of that key.
void addRow(PushPlan& plan, Json& array, const QString& key, const QString& id, Json object)
{
    // The array keeps each object it is given while the set keeps an id once, so a row added twice
    // would be sent twice but counted once.
    array.push_back(std::move(object));
    plan.pushedIds[key].insert(id);
}

// The plan from the rows read: each row as its wire object, what belongs to other accounts left
// out, recipes in push order. Any thread.
PushPlan planOf(const SyncPushRows& rows, const QHash<QString, QHash<QString, QDateTime>>& touched,
    const QList<JournalEntry>& deletions, const ForeignIds& foreignIds, const QSet<QString>& excludedLists,
    const QSet<QString>& channelLists)
{
    PushPlan plan;
    // Two sets on purpose: cookbook rows are tested against the foreign ids alone, while recipes,
    // custom categories and custom courses are also left out when their cookbook is among the
    // shared ones.
    const QSet<QString> foreignCookbooks = toSet(idsOf(foreignIds, "cookbooks"));
    QSet<QString> excludedCookbooks = foreignCookbooks;
    excludedCookbooks.unite(toSet(rows.sharedCookbookIds));

    // Naming the key creates its empty set, so each payload key is present in pushedIds even when
    // no row passes the filter. The same holds for the tables below.
    plan.pushedIds[QStringLiteral("cookbooks")];
    for (const Cookbook& row : rows.cookbooks)
        if (!foreignCookbooks.contains(row.id))
            addRow(plan, plan.cookbooks, QStringLiteral("cookbooks"), row.id, CookbookWire::toJson(row));

    QStringList recipeIds;
    // recipeIds and recipeCookbookIds are parallel lists: index i of both describes the same
    // recipe, so they must have equal length and order.
    for (qsizetype i = 0; i < rows.recipeIds.size(); ++i)
        if (!excludedCookbooks.contains(rows.recipeCookbookIds[i]))
            recipeIds.append(rows.recipeIds[i]);
    // Sorting comes after the filter, so a link to a recipe that was left out cannot hold back the
    // recipe that uses it.
    plan.recipeIds = RecipePushOrder::sorted(recipeIds, rows.recipeLinks);
    plan.pushedIds[QStringLiteral("recipes")] = toSet(plan.recipeIds);

    // A table without touches gives an empty hash, and touchOf then gives none for each of its
    // rows.
    const auto touchedIn = [&touched](const char* table) { return touched.value(QString::fromLatin1(table)); };
    const QHash<QString, QDateTime> categoryTouches = touchedIn("categories");
    plan.pushedIds[QStringLiteral("categories")];
    for (const Category& row : rows.categories)
        addRow(plan, plan.categories, QStringLiteral("categories"), row.id,
            CategoryWire::toJson(row, touchOf(categoryTouches, row.id)));
    const QHash<QString, QDateTime> customCategoryTouches = touchedIn("custom_categories");
    plan.pushedIds[QStringLiteral("customCategories")];
    for (const CustomCategory& row : rows.customCategories)
        if (!excludedCookbooks.contains(row.cookbookId))
            addRow(plan, plan.customCategories, QStringLiteral("customCategories"), row.id,
                CustomCategoryWire::toJson(row, touchOf(customCategoryTouches, row.id)));
    const QHash<QString, QDateTime> customCourseTouches = touchedIn("custom_courses");
    plan.pushedIds[QStringLiteral("customCourses")];
    for (const CustomCourse& row : rows.customCourses)
        if (!excludedCookbooks.contains(row.cookbookId))
            addRow(plan, plan.customCourses, QStringLiteral("customCourses"), row.id,
                CustomCourseWire::toJson(row, touchOf(customCourseTouches, row.id)));
    const QHash<QString, QDateTime> tagTouches = touchedIn("tags");
    plan.pushedIds[QStringLiteral("tags")];
    for (const Tag& row : rows.tags)
        addRow(plan, plan.tags, QStringLiteral("tags"), row.id, TagWire::toJson(row, touchOf(tagTouches, row.id)));
    const QHash<QString, QDateTime> shoppingCategoryTouches = touchedIn("shopping_categories");
    plan.pushedIds[QStringLiteral("shoppingCategories")];
    for (const ShoppingCategory& row : rows.shoppingCategories)
        addRow(plan, plan.shoppingCategories, QStringLiteral("shoppingCategories"), row.id,
            ShoppingCategoryWire::toJson(row, touchOf(shoppingCategoryTouches, row.id)));

    plan.pushedIds[QStringLiteral("mealPlans")];
    for (const MealPlan& row : rows.mealPlans)
        addRow(plan, plan.mealPlans, QStringLiteral("mealPlans"), row.id, MealPlanWire::toJson(row));

    plan.pushedIds[QStringLiteral("shoppingLists")];
    for (const ShoppingList& row : rows.shoppingLists)
        if (!excludedLists.contains(row.id))
            addRow(plan, plan.shoppingLists, QStringLiteral("shoppingLists"), row.id, ShoppingListWire::toJson(row));
    plan.pushedIds[QStringLiteral("shoppingListItems")];
    // A name of blanks only counts as no name: "  " trims to an empty text and the item stays out
    // of both the array and the pushed ids.
    for (const ShoppingListItem& row : rows.shoppingListItems)
        if (!excludedLists.contains(row.listId) && !row.name.trimmed().isEmpty())
            addRow(plan, plan.shoppingListItems, QStringLiteral("shoppingListItems"), row.id,
                ShoppingListItemWire::toJson(row));

    for (const JournalEntry& entry : deletions) {
        // The channel sends these, last writer winning; here they would delete a later edit.
        if (entry.entity == SyncJournal::shoppingListItems && entry.parentId && channelLists.contains(*entry.parentId))
            continue;
        // An item deletion without a parent id gets this far too, since it cannot be matched to a
        // channel list; so does the deletion of a list itself.
        plan.deletions.push_back(PushRowFormat::deletion(entry));
    }
    return plan;
}

} // namespace

// Empty sets add nothing, so the keys made in advance do not distort the sum: two recipes, one tag
// and one deletion give 4.
qsizetype PushPlan::pushedCount() const
{
    qsizetype count = qsizetype(deletions.size());
    for (const auto& entry : pushedIds)
        count += entry.second.size();
    return count;
}

PushPayloadBuilder::PushPayloadBuilder(AppDatabase& database, const CollabService& collab)
    : m_db(database), m_collab(collab)
{
}

// No mark means a full run and stays none. A mark of 10,500,000 µs becomes 7,500,000 and gives 7;
// a mark of 1,500,000 becomes -1,500,000 and gives -2, where plain integer division would cut to
// -1.
std::optional<qint64> PushPayloadBuilder::changedAfterSeconds(std::optional<qint64> pushMarkMicros)
{
    if (!pushMarkMicros)
        return std::nullopt;
    const qint64 micros = *pushMarkMicros - kMarkMarginMicros;
    // Floor, so a mark before 1970 still drops its fraction downwards.
    return micros >= 0 ? micros / 1'000'000 : -((-micros + 999'999) / 1'000'000);
}

// The foreign ids come by value, so they live in the coroutine for as long as it is suspended and
// may be changed here.
QCoro::Task<PushPlan> PushPayloadBuilder::plan(std::optional<qint64> pushMarkMicros, ForeignIds foreignIds) const
{
    QHash<QString, QHash<QString, QDateTime>> touched;
    QHash<QString, QStringList> touchedIds;
    for (const auto& [entity, table] : taxonomyTables()) {
        QHash<QString, QDateTime> times = co_await SyncJournal::touched(m_db, entity);
        // The keys must be taken before the hash is moved into touched on the next line.
        touchedIds.insert(table, times.keys());
        touched.insert(table, std::move(times));
    }
    // The touched ids go into the read along with the mark, which is why the journal is asked
    // before the tables.
    const std::optional<qint64> since = changedAfterSeconds(pushMarkMicros);
    auto read = SyncPushDao(m_db).changedRows(since, touchedIds);
    SyncPushRows rows = co_await read;
    QList<JournalEntry> deletions = co_await SyncJournal::pendingDeletions(m_db);

    // Collaborative lists travel on their own channel, last writer winning, whoever holds them
    // ("full" included, the owner too): pushed here as well, a row stamped by the channel would
    // beat a member's later edit, and a row deleted elsewhere would take a later edit with it.
    const QSet<QString> channelLists(m_collab.collabListIds().cbegin(), m_collab.collabListIds().cend());
    // The lookup adds an empty entry when there are no foreign lists, which only affects this
    // coroutine's own copy. channelLists stays a separate set because the deletion filter tests
    // against it alone.
    QSet<QString> excludedLists = toSet(foreignIds[QStringLiteral("shoppingLists")]);
    excludedLists.unite(channelLists);
    // A first push of a large library turns many rows into wire objects: done on a worker.
    auto build = [rows = std::move(rows), touched = std::move(touched), deletions = std::move(deletions),
                     foreignIds, excludedLists = std::move(excludedLists), channelLists] {
        // Works only on what the lambda captured by value, so the worker shares no builder member
        // with the UI thread.
        return planOf(rows, touched, deletions, foreignIds, excludedLists, channelLists);
    };
    PushPlan plan = co_await runOnWorker(std::move(build));
    co_return plan;
}

// Rounds up: 100 recipes give 1 chunk, 101 give 2, 250 give 3. None would give 0, which the lower
// bound lifts to 1.
int PushPayloadBuilder::chunkCount(const PushPlan& plan)
{
    return std::max<int>(1, int((plan.recipeIds.size() + chunkSize - 1) / chunkSize));
}

QCoro::Task<QByteArray> PushPayloadBuilder::recipeChunk(const PushPlan& plan, int index) const
{
    // A chunk is never larger than a child batch, so it is one read.
    static_assert(chunkSize <= childBatchSize);
    // The last chunk may be short: with 250 recipes, index 2 starts at 200 and takes 50. The ids
    // are copied out here, so the returned task does not need the plan.
    const QStringList ids = plan.recipeIds.mid(qsizetype(index) * chunkSize, chunkSize);
    countBatch(ids);
    // The lambda holds its own copy of the ids because it runs on the database worker, when this
    // function may already have returned. writeRecipes is static and so cannot touch the builder's
    // members there.
    return SyncPushDao(m_db).writeRecipeRows(ids, [ids](const SyncPushRecipeRows& rows) { return writeRecipes(ids, rows); });
}

// Must write the same keys in the same order as recipes() builds them; a field added to one
// belongs in the other too.
QByteArray PushPayloadBuilder::writeRecipes(const QStringList& ids, const SyncPushRecipeRows& rows)
{
    const RecipeBatch batch(ids, rows);
    JsonTextWriter out(ids.size() * 4096);
    out.beginArray();
    batch.forEachRecipe([&](const Recipe& recipe, const RecipeBatch::Children& c) {
        out.beginObject();
        RecipeWire::writeFields(recipe, out);
        out.key(IngredientWire::key);
        out.beginArray();
        // Ranges are half open, and a recipe without rows of this kind keeps {0, 0}, so the loop
        // does not run and an empty array is written. The other child lists work alike.
        for (qsizetype i = c.ingredients.first; i < c.ingredients.second; ++i)
            IngredientWire::write(rows.ingredients[i], out);
        out.endArray();
        out.key(StepWire::key);
        out.beginArray();
        for (qsizetype i = c.steps.first; i < c.steps.second; ++i)
            StepWire::write(rows.steps[i], out);
        out.endArray();
        out.key("tags");
        out.beginArray();
        // Tags go out as plain id texts, not as objects like the other children.
        for (qsizetype i = c.tags.first; i < c.tags.second; ++i)
            out.string(rows.recipeTags[i].tagId);
        out.endArray();
        out.key(RecipeLinkWire::key);
        out.beginArray();
        for (qsizetype i = c.links.first; i < c.links.second; ++i)
            RecipeLinkWire::write(rows.recipeLinks[i], out);
        out.endArray();
        out.endObject();
    });
    out.endArray();
    return out.take();
}

// The ids are taken by value because the loop reads them again after each wait. 1200 ids are read
// as batches of 500, 500 and 200.
QCoro::Task<Json> PushPayloadBuilder::recipes(QStringList ids) const
{
    Json out = Json::array();
    for (qsizetype start = 0; start < ids.size(); start += childBatchSize) {
        const QStringList batchIds = ids.mid(start, childBatchSize);
        countBatch(batchIds);
        auto read = SyncPushDao(m_db).recipeRows(batchIds);
        const SyncPushRecipeRows rows = co_await read;
        // The batch only refers to batchIds and rows, so both must stay alive until forEachRecipe
        // is done.
        const RecipeBatch batch(batchIds, rows);
        batch.forEachRecipe([&](const Recipe& recipe, const RecipeBatch::Children& c) {
            Json object = RecipeWire::toJson(recipe);
            // This reference points into the object and is used up before the next key is added,
            // so it never has to survive an insertion. The same goes for steps, tags and links.
            Json& ingredients = object[IngredientWire::key] = Json::array();
            for (qsizetype i = c.ingredients.first; i < c.ingredients.second; ++i)
                ingredients.push_back(IngredientWire::toJson(rows.ingredients[i]));
            Json& steps = object[StepWire::key] = Json::array();
            for (qsizetype i = c.steps.first; i < c.steps.second; ++i)
                steps.push_back(StepWire::toJson(rows.steps[i]));
            Json& tags = object["tags"] = Json::array();
            for (qsizetype i = c.tags.first; i < c.tags.second; ++i)
                tags.push_back(toJson(rows.recipeTags[i].tagId));
            Json& links = object[RecipeLinkWire::key] = Json::array();
            for (qsizetype i = c.links.first; i < c.links.second; ++i)
                links.push_back(RecipeLinkWire::toJson(rows.recipeLinks[i]));
            out.push_back(std::move(object));
        });
    }
    co_return out;
}

// Walks the asked ids and not the rows read, so the push order holds whatever order the database
// returned.
void PushPayloadBuilder::RecipeBatch::forEachRecipe(
    const std::function<void(const Recipe&, const Children&)>& each) const
{
    for (const QString& id : ids) {
        const auto found = rowOf.constFind(id);
        if (found == rowOf.cend())
            continue; // deleted since the plan was read
        each(rows.recipes[*found], children[size_t(*found)]);
    }
}

// Only refers to its two arguments, which must outlive it. The row index and the children vector
// have to be ready before any grouping, since group writes into both recipes' slots through them.
PushPayloadBuilder::RecipeBatch::RecipeBatch(const QStringList& batchIds, const SyncPushRecipeRows& batchRows)
    : ids(batchIds), rows(batchRows)
{
    rowOf.reserve(rows.recipes.size());
    for (qsizetype i = 0; i < rows.recipes.size(); ++i)
        rowOf.insert(rows.recipes[i].id, i);
    children.resize(size_t(rows.recipes.size()));

    // Each child list comes sorted by its recipe, so a recipe's rows are one run.
    const auto group = [this](const auto& list, auto recipeOf, auto slot) {
        // For rows of recipes A, A, B this stores {0, 2} for A and {2, 3} for B. If a recipe's
        // rows were split into two runs, the later range would replace the earlier and children
        // would be lost.
        for (qsizetype start = 0; start < list.size();) {
            const QString& recipeId = recipeOf(list[start]);
            qsizetype end = start + 1;
            while (end < list.size() && recipeOf(list[end]) == recipeId)
                ++end;
            // Children of a recipe that is not among the rows read are passed over.
            if (const auto found = rowOf.constFind(recipeId); found != rowOf.cend())
                children[size_t(*found)].*slot = {start, end};
            start = end;
        }
    };
    group(rows.ingredients, [](const Ingredient& r) -> const QString& { return r.recipeId; }, &Children::ingredients);
    group(rows.steps, [](const Step& r) -> const QString& { return r.recipeId; }, &Children::steps);
    group(rows.recipeTags, [](const RecipeTag& r) -> const QString& { return r.recipeId; }, &Children::tags);
    // Links are grouped by their source, so a recipe carries the links it makes and not those that
    // point to it.
    group(rows.recipeLinks, [](const RecipeLink& r) -> const QString& { return r.sourceRecipeId; }, &Children::links);
}

// The plan is read again after the wait, so the caller must keep it alive until the task ends. Its
// tables are copied, and its deletions are not part of the result.
QCoro::Task<Json> PushPayloadBuilder::collection(const PushPlan& plan) const
{
    auto read = recipes(plan.recipeIds);
    Json recipeObjects = co_await read;
    Json out = Json::object();
    out["cookbooks"] = plan.cookbooks;
    out["recipes"] = std::move(recipeObjects);
    out["categories"] = plan.categories;
    out["customCategories"] = plan.customCategories;
    out["customCourses"] = plan.customCourses;
    out["tags"] = plan.tags;
    out["mealPlans"] = plan.mealPlans;
    out["shoppingLists"] = plan.shoppingLists;
    out["shoppingListItems"] = plan.shoppingListItems;
    out["shoppingCategories"] = plan.shoppingCategories;
    co_return out;
}

} // namespace quillmere
