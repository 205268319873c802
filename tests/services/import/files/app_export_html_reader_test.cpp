/*
 * Checks that a page exported by either of two recipe apps is recognised by its marks and read by
 * the matching reader, and that a page which merely looks similar is not taken for an export.
 * Short literal pages test single rules, and pages from the fixture folder test a whole export.
 * Some tests go through the choice of reader, some call one app's reader directly on a parsed
 * document, and others start at RecipeFileReader, where a page can still fall back to its JSON-LD
 * scripts.
 */
#include "services/import/files/app_export_html_reader.h"

#include "services/import/files/recipe_file_reader.h"
#include "services/import/web/html_document.h"
#include "support/format_fixtures.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace app_export_html_reader_test {

// Passes the page both parsed and as raw text, because the choice of reader takes both. An empty
// list can mean that no mark was found or that the chosen reader found no recipe.
QList<ImportedRecipe> read(const QString& html)
{
    const HtmlDocument document(html);
    return AppExportHtmlReader::tryAppSpecificHtml(document, html);
}

// Both bodies hold a heading and an ingredient long enough to be kept, so an empty result in the
// marker table is due to the missing mark and not to missing content.
const char* const kKeeperBody = "<h2>Soup</h2><div class=recipe-ingredients><ul><li>1 leek</li></ul></div>";
const char* const kCopyBody = "<h2>Soup</h2><ul><li>1 leek</li></ul>";

struct MarkerCase {
    const char* name;
    QString html;
    const char* app; // of the records; "" when none
};

// Has no set-up of its own; it only ties the table of pages to the test below.
class AppHtmlMarkers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(AppHtmlMarkers, PickTheReader)
{
    const QList<ImportedRecipe> recipes = read(GetParam().html);
    // The first character being the terminator means an empty name: no reader may take the page.
    // Returning here keeps the size check below from failing.
    if (*GetParam().app == 0) {
        EXPECT_TRUE(recipes.isEmpty());
        return;
    }
    ASSERT_EQ(recipes.size(), 1);
    EXPECT_EQ(recipes[0].sourceApp, QString::fromUtf8(GetParam().app));
}

// One app needs its recipe-details box together with a second sign, either a microdata property or
// its name; the box or the name alone is not enough. It is tried first, so a page that also names
// the other app still goes to it. The other app's name counts in two spellings, but all in lower
// case only as part of the meta tag's name.
INSTANTIATE_TEST_SUITE_P(Table, AppHtmlMarkers, ::testing::Values(
    MarkerCase{"KeeperRecipeId", QStringLiteral("<div class='recipe-details'><meta itemprop='recipeId' content='1'>%1</div>")
        .arg(kKeeperBody), "recipekeeper"},
    MarkerCase{"KeeperDirections", QStringLiteral("<div class='recipe-details'>%1<div itemprop='recipeDirections'></div></div>")
        .arg(kKeeperBody), "recipekeeper"},
    MarkerCase{"KeeperNameBesideItsBoxes", QStringLiteral("<!-- RecipeKeeper --><div class='recipe-details'>%1</div>").arg(kKeeperBody),
        "recipekeeper"},
    MarkerCase{"KeeperNameAloneIsNoMark", QStringLiteral("<!-- RecipeKeeper --><div class='recipe'>%1</div>").arg(kKeeperBody), ""},
    // A blog's recipe cards (a real page has three "dr-recipe-details" boxes) are no export.
    MarkerCase{"DetailsClassesAreNoMark", QStringLiteral("<div class='recipe-details'>%1</div><i class='dr-recipe-details'></i>")
        .arg(kKeeperBody), ""},
    MarkerCase{"KeeperBeforeCopyMeThat", QStringLiteral("CopyMeThat<div class='recipe-details'><meta itemprop='recipeId'>%1</div>")
        .arg(kKeeperBody), "recipekeeper"},
    MarkerCase{"CopyMeThatName", QStringLiteral("<p>CopyMeThat</p><div class='recipe'>%1</div>").arg(kCopyBody), "copymeThat"},
    MarkerCase{"CopyMeThatMixedCase", QStringLiteral("copymeThat<div class='recipe'>%1</div>").arg(kCopyBody), "copymeThat"},
    MarkerCase{"CopyMeThatMetaName", QStringLiteral("<meta name='copymethat_class_id_version' content='2'><div class='recipe'>%1</div>")
        .arg(kCopyBody), "copymeThat"},
    MarkerCase{"CopyMeThatGroup", QStringLiteral("<div class='recipeGroup'><div>%1</div></div>").arg(kCopyBody), "copymeThat"},
    MarkerCase{"LowerCaseNameIsNoMark", QStringLiteral("copymethat<div class='recipe'>%1</div>").arg(kCopyBody), ""},
    MarkerCase{"Neither", QStringLiteral("<div class='recipe'>%1</div>").arg(kCopyBody), ""}),
    ParamName());

