#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "database/db_context.h"
#include "database/query_watcher.h"
#include "database/ingredient_links_map.h"
#include "database/recipe_summary.h"
#include "database/recipe_with_children.h"
#include "database/schema_rows.h"
#include "database/trashed_recipe.h"

namespace quillmere {

class AppDatabase;
class SqliteConnection;

// Where duplicateRecipe puts the copy; both default to the source's own choice.
struct DuplicateOptions {
    // Without one the copy gets "recipe_" and the current millisecond, moved on past any id in use.
    std::optional<QString> newId = {};
    // Without one (or with the source's own) the copy stays beside it, titled "... (Copy)".
    std::optional<QString> targetCookbookId = {};
};

// Access to recipes with their ingredients, steps and sub-recipe links: reads and watches, writes,
// the trash and duplication. Every recipe read leaves out trashed recipes (deleted_at set) except
// watchDeletedRecipes; ingredient and step reads return the children of whatever recipe id they
// get. Every recipe update but updateLastViewed moves updated_at, which is how the sync engine
// finds changes; only deleting for good writes the journal (a tombstone). Holds nothing but the
// database, so any number may exist (AppDatabase::recipeDao() makes one per call); used from the UI
// thread, every statement runs on the database worker. Errors of the database reach the caller
// unchanged.
class RecipeDao {
public:
    explicit RecipeDao(AppDatabase& database) : m_db(database) {}

    using RecipeStream = std::unique_ptr<WatchStream<QList<Recipe>>>;
    using SummaryStream = std::unique_ptr<WatchStream<QList<RecipeSummary>>>;
    using TrashStream = std::unique_ptr<WatchStream<QList<TrashedRecipe>>>;
    using CountStream = std::unique_ptr<WatchStream<qint64>>;

    // One-shot reads.
    QCoro::Task<std::optional<Recipe>> getRecipeById(QString id, DbContext context = {}) const;
    // The live recipes among the ids, in the ids' order, in one query however many ids there are;
    // missing and trashed ones are left out.
    QCoro::Task<QList<Recipe>> getRecipesByIds(QStringList ids, DbContext context = {}) const;
    // The live recipe with its lines, tags and links in one worker job; nothing for a missing or
    // trashed recipe. For whatever opens a recipe whole: one trip to the worker instead of one
    // per part.
    QCoro::Task<std::optional<RecipeWithChildren>> getRecipeWithChildren(QString id, DbContext context = {}) const;
    QCoro::Task<QList<Ingredient>> getIngredientsForRecipe(QString recipeId, DbContext context = {}) const;
    QCoro::Task<QList<Step>> getStepsForRecipe(QString recipeId, DbContext context = {}) const;
    QCoro::Task<QList<Recipe>> getAllRecipes(DbContext context = {}) const;
    // Ingredients that are no heading, per recipe of the library (trash included); a recipe
    // without any is not listed.
    QCoro::Task<QHash<QString, int>> countIngredientsByRecipe(DbContext context = {}) const;
    QCoro::Task<QList<Recipe>> getRecipesForCookbook(QString cookbookId, DbContext context = {}) const;
    QCoro::Task<qint64> getRecipeCountForCookbook(QString cookbookId, DbContext context = {}) const;
    // The live recipes of every cookbook, counted up to `limit` only: the rows read stay bounded
    // whatever the library's size.
    QCoro::Task<qint64> countLiveRecipesUpTo(qint64 limit, DbContext context = {}) const;
    // The live recipes of every cookbook in one query; a cookbook without any has no entry.
    QCoro::Task<QHash<QString, qint64>> getRecipeCountsByCookbook(DbContext context = {}) const;
    // In the table's own order.
    QCoro::Task<QList<Recipe>> getPinnedRecipes(QString cookbookId, DbContext context = {}) const;

