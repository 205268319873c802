/*
 * Builds the SQL for recipes and their ingredients, steps, tags and links, and runs it in jobs
 * handed to the database. Writes of several steps sit in free functions that take a connection, so
 * they can be joined under one outer transaction, as when a recipe is copied and linked at once.
 * The public methods read the clock or draw an id stamp first and then queue the job. Streams name
 * the recipes table and run their query again when it changes. Trashing sets deleted_at and keeps
 * the rows; deletion for good removes them and records the ids in the sync journal.
 */
#include "database/recipe_dao.h"
#include "database/summary_rows_watch.h"
#include "database/recipe_copy_and_link.h"
#include "database/cookbook_merge.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include "database/app_database.h"
#include "database/database_error.h"
#include "database/journal_clock.h"
#include "database/sqlite_connection.h"
#include "database/sync_journal.h"
#include "database/tags_dao.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

namespace quillmere {

namespace {

// Ends inside its WHERE clause, so callers can append further AND conditions and then an ORDER BY.
// Its only placeholder comes first, so the cookbook id must be the first argument.
const QString k_inCookbook = QStringLiteral("SELECT * FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL");
// Ties by rowid, said outright: the title index hands them back so, and another index on the
// cookbook's columns would not.
const QString k_byTitle = QStringLiteral(" ORDER BY title ASC, rowid");

// The stored list is matched as ",a,b," against ",id,", so the id is the first, a middle or the
// last entry and never part of a longer one; instr knows no wildcards, so "%" or "_" in an id is
// plain text. Both sides are lower-cased by SQLite, in one way (it folds ASCII only).
void addCategoryMatch(QString& sql, QList<SqlValue>& args, const QString& categoryId)
{
    // A stored "Soup,Vegan" becomes ",soup,vegan,". The id "vegan" is sought as ",vegan," and
    // found at position 6, so the row matches; "veg" is sought as ",veg,", which gives 0. A null
    // category_id makes the whole expression null, and the row is left out.
    sql += QStringLiteral(" AND instr(',' || lower(category_id) || ',', ',' || lower(?) || ',') > 0");
    args << categoryId;
}

// Compares the whole stored value, with no list to search, and folds case in SQLite on both sides.
// Like addCategoryMatch it appends one placeholder and one argument together. Arguments bind by
// position, so this keeps them in step whichever of the two helpers is called first.
void addCourseMatch(QString& sql, QList<SqlValue>& args, const QString& courseId)
{
    sql += QStringLiteral(" AND lower(course_id) = lower(?)");
    args << courseId;
}

// The cookbook's live recipes, as summaries.
QString summariesInCookbook()
{
    // Has the same shape as k_inCookbook, with the cookbook as first placeholder and an open WHERE
    // clause, so the same filters and order can follow it.
    return QStringLiteral("SELECT ") + RecipeSummary::selectList()
        + QStringLiteral(" FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL");
}

// Given to update and deleteWhere as a bare condition, without the word WHERE; k_ofRecipe is used
// in the same way.
const QString k_byId = QStringLiteral("id = ?");
// The live test is part of the lookup, so for getRecipeById, liveRecipeWithChildrenOn and
// duplicateOn a trashed recipe looks the same as one that does not exist.
const QString k_liveById = QStringLiteral("SELECT * FROM recipes WHERE id = ? AND deleted_at IS NULL");
// COUNT(*), not of a column: the cookbook index answers it alone, without a look at each row.
const QString k_countInCookbook =
    QStringLiteral("SELECT COUNT(*) FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL");
const QString k_ofRecipe = QStringLiteral("recipe_id = ?");
// Id of the fallback cookbook. homeCookbookOn looks for it first and, when there is no cookbook at
// all, creates one under this same id.
const QString k_starter = QStringLiteral("starter");

// Finds the row by id alone, trashed or not, because a restore has to reach trashed rows. It adds
// no updated_at of its own: a caller whose write counts as an edit puts the time into the fields,
// and updateLastViewed leaves it out.
void updateRecipeOn(SqliteConnection& c, const QString& id, const RecipesCompanion& fields)
{
    c.update(Recipe::table(), fields.toColumns(), k_byId, {id}, [&] { return fields.toString(); });
}

// A companion that holds updated_at alone. Callers add their own fields to it, so a change and its
// time go into one UPDATE; the link functions pass it as it is, to mark the source recipe as
// changed when only a link row was written.
RecipesCompanion touchedAt(const QDateTime& now)
{
    RecipesCompanion fields;
    fields.updatedAt = now;
    return fields;
}

// The rows go first, then the tombstone, all in one transaction (a savepoint inside a caller's).
// The recipe's rows and every link from or to it; the caller holds the transaction.
void deleteRowsOfRecipeOn(SqliteConnection& c, const QString& id)
{
    // Child rows go before the recipe row, so at no point does a child name a recipe that is
    // already gone. This order also holds where foreign keys are checked after each statement.
    c.deleteWhere(RecipeTag::table(), k_ofRecipe, {id});
    c.deleteWhere(RecipeLink::table(), QStringLiteral("source_recipe_id = ?"), {id});
    // Links that other recipes hold to this one go too; otherwise their rows would stay behind and
    // point to a recipe that no longer exists.
    c.deleteWhere(RecipeLink::table(), QStringLiteral("linked_recipe_id = ?"), {id});
    c.deleteWhere(Ingredient::table(), k_ofRecipe, {id});
    c.deleteWhere(Step::table(), k_ofRecipe, {id});
    c.deleteWhere(Recipe::table(), k_byId, {id});
}

void deleteForGoodOn(SqliteConnection& c, JournalClock& clock, const QString& id, const DbContext& context)
{
    c.runInTransaction([&] {
        deleteRowsOfRecipeOn(c, id);
        // Recorded in the same transaction as the deletes: if this throws, the rows come back, and
        // no recipe disappears without its record. The id is passed on whether or not a row was
        // found for it.
        SyncJournal::recordDeletionsOn(c, clock, SyncJournal::recipes, {id}, {}, context);
    });
}

// Every recipe of the list in one transaction, without a savepoint each: a failure on any of
// them leaves all in place.
void deleteManyForGoodOn(SqliteConnection& c, JournalClock& clock, const QStringList& ids, const DbContext& context)
{
    c.runInTransaction([&] {
        for (const QString& id : ids)
            deleteRowsOfRecipeOn(c, id);
        // One journal call takes the whole list, after the loop has removed the rows of every
        // recipe, where deleteForGoodOn makes a call for each recipe.
        SyncJournal::recordDeletionsOn(c, clock, SyncJournal::recipes, ids, {}, context);
    });
}

// Reads all matching ids into a list before the caller deletes anything, so no delete runs while a
// query over the same table is still being stepped through. The condition becomes part of the SQL
// text; values belong in args, in the order of its placeholders.
QStringList recipeIdsWhereOn(SqliteConnection& c, const QString& where, const QList<SqlValue>& args)
{
    QStringList ids;
    for (const ResultRow& row : c.query(QStringLiteral("SELECT id FROM recipes WHERE ") + where, args))
        ids.append(sqlconv::readText(row.at(0)).value_or(QString()));
    return ids;
}

const QString k_trashed = QStringLiteral("deleted_at IS NOT NULL");

// Every recipe the condition matches, each as deleteForGoodOn deletes it.
void deleteForGoodWhereOn(SqliteConnection& c, JournalClock& clock, const QString& where, const QList<SqlValue>& args,
    const DbContext& context)
{
    // Each recipe gets a transaction of its own, unlike in deleteManyForGoodOn. Without an outer
    // transaction, a failure ends the loop and the recipes deleted before it stay deleted.
    for (const QString& id : recipeIdsWhereOn(c, where, args))
        deleteForGoodOn(c, clock, id, context);
}

// There is no test of deleted_at: a trashed recipe still has its row and may be restored, so its
// id counts as taken.
bool recipeIdTaken(SqliteConnection& c, const QString& id)
{
    return !c.query(QStringLiteral("SELECT 1 FROM recipes WHERE id = ?"), {id}).isEmpty();
}

// "recipe_" and the database's next id stamp, moved on while a row (an import, an id a screen
// made) already holds it.
QString freeRecipeId(SqliteConnection& c, qint64 nowMs)
{
    // With nowMs 1700 and both recipe_1700 and recipe_1701 present, the loop counts up twice and
    // returns recipe_1702. The search and the insert that uses the id belong in one transaction,
    // as in duplicateOn, so that the id is still free when the row is written.
    QString id = QStringLiteral("recipe_%1").arg(nowMs);
    while (recipeIdTaken(c, id))
        id = QStringLiteral("recipe_%1").arg(++nowMs);
    return id;
}

bool cookbookExists(SqliteConnection& c, const QString& id)
{
    return !c.query(QStringLiteral("SELECT 1 FROM cookbooks WHERE id = ?"), {id}).isEmpty();
}

// Where a restored recipe goes when its own cookbook no longer exists, so it stays in sight.
QString homeCookbookOn(SqliteConnection& c, const QDateTime& now)
{
    // Three choices in order: the starter cookbook, the first cookbook by name, a newly made
    // starter. With only "Baking" and "Soups" present the answer is "Baking". Since the last
    // choice writes a row, the caller should hold the transaction, as restoreOn does.
    if (cookbookExists(c, k_starter))
        return k_starter;
    const ResultSet firstByName = c.query(QStringLiteral("SELECT id FROM cookbooks ORDER BY name ASC LIMIT 1"));
    if (!firstByName.isEmpty())
        return sqlconv::readText(firstByName.front().at(0)).value_or(k_starter);
    // Reached only when the table has no cookbook at all, so the fixed id cannot collide and a
    // plain insert is enough.
    auto starter = CookbooksCompanion::insert(k_starter, QStringLiteral("My Recipes"));
    starter.updatedAt = std::optional(now);
    c.insert(Cookbook::table(), starter.toColumns(), InsertMode::Plain, [&] { return starter.toString(); });
    return k_starter;
}

// Clears deleted_at and, if the recipe's cookbook is gone, sets a new one in the same UPDATE. The
// transaction spans the lookup, the cookbook that may have to be created and the update, so a
// failed restore leaves no new cookbook behind. For an unknown id the lookup is empty, no cookbook
// is made and the UPDATE matches no row.
void restoreOn(SqliteConnection& c, const QString& id, const QDateTime& now)
{
    c.runInTransaction([&] {
        RecipesCompanion fields = touchedAt(now);
        // The field is present but holds no time, so the column is written as NULL. Leaving the
        // field unset would keep the old deletion time, and the recipe would stay in the trash.
        fields.deletedAt = std::optional<QDateTime>();
        const ResultSet rows = c.query(QStringLiteral("SELECT cookbook_id FROM recipes WHERE id = ?"), {id});
        if (!rows.isEmpty()) {
            const QString cookbook = sqlconv::readText(rows.front().at(0)).value_or(QString());
            if (!cookbookExists(c, cookbook))
                fields.cookbookId = homeCookbookOn(c, now);
        }
        updateRecipeOn(c, id, fields);
    });
}

// Copies a live recipe with its ingredients, steps and links and returns the copy's id. The recipe
// row is written first, then the children that carry its id, all in one transaction, so a copy is
// kept whole or not at all. Single copies, copy-and-link, merges and bulk copies all end here,
// some with an outer transaction already open. nowMs serves only to build an id when the options
// give none.
QString duplicateOn(SqliteConnection& c, const QString& sourceId, const DuplicateOptions& options, qint64 nowMs)
{
    QString newId;
    c.runInTransaction([&] {
        const QList<Recipe> found = c.queryRows<Recipe>(k_liveById, {sourceId});
        // A trashed source counts as missing. The exception also passes through any outer
        // transaction, so in a merge or a bulk copy one missing source undoes the copies made
        // before it.
        if (found.isEmpty())
            throw DatabaseError(DatabaseError::Kind::NotFound, QStringLiteral("Recipe not found"));
        const Recipe& source = found.front();
        // An id from the options is used as it stands; only a generated one is moved past ids
        // already in use. newId is declared outside the lambda so that it can be returned after
        // the transaction.
        newId = options.newId ? *options.newId : freeRecipeId(c, nowMs);
        const QString target = options.targetCookbookId.value_or(source.cookbookId);
        // A copy gets the suffix only where it would stand beside its source: in the same cookbook
        // "Pie" becomes "Pie (Copy)", and a copy of that becomes "Pie (Copy) (Copy)". In another
        // cookbook the title stays "Pie". With no target in the options, the copy goes to the
        // source's own cookbook.
        const bool besideSource = target == source.cookbookId;

        auto copy = RecipesCompanion::insert(newId, target,
            besideSource ? source.title + QStringLiteral(" (Copy)") : source.title);
        copy.description = source.description;
        copy.servings = source.servings;
        copy.prepTimeMinutes = source.prepTimeMinutes;
        copy.cookTimeMinutes = source.cookTimeMinutes;
        copy.sourceUrl = source.sourceUrl;
        copy.imagePath = source.imagePath;
        copy.courseId = source.courseId;
        copy.categoryId = source.categoryId;
        copy.rating = source.rating;
        copy.notes = source.notes;
        copy.nutritionJson = source.nutritionJson;
        // The favorite and pin marks are set outright instead of taken from the source, so a copy
        // of a pinned favorite starts as neither.
        copy.isFavorite = false;
        copy.isPinned = false;
        c.insert(Recipe::table(), copy.toColumns(), InsertMode::Plain, [&] { return copy.toString(); });

        // Maps each source ingredient's id to the id of its copy. Links name an ingredient, and
        // the copied links further down must name the new one.
        QHash<QString, QString> copiedIngredient;
        const QList<Ingredient> ingredients = c.queryRows<Ingredient>(
            QStringLiteral("SELECT * FROM ingredients WHERE recipe_id = ? ORDER BY sort_order ASC"), {sourceId});
        for (qsizetype i = 0; i < ingredients.size(); ++i) {
            const Ingredient& from = ingredients[i];
            // The child's id is built from the new recipe id and the row's place in the result,
            // not from sort_order, so two rows that share a sort_order still get different ids.
            // For the copy recipe_1700 the third ingredient is recipe_1700_ing_2. The sort_order
            // itself is carried over unchanged, gaps included.
            auto row = IngredientsCompanion::insert(newId + QStringLiteral("_ing_%1").arg(i), newId, from.sortOrder,
                from.name);
            row.amount = from.amount;
            row.unit = from.unit;
            row.notes = from.notes;
            c.insert(Ingredient::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
            copiedIngredient.insert(from.id, row.id.value());
        }

        const QList<Step> steps = c.queryRows<Step>(
            QStringLiteral("SELECT * FROM steps WHERE recipe_id = ? ORDER BY sort_order ASC"), {sourceId});
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const Step& from = steps[i];
            // Steps get their ids in the same way, but need no map from old to new, because no row
            // copied later refers to a step.
            auto row = StepsCompanion::insert(newId + QStringLiteral("_step_%1").arg(i), newId, from.sortOrder,
                from.instruction);
            row.durationMinutes = from.durationMinutes;
            row.imagePath = from.imagePath;
            row.notes = from.notes;
            c.insert(Step::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
        }

        const QList<RecipeLink> links = c.queryRows<RecipeLink>(
            QStringLiteral("SELECT * FROM recipe_links WHERE source_recipe_id = ?"), {sourceId});
        for (const RecipeLink& link : links) {
            const auto ingredient = copiedIngredient.constFind(link.ingredientId);
            // A link whose ingredient was not among the copied rows has no counterpart in the
            // copy. It is left out, since keeping the old id would tie the copy to another
            // recipe's ingredient.
            if (ingredient == copiedIngredient.cend())
                continue;
            // The copy points to the same linked recipes as its source; those recipes are not
            // copied themselves. Links to trashed recipes are carried over too, because the query
            // above does not test for them, so they show again once the linked recipe is restored.
            auto row = RecipeLinksCompanion::insert(newId, *ingredient, link.linkedRecipeId);
            row.scale = link.scale;
            row.sortOrder = link.sortOrder;
            c.upsert(RecipeLink::table(), row.toColumns(), nullptr, [&] { return row.toString(); });
        }
    });
    return newId;
}

void addLinkOn(SqliteConnection& c, const QString& source, const QString& ingredient, const QString& linked,
    const QDateTime& now)
{
    c.runInTransaction([&] {
        const ResultSet highest = c.query(QStringLiteral("SELECT sort_order FROM recipe_links WHERE "
                                                         "source_recipe_id = ? AND ingredient_id = ? "
                                                         "ORDER BY sort_order DESC LIMIT 1"),
            {source, ingredient});
        // The first link of an ingredient gets 0, a later one the highest number plus one: after
        // 0, 1 and 4 comes 5, and gaps are not filled. Adding a link that already exists therefore
        // moves it to the end and sets its scale back to 1.0.
        const qint64 sortOrder = highest.isEmpty() ? 0 : sqlconv::readInteger(highest.front().at(0)).value_or(0) + 1;
        auto link = RecipeLinksCompanion::insert(source, ingredient, linked);
        link.scale = 1.0;
        link.sortOrder = sortOrder;
        // On a key conflict the same columns are set again; created_at keeps the first time.
        c.upsert(RecipeLink::table(), link.toColumns(), nullptr, [&] { return link.toString(); });
        // Links lie in a table of their own, so the source recipe must be marked as changed by a
        // separate write. That write also matters to the streams here: they watch recipes alone
        // and would not notice a change to the link table.
        updateRecipeOn(c, source, touchedAt(now));
    });
}

// Removes one link by source, ingredient and linked recipe together. The ingredient's other links
// keep their sort_order, so a gap may remain, which the ordering does not mind. The source recipe
// gets its new updated_at even when no link matched.
void removeLinkOn(SqliteConnection& c, const QString& source, const QString& ingredient, const QString& linked,
    const QDateTime& now)
{
    c.runInTransaction([&] {
        c.deleteWhere(RecipeLink::table(),
            QStringLiteral("source_recipe_id = ? AND ingredient_id = ? AND linked_recipe_id = ?"),
            {source, ingredient, linked});
        updateRecipeOn(c, source, touchedAt(now));
    });
}

// The links of a recipe to live recipes, in link order, with the linked recipe's columns.
const QString k_liveLinks = QStringLiteral(
    "SELECT recipes.*, recipe_links.ingredient_id AS link_ingredient_id, recipe_links.scale AS link_scale "
    "FROM recipe_links INNER JOIN recipes ON recipes.id = recipe_links.linked_recipe_id "
    "WHERE recipe_links.source_recipe_id = ? AND recipes.deleted_at IS NULL "
    "ORDER BY recipe_links.sort_order ASC");

} // namespace

QCoro::Task<std::optional<Recipe>> RecipeDao::getRecipeById(QString id, DbContext context) const
{
    // The job may run after this function has returned its task, when the parameters are already
    // gone. That is why the jobs here capture ids and fields by value; a reference to a parameter
    // would dangle.
    return m_db.run([id](SqliteConnection& c) -> std::optional<Recipe> {
        const QList<Recipe> rows = c.queryRows<Recipe>(k_liveById, {id});
        if (rows.isEmpty())
            return std::nullopt;
        return rows.front();
    }, context);
}

QCoro::Task<QList<Recipe>> RecipeDao::getRecipesByIds(QStringList ids, DbContext context) const
{
    // One JSON array parameter instead of one placeholder per id: no limit on the number of ids.
    const QString idArray = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
    // json_each gives a row per array element with its position as key, so the result follows the
    // order of ids. For b, x, a with x unknown or trashed, the result is b, a. An id listed twice
    // comes back twice.
    return m_db.select<Recipe>(QStringLiteral("SELECT recipes.* FROM json_each(?) AS wanted "
                                              "JOIN recipes ON recipes.id = wanted.value "
                                              "WHERE recipes.deleted_at IS NULL ORDER BY wanted.key"),
        {idArray}, context);
}

QCoro::Task<std::optional<RecipeWithChildren>> RecipeDao::getRecipeWithChildren(QString id, DbContext context) const
{
    return m_db.run([id](SqliteConnection& c) { return liveRecipeWithChildrenOn(c, id); }, context);
}

// Looks up the recipe first, so nothing else is read for a missing or trashed one. The parts come
// from separate SELECTs on the same connection; getRecipeWithChildren runs them all in one job,
// and other code that already holds a connection can call this directly.
std::optional<RecipeWithChildren> RecipeDao::liveRecipeWithChildrenOn(SqliteConnection& c, const QString& id)
{
    QList<Recipe> found = c.queryRows<Recipe>(k_liveById, {id});
    if (found.isEmpty())
        return std::nullopt;
    RecipeWithChildren whole;
    whole.recipe = std::move(found.front());
    whole.ingredients = ingredientsForRecipeOn(c, id);
    whole.steps = stepsForRecipeOn(c, id);
    whole.tags = TagsDao::tagsForRecipeOn(c, id);
    whole.links = ingredientLinksMapOn(c, id);
    return whole;
}

QCoro::Task<QList<Ingredient>> RecipeDao::getIngredientsForRecipe(QString recipeId, DbContext context) const
{
    return m_db.select<Ingredient>(
        QStringLiteral("SELECT * FROM ingredients WHERE recipe_id = ? ORDER BY sort_order ASC"), {recipeId}, context);
}

QCoro::Task<QList<Step>> RecipeDao::getStepsForRecipe(QString recipeId, DbContext context) const
{
    return m_db.select<Step>(QStringLiteral("SELECT * FROM steps WHERE recipe_id = ? ORDER BY sort_order ASC"),
        {recipeId}, context);
}

QCoro::Task<QList<Recipe>> RecipeDao::getAllRecipes(DbContext context) const
{
    return m_db.select<Recipe>(QStringLiteral("SELECT * FROM recipes WHERE deleted_at IS NULL") + k_byTitle, {},
        context);
}

QCoro::Task<QHash<QString, int>> RecipeDao::countIngredientsByRecipe(DbContext context) const
{
    // IS NOT rather than <>, because notes may be null: null <> '__header__' is null and would
    // drop the row, while null IS NOT '__header__' is true and counts it. A recipe with no counted
    // row has no entry, so a missing key means zero. The recipes table is not joined, so trashed
    // recipes have entries too.
    const ResultSet rows = co_await m_db.customSelect(
        QStringLiteral("SELECT recipe_id, COUNT(*) FROM ingredients WHERE notes IS NOT '__header__' GROUP BY recipe_id"),
        {}, context);
    QHash<QString, int> counts;
    counts.reserve(rows.size());
    for (const ResultRow& row : rows)
        counts.insert(sqlconv::readText(row.at(0)).value_or(QString()), int(sqlconv::readInteger(row.at(1)).value_or(0)));
    co_return counts;
}

QCoro::Task<QList<Recipe>> RecipeDao::getRecipesForCookbook(QString cookbookId, DbContext context) const
{
    return m_db.select<Recipe>(k_inCookbook + k_byTitle, {cookbookId}, context);
}

QCoro::Task<qint64> RecipeDao::countLiveRecipesUpTo(qint64 limit, DbContext context) const
{
    return m_db.run([limit](SqliteConnection& c) -> qint64 {
        // The inner LIMIT ends the scan as soon as enough live rows are found, so a large library
        // is not counted to its end. With 5000 live recipes and a limit of 100 the answer is 100,
        // which then means "at least 100"; a result below the limit is exact.
        const ResultSet rows = c.query(
            QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM recipes WHERE deleted_at IS NULL LIMIT ?)"), {limit});
        return rows.isEmpty() ? 0 : sqlconv::readInteger(rows.front().at(0)).value_or(0);
    }, context);
}

QCoro::Task<qint64> RecipeDao::getRecipeCountForCookbook(QString cookbookId, DbContext context) const
{
    return m_db.run([cookbookId](SqliteConnection& c) -> qint64 {
        const ResultSet rows = c.query(k_countInCookbook, {cookbookId});
        return rows.isEmpty() ? 0 : sqlconv::readInteger(rows.front().at(0)).value_or(0);
    }, context);
}

QCoro::Task<QHash<QString, qint64>> RecipeDao::getRecipeCountsByCookbook(DbContext context) const
{
    return m_db.run([](SqliteConnection& c) {
        QHash<QString, qint64> counts;
        // GROUP BY yields a row only for cookbooks that have a live recipe. An empty cookbook, or
        // one whose recipes are all in the trash, has no entry, and a missing key means zero.
        c.forEachRow(QStringLiteral("SELECT cookbook_id, COUNT(*) FROM recipes WHERE deleted_at IS NULL GROUP BY cookbook_id"),
            {}, [&](const ResultRow& row) {
                counts.insert(sqlconv::readText(row.at(0)).value_or(QString()), sqlconv::readInteger(row.at(1)).value_or(0));
            });
        return counts;
    }, context);
}

QCoro::Task<QList<Recipe>> RecipeDao::getPinnedRecipes(QString cookbookId, DbContext context) const
{
    return m_db.select<Recipe>(
        // Storage order, said outright: with several indexes on the cookbook the plan could pick
        // one that hands rows back by title.
        QStringLiteral("SELECT * FROM recipes WHERE cookbook_id = ? AND is_pinned = 1 AND deleted_at IS NULL "
                       "ORDER BY rowid"),
        {cookbookId}, context);
}

// Passes the companion on as given; unlike the update methods below, it does not set updated_at.
QCoro::Task<qint64> RecipeDao::insertRecipe(RecipesCompanion recipe, DbContext context) const
{
    return m_db.insert(std::move(recipe), InsertMode::Plain, context);
}

QCoro::Task<void> RecipeDao::updateRecipeFields(QString id, RecipesCompanion fields, DbContext context) const
{
    // Replaces any updatedAt the caller has put into the fields, so an edit through this method
    // carries the time at which it was asked for.
    fields.updatedAt = m_db.clock().nowLocal();
    return updateById(std::move(id), std::move(fields), context);
}

// Sets the mark to the given value rather than flipping it, so a repeated call with the same value
// leaves the same mark. togglePin works in the same way.
QCoro::Task<void> RecipeDao::toggleFavorite(QString id, bool favorite, DbContext context) const
{
    RecipesCompanion fields = touchedAt(m_db.clock().nowLocal());
    fields.isFavorite = favorite;
    return updateById(std::move(id), std::move(fields), context);
}

QCoro::Task<void> RecipeDao::togglePin(QString id, bool pinned, DbContext context) const
{
    RecipesCompanion fields = touchedAt(m_db.clock().nowLocal());
    fields.isPinned = pinned;
    return updateById(std::move(id), std::move(fields), context);
}

QCoro::Task<void> RecipeDao::updateLastViewed(QString id, DbContext context) const
{
    // Starts from an empty companion and not from touchedAt: viewing is no edit, and a new
    // updated_at would move the recipe to the top of the streams ordered by that column.
    RecipesCompanion fields;
    fields.lastViewedAt = std::optional(m_db.clock().nowLocal());
    return m_db.run([id = std::move(id), fields = std::move(fields)](SqliteConnection& c) {
        // Bookkeeping rather than the user's change: a library that may not be written still
        // opens its recipes, unmarked.
        if (!c.isReadOnly())
            updateRecipeOn(c, id, fields);
    }, context);
}

QCoro::Task<void> RecipeDao::updateById(QString id, RecipesCompanion fields, DbContext context) const
{
    return m_db.run([id, fields = std::move(fields)](SqliteConnection& c) { updateRecipeOn(c, id, fields); },
        context);
}

QCoro::Task<void> RecipeDao::deleteIngredientsForRecipe(QString recipeId, DbContext context) const
{
    return m_db.run([recipeId](SqliteConnection& c) { c.deleteWhere(Ingredient::table(), k_ofRecipe, {recipeId}); },
        context);
}

QCoro::Task<void> RecipeDao::deleteStepsForRecipe(QString recipeId, DbContext context) const
{
    return m_db.run([recipeId](SqliteConnection& c) { c.deleteWhere(Step::table(), k_ofRecipe, {recipeId}); },
        context);
}

QCoro::Task<void> RecipeDao::moveToTrash(QString id, DbContext context) const
{
    return softDeleteRecipe(std::move(id), context);
}

QCoro::Task<void> RecipeDao::softDeleteRecipe(QString id, DbContext context) const
{
    // The clock is read once, so deleted_at and updated_at hold the same time. Ingredients, steps,
    // tags and links stay in place for a later restore. Trashing a recipe again renews deleted_at,
    // and its time in the trash starts over.
    const QDateTime now = m_db.clock().nowLocal();
    RecipesCompanion fields = touchedAt(now);
    fields.deletedAt = std::optional(now);
    return updateById(std::move(id), std::move(fields), context);
}

QCoro::Task<void> RecipeDao::restoreRecipe(QString id, DbContext context) const
{
    return m_db.run([id, now = m_db.clock().nowLocal()](SqliteConnection& c) { restoreOn(c, id, now); }, context);
}

QCoro::Task<void> RecipeDao::restoreRecipes(QStringList ids, DbContext context) const
{
    return m_db.run([ids, now = m_db.clock().nowLocal()](SqliteConnection& c) {
        // The outer transaction makes the restore one whole: if one recipe fails, none comes back.
        // All share the time read before the job. If no cookbook is left, the first recipe
        // restored creates the starter cookbook and the later ones find it through cookbookExists
        // or homeCookbookOn.
        c.runInTransaction([&] {
            for (const QString& id : ids)
                restoreOn(c, id, now);
        });
    }, context);
}

QCoro::Task<void> RecipeDao::permanentlyDeleteRecipe(QString id, DbContext context) const
{
    // The journal clock is captured by reference and must live until the job has run. The context
    // is captured as well as passed to run, because the journal entry written inside the job needs
    // it too.
    return m_db.run([&clock = m_db.journalClock(), id, context](SqliteConnection& c) {
        deleteForGoodOn(c, clock, id, context);
    }, context);
}

// The condition is evaluated inside the job, against the rows as they are then. It can match live
// recipes as well as trashed ones, so a caller who means the trash must say so in the condition.
QCoro::Task<void> RecipeDao::deleteForGoodWhere(QString where, QList<SqlValue> args, DbContext context) const
{
    return m_db.run([&clock = m_db.journalClock(), where, args, context](SqliteConnection& c) {
        deleteForGoodWhereOn(c, clock, where, args, context);
    }, context);
}

QCoro::Task<void> RecipeDao::permanentlyDeleteRecipes(QStringList ids, DbContext context) const
{
    // All or nothing, through one transaction for the whole list, where deleteForGoodWhere goes
    // recipe by recipe.
    return m_db.run([&clock = m_db.journalClock(), ids, context](SqliteConnection& c) {
        deleteManyForGoodOn(c, clock, ids, context);
    }, context);
}

QCoro::Task<void> RecipeDao::emptyTrash(DbContext context) const
{
    return m_db.run([&clock = m_db.journalClock(), context](SqliteConnection& c) {
        // The outer transaction covers the reading of the ids too, so exactly the recipes found in
        // the trash are deleted, with nothing changed in between.
        c.runInTransaction([&] { deleteManyForGoodOn(c, clock, recipeIdsWhereOn(c, k_trashed, {}), context); });
    }, context);
}

QCoro::Task<void> RecipeDao::cleanupOldDeletedRecipes(DbContext context) const
{
    // Calendar days in local time: a span over a daylight-saving change still counts 30 days.
    const QDateTime cutoff = m_db.clock().nowLocal().addDays(-trashRetentionDays);
    // The cutoff is put into its stored form once, because the comparison is made in SQL. The test
    // is strict: with 30 days of retention, on 31 March a recipe trashed on 1 March at the same
    // time of day is exactly at the cutoff and stays, while one trashed a day earlier goes.
    return m_db.run([&clock = m_db.journalClock(), before = sqlconv::toSql(cutoff), context](SqliteConnection& c) {
        // Upkeep at start-up: a library that may not be written keeps its trash for a later run.
        if (!c.isReadOnly())
            deleteForGoodWhereOn(c, clock, QStringLiteral("deleted_at IS NOT NULL AND deleted_at < ?"), {before}, context);
    }, context);
}

QCoro::Task<QString> RecipeDao::duplicateRecipe(QString id, DuplicateOptions options, DbContext context) const
{
    // The id stamp is drawn when the copy is asked for, not when the job runs. If the options
    // bring an id of their own, the stamp goes unused.
    return m_db.run([id, options = std::move(options), nowMs = m_db.idStamps().next()](SqliteConnection& c) {
        return duplicateOn(c, id, options, nowMs);
    }, context);
}

QCoro::Task<QString> duplicateRecipeAndLink(AppDatabase& database, QString id, DuplicateOptions options,
    QString sourceRecipeId, QString ingredientId, DbContext context)
{
    return database.run([id, options = std::move(options), sourceRecipeId, ingredientId,
                        nowMs = database.idStamps().next(), now = database.clock().nowLocal()](SqliteConnection& c) {
        QString copyId;
        c.runInTransaction([&] {
            // The copy has to come first, since the link row names it and its id is known only
            // once duplicateOn returns. Both calls open a transaction of their own within this
            // one, and addLinkOn also marks the recipe that holds the ingredient as changed.
            copyId = duplicateOn(c, id, options, nowMs);
            addLinkOn(c, sourceRecipeId, ingredientId, copyId, now);
        });
        return copyId;
    }, context);
}

QCoro::Task<void> mergeIntoNewCookbook(AppDatabase& database, CookbookMergeWrite merge, DbContext context)
{
    return database.run([merge = std::move(merge), now = database.clock().nowLocal()](SqliteConnection& c) {
        c.runInTransaction([&] {
            auto cookbook = CookbooksCompanion::insert(merge.cookbookId, merge.name);
            cookbook.updatedAt = std::optional(now);
            // The cookbook is written before the copies, so that each copy goes into a cookbook
            // that exists. If a recipe in the list is missing or trashed, duplicateOn throws and
            // the new cookbook is undone as well.
            c.insert(Cookbook::table(), cookbook.toColumns(), InsertMode::Plain, [&] { return cookbook.toString(); });
            for (qsizetype i = 0; i < merge.recipeIds.size(); ++i) {
                // One stamp plus the position gives each copy an id distinct from the others: with
                // stamp 1700 the first two are recipe_1700_0 and recipe_1700_1. As the options
                // carry the id, duplicateOn does not look for a free one. Sources from other
                // cookbooks keep their titles without the suffix.
                DuplicateOptions options{QStringLiteral("recipe_%1_%2").arg(merge.recipeStampMs).arg(i), merge.cookbookId};
                duplicateOn(c, merge.recipeIds[i], options, merge.recipeStampMs);
            }
        });
    }, context);
}

QCoro::Task<void> RecipeDao::addIngredientRecipeLink(QString sourceRecipeId, QString ingredientId,
    QString linkedRecipeId, DbContext context) const
{
    return m_db.run([sourceRecipeId, ingredientId, linkedRecipeId, now = m_db.clock().nowLocal()](
                        SqliteConnection& c) { addLinkOn(c, sourceRecipeId, ingredientId, linkedRecipeId, now); },
        context);
}

QCoro::Task<void> RecipeDao::removeIngredientRecipeLink(QString sourceRecipeId, QString ingredientId,
    QString linkedRecipeId, DbContext context) const
{
    return m_db.run([sourceRecipeId, ingredientId, linkedRecipeId, now = m_db.clock().nowLocal()](
                        SqliteConnection& c) { removeLinkOn(c, sourceRecipeId, ingredientId, linkedRecipeId, now); },
        context);
}

QCoro::Task<IngredientLinksMap> RecipeDao::getIngredientLinksMap(QString sourceRecipeId, DbContext context) const
{
    return m_db.run([sourceRecipeId](SqliteConnection& c) { return ingredientLinksMapOn(c, sourceRecipeId); },
        context);
}

IngredientLinksMap RecipeDao::ingredientLinksMapOn(SqliteConnection& c, const QString& sourceRecipeId)
{
    IngredientLinksMap map;
    std::optional<Recipe::Indexes> indexes;
    int ingredient = -1;
    int scale = -1;
    c.forEachRow(k_liveLinks, {sourceRecipeId}, [&](const ResultRow& row) {
        // Column positions are the same for every row of a statement, so they are looked up by
        // name once, on the first row, and reused. With no rows the lookup does not happen and the
        // map stays empty.
        if (!indexes) {
            indexes = Recipe::indexesIn(*row.columns());
            ingredient = row.columns()->indexOf("link_ingredient_id");
            scale = row.columns()->indexOf("link_scale");
        }
        // Each row holds the linked recipe's columns together with the two link_ aliases, which
        // cannot be confused with columns of recipes. An ingredient with two links is appended
        // twice, in link order. A null scale reads as 1.0, the same value addLinkOn gives a new
        // link.
        map.append(sqlconv::readText(row.at(ingredient)).value_or(QString()),
            RecipeLinkInfo{Recipe::fromRow(row, *indexes), sqlconv::readReal(row.at(scale)).value_or(1.0)});
    });
    return map;
}

QCoro::Task<QList<Recipe>> RecipeDao::getLinkedRecipes(QString sourceRecipeId, DbContext context) const
{
    return m_db.run([sourceRecipeId](SqliteConnection& c) {
        QList<Recipe> out;
        QSet<QString> seen;
        // A recipe linked from two ingredients comes back in two rows, and the first by sort_order
        // is kept: links to B, A, B give B, A. DISTINCT in the SQL would not merge them, because
        // the rows also carry the ingredient's id and so differ.
        for (Recipe& recipe : c.queryRows<Recipe>(k_liveLinks, {sourceRecipeId})) {
            if (!seen.contains(recipe.id)) {
                seen.insert(recipe.id);
                out.append(std::move(recipe));
            }
        }
        return out;
    }, context);
}

QCoro::Task<qint64> RecipeDao::countRecipesLinkingTo(QString recipeId, QSet<QString> leaveOut,
    DbContext context) const
{
    return m_db.run([recipeId, leaveOut](SqliteConnection& c) {
        // DISTINCT because a recipe may link here from several ingredients and still counts once.
        // If A links twice and B once, the rows are A and B; with B in leaveOut the count is 1.
        // Trashed sources are not counted.
        const ResultSet rows = c.query(QStringLiteral("SELECT DISTINCT recipes.id FROM recipe_links "
                                                      "INNER JOIN recipes ON recipes.id = recipe_links.source_recipe_id "
                                                      "WHERE recipe_links.linked_recipe_id = ? "
                                                      "AND recipes.deleted_at IS NULL"),
            {recipeId});
        qint64 count = 0;
        for (const ResultRow& row : rows) {
            if (!leaveOut.contains(sqlconv::readText(row.at(0)).value_or(QString())))
                ++count;
        }
        return count;
    }, context);
}

namespace {

// One JSON array parameter instead of one placeholder per id: no limit on the number of ids.
QString jsonIdArray(const QStringList& ids)
{
    // An empty list gives "[]", from which json_each yields no rows. An IN over it then matches
    // nothing and a NOT IN excludes nothing, so the callers need no special case for an empty list
    // or set.
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
}

} // namespace

// The answer of getLinkedRecipes for many sources, from one query. A source gets its key only when
// a recipe is appended for it, so one without live links is missing from the result rather than
// present with an empty list.
QCoro::Task<QHash<QString, QList<Recipe>>> RecipeDao::getLinkedRecipesOfEach(QStringList sourceRecipeIds,
    DbContext context) const
{
    return m_db.run([ids = jsonIdArray(sourceRecipeIds)](SqliteConnection& c) {
        QHash<QString, QList<Recipe>> out;
        QSet<QString> seen; // "source\nlinked" pairs already taken
        std::optional<Recipe::Indexes> indexes;
        int source = -1;
        c.forEachRow(QStringLiteral("SELECT recipes.*, recipe_links.source_recipe_id AS link_source_id "
                                    "FROM recipe_links INNER JOIN recipes ON recipes.id = recipe_links.linked_recipe_id "
                                    "WHERE recipe_links.source_recipe_id IN (SELECT value FROM json_each(?)) "
                                    "AND recipes.deleted_at IS NULL "
                                    "ORDER BY recipe_links.source_recipe_id, recipe_links.sort_order ASC"),
            {ids}, [&](const ResultRow& row) {
                if (!indexes) {
                    indexes = Recipe::indexesIn(*row.columns());
                    source = row.columns()->indexOf("link_source_id");
                }
                const QString from = sqlconv::readText(row.at(source)).value_or(QString());
                Recipe recipe = Recipe::fromRow(row, *indexes);
                // The pair is remembered, not the linked recipe alone: two sources may link the
                // same recipe, and it belongs in both lists. Rows arrive by source and then by
                // sort_order, so the copy that is kept is the one with the earliest place.
                const QString pair = from + QLatin1Char('\n') + recipe.id;
                if (seen.contains(pair))
                    return;
                seen.insert(pair);
                out[from].append(std::move(recipe));
            });
        return out;
    }, context);
}

QCoro::Task<QHash<QString, qint64>> RecipeDao::countRecipesLinkingToEach(QStringList recipeIds,
    QSet<QString> leaveOut, DbContext context) const
{
    const QString wanted = jsonIdArray(recipeIds);
    const QString leftOut = jsonIdArray(QStringList(leaveOut.cbegin(), leaveOut.cend()));
    return m_db.run([wanted, leftOut](SqliteConnection& c) {
        QHash<QString, qint64> out;
        // leaveOut is applied in the SQL here, unlike in countRecipesLinkingTo, because the rows
        // come back already counted and a single source could no longer be taken out. A recipe
        // that nothing live links to, or only sources in leaveOut, has no entry, which means zero.
        const ResultSet rows = c.query(QStringLiteral("SELECT recipe_links.linked_recipe_id, COUNT(DISTINCT recipes.id) "
                                                      "FROM recipe_links "
                                                      "INNER JOIN recipes ON recipes.id = recipe_links.source_recipe_id "
                                                      "WHERE recipe_links.linked_recipe_id IN (SELECT value FROM json_each(?)) "
                                                      "AND recipes.deleted_at IS NULL "
                                                      "AND recipes.id NOT IN (SELECT value FROM json_each(?)) "
                                                      "GROUP BY recipe_links.linked_recipe_id"),
            {wanted, leftOut});
        for (const ResultRow& row : rows)
            out.insert(sqlconv::readText(row.at(0)).value_or(QString()), sqlconv::readInteger(row.at(1)).value_or(0));
        return out;
    }, context);
}

RecipeDao::RecipeStream RecipeDao::watchRecipes(QString sql, QList<SqlValue> args) const
{
    // The query is kept for every later run and may outlast this object, so it captures a pointer
    // to the database and not `this`. It hands sql and args on without moving them, since the next
    // run needs them again.
    AppDatabase* db = &m_db;
    return m_db.watch<QList<Recipe>>({Recipe::table().name()},
        [db, sql = std::move(sql), args = std::move(args)] { return db->select<Recipe>(sql, args); });
}

RecipeDao::SummaryStream RecipeDao::watchSummaries(QString sql, QList<SqlValue> args) const
{
    AppDatabase* db = &m_db;
    return m_db.watch<QList<RecipeSummary>>({Recipe::table().name()},
        [db, sql = std::move(sql), args = std::move(args)] { return db->select<RecipeSummary>(sql, args); });
}

RecipeDao::SummaryStream RecipeDao::watchSummariesForCookbook(QString cookbookId) const
{
    return watchSummariesFiltered(std::move(cookbookId), std::nullopt, std::nullopt);
}

RecipeDao::SummaryStream RecipeDao::watchSummariesByCategory(QString cookbookId, QString categoryId) const
{
    return watchSummariesFiltered(std::move(cookbookId), std::move(categoryId), std::nullopt);
}

RecipeDao::SummaryStream RecipeDao::watchSummariesByCourse(QString cookbookId, QString courseId) const
{
    return watchSummariesFiltered(std::move(cookbookId), std::nullopt, std::move(courseId));
}

RecipeDao::SummaryStream RecipeDao::watchSummariesFiltered(QString cookbookId, std::optional<QString> categoryId,
    std::optional<QString> courseId) const
{
    QString sql = summariesInCookbook();
    // The cookbook's argument goes in first, to match the placeholder already in the SQL, and each
    // filter then adds its own behind it. Given both, a recipe must match course and category;
    // given neither, the whole cookbook is listed. The order clause comes last because no
    // condition may follow it.
    QList<SqlValue> args{cookbookId};
    if (courseId)
        addCourseMatch(sql, args, *courseId);
    if (categoryId)
        addCategoryMatch(sql, args, *categoryId);
    return watchSummaries(sql + k_byTitle, std::move(args));
}

// Uses the same condition and filters as watchSummariesFiltered, but passes the part from FROM
// onwards and the order clause separately and without a column list, so that SummaryRowsWatch can
// put its own SELECT in front. k_byTitle begins with a space for plain appending, which is trimmed
// off here.
std::unique_ptr<SummaryRowsWatch> watchSummaryRowsFiltered(AppDatabase& database, QString cookbookId,
    std::optional<QString> categoryId, std::optional<QString> courseId)
{
    QString from = QStringLiteral("FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL");
    QList<SqlValue> args{cookbookId};
    if (courseId)
        addCourseMatch(from, args, *courseId);
    if (categoryId)
        addCategoryMatch(from, args, *categoryId);
    // A first page ranks equal titles by the place the title scan gave them.
    return std::make_unique<SummaryRowsWatch>(database, std::move(from), std::move(args), k_byTitle.trimmed());
}

RecipeDao::RecipeStream RecipeDao::watchRecipesForCookbook(QString cookbookId) const
{
    return watchRecipes(k_inCookbook + k_byTitle, {cookbookId});
}

// A recipe that was never opened has no last_viewed_at and is left out. As updateLastViewed writes
// to the recipes table, opening a recipe makes this stream run again. The limit is the last
// placeholder, so it follows the cookbook id in the arguments.
RecipeDao::RecipeStream RecipeDao::watchRecentlyViewed(QString cookbookId, qint64 limit) const
{
    return watchRecipes(k_inCookbook
            + QStringLiteral(" AND last_viewed_at IS NOT NULL ORDER BY last_viewed_at DESC, rowid LIMIT ?"),
        {cookbookId, limit});
}

RecipeDao::RecipeStream RecipeDao::watchRecentlyViewedRecipes() const
{
    // Ties in storage order, said outright: the recently viewed index hands them back by rowid
    // only in its own order.
    return watchRecipes(QStringLiteral("SELECT * FROM recipes WHERE last_viewed_at IS NOT NULL AND deleted_at IS NULL "
                                       "ORDER BY last_viewed_at DESC, rowid LIMIT 10"),
        {});
}

RecipeDao::RecipeStream RecipeDao::watchAllRecipesGlobal() const
{
    return watchRecipes(QStringLiteral("SELECT * FROM recipes WHERE deleted_at IS NULL ORDER BY updated_at DESC"), {});
}

RecipeDao::RecipeStream RecipeDao::watchFavoriteRecipes() const
{
    return watchRecipes(
        QStringLiteral("SELECT * FROM recipes WHERE is_favorite = 1 AND deleted_at IS NULL ORDER BY updated_at DESC"),
        {});
}

namespace {

// A live stream of one number; the SQL must return it in the first column of its first row, and no
// row or a null reads as 0. The outer lambda is kept for all runs, while the inner one takes fresh
// copies for each job. A re-run delivers without comparing, so a listener can receive the same
// number twice in a row.
std::unique_ptr<WatchStream<qint64>> watchCount(AppDatabase& database, QString sql, QList<SqlValue> args)
{
    AppDatabase* db = &database;
    return database.watch<qint64>({Recipe::table().name()}, [db, sql, args] {
        return db->run([sql, args](SqliteConnection& c) -> qint64 {
            const ResultSet rows = c.query(sql, args);
            return rows.isEmpty() ? 0 : sqlconv::readInteger(rows.front().at(0)).value_or(0);
        });
    });
}

} // namespace

RecipeDao::CountStream RecipeDao::watchRecipeCountForCookbook(QString cookbookId) const
{
    return watchCount(m_db, k_countInCookbook, {cookbookId});
}

RecipeDao::CountStream RecipeDao::watchFavoriteCount() const
{
    return watchCount(m_db, QStringLiteral("SELECT COUNT(*) FROM recipes WHERE is_favorite = 1 AND deleted_at IS NULL"), {});
}

// The category is optional here: without one the filter is skipped and the stream lists the whole
// cookbook. The same holds for the course in watchRecipesByCourse.
RecipeDao::RecipeStream RecipeDao::watchRecipesByCategory(QString cookbookId, std::optional<QString> categoryId) const
{
    return watchRecipesFiltered(std::move(cookbookId), std::move(categoryId), std::nullopt);
}

RecipeDao::RecipeStream RecipeDao::watchRecipesByCourse(QString cookbookId, std::optional<QString> courseId) const
{
    return watchRecipesFiltered(std::move(cookbookId), std::nullopt, std::move(courseId));
}

// The counterpart of watchSummariesFiltered for full recipe rows, with the same filters and order.
// With neither course nor category the SQL is that of watchRecipesForCookbook.
RecipeDao::RecipeStream RecipeDao::watchRecipesFiltered(QString cookbookId, std::optional<QString> categoryId,
    std::optional<QString> courseId) const
{
    QString sql = k_inCookbook;
    QList<SqlValue> args{cookbookId};
    if (courseId)
        addCourseMatch(sql, args, *courseId);
    if (categoryId)
        addCategoryMatch(sql, args, *categoryId);
    return watchRecipes(sql + k_byTitle, std::move(args));
}

RecipeDao::RecipeStream RecipeDao::watchDeletedRecipes() const
{
    return watchRecipes(QStringLiteral("SELECT * FROM recipes WHERE deleted_at IS NOT NULL ORDER BY deleted_at DESC"),
        {});
}

RecipeDao::TrashStream RecipeDao::watchTrash() const
{
    AppDatabase* db = &m_db;
    return m_db.watch<QList<TrashedRecipe>>({Recipe::table().name()}, [db] {
        return db->run([](SqliteConnection& c) {
            QList<TrashedRecipe> trash;
            // Reads only the columns the trash list needs. They are fetched by position below, so
            // the order here and the order of the appended values have to change together.
            const ResultSet rows = c.query(QStringLiteral("SELECT id, title, image_path, deleted_at FROM recipes "
                                                          "WHERE deleted_at IS NOT NULL ORDER BY deleted_at DESC"));
            trash.reserve(rows.size());
            for (const ResultRow& row : rows) {
                trash.append({sqlconv::readText(row.at(0)).value_or(QString()), sqlconv::readText(row.at(1)).value_or(QString()),
                    sqlconv::readText(row.at(2)).value_or(QString()), sqlconv::readDateTime(row.at(3))});
            }
            return trash;
        });
    });
}

QList<Recipe> RecipeDao::recipesForCookbookOn(SqliteConnection& c, const QString& cookbookId)
{
    // Storage order, as the auto-linker has always seen its candidates.
    return c.queryRows<Recipe>(k_inCookbook + QStringLiteral(" ORDER BY rowid"), {cookbookId});
}

// Looks at the link table alone, so a link to a trashed recipe counts as present too.
bool RecipeDao::hasIngredientRecipeLinkOn(SqliteConnection& c, const QString& sourceRecipeId,
    const QString& ingredientId, const QString& linkedRecipeId)
{
    return !c.query(QStringLiteral("SELECT 1 FROM recipe_links WHERE source_recipe_id = ? AND ingredient_id = ? "
                                   "AND linked_recipe_id = ? LIMIT 1"),
                 {sourceRecipeId, ingredientId, linkedRecipeId})
                .isEmpty();
}

// Returns a trashed recipe as well, unlike getRecipeById, so a caller that needs a live one has to
// look at its deletion time.
std::optional<Recipe> RecipeDao::recipeByIdOn(SqliteConnection& c, const QString& id)
{
    const QList<Recipe> rows = c.queryRows<Recipe>(QStringLiteral("SELECT * FROM recipes WHERE id = ?"), {id});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.front();
}

QList<Ingredient> RecipeDao::ingredientsForRecipeOn(SqliteConnection& c, const QString& recipeId)
{
    return c.queryRows<Ingredient>(
        QStringLiteral("SELECT * FROM ingredients WHERE recipe_id = ? ORDER BY sort_order ASC"), {recipeId});
}

QList<Step> RecipeDao::stepsForRecipeOn(SqliteConnection& c, const QString& recipeId)
{
    return c.queryRows<Step>(
        QStringLiteral("SELECT * FROM steps WHERE recipe_id = ? ORDER BY sort_order ASC"), {recipeId});
}

// The stored link rows themselves, including those to trashed recipes, which ingredientLinksMapOn
// leaves out.
QList<RecipeLink> RecipeDao::linksFromRecipeOn(SqliteConnection& c, const QString& sourceRecipeId)
{
    return c.queryRows<RecipeLink>(
        QStringLiteral("SELECT * FROM recipe_links WHERE source_recipe_id = ? ORDER BY sort_order ASC"),
        {sourceRecipeId});
}

// Writes the fields exactly as given. Unlike updateRecipeFields it sets no updated_at, so the
// caller adds it when the write counts as an edit.
void RecipeDao::updateRecipeFieldsOn(SqliteConnection& c, const QString& id, const RecipesCompanion& fields)
{
    updateRecipeOn(c, id, fields);
}

// Removes less than deleteRowsOfRecipeOn: the recipe row, its tags and the links other recipes
// hold to it remain. It opens no transaction, so the three deletes stand or fall together only if
// the caller holds one.
void RecipeDao::deleteChildRowsOn(SqliteConnection& c, const QString& recipeId)
{
    c.deleteWhere(Ingredient::table(), k_ofRecipe, {recipeId});
    c.deleteWhere(Step::table(), k_ofRecipe, {recipeId});
    c.deleteWhere(RecipeLink::table(), QStringLiteral("source_recipe_id = ?"), {recipeId});
}

// Lets code that already holds a connection copy a recipe as part of its own transaction, as
// RecipeBulkWrites::duplicateEach does for a whole list. There each call gets its own stamp, and
// freeRecipeId still moves past an id that is taken.
QString RecipeDao::duplicateRecipeOn(SqliteConnection& c, const QString& id, const DuplicateOptions& options,
    qint64 nowMs)
{
    return duplicateOn(c, id, options, nowMs);
}

} // namespace quillmere