// Runs a whole export through the bulk entry point, so the choice of reader, the split into
// recipes and the reading of their fields are tested together.
TEST(AppExportHtmlReader, CopyMeThatRealExport)
{
    const QString html = QString::fromUtf8(formatFixture(QStringLiteral("copymethat/recipes.html")));
    const FileImportResult result = RecipeFileReader::parseFromFileBulk(html, u"recipes.html");
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.recipes.size(), 3);
    QStringList titles;
    // Lines are summed over all recipes, so one that is lost, or a note taken for an ingredient,
    // changes a total even where no single line is checked.
    qsizetype ingredients = 0;
    qsizetype instructions = 0;
    for (const ImportedRecipe& recipe : result.recipes) {
        titles.append(recipe.title);
        ingredients += recipe.ingredients.size();
        instructions += recipe.instructions.size();
        EXPECT_EQ(recipe.sourceApp, "copymeThat");
        // A missing picture becomes empty text, which does not begin with "images/", so the line
        // also demands that each recipe has one. The two checks after it make sure that no file is
        // loaded for it.
        EXPECT_TRUE(recipe.imageUrl.value_or(QString()).startsWith(u"images/")) << "a picture link stays text";
        EXPECT_FALSE(recipe.imageData.has_value());
        EXPECT_FALSE(recipe.localImagePath.has_value());
    }
    EXPECT_EQ(titles, (QStringList{"Classic Stuffed Shells", "Crockpot Cilantro Lime Chicken", "Spam Zoodles"}));
    EXPECT_EQ(ingredients, 33);
    EXPECT_EQ(instructions, 18);
    const ImportedRecipe& shells = result.recipes[0];
    EXPECT_EQ(shells.ingredients.first(), "24 jumbo pasta shells");
    EXPECT_EQ(shells.servings, "6");
    EXPECT_EQ(shells.sourceUrl, "https://www.spendwithpennies.com/classic-stuffed-shells-recipe/");
    EXPECT_EQ(shells.imageUrl, "images/classic_stuffed_shells_f89m7.jpg");
    // The page writes the inch sign as a character reference; the text must hold the plain quote.
    EXPECT_TRUE(shells.instructions[2].contains(u"9x13\" baking dish")) << "references decoded";
}

TEST(AppExportHtmlReader, RecipeKeeperRealPageReadsItsMicrodata)
{
    const QString html = QString::fromUtf8(formatFixture(QStringLiteral("recipekeeper/recipes.html")));
    const FileImportResult result = RecipeFileReader::parseFromFileBulk(html, u"recipes.html");
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.recipes.size(), 2);
    const ImportedRecipe& cake = result.recipes[0];
    EXPECT_EQ(cake.title, "Blueberry Cheesecake");
    EXPECT_EQ(cake.ingredients.size(), 14);
    EXPECT_EQ(cake.instructions.size(), 5);
    EXPECT_EQ(cake.prepTimeMinutes, 10);
    EXPECT_EQ(cake.cookTimeMinutes, 60);
    EXPECT_EQ(cake.servings, "Serves 6-8");
    // Course and category stay the words of the page here; they are not turned into built-in ids
    // at this stage.
    EXPECT_EQ(cake.suggestedCourse, "Dessert");
    EXPECT_EQ(cake.suggestedCategory, "Cake");
    EXPECT_EQ(cake.imageUrl, "images/a2489b23-050f-5c8a-8e5d-12fdb9fdeea3_0.jpg");
    EXPECT_EQ(cake.sourceApp, "recipekeeper");
    const ImportedRecipe& cookies = result.recipes[1];
    EXPECT_EQ(cookies.title, "Chocolate Chip Cookies");
    EXPECT_EQ(cookies.ingredients.size(), 9);
    EXPECT_EQ(cookies.instructions.size(), 7);
    EXPECT_EQ(cookies.prepTimeMinutes, 5);
    EXPECT_EQ(cookies.cookTimeMinutes, 12);
}