    // Watches: each re-runs after every committed change to the recipes table.
    RecipeStream watchRecipesForCookbook(QString cookbookId) const;
    RecipeStream watchRecentlyViewed(QString cookbookId, qint64 limit) const;
    // The 10 most recently opened recipes of every cookbook.
    RecipeStream watchRecentlyViewedRecipes() const;
    RecipeStream watchAllRecipesGlobal() const;
    RecipeStream watchFavoriteRecipes() const;
    // Counts over an index, one row back whatever the library's size: a cookbook's live recipes,
    // and the favourites watchFavoriteRecipes lists.
    CountStream watchRecipeCountForCookbook(QString cookbookId) const;
    CountStream watchFavoriteCount() const;
    // `categoryId` is found in a stored comma-joined list as one whole entry, in any letter case
    // (instr over ",list,", so "%" and "_" in an id are plain text).
    RecipeStream watchRecipesByCategory(QString cookbookId, std::optional<QString> categoryId) const;
    RecipeStream watchRecipesByCourse(QString cookbookId, std::optional<QString> courseId) const;
    RecipeStream watchRecipesFiltered(QString cookbookId, std::optional<QString> categoryId,
        std::optional<QString> courseId) const;
    // The trash, newest trashed first.
    RecipeStream watchDeletedRecipes() const;
    // The same trash, only what its screen lists of each recipe.
    TrashStream watchTrash() const;
    // The cookbook watches above as summaries (same filters, same order), for the library lists.
    SummaryStream watchSummariesForCookbook(QString cookbookId) const;
    SummaryStream watchSummariesByCategory(QString cookbookId, QString categoryId) const;
    SummaryStream watchSummariesByCourse(QString cookbookId, QString courseId) const;
    SummaryStream watchSummariesFiltered(QString cookbookId, std::optional<QString> categoryId,
        std::optional<QString> courseId) const;

    // Writes. No update checks that it hit a row: an unknown id changes nothing.
    // Returns SQLite's row id of the new row.
    QCoro::Task<qint64> insertRecipe(RecipesCompanion recipe, DbContext context = {}) const;
    // Writes the present columns (updated_at always now) to the recipe, trashed or not.
    QCoro::Task<void> updateRecipeFields(QString id, RecipesCompanion fields, DbContext context = {}) const;
    // Set the flag given, not the inverse of the stored one.
    QCoro::Task<void> toggleFavorite(QString id, bool favorite, DbContext context = {}) const;
    QCoro::Task<void> togglePin(QString id, bool pinned, DbContext context = {}) const;
    // Stamps last_viewed_at only: opening a recipe is not a change to sync.
    QCoro::Task<void> updateLastViewed(QString id, DbContext context = {}) const;
    QCoro::Task<void> deleteIngredientsForRecipe(QString recipeId, DbContext context = {}) const;
    QCoro::Task<void> deleteStepsForRecipe(QString recipeId, DbContext context = {}) const;

    // The trash. Trashing keeps every child row; restoring brings the recipe back with them.
    QCoro::Task<void> moveToTrash(QString id, DbContext context = {}) const;
    QCoro::Task<void> softDeleteRecipe(QString id, DbContext context = {}) const;
    // A recipe whose cookbook was deleted meanwhile comes back into "starter", or the first
    // cookbook by name when "starter" is gone too, or a new "starter" when none is left.
    QCoro::Task<void> restoreRecipe(QString id, DbContext context = {}) const;
    // Every recipe as restoreRecipe does, in one transaction: all come back or none.
    QCoro::Task<void> restoreRecipes(QStringList ids, DbContext context = {}) const;
    // Removes the recipe, its tags, ingredients, steps and every link from or to it in one
    // transaction, and records its tombstone. Planned meals and shopping items stay.
    QCoro::Task<void> permanentlyDeleteRecipe(QString id, DbContext context = {}) const;
    // Every recipe as permanentlyDeleteRecipe does, in one transaction: all go or none.
    QCoro::Task<void> permanentlyDeleteRecipes(QStringList ids, DbContext context = {}) const;
    // Deletes every trashed recipe for good in one transaction: all go or none.
    QCoro::Task<void> emptyTrash(DbContext context = {}) const;
    // Deletes for good what has been in the trash for more than 30 calendar days.
    QCoro::Task<void> cleanupOldDeletedRecipes(DbContext context = {}) const;
    static constexpr int trashRetentionDays = 30;

    // Copies a live recipe with its ingredients, steps and links (not its tags, flags or
    // last-viewed stamp) in one transaction and returns the copy's id. Fails with a NotFound
    // DatabaseError "Recipe not found" when the source is missing or trashed.
    QCoro::Task<QString> duplicateRecipe(QString id, DuplicateOptions options = {}, DbContext context = {}) const;

