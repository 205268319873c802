/*
 * Checks the reader for the program's own JSON backups: how a backup is recognised, where its
 * recipes are looked for and how each field is carried over. Most tests parse a literal and pass
 * the value to OwnBackupReader, while the last hands over raw bytes. The rule running through them
 * is that absent or null values fall back to defaults, but a value of the wrong kind fails the
 * whole backup and leaves no recipes.
 */
#include "services/import/files/own_backup_reader.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace own_backup_reader_test {

// Turns a literal into the value the reader takes. The check is an EXPECT because gtest's fatal
// ASSERT macros need a function returning void; a typing error in a literal is therefore reported,
// and the test still goes on.
Json parsed(const char* text)
{
    JsonParseResult result = parseJson(QByteArrayView(text));
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.value;
}

TEST(OwnBackupReader, RecognisesABackupByVersionAndCookbookKeys)
{
    EXPECT_TRUE(OwnBackupReader::isOwnBackup(parsed(R"({"version": 1, "cookbooks": []})")));
    EXPECT_TRUE(OwnBackupReader::isOwnBackup(parsed(R"({"version": 1, "cookbook": {}})")));
    // A version with top-level recipes is not enough: without a cookbook or cookbooks key the data
    // is not treated as a backup.
    EXPECT_FALSE(OwnBackupReader::isOwnBackup(parsed(R"({"version": 1, "recipes": []})")));
    EXPECT_FALSE(OwnBackupReader::isOwnBackup(parsed(R"({"cookbooks": []})")));
    // The keys have to sit on the top-level object; a list holding a complete backup does not
    // count.
    EXPECT_FALSE(OwnBackupReader::isOwnBackup(parsed(R"([{"version": 1, "cookbooks": []}])")));
}

TEST(OwnBackupReader, ReadsEveryFieldOfARecipe)
{
    const OwnBackupRead read = OwnBackupReader::read(parsed(R"({"version": 2, "cookbook": {}, "recipes": [{
        "title": "Pancakes", "description": "Fluffy", "imageBase64": "aGk=", "prepTimeMinutes": 10,
        "cookTimeMinutes": 15, "servings": 4, "sourceUrl": "https://example.com/p", "notes": "Rest the batter",
        "courseId": "breakfast", "categoryId": "sweet", "rating": 5,
        "ingredients": [{"amount": 2, "unit": "cups", "name": "flour", "notes": "sifted"},
                        {"name": "Topping", "notes": "__header__"},
                        {"amount": "", "unit": null, "name": "salt"},
                        {"amount": 0.5, "name": "sugar", "notes": ""}],
        "steps": [{"instruction": "Mix."}, {"instruction": ""}, {"instruction": null}, {}, {"instruction": "Fry."}]
    }]})"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.recipes.size(), 1);
    const ImportedRecipe& r = read.recipes.first();
    EXPECT_EQ(r.title, "Pancakes");
    EXPECT_EQ(r.description, "Fluffy");
    // The picture is passed on as the base64 text it was stored as, not decoded.
    EXPECT_EQ(r.imageData, "aGk=");
    EXPECT_EQ(r.prepTimeMinutes, 10);
    EXPECT_EQ(r.cookTimeMinutes, 15);
    // The backup holds the number 4, but servings is text, so it is converted.
    EXPECT_EQ(r.servings, "4");
    EXPECT_EQ(r.sourceUrl, "https://example.com/p");
    EXPECT_EQ(r.notes, "Rest the batter");
    EXPECT_EQ(r.suggestedCourse, "breakfast");
    EXPECT_EQ(r.suggestedCategory, "sweet");
    // A line is amount, unit and name, with the notes in brackets: 2, cups, flour and sifted give
    // "2 cups flour (sifted)". Empty, null or missing parts leave neither a gap nor empty
    // brackets, so salt stands alone. The note "__header__" is a mark and is not printed after
    // "Topping".
    EXPECT_EQ(r.ingredients, (QStringList{"2 cups flour (sifted)", "Topping", "salt", "0.5 sugar"}));
    EXPECT_TRUE(r.ingredientHeaders.isEmpty()) << "a header becomes a plain line";
    // Of five steps, the ones with an empty, null or missing instruction are dropped without
    // failing the backup.
    EXPECT_EQ(r.instructions, (QStringList{"Mix.", "Fry."}));
    EXPECT_FALSE(r.imageUrl || r.tags || r.cuisine || r.sourceApp || r.sourceFile);
}

TEST(OwnBackupReader, MissingAndNullValuesGiveDefaults)
{
    // An empty object is still a recipe. The first one lacks the keys and the second sets them to
    // null, and both have to come out alike.
    const OwnBackupRead read = OwnBackupReader::read(parsed(
        R"({"version": 1, "cookbook": {}, "recipes": [{}, {"title": null, "servings": null, "ingredients": null,
            "steps": null, "description": null, "prepTimeMinutes": null}]})"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.recipes.size(), 2);
    for (const ImportedRecipe& r : read.recipes) {
        EXPECT_EQ(r.title, "Untitled");
        EXPECT_TRUE(r.ingredients.isEmpty());
        EXPECT_TRUE(r.instructions.isEmpty());
        EXPECT_FALSE(r.servings || r.description || r.prepTimeMinutes);
    }
}

