/*
 * Checks how the thirteen starter recipes are written to a database, how their labels map to
 * category and course ids, and how the answer to the starter offer is kept. A seeding test runs
 * seed on its own test database and then reads the tables with raw SQL, so it judges the stored
 * rows themselves. Recipe, ingredient and step ids are fixed, which lets a later seeding skip the
 * recipes already there and restore a deleted one under the same ids.
 */
#include <gtest/gtest.h>

#include "data/default_recipes.h"
#include "database/recipe_dao.h"
#include "platform/preference_store.h"
#include "services/onboarding/onboarding_service.h"
#include "support/param_name.h"
#include "support/test_database.h"
#include "utils/json.h"

using namespace quillmere;
using namespace quillmere::test;

namespace onboarding_service_test {

// Makes every write of one recipe's children fail, as a full disk would half-way through it.
void failIngredientsOf(RawSqlite& raw, const QString& recipeId)
{
    // RAISE(ABORT) undoes only the failing insert and leaves an open transaction open, so rows
    // written earlier for the recipe vanish only if the seeding rolls them back. The trigger is
    // part of the database, so it acts on inserts from other connections too.
    raw.exec(QStringLiteral("CREATE TRIGGER fail_seed BEFORE INSERT ON ingredients WHEN NEW.recipe_id = '%1' "
                            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                 .arg(recipeId));
}

qint64 rowsOf(RawSqlite& raw, const QString& table, const QString& recipeId)
{
    // A recipe is found by its own id and its children by recipe_id, so the table passed in must
    // be recipes or one that has a recipe_id column.
    const QString column = table == QLatin1String("recipes") ? QStringLiteral("id") : QStringLiteral("recipe_id");
    return raw.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = '%3'").arg(table, column, recipeId)).toLongLong();
}

StarterSeedResult seed(TestDatabase& db)
{
    return await(OnboardingService::seedDefaultRecipes(db.db()));
}

TEST(StarterSeeding, FillsAnEmptyLibraryWithTheThirteenRecipesInTheStarterCookbook)
{
    TestDatabase db;
    const StarterSeedResult result = seed(db);
    EXPECT_EQ(result.written, 13);
    EXPECT_EQ(result.failed, 0);

    RawSqlite raw = db.raw();
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT count(*) FROM recipes WHERE cookbook_id = 'starter'")).toLongLong(), 13);
    // Headings are stored as ingredient rows too: 186 rows less the 17 headings counted below
    // leave 169 real ingredients.
    EXPECT_EQ(raw.count(QStringLiteral("ingredients")), 186);
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT count(*) FROM ingredients WHERE notes = '__header__'")).toLongLong(), 17);
    EXPECT_EQ(raw.count(QStringLiteral("steps")), 76);
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT category_id || '/' || course_id FROM recipes WHERE id = 'default_stuffed_peppers'")),
        QVariant(QStringLiteral("vegetable/appetizer")));
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT category_id FROM recipes WHERE id = 'default_street_tacos'")),
        QVariant(QStringLiteral("burrito-taco")));
}

TEST(StarterSeeding, CountsHeadingsInRowIdsAndLeavesThemOutOfTheNutritionCounts)
{
    TestDatabase db;
    ASSERT_EQ(seed(db).written, 13);
    RawSqlite raw = db.raw();
    // Recipe 1: "For Serving" is row 11, its cucumber row 12.
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT name FROM ingredients WHERE id = 'default_korean_beef_bowls_ing_11'")),
        QVariant(QStringLiteral("For Serving")));
    // The number in the id and the sort order agree, because a heading uses up a number in both.
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT sort_order FROM ingredients WHERE id = 'default_korean_beef_bowls_ing_12'")).toLongLong(), 12);
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT name FROM ingredients WHERE id = 'default_lomo_saltado_ing_17'")),
        QVariant(QStringLiteral("béarnaise sauce, for serving")));

    for (const DefaultRecipeData& recipe : defaultRecipes()) {
        SCOPED_TRACE(recipe.id);
        const QString text = raw.scalar(QStringLiteral("SELECT nutrition_json FROM recipes WHERE id = '%1'").arg(QString::fromUtf8(recipe.id))).toString();
        const JsonParseResult json = parseJson(QStringView(text));
        ASSERT_TRUE(json.ok()) << json.error.toStdString();
        // A heading is marked by its note, so the rows with a null note are the real ingredients,
        // and both counts in the JSON have to equal their number.
        const qint64 items = raw.scalar(QStringLiteral("SELECT count(*) FROM ingredients WHERE recipe_id = '%1' AND notes IS NULL")
                                            .arg(QString::fromUtf8(recipe.id))).toLongLong();
        EXPECT_EQ(jsonInt(json.value, "matchedIngredients"), items);
        EXPECT_EQ(jsonInt(json.value, "totalIngredients"), items);
        EXPECT_EQ(jsonInt(json.value, "calculatedServings"), recipe.nutrition.calculatedServings);
    }
    const QString first = raw.scalar(QStringLiteral("SELECT nutrition_json FROM recipes WHERE id = 'default_korean_beef_bowls'")).toString();
    EXPECT_TRUE(first.contains(QStringLiteral("\"matchedIngredients\":17,\"totalIngredients\":17"))) << first.toStdString();
}