// An ingredient needs at least three characters and a direction at least six: "egg" stays and "ok"
// goes, "Bake!!" stays and "Stir." goes. This drops stray fragments of markup, so moving a limit
// by one breaks a case.
TEST(AppExportHtmlReader, CopyMeThatLengthsAndFreeText)
{
    // The heading's single letter counts as well: "T" and 49 times "x" make exactly 50 characters,
    // the longest text that is not yet tried as free text.
    const QString fifty(50, u'x');
    const struct {
        const char* name;
        QString body;
        QStringList ingredients;
        QStringList instructions;
    } cases[] = {
        {"three characters stay, two go", QStringLiteral("<h2>T</h2><ul><li>egg</li><li>ok</li></ul>"), {"egg"}, {}},
        {"six characters stay, five go", QStringLiteral("<h2>T</h2><ol><li>Stir.</li><li>Bake!!</li></ol>"), {}, {"Bake!!"}},
        {"lists inside ingredient and direction boxes",
         QStringLiteral("<h2>T</h2><div class='ingredients'><li>1 egg</li></div><div class='directions'><li>Whisk it.</li></div>"),
         {"1 egg"}, {"Whisk it."}},
        {"fifty characters are no free text", QStringLiteral("<h2>T</h2>") + fifty.left(49), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString html = QStringLiteral("CopyMeThat<div class='recipe'>%1</div>").arg(c.body);
        const HtmlDocument document(html);
        const QList<ImportedRecipe> recipes = AppExportHtmlReader::parseCopyMeThatHtml(document);
        // When nothing usable is left the reader returns no record at all, not one with only a
        // title.
        if (c.ingredients.isEmpty() && c.instructions.isEmpty()) {
            EXPECT_TRUE(recipes.isEmpty());
            continue;
        }
        ASSERT_EQ(recipes.size(), 1);
        EXPECT_EQ(recipes[0].ingredients, c.ingredients);
        EXPECT_EQ(recipes[0].instructions, c.instructions);
    }
    // 51 characters and more: read as free text.
    const QString text = QStringLiteral("CopyMeThat<div class='recipe'><h2>Soup</h2>"
        "<p>Ingredients<br>1 cup lentils<br>2 carrots<br>Instructions<br>1. Simmer the lentils with the carrots.</p></div>");
    const QList<ImportedRecipe> free = read(text);
    ASSERT_EQ(free.size(), 1);
    // Only asks that something was read; how free text is divided into ingredients and directions
    // is left open here.
    EXPECT_FALSE(free[0].ingredients.isEmpty() && free[0].instructions.isEmpty());
}

// Puts several odd spellings on one page. "ab" falls below three characters and "Stir." below six,
// so both are dropped, and "1 hr 10 mins" gives 60 + 10 = 70 minutes. The cookbook span has to
// stay in front of the cook-time span, since the missing cooking time depends on that order.
TEST(AppExportHtmlReader, RecipeKeeperLinesTimesAndTags)
{
    const QList<ImportedRecipe> recipes = read(QStringLiteral(
        "<div class='recipe-details'><meta itemprop='recipeId' content='7'><h1>Stew</h1>"
        "<span class='cookbook-name'>Winter Book</span>"
        "<div class='recipe-ingredients'>2 <b>leeks</b><br/>ab<br>1 cup barley<br></div>"
        "<div class='recipe-directions'><li>Simmer it slowly.</li><li>Stir.</li></div>"
        "<span class='recipe-prep'>1 hr 10 mins</span><span class='cook-time'>2 hrs</span>"
        "<span class='recipe-category'>Soup, Winter</span><span class='servings'> 4  people </span>"
        "<div class='source'><a href='https://example.com/stew'>link</a></div>"
        "<img src='images/stew.jpg'></div>"));
    ASSERT_EQ(recipes.size(), 1);
    const ImportedRecipe& stew = recipes[0];
    EXPECT_EQ(stew.ingredients, (QStringList{"2 leeks", "1 cup barley"})) << "one line per br, tags removed";
    EXPECT_EQ(stew.instructions, QStringList{"Simmer it slowly."});
    EXPECT_EQ(stew.prepTimeMinutes, 70);
    EXPECT_EQ(stew.cookTimeMinutes, std::nullopt) << "the first class holding cook is the cookbook's name";
    EXPECT_EQ(stew.tags, QStringList{"Soup, Winter"}) << "one tag, the category's text";
    EXPECT_EQ(stew.servings, "4 people");
    EXPECT_EQ(stew.sourceUrl, "https://example.com/stew");
    EXPECT_EQ(stew.imageUrl, "images/stew.jpg");
    EXPECT_EQ(stew.title, "Stew");

    // This page has the box but no second sign, so the choice of reader would pass it over; the
    // reader is therefore called directly. Without a heading the recipe gets a fixed title.
    const HtmlDocument page(QStringLiteral("<div class='recipe-details'><ul class='ingredients'><li>1 egg</li></ul></div>"));
    const QList<ImportedRecipe> untitled = AppExportHtmlReader::parseRecipeKeeperHtml(page);
    ASSERT_EQ(untitled.size(), 1);
    EXPECT_EQ(untitled[0].title, "Imported Recipe");
}

// A page with either app's marks whose reader finds nothing is read as any page.
TEST(AppExportHtmlReader, AnEmptyExportFallsBackToTheJsonLdScripts)
{
    // The box has the app's marks and a title but no ingredients or directions, so its reader
    // yields nothing. Both recipes of the script must then come through, which shows that an empty
    // result does not end the import.
    const QString html = QStringLiteral("<div class='recipe-details'><meta itemprop='recipeId'><h2>Empty</h2></div>"
        "<script type='application/ld+json'>"
        "[{\"@type\": \"Recipe\", \"name\": \"A\", \"recipeIngredient\": [\"x\"]},"
        " {\"@type\": \"Recipe\", \"name\": \"B\", \"recipeIngredient\": [\"y\"]}]</script>");
    const FileImportResult result = RecipeFileReader::parseFromHtml(html);
    ASSERT_EQ(result.recipes.size(), 2);
    EXPECT_EQ(result.recipes[0].title, "A");
}

} // namespace app_export_html_reader_test

namespace app_export_html_reader_test {

// The real export lists its notes as items of a ul as well: they are no ingredients.
TEST(AppExportHtmlReader, CopyMeThatNotesAreNoIngredients)
{
    // The notes are long enough to pass as ingredients, so only their own class and list set them
    // apart. They are joined with line breaks in the order of the page.
    const QList<ImportedRecipe> recipes = read(QStringLiteral(
        "<meta name='copymethat_class_id_version'><div class='recipe'><div id='name'>Chicken</div>"
        "<ul id='recipeIngredients'><li class='recipeIngredient'>2 limes</li></ul>"
        "<ul id='recipeNotes'><li class='recipeNote'>Freeze flat.</li><li class='recipeNote'>Thaw overnight.</li></ul></div>"));
    ASSERT_EQ(recipes.size(), 1);
    EXPECT_EQ(recipes[0].ingredients, QStringList{"2 limes"});
    EXPECT_EQ(recipes[0].notes, "Freeze flat.\nThaw overnight.");
}

} // namespace app_export_html_reader_test