TEST(OwnBackupReader, CookbooksWinOverTopLevelRecipesAndKeepTheirOrder)
{
    const OwnBackupRead read = OwnBackupReader::read(parsed(R"({"version": 1,
        "cookbooks": [{"recipes": [{"title": "A"}, {"title": "B"}]}, {"name": "no recipes"}, {"recipes": [{"title": "C"}]}],
        "recipes": [{"title": "Top"}]})"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    QStringList titles;
    for (const ImportedRecipe& r : read.recipes)
        titles << r.title;
    // Compared unsorted, because the order of the cookbooks and of the recipes within them is what
    // is checked. "Top" must be missing, and the cookbook without a recipes key adds nothing and
    // does no harm.
    EXPECT_EQ(titles, (QStringList{"A", "B", "C"}));
}

TEST(OwnBackupReader, ASingleCookbookWithoutTopLevelRecipesHasNone)
{
    // With the single cookbook key, recipes are taken from the top level, so the nested "A" is not
    // picked up. That is an empty result, not an error.
    const OwnBackupRead read = OwnBackupReader::read(parsed(R"({"version": 1, "cookbook": {"recipes": [{"title": "A"}]}})"));
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.recipes.isEmpty());
}

struct KindCase {
    const char* name;
    const char* json;
};

class OwnBackupWrongKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(OwnBackupWrongKinds, FailTheWholeBackup)
{
    const OwnBackupRead read = OwnBackupReader::read(parsed(GetParam().json));
    EXPECT_FALSE(read.ok());
    // The first case has a sound recipe before the bad one, so a reader that returned what it had
    // gathered so far would fail here.
    EXPECT_TRUE(read.recipes.isEmpty()) << "nothing half read";
}

// Times must be written as integers: 2.5 and the text "10" fail, and so does 4.0 although its
// value is whole. 99999999999 is beyond a 32-bit int, whose largest value is 2147483647, and is
// refused instead of being cut down. The other cases put a wrong kind at each level in turn, from
// a title or an ingredient name up to the list of cookbooks.
INSTANTIATE_TEST_SUITE_P(Table, OwnBackupWrongKinds, ::testing::Values(
    KindCase{"FractionalPrepTime", R"({"version":1,"cookbook":{},"recipes":[{"title":"A"},{"prepTimeMinutes":2.5}]})"},
    KindCase{"WholeRealCookTime", R"({"version":1,"cookbook":{},"recipes":[{"cookTimeMinutes":4.0}]})"},
    KindCase{"TimeAsText", R"({"version":1,"cookbook":{},"recipes":[{"prepTimeMinutes":"10"}]})"},
    KindCase{"TimeBeyondRange", R"({"version":1,"cookbook":{},"recipes":[{"prepTimeMinutes":99999999999}]})"},
    KindCase{"NumericTitle", R"({"version":1,"cookbook":{},"recipes":[{"title":5}]})"},
    KindCase{"NumericDescription", R"({"version":1,"cookbook":{},"recipes":[{"description":5}]})"},
    KindCase{"NumericIngredientName", R"({"version":1,"cookbook":{},"recipes":[{"ingredients":[{"name":3}]}]})"},
    KindCase{"IngredientNotAnObject", R"({"version":1,"cookbook":{},"recipes":[{"ingredients":["flour"]}]})"},
    KindCase{"IngredientsNotAList", R"({"version":1,"cookbook":{},"recipes":[{"ingredients":"flour"}]})"},
    KindCase{"StepNotAnObject", R"({"version":1,"cookbook":{},"recipes":[{"steps":["Mix"]}]})"},
    KindCase{"RecipeNotAnObject", R"({"version":1,"cookbook":{},"recipes":["Soup"]})"},
    KindCase{"RecipesNotAList", R"({"version":1,"cookbook":{},"recipes":{"title":"A"}})"},
    KindCase{"CookbooksNotAList", R"({"version":1,"cookbooks":{"recipes":[]}})"},
    KindCase{"CookbookNotAnObject", R"({"version":1,"cookbooks":[3]})"},
    KindCase{"CookbookRecipesNotAList", R"({"version":1,"cookbooks":[{"recipes":"A"}]})"}),
    ParamName());

TEST(OwnBackupReader, BytesThatAreNoJsonGiveTheDecoderError)
{
    // readBytes() does the decoding itself, so text that breaks off after a comma has to come back
    // through the same error field as a wrong kind does.
    const OwnBackupRead read = OwnBackupReader::readBytes("{\"version\": 1,");
    EXPECT_FALSE(read.ok());
    EXPECT_FALSE(read.error.isEmpty());
}

} // namespace own_backup_reader_test