TEST(StarterSeeding, WritesTheNutritionKeysInTheirFixedOrderWithRealsKeptReal)
{
    const DefaultRecipeData& pizza = defaultRecipes().at(5);
    // The index 5 counts from zero. Checking the id stops the test if the list is reordered,
    // before another recipe's numbers are compared.
    ASSERT_STREQ(pizza.id, "default_white_pizza");
    const QString text = OnboardingService::nutritionJsonFor(pizza);
    // 3306.0 keeps its decimal point as a real, while the servings at the end are the integer 8.
    // The difference matters, because the reader of stored nutrition refuses servings written as a
    // real.
    EXPECT_TRUE(text.startsWith(QStringLiteral("{\"calories\":3306.0,\"protein\":148.2,\"fat\":164.8,\"carbohydrates\":"))) << text.toStdString();
    const JsonParseResult json = parseJson(QStringView(text));
    ASSERT_TRUE(json.ok());
    // The parsed object has to yield its keys in the order of the text; one that sorted them would
    // put calcium first and fail here.
    QStringList keys;
    for (const auto& [key, value] : json.value.items())
        keys.append(QString::fromStdString(key));
    // The 35 nutrients come first, followed by five other fields.
    const QStringList expected = QStringLiteral(
        "calories protein fat carbohydrates fiber sugar saturatedFat transFat monounsaturatedFat polyunsaturatedFat "
        "cholesterol sodium potassium calcium iron magnesium phosphorus zinc copper manganese selenium vitaminA vitaminC "
        "vitaminD vitaminE vitaminK vitaminB1 vitaminB2 vitaminB3 vitaminB5 vitaminB6 vitaminB12 folate choline water "
        "calculatedServings isEstimated servingSize matchedIngredients totalIngredients").split(QLatin1Char(' '));
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\"calculatedServings\":8,\"isEstimated\":true,\"servingSize\":\"1 serving\","
                                             "\"matchedIngredients\":12,\"totalIngredients\":12}"))) << text.toStdString();
}

TEST(StarterSeeding, LinksThePizzaAndTheLomoSaltadoToTheirSubRecipes)
{
    TestDatabase db;
    ASSERT_EQ(seed(db).written, 13);
    // Sorting by ingredient id gives the three rows a fixed order. The ids end in the row number,
    // so moving an ingredient within its recipe changes the values expected below.
    const QList<QVariantList> links = db.raw().rows(QStringLiteral(
        "SELECT source_recipe_id, ingredient_id, linked_recipe_id FROM recipe_links ORDER BY ingredient_id"));
    ASSERT_EQ(links.size(), 3);
    EXPECT_EQ(links.at(0), (QVariantList{QStringLiteral("default_lomo_saltado"), QStringLiteral("default_lomo_saltado_ing_17"), QStringLiteral("default_bearnaise_sauce")}));
    EXPECT_EQ(links.at(1), (QVariantList{QStringLiteral("default_white_pizza"), QStringLiteral("default_white_pizza_ing_1"), QStringLiteral("default_pizza_dough")}));
    EXPECT_EQ(links.at(2), (QVariantList{QStringLiteral("default_white_pizza"), QStringLiteral("default_white_pizza_ing_4"), QStringLiteral("default_white_pizza_sauce")}));
}

TEST(StarterSeeding, SeedingAgainAddsNothingAndLeavesATrashedStarterInTheTrash)
{
    TestDatabase db;
    ASSERT_EQ(seed(db).written, 13);
    // A trashed recipe keeps its row and only gets a deleted_at, so seeding still finds its id and
    // passes it over.
    await(db.db().recipeDao().moveToTrash(QStringLiteral("default_carbonara")));
    const StarterSeedResult again = seed(db);
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.failed, 0);
    RawSqlite raw = db.raw();
    EXPECT_EQ(raw.count(QStringLiteral("recipes")), 13);
    EXPECT_EQ(raw.count(QStringLiteral("ingredients")), 186);
    EXPECT_EQ(raw.count(QStringLiteral("steps")), 76);
    EXPECT_EQ(raw.count(QStringLiteral("recipe_links")), 3);
    EXPECT_FALSE(raw.scalar(QStringLiteral("SELECT deleted_at FROM recipes WHERE id = 'default_carbonara'")).isNull());
}

TEST(StarterSeeding, WritesAgainAStarterDeletedForGoodWithTheSameIds)
{
    TestDatabase db;
    ASSERT_EQ(seed(db).written, 13);
    // This removes the row itself, so the next seeding finds one id missing and writes just that
    // recipe.
    await(db.db().recipeDao().permanentlyDeleteRecipe(QStringLiteral("default_pizza_dough")));
    EXPECT_EQ(seed(db).written, 1);
    RawSqlite raw = db.raw();
    EXPECT_EQ(rowsOf(raw, QStringLiteral("ingredients"), QStringLiteral("default_pizza_dough")), 6);
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT instruction FROM steps WHERE id = 'default_pizza_dough_step_6'")).toString().isEmpty(), false);
    // The pizza was not written again, yet its link to the dough is there, and only once.
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT count(*) FROM recipe_links WHERE linked_recipe_id = 'default_pizza_dough'")).toLongLong(), 1);
}

