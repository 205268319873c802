/*
 * Checks the reading of Recipe Keeper exports, which are zip archives with an HTML page and a
 * folder of photos. readZip sends whole archives through FileImportDispatcher and so also covers
 * finding the page, fetching photos and handing over to other readers. parse gives HTML straight
 * to RecipeKeeperImporter::parseHtml, with a hash standing in for the photos, to test how elements
 * are found and cleaned. parseTime has a table of its own.
 */
#include "services/recipe_file_importers/recipe_keeper_importer.h"

#include "services/import/files/file_import_dispatcher.h"
#include "support/format_fixtures.h"
#include "support/param_name.h"
#include "support/zip_builder.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_keeper_importer_test {

// A photo past the app's placeholder size.
QByteArray photo(char fill = 'j')
{
    // Two marker bytes, as at the start of a JPEG, and 2000 of filling make 2002 bytes, well above
    // the 1024 that one test uses for a placeholder.
    return "\xFF\xD8" + QByteArray(2000, fill);
}

// The plain .zip name does not settle the format, so an archive that is no Recipe Keeper export
// can still reach the other readers.
FileImportResult readZip(const QByteArray& zip)
{
    return FileImportDispatcher::importFromBytesSync(zip, QStringLiteral("keeper.zip"));
}

// The lambda plays the part of the photo lookup: it returns the stored Base64 text for a key, or
// nullopt if the page names a photo the hash lacks. Keys in the hash must be lower case, because
// that is how the importer asks for them. The hash is captured by reference and only has to live
// until parseHtml returns.
QList<ImportedRecipe> parse(const QString& html, const QHash<QString, QString>& pictures = {})
{
    return RecipeKeeperImporter::parseHtml(html, [&pictures](const QString& key) -> std::optional<QString> {
        const auto found = pictures.constFind(key);
        return found == pictures.constEnd() ? std::nullopt : std::optional(*found);
    }, QStringLiteral("keeper.zip"));
}

TEST(RecipeKeeperImporter, ReadsTheRealPageWithItsPhotosFromTheArchive)
{
    const QByteArray zip = ZipBuilder()
        .add(QStringLiteral("recipes.html"), formatFixture(QStringLiteral("recipekeeper/recipes.html")))
        // Found through the lower-cased full name.
        .add(QStringLiteral("Images/A2489B23-050f-5c8a-8e5d-12fdb9fdeea3_0.JPG"), photo())
        // Too small: the app's placeholder.
        .add(QStringLiteral("images/b0bcddc4-23e8-50cc-a879-22b1b2e63919_0.jpg"), QByteArray(1024, 'x'))
        .bytes();
    const FileImportResult result = readZip(zip);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.recipes.size(), 2);
    const ImportedRecipe& cake = result.recipes[0];
    EXPECT_EQ(cake.title, "Blueberry Cheesecake");
    // Headings stay in the list as lines of their own, so 11 + 3 = 14, and the first line is a
    // heading.
    EXPECT_EQ(cake.ingredients.size(), 14) << "11 ingredients under 3 headings";
    EXPECT_EQ(cake.ingredients.first(), "For the tart shell");
    ASSERT_EQ(cake.instructions.size(), 5);
    EXPECT_TRUE(cake.instructions.first().startsWith(u"Melt the butter")) << "the step number is removed";
    EXPECT_TRUE(cake.instructions.first().contains(QStringLiteral("325\u00B0F")));
    EXPECT_EQ(cake.prepTimeMinutes, 10);
    EXPECT_EQ(cake.cookTimeMinutes, 60);
    EXPECT_EQ(cake.servings, "Serves 6-8");
    EXPECT_EQ(cake.suggestedCourse, "Dessert");
    EXPECT_EQ(cake.suggestedCategory, "Cake");
    EXPECT_EQ(cake.sourceUrl, std::nullopt) << "the source field names the app, no link";
    EXPECT_EQ(cake.imageData, QString::fromLatin1(photo().toBase64()));
    EXPECT_EQ(cake.sourceApp, "recipekeeper");
    // The source file is the picked archive, not the page inside it.
    EXPECT_EQ(cake.sourceFile, "keeper.zip");
    const ImportedRecipe& cookies = result.recipes[1];
    EXPECT_EQ(cookies.title, "Chocolate Chip Cookies");
    EXPECT_EQ(cookies.ingredients.size(), 9);
    EXPECT_EQ(cookies.instructions.size(), 7);
    EXPECT_EQ(cookies.prepTimeMinutes, 5);
    EXPECT_EQ(cookies.cookTimeMinutes, 12);
    EXPECT_EQ(cookies.servings, "12");
    EXPECT_EQ(cookies.suggestedCourse, "Snack");
    EXPECT_EQ(cookies.suggestedCategory, "Cookie");
    // The archive does hold a picture for this recipe, but its 1024 bytes mark it as the
    // placeholder, so the recipe gets none.
    EXPECT_FALSE(cookies.imageData.has_value());
}

