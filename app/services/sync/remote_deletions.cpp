/*
 * Applies a pulled list of deletions to the local tables, one entry after another in the order
 * given. Each entry is checked for shape, offered to the caller's skip test and then sent to the
 * branch for its entity, which removes dependent rows before the row itself. No transaction is
 * opened here: entries before a malformed one have already run when the error is thrown, so
 * undoing them is up to the caller.
 */
#include "services/sync/remote_deletions.h"

#include "database/schema_rows.h"
#include "database/sqlite_connection.h"
#include "services/sync/pulled_row.h"

namespace quillmere {

namespace {

// Taxonomy rows are stored with the bare id while deletions may carry the server's prefix: the
// prefixed id alone would never match.
void deleteTaxonomy(SqliteConnection& c, const TableInfo& table, const QString& id)
{
    // For "tags:42" the bare id is "42" and both forms are deleted; an id without a colon equals
    // its bare form and needs one match.
    const QString bare = PulledRow::bareId(id);
    if (bare == id)
        c.deleteWhere(table, QStringLiteral("id = ?"), {id});
    else
        c.deleteWhere(table, QStringLiteral("id IN (?, ?)"), {id, bare});
}

} // namespace

qint64 RemoteDeletions::applyAll(const Json& entries, const std::function<bool(const QString& entity, const QString& id)>& skipped)
{
    if (!entries.is_array())
        throw PulledPageError(QStringLiteral("The deletions are not a list"));
    qint64 count = 0;
    for (const Json& entry : entries) {
        if (!entry.is_object())
            throw PulledPageError(QStringLiteral("A deletion is not an object"));
        const PulledRow row(entry, "deletions");
        const std::optional<QString> entity = row.text("entity");
        const std::optional<QString> id = row.text("id");
        // The order matters: the skip test is asked before anything is deleted, and an empty
        // function skips nothing. Entries lacking an entity or id are passed over. The count is of
        // entries applied, even if no row matched.
        if (entity && id && !(skipped && skipped(*entity, *id)) && apply(*entity, *id))
            ++count;
    }
    return count;
}

// False means only that the entity is unknown; a known entity gives true whether or not a row
// existed.
bool RemoteDeletions::apply(const QString& entity, const QString& id)
{
    SqliteConnection& c = m_connection;
    if (entity == u"cookbooks") {
        deleteCookbook(id);
    } else if (entity == u"recipes") {
        deleteRecipe(id);
    } else if (entity == u"shoppingLists") {
        c.deleteWhere(ShoppingListItem::table(), QStringLiteral("list_id = ?"), {id});
        c.deleteWhere(ShoppingList::table(), QStringLiteral("id = ?"), {id});
    } else if (entity == u"shoppingListItems") {
        c.deleteWhere(ShoppingListItem::table(), QStringLiteral("id = ?"), {id});
    } else if (entity == u"mealPlans") {
        c.deleteWhere(MealPlan::table(), QStringLiteral("id = ?"), {id});
    } else if (entity == u"tags") {
        // The recipes' tag rows are matched in both id forms as well, so no recipe keeps a
        // reference to the deleted tag.
        const QString bare = PulledRow::bareId(id);
        if (bare == id)
            c.deleteWhere(RecipeTag::table(), QStringLiteral("tag_id = ?"), {id});
        else
            c.deleteWhere(RecipeTag::table(), QStringLiteral("tag_id IN (?, ?)"), {id, bare});
        deleteTaxonomy(c, Tag::table(), id);
    } else if (entity == u"categories") {
        deleteTaxonomy(c, Category::table(), id);
    } else if (entity == u"customCategories") {
        deleteTaxonomy(c, CustomCategory::table(), id);
    } else if (entity == u"customCourses") {
        deleteTaxonomy(c, CustomCourse::table(), id);
    } else if (entity == u"shoppingCategories") {
        deleteTaxonomy(c, ShoppingCategory::table(), id);
    } else {
        return false;
    }
    return true;
}

void RemoteDeletions::deleteCookbook(const QString& id)
{
    // Only the trash time changes, so the recipes keep their update stamps and come back whole.
    RecipesCompanion trashed;
    trashed.deletedAt = std::optional<QDateTime>(m_now);
    // Recipes already in the trash are not matched and keep their earlier trash time.
    m_connection.update(Recipe::table(), trashed.toColumns(), QStringLiteral("cookbook_id = ? AND deleted_at IS NULL"),
        {id}, [&] { return trashed.toString(); });
    m_connection.deleteWhere(Cookbook::table(), QStringLiteral("id = ?"), {id});
}

void RemoteDeletions::deleteRecipe(const QString& id)
{
    SqliteConnection& c = m_connection;
    c.deleteWhere(RecipeTag::table(), QStringLiteral("recipe_id = ?"), {id});
    // Links go in both directions, so no other recipe is left pointing to the deleted one.
    c.deleteWhere(RecipeLink::table(), QStringLiteral("source_recipe_id = ? OR linked_recipe_id = ?"), {id, id});
    c.deleteWhere(Ingredient::table(), QStringLiteral("recipe_id = ?"), {id});
    c.deleteWhere(Step::table(), QStringLiteral("recipe_id = ?"), {id});
    c.deleteWhere(Recipe::table(), QStringLiteral("id = ?"), {id});
}

} // namespace quillmere
