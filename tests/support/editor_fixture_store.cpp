/*
 * Writes recipe fixtures held in memory into a database, as one transaction in a single database
 * job that the caller waits for. Parents go in before the rows that refer to them: cookbooks
 * first, then a recipe followed by its ingredients, steps and tags. Links wait for a second pass,
 * because they may point at recipes further down the list. Inserts skip rows that are already
 * there, so an id that occurs twice does not stop the job.
 */
#include "support/editor_fixture_store.h"

#include "database/app_database.h"
#include "database/sql_value.h"
#include "database/sqlite_connection.h"
#include "support/await_task.h"

#include <QDateTime>
#include <QSet>

#include <gtest/gtest.h>

namespace quillmere::test {

// Line "i1" of recipes "r1" and "r2" becomes "r1_i1" and "r2_i1". Links name ingredients by the
// same ids, so rows and links must both go through this function to meet.
QString storedChildId(const QString& recipeId, const QString& fixtureId)
{
    return recipeId + QLatin1Char('_') + fixtureId;
}

void storeEditorRecipeFixtures(AppDatabase& database, const QList<EditorRecipeFixture>& fixtures)
{
    // The list is captured by value, so the job works on its own copy and does not depend on the
    // caller's reference.
    auto job = database.run([fixtures](SqliteConnection& c) {
        c.runInTransaction([&] {
            const auto describe = [] { return QStringLiteral("editor fixture"); };
            QSet<QString> cookbooks;
            QSet<QString> recipes;
            QSet<QString> tags;
            for (const EditorRecipeFixture& fixture : fixtures) {
                cookbooks.insert(fixture.recipe.cookbookId);
                recipes.insert(fixture.recipe.id);
            }
            // One fixed moment for the rows that bring no time of their own, so repeated runs
            // store the same values.
            const QDateTime created = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
            for (const QString& cookbook : std::as_const(cookbooks)) {
                Cookbook row;
                row.id = cookbook;
                row.name = cookbook;
                row.createdAt = created;
                c.insert(Cookbook::table(), row.toColumns(), InsertMode::OrIgnore, describe);
            }
            for (const EditorRecipeFixture& fixture : fixtures) {
                Recipe recipe = fixture.recipe;
                if (!recipe.createdAt.isValid())
                    recipe.createdAt = created;
                if (!recipe.updatedAt.isValid())
                    recipe.updatedAt = created;
                // For a repeated recipe id the first row stays, yet the lines, steps and tags of
                // the later copy are still tried; those whose ids are new are added to the same
                // recipe.
                c.insert(Recipe::table(), recipe.toColumns(), InsertMode::OrIgnore, describe);
                // Blank lines have an empty name, which the typed insert refuses; the editor
                // still has to show them, so they go in as they are.
                const auto optional = [](const std::optional<QString>& value) {
                    // An absent value is bound as a default-built SqlValue, which keeps it apart
                    // from an empty text that is present.
                    return value ? SqlValue(*value) : SqlValue();
                };
                for (Ingredient row : fixture.ingredients) {
                    // The loop variable is a copy, so the fixture keeps its short id, which the
                    // keys of its links still use.
                    row.id = storedChildId(fixture.recipe.id, row.id);
                    c.execute(QStringLiteral("INSERT OR IGNORE INTO ingredients (id, recipe_id, sort_order, amount, unit, "
                                             "name, notes) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {row.id, row.recipeId, row.sortOrder, optional(row.amount), optional(row.unit), row.name,
                            optional(row.notes)});
                }
                for (Step row : fixture.steps) {
                    row.id = storedChildId(fixture.recipe.id, row.id);
                    c.insert(Step::table(), row.toColumns(), InsertMode::OrIgnore, describe);
                }
                for (const QString& tagId : fixture.tagIds) {
                    // The set spares a second insert of a tag that several recipes share; the row
                    // joining recipe and tag is written for each use all the same.
                    if (!tags.contains(tagId)) {
                        Tag tag;
                        tag.id = tagId;
                        // The name is the id without its first four characters: "tag_soup" gives
                        // "soup", and an id of four characters or fewer gives an empty name.
                        tag.name = tagId.mid(4);
                        tag.createdAt = created;
                        c.insert(Tag::table(), tag.toColumns(), InsertMode::OrIgnore, describe);
                        tags.insert(tagId);
                    }
                    c.insert(RecipeTag::table(), RecipeTag{fixture.recipe.id, tagId}.toColumns(), InsertMode::OrIgnore,
                        describe);
                }
            }
            // By now the recipes and ingredients of the whole list are stored, so both ends of a
            // link can be found.
            for (const EditorRecipeFixture& fixture : fixtures) {
                // The counter runs through the whole recipe and is not reset per ingredient: two
                // ingredients with two and one targets use 0, 1 and 2. QHash gives its keys in no
                // fixed order, so which ingredient comes first may vary, while the targets of one
                // ingredient stay together in list order.
                qint64 order = 0;
                for (auto it = fixture.links.cbegin(); it != fixture.links.cend(); ++it) {
                    for (const QString& linked : it.value()) {
                        if (!recipes.contains(linked)) {
                            Recipe stand;
                            stand.id = linked;
                            stand.cookbookId = fixture.recipe.cookbookId;
                            stand.title = linked.mid(2);
                            stand.createdAt = created;
                            stand.updatedAt = created;
                            c.insert(Recipe::table(), stand.toColumns(), InsertMode::OrIgnore, describe);
                            recipes.insert(linked);
                        }
                        RecipeLink link;
                        link.sourceRecipeId = fixture.recipe.id;
                        link.ingredientId = storedChildId(fixture.recipe.id, it.key());
                        link.linkedRecipeId = linked;
                        link.scale = 1.0;
                        link.sortOrder = order++;
                        link.createdAt = created;
                        c.insert(RecipeLink::table(), link.toColumns(), InsertMode::OrIgnore, describe);
                    }
                }
            }
        });
    });
    // An exception that leaves the job is recorded as a non-fatal failure, so the calling test
    // carries on after it.
    EXPECT_NO_THROW(await(std::move(job)));
}

} // namespace quillmere::test
