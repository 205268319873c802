// The duplicate check's one read of every ingredient name gives the same map as one read per
// recipe: lines in their order whatever order they were written in, trashed recipes left out.
#include <gtest/gtest.h>

#include "database/app_database.h"
#include "database/library_ingredient_names.h"
#include "database/recipe_dao.h"
#include "support/await_task.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace library_ingredient_names_test {

TEST(LibraryIngredientNames, MatchesOneReadPerRecipe)
{
    TestDatabase t;
    t.open();
    AppDatabase& db = t.db();
    const auto recipe = [&](const QString& id, const QList<std::pair<int, QString>>& lines) {
        await(db.insert(RecipesCompanion::insert(id, QStringLiteral("starter"), id)));
        for (const auto& [order, name] : lines)
            await(db.insert(IngredientsCompanion::insert(id + QStringLiteral("_ing_%1").arg(order), id, order, name)));
    };
    // Written out of order: the map follows sort_order.
    recipe(QStringLiteral("a"), {{2, QStringLiteral("salt")}, {0, QStringLiteral("flour")}, {1, QStringLiteral("eggs")}});
    recipe(QStringLiteral("b"), {{0, QStringLiteral("butter")}, {1, QStringLiteral("milk")}});
    recipe(QStringLiteral("c"), {});
    recipe(QStringLiteral("trashed"), {{0, QStringLiteral("gone")}});
    await(db.recipeDao().moveToTrash(QStringLiteral("trashed")));

    QHash<QString, QStringList> perRecipe;
    for (const Recipe& r : await(db.recipeDao().getAllRecipes())) {
        QStringList names;
        for (const Ingredient& i : await(db.recipeDao().getIngredientsForRecipe(r.id)))
            names.append(i.name);
        if (!names.isEmpty())
            perRecipe.insert(r.id, names);
    }
    const QHash<QString, QStringList> once = await(LibraryIngredientNames::load(db));
    EXPECT_EQ(once, perRecipe);
    EXPECT_EQ(once.value(QStringLiteral("a")), (QStringList{QStringLiteral("flour"), QStringLiteral("eggs"), QStringLiteral("salt")}));
    EXPECT_FALSE(once.contains(QStringLiteral("trashed")));
}

} // namespace library_ingredient_names_test