    // Sub-recipe links. Links travel with their source recipe, so each change moves its
    // updated_at; none is journaled.
    // Links the ingredient line to the recipe at scale 1.0, after the line's other links; an
    // existing link is reset to 1.0 and moved last. Nothing checks that the rows exist or that
    // the link makes a loop: the resolver stops at loops.
    QCoro::Task<void> addIngredientRecipeLink(QString sourceRecipeId, QString ingredientId, QString linkedRecipeId,
        DbContext context = {}) const;
    QCoro::Task<void> removeIngredientRecipeLink(QString sourceRecipeId, QString ingredientId,
        QString linkedRecipeId, DbContext context = {}) const;
    // Each line's links to live recipes, in link order.
    QCoro::Task<IngredientLinksMap> getIngredientLinksMap(QString sourceRecipeId, DbContext context = {}) const;
    // The live recipes the recipe's lines link to, each once, in the order of its first link.
    QCoro::Task<QList<Recipe>> getLinkedRecipes(QString sourceRecipeId, DbContext context = {}) const;
    // How many live recipes outside `leaveOut` link to the recipe.
    QCoro::Task<qint64> countRecipesLinkingTo(QString recipeId, QSet<QString> leaveOut, DbContext context = {}) const;
    // getLinkedRecipes for many sources in one query: each source's list as getLinkedRecipes
    // gives it; a source without live links has no entry.
    QCoro::Task<QHash<QString, QList<Recipe>>> getLinkedRecipesOfEach(QStringList sourceRecipeIds,
        DbContext context = {}) const;
    // countRecipesLinkingTo for many recipes in one query; a recipe nobody else links has no entry.
    QCoro::Task<QHash<QString, qint64>> countRecipesLinkingToEach(QStringList recipeIds, QSet<QString> leaveOut,
        DbContext context = {}) const;

    // Worker-side reads, for services whose whole work runs in one job of their own.
    static QList<Recipe> recipesForCookbookOn(SqliteConnection& c, const QString& cookbookId);
    static bool hasIngredientRecipeLinkOn(SqliteConnection& c, const QString& sourceRecipeId,
        const QString& ingredientId, const QString& linkedRecipeId);
    // The recipe whether trashed or not, its children in sort order, and the links from it.
    static std::optional<Recipe> recipeByIdOn(SqliteConnection& c, const QString& id);
    static QList<Ingredient> ingredientsForRecipeOn(SqliteConnection& c, const QString& recipeId);
    static QList<Step> stepsForRecipeOn(SqliteConnection& c, const QString& recipeId);
    static std::optional<RecipeWithChildren> liveRecipeWithChildrenOn(SqliteConnection& c, const QString& id);
    static IngredientLinksMap ingredientLinksMapOn(SqliteConnection& c, const QString& sourceRecipeId);
    static QList<RecipeLink> linksFromRecipeOn(SqliteConnection& c, const QString& sourceRecipeId);
    // Worker-side writes inside a caller's transaction. The update writes the present columns
    // only, so the caller sets updated_at, which is how sync finds the change.
    static void updateRecipeFieldsOn(SqliteConnection& c, const QString& id, const RecipesCompanion& fields);
    // The recipe's ingredient and step rows and the links from it; the recipe row stays.
    static void deleteChildRowsOn(SqliteConnection& c, const QString& recipeId);
    // duplicateRecipe inside a caller's transaction; `nowMs` is the copy's id stamp when no id is given.
    static QString duplicateRecipeOn(SqliteConnection& c, const QString& id, const DuplicateOptions& options,
        qint64 nowMs);

private:
    QCoro::Task<void> updateById(QString id, RecipesCompanion fields, DbContext context) const;
    QCoro::Task<void> deleteForGoodWhere(QString where, QList<SqlValue> args, DbContext context) const;
    RecipeStream watchRecipes(QString sql, QList<SqlValue> args) const;
    SummaryStream watchSummaries(QString sql, QList<SqlValue> args) const;

    AppDatabase& m_db;
};

} // namespace quillmere