TEST(RecipeKeeperImporter, DurationsTable)
{
    // Clock times are hours and minutes with optional seconds: "1:30" is 90 and "0:45:00" is 45. A
    // bare "0" gives 0, while "0 min" gives no time, so the two must not be merged into one rule.
    // Single-letter units are not read.
    const struct {
        const char* text;
        std::optional<int> minutes;
    } cases[] = {
        {"1:30", 90}, {"0:45:00", 45}, {"1 hour 15 mins", 75}, {"2 hrs", 120}, {"20", 20}, {"0", 0}, {" 45 Minutes ", 45},
        {"1h 15m", std::nullopt}, {"", std::nullopt}, {"soon", std::nullopt}, {"1:3x", std::nullopt}, {"0 min", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RecipeKeeperImporter::parseTime(QString::fromUtf8(c.text)), c.minutes);
    }
}

// Pages are bare fragments without quotes around attributes, so the cases also depend on a
// tolerant HTML parser.
struct PageCase {
    const char* name;
    const char* html;
    QStringList titles;
    QStringList ingredients; // of the first recipe
    QStringList instructions;
};

class RecipeKeeperPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(RecipeKeeperPages, ReadTheRecipeElements)
{
    const QList<ImportedRecipe> recipes = parse(QString::fromUtf8(GetParam().html));
    QStringList titles;
    for (const ImportedRecipe& recipe : recipes)
        titles.append(recipe.title);
    EXPECT_EQ(titles, GetParam().titles);
    // A row that expects no titles has no first recipe to compare, so the test ends here.
    if (recipes.isEmpty())
        return;
    EXPECT_EQ(recipes[0].ingredients, GetParam().ingredients);
    EXPECT_EQ(recipes[0].instructions, GetParam().instructions);
}

// Cards and articles are read only if no details element exists, and cards come first wherever
// they stand on the page. List items lose "1.", "2)" and "Step 3:", and a lone "4." leaves an
// empty step, but "10 eggs" keeps its number because no mark follows it. Lines outside a list keep
// their numbers. Once a block has paragraphs, only those are read, so the bare "flour" beside two
// empty ones is lost.
INSTANTIATE_TEST_SUITE_P(Table, RecipeKeeperPages, ::testing::Values(
    PageCase{"DetailsBeforeCards", "<div class=recipe-card><h2>Card</h2></div><div class=recipe-details><h2>Details</h2></div>",
        {"Details"}, {}, {}},
    PageCase{"CardsThenArticles", "<article class=recipe><h1>B</h1></article><div class=recipe-card><h2>A</h2></div>",
        {"A", "B"}, {}, {}},
    PageCase{"NumberedItemsLoseTheirNumbers", "<div class=recipe-details><h2>T</h2><ol class=recipe-directions>"
        "<li>1. Mix.</li><li>2) Bake.</li><li>Step 3: Cool.</li><li>STEP  4. Cut.</li><li>4.</li><li>10 eggs</li></ol></div>",
        {"T"}, {}, {"Mix.", "Bake.", "Cool.", "Cut.", "", "10 eggs"}},
    PageCase{"PlainLinesKeepTheirNumbers", "<div class=recipe-details><h2>T</h2><div class=recipe-instructions>1. Mix.\n2. Bake.\n\n</div></div>",
        {"T"}, {}, {"1. Mix.", "2. Bake."}},
    PageCase{"EmptyParagraphsGiveNoIngredients", "<div class=recipe-details><h2>T</h2><div class=recipe-ingredients><p> </p><p></p>"
        "flour</div></div>", {"T"}, {}, {}},
    PageCase{"UntitledSkipped", "<div class=recipe-details><h2> </h2></div><div class=recipe-details><div class=recipe-name>N</div></div>",
        {"N"}, {}, {}}),
    ParamName());

