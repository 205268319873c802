/*
 * Checks how Mela recipes become ImportedRecipe values, at two levels. Whole files go through
 * FileImportDispatcher::importFromBytesSync with a file name, which covers archives, packing and
 * text encoding. Single JSON objects go through parseJson and then parseMelaRecipe, which covers
 * how ingredients and steps are found in the text. The fixture tests share expectRecipe, so their
 * expected recipes state only what differs from one to the next.
 */
#include "services/archive/archive_meter.h"
#include "services/import/files/file_import_dispatcher.h"
#include "services/recipe_file_importers/mela_importer.h"
#include "services/recipe_file_importers/mela_recipe.h"

#include "support/format_fixtures.h"
#include "support/param_name.h"
#include "support/zip_builder.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace mela_importer_test {

// Base64 text, compared as a string, since imageData holds the encoded picture and not its bytes.
const QString kPixel = QStringLiteral("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVQYV2NgYAAAAAMAAWgmWQ0AAAAASUVORK5CYII=");

// Filled by position, so the order of the fields matters: prep and cook are both int, and swapping
// them would still compile. Ingredients and instructions have no field because expectRecipe builds
// them from its letter.
struct FixtureRecipe {
    const char* title;
    QStringList tags;
    const char* link;
    const char* description;
    const char* notes;
    const char* servings;
    int prep;
    int cook;
};

// With the letter "B" the lists must be exactly {"B ingredients"} and {"B instructions"}. The
// checks are EXPECT, so one run reports each field that differs, and the trace adds the title of
// the recipe concerned.
void expectRecipe(const ImportedRecipe& recipe, const FixtureRecipe& expected, const char* letter)
{
    SCOPED_TRACE(expected.title);
    EXPECT_EQ(recipe.title, QString::fromUtf8(expected.title));
    EXPECT_EQ(recipe.tags, expected.tags);
    EXPECT_EQ(recipe.sourceUrl, QString::fromUtf8(expected.link));
    EXPECT_EQ(recipe.description, QString::fromUtf8(expected.description));
    EXPECT_EQ(recipe.notes, QString::fromUtf8(expected.notes));
    EXPECT_EQ(recipe.ingredients, QStringList{QStringLiteral("%1 ingredients").arg(QLatin1String(letter))});
    EXPECT_EQ(recipe.instructions, QStringList{QStringLiteral("%1 instructions").arg(QLatin1String(letter))});
    EXPECT_EQ(recipe.servings, QString::fromUtf8(expected.servings));
    EXPECT_EQ(recipe.prepTimeMinutes, expected.prep);
    EXPECT_EQ(recipe.cookTimeMinutes, expected.cook);
    EXPECT_EQ(recipe.imageData, kPixel);
    EXPECT_EQ(recipe.sourceApp, "mela");
}