// A disk that fills up while recipe 7's ingredients are written.
TEST(StarterSeeding, ARecipeThatFailsHalfWayLeavesNoRowAndALaterSeedingWritesIt)
{
    TestDatabase db;
    // Opened before the trigger is made, because SQLite needs the ingredients table to exist by
    // then.
    db.open();
    RawSqlite raw = db.raw();
    failIngredientsOf(raw, QStringLiteral("default_tuscan_shrimp"));

    const StarterSeedResult first = seed(db);
    // One failure does not end the run: the other recipes are still written, 13 - 1 = 12.
    EXPECT_EQ(first.written, 12);
    EXPECT_EQ(first.failed, 1);
    EXPECT_TRUE(first.error.contains(QStringLiteral("disk is full"))) << first.error.toStdString();
    // The screen explains the exception; the text above is for the log.
    EXPECT_TRUE(first.failure);
    // The recipes table is checked along with its children: a recipe row left without ingredients
    // would look like a seeded one, and a later seeding would skip it.
    for (const char* table : {"recipes", "ingredients", "steps"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(rowsOf(raw, QString::fromLatin1(table), QStringLiteral("default_tuscan_shrimp")), 0);
    }

    // With the trigger still in place the retry would fail in the same way.
    raw.exec(QStringLiteral("DROP TRIGGER fail_seed"));
    const StarterSeedResult retry = seed(db);
    EXPECT_EQ(retry.written, 1);
    EXPECT_TRUE(retry.ok());
    EXPECT_EQ(raw.count(QStringLiteral("recipes")), 13);
    EXPECT_EQ(raw.count(QStringLiteral("ingredients")), 186);
    EXPECT_EQ(raw.count(QStringLiteral("steps")), 76);
}

// A label and the ids expected for it. The category may be absent, but a course is expected for
// every label, if need be the label itself in lower case.
struct LabelCase {
    const char* name;
    const char* label;
    std::optional<const char*> category;
    const char* course;
};

class StarterLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(StarterLabels, MapOntoBuiltInIds)
{
    const LabelCase& c = GetParam();
    const auto category = OnboardingService::mapCategory(QString::fromUtf8(c.label));
    if (c.category)
        EXPECT_EQ(category, std::optional(QString::fromUtf8(*c.category)));
    else
        EXPECT_EQ(category, std::nullopt);
    EXPECT_EQ(OnboardingService::mapCourse(QString::fromUtf8(c.label)), QString::fromUtf8(c.course));
}

// Sauce gives both a category and a course, Entrée only a course. Street Food matches no built-in
// id, so it has no category and its course is the label in lower case. The label with a leading
// space keeps that space in the course, since the mapping does not trim.
INSTANTIATE_TEST_SUITE_P(Labels, StarterLabels,
    ::testing::Values(LabelCase{"Seafood", "Seafood", "fish", "seafood"},
        LabelCase{"BeefInCapitals", "BEEF", "chicken-steak-meat", "beef"},
        LabelCase{"Tacos", "Tacos", "burrito-taco", "tacos"},
        LabelCase{"Dressing", "dressing", "sauce", "dressing"},
        LabelCase{"SauceIsBoth", "Sauce", "sauce", "sauce"},
        LabelCase{"EntreeWithAccent", "Entrée", std::nullopt, "main"},
        LabelCase{"SideDish", "Side Dish", std::nullopt, "side"},
        LabelCase{"UnknownLabel", "Street Food", std::nullopt, "street food"},
        LabelCase{"LabelWithSpaceIsNotTrimmed", " pasta", std::nullopt, " pasta"}),
    ParamName{});

TEST(StarterOffer, StaysOpenOnAFreshStoreAndClosesAfterEitherAnswer)
{
    TempDir dir;
    for (const bool declined : {true, false}) {
        SCOPED_TRACE(declined);
        // Each answer gets its own file, so the second round also starts with no answer stored.
        PreferenceStore store(dir.filePath(declined ? QStringLiteral("declined.ini") : QStringLiteral("added.ini")));
        EXPECT_FALSE(OnboardingService::hasOfferedDefaultRecipes(store));
        const PreferenceWriteResult written = declined ? OnboardingService::declineDefaultRecipes(store)
                                                       : OnboardingService::completeOnboarding(store);
        ASSERT_TRUE(written.ok) << written.error.toStdString();
        EXPECT_TRUE(OnboardingService::hasOfferedDefaultRecipes(store));
        // A second store on the same file sees the answer too, so it was written to disk and not
        // just held in memory.
        EXPECT_TRUE(OnboardingService::hasOfferedDefaultRecipes(PreferenceStore(store.filePath())));
    }
}

} // namespace onboarding_service_test