// The photo path "photos/Cake.jpg" is looked up as "cake.jpg", its last piece in lower case. Only
// the first tag element is read, and its text is split at commas with blanks dropped. Notes that
// hold only spaces count as none.
TEST(RecipeKeeperImporter, FieldsByTheirClassesAndThePhotoByItsLastPiece)
{
    const QList<ImportedRecipe> recipes = parse(QStringLiteral(
        "<div class=recipe-details><h2>Stew</h2><img class=recipe-photo src='photos/Cake.jpg'>"
        "<span class=recipe-course>Main Dish</span><span class=recipe-category>Winter</span>"
        "<span class=recipe-tag>beef, , slow </span><span class=recipe-tag>ignored</span>"
        "<span class=recipe-prep-time>1 hour 15 mins</span><span class=recipe-cook-time>2:00</span>"
        "<span class=recipe-quantity> 4 </span><span class=recipe-source> https://example.com/stew </span>"
        "<div class=recipe-notes>  </div></div>"), {{QStringLiteral("cake.jpg"), QStringLiteral("QUJD")}});
    ASSERT_EQ(recipes.size(), 1);
    const ImportedRecipe& stew = recipes[0];
    EXPECT_EQ(stew.suggestedCourse, "Main Dish") << "passed on unchanged";
    EXPECT_EQ(stew.suggestedCategory, "Winter");
    EXPECT_EQ(stew.tags, (QStringList{"beef", "slow"}));
    EXPECT_EQ(stew.prepTimeMinutes, 75);
    // The clock form "2:00" means two hours here, not two minutes.
    EXPECT_EQ(stew.cookTimeMinutes, 120);
    EXPECT_EQ(stew.servings, "4");
    EXPECT_EQ(stew.sourceUrl, "https://example.com/stew");
    EXPECT_EQ(stew.notes, std::nullopt);
    EXPECT_EQ(stew.imageData, "QUJD");
}

// An archive that gives this reader nothing, or that it cannot decode, must not end the import. In
// both archives the HTML page is there beside a recipe in another format, and that recipe has to
// come through.
TEST(RecipeKeeperImporter, AnArchiveWithoutRecipesGoesOnToTheOtherReaders)
{
    // An index page of another exporter beside JSON recipes: the walk reads them.
    const FileImportResult walked = readZip(ZipBuilder()
        .add(QStringLiteral("index.html"), "<p>Export</p>")
        .add(QStringLiteral("soup.json"), R"({"title": "Soup", "ingredients": ["1 leek"], "instructions": ["Simmer."]})")
        .bytes());
    ASSERT_EQ(walked.recipes.size(), 1);
    EXPECT_EQ(walked.recipes[0].title, "Soup");
    // A page that is no UTF-8 is this reader's failure, not the import's.
    const FileImportResult broken = readZip(ZipBuilder()
        .add(QStringLiteral("site/recipes.html"), "<div class=recipe-details><h2>\xFF</h2></div>")
        .add(QStringLiteral("a.paprikarecipe"), ZipBuilder::gzip(R"({"name": "Paprika"})"))
        .bytes());
    // The error over the undecodable page must not show in the result, since another reader
    // succeeded.
    ASSERT_TRUE(broken.ok()) << broken.error.toStdString();
    ASSERT_EQ(broken.recipes.size(), 1);
    EXPECT_EQ(broken.recipes[0].sourceApp, "paprika");
}

} // namespace recipe_keeper_importer_test