// B is expected before A, so the result must not be sorted by title.
TEST(MelaImporter, ReadsTheCollectionFixtureWithItsSeparateLists)
{
    const FileImportResult result = FileImportDispatcher::importFromBytesSync(formatFixture(QStringLiteral("mela/a+b.melarecipes")),
        QStringLiteral("a+b.melarecipes"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // Must stop the test on a mismatch, since the lines below index into the list.
    ASSERT_EQ(result.recipes.size(), 2);
    expectRecipe(result.recipes[0], {"B title", {"b", "bb"}, "https://example.com/b", "B text", "B notes", "2", 2, 120}, "B");
    expectRecipe(result.recipes[1], {"A title", {"a", "aa", "aaa"}, "https://example.com/a", "A text", "A notes", "1", 1, 60}, "A");
    // In a collection the source file is the entry's name inside the archive, not the name of the
    // picked file.
    EXPECT_EQ(result.recipes[0].sourceFile, "B title.melarecipe");
}

// The link here is plain words, "Fresh & Easy", and must still arrive in sourceUrl: the field is
// not limited to web addresses. With no archive around it, the recipe's source file is the picked
// name itself.
TEST(MelaImporter, ReadsTheSingleRecipeFixture)
{
    const FileImportResult result = FileImportDispatcher::importFromBytesSync(formatFixture(QStringLiteral("mela/c.melarecipe")),
        QStringLiteral("c.melarecipe"));
    ASSERT_EQ(result.recipes.size(), 1);
    expectRecipe(result.recipes[0],
        {"C title", {"c", "cc"}, "Fresh & Easy", "C text", "C Notes\nISBN: 0714863602\npage 42\nrecipe: 3", "3", 180, 30}, "C");
    EXPECT_EQ(result.recipes[0].sourceFile, "c.melarecipe");
}

struct TextCase {
    const char* name;
    QByteArray json;
    QStringList ingredients;
    QStringList instructions;
};

class MelaDividedText : public ::testing::TestWithParam<TextCase> {};

TEST_P(MelaDividedText, SplitsIngredientsAndStepsAtTheDivider)
{
    const JsonParseResult parsed = parseJson(GetParam().json);
    ASSERT_TRUE(parsed.ok());
    const ImportedRecipe recipe = parseMelaRecipe(parsed.value);
    EXPECT_EQ(recipe.ingredients, GetParam().ingredients);
    EXPECT_EQ(recipe.instructions, GetParam().instructions);
    // The description must be unset here; the text becomes a description only when the recipe
    // brings a separate list, as a later test shows.
    EXPECT_FALSE(recipe.description) << "the text is the body, not a description";
}

// The \n in these raw strings is a JSON escape that parseJson turns into a line break. A second
// divider is dropped and the steps on both sides of it are kept. A step that is only "3." stays as
// an empty step, while a lone "-" gives no ingredient. A bullet needs a space after its dash: " -
// pepper" becomes "pepper", but "-salt" keeps its dash.
INSTANTIATE_TEST_SUITE_P(Table, MelaDividedText, ::testing::Values(
    TextCase{"BulletsAndNumbers", R"({"text": "- 2 eggs\n- 1 cup milk\n---\n1. Whisk.\n2.   Fry."})",
        {"2 eggs", "1 cup milk"}, {"Whisk.", "Fry."}},
    TextCase{"TwoDividers", R"({"text": "flour\n---\n1. Mix.\n---\n2. Bake."})", {"flour"}, {"Mix.", "Bake."}},
    TextCase{"NumberOnlyStep", R"({"text": "flour\n---\n1. Mix.\n3."})", {"flour"}, {"Mix.", ""}},
    TextCase{"DashLines", R"({"text": "-\n-salt\n - pepper\n---\nStir."})", {"-salt", "pepper"}, {"Stir."}}),
    ParamName());

// Without a "---" line the headings inside the text separate the two lists. The title falls back
// to a fixed one, and the "30 minutes" in the second step must not turn into a time.
TEST(MelaRecipe, ATextWithoutDividerIsReadAsRecipeText)
{
    const JsonParseResult parsed = parseJson(QByteArrayView(R"({"name": "Ignored", "text": "Lentil Soup\n\nIngredients\n1 cup lentils\n)"
        R"(2 carrots\n\nInstructions\n1. Rinse the lentils.\n2. Simmer with the carrots for 30 minutes.\n"})"));
    ASSERT_TRUE(parsed.ok());
    const ImportedRecipe recipe = parseMelaRecipe(parsed.value);
    EXPECT_EQ(recipe.title, "Mela Recipe") << "\"name\" is not read, nor a title from the text";
    EXPECT_EQ(recipe.ingredients, QStringList({"1 cup lentils", "2 carrots"}));
    EXPECT_EQ(recipe.instructions.size(), 2);
    EXPECT_FALSE(recipe.prepTimeMinutes) << "nothing but the lists is taken from the text";
}

// One separate list is enough to keep the text whole: "b" after the divider does not become a
// step, so the instructions stay empty. Blank lines in the list are dropped and the others
// trimmed.
TEST(MelaRecipe, SeparateListsWinOverTheDividerAndOnlyTheFirstPictureIsKept)
{
    const JsonParseResult parsed = parseJson(QByteArrayView(
        R"({"title": "T", "text": "a\n---\nb", "ingredients": "1 egg\n\n 2 cups milk ", "images": ["Zmlyc3Q=", "c2Vjb25k"], "categories": "x"})"));
    const ImportedRecipe recipe = parseMelaRecipe(parsed.value);
    EXPECT_EQ(recipe.ingredients, QStringList({"1 egg", "2 cups milk"}));
    EXPECT_TRUE(recipe.instructions.isEmpty());
    EXPECT_EQ(recipe.description, "a\n---\nb");
    EXPECT_EQ(recipe.imageData, "Zmlyc3Q=");
    EXPECT_FALSE(recipe.tags) << "categories that are no list give no tags";
}

// Latin-1 is the last resort for the file's own bytes; unpacked bytes must be UTF-8.
TEST(MelaImporter, GzipPlainAndLatin1FilesReadAlike)
{
    // The same title in two encodings: è is the two bytes C3 A8 in UTF-8 and the single byte E8 in
    // Latin-1, which is not valid UTF-8 before an "m".
    const QByteArray utf8 = "{\"title\": \"Cr\xc3\xa8me\", \"ingredients\": \"cream\"}";
    const QByteArray latin1 = "{\"title\": \"Cr\xe8me\", \"ingredients\": \"cream\"}";
    for (const QByteArray& bytes : {utf8, ZipBuilder::gzip(utf8), latin1}) {
        const FileImportResult result = FileImportDispatcher::importFromBytesSync(bytes, QStringLiteral("one.melarecipe"));
        ASSERT_EQ(result.recipes.size(), 1);
        EXPECT_EQ(result.recipes[0].title, QStringLiteral("Crème"));
        EXPECT_EQ(result.recipes[0].ingredients, QStringList{"cream"});
    }
}

// A single file that gives no recipe is still a success with an empty list, even for "[1]", which
// is valid JSON but no object. Only a collection that cannot be opened as an archive is an error.
TEST(MelaImporter, BadInputGivesNoRecipeOrTheArchiveError)
{
    for (const QByteArray& bytes : {QByteArray("not json"), QByteArray("[1]"), QByteArray()}) {
        const FileImportResult single = FileImportDispatcher::importFromBytesSync(bytes, QStringLiteral("one.melarecipe"));
        EXPECT_TRUE(single.ok());
        EXPECT_TRUE(single.recipes.isEmpty());
    }
    EXPECT_FALSE(FileImportDispatcher::importFromBytesSync("not a zip", QStringLiteral("all.melarecipes")).ok());
    const QByteArray zip = ZipBuilder()
        .add(QStringLiteral("x/broken.melarecipe"), "nope")
        .add(QStringLiteral("x/good.MELARECIPE"), R"({"title": "Good"})")
        .add(QStringLiteral("notes.txt"), "ignored")
        .bytes();
    const FileImportResult multi = FileImportDispatcher::importFromBytesSync(zip, QStringLiteral("all.melarecipes"));
    // The broken entry is dropped without ending the import, the text file is passed over, and the
    // upper-case extension still counts as a recipe.
    ASSERT_EQ(multi.recipes.size(), 1);
    EXPECT_EQ(multi.recipes[0].sourceFile, "x/good.MELARECIPE");
}

} // namespace mela_importer_test
