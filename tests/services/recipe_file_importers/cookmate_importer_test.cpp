/*
 * Checks the Cookmate import at two levels. Whole archives go through the synchronous dispatcher,
 * so finding the document, reading it and matching pictures are tested together. Bare XML, time
 * texts and markup go straight to the importer's static functions, with a map standing in for the
 * archive's pictures. Most archives are built in memory, which keeps the entry names and sizes
 * that decide an outcome visible in the test.
 */
#include "services/import/files/file_import_dispatcher.h"
#include "services/recipe_file_importers/cookmate_importer.h"

#include "support/format_fixtures.h"
#include "support/param_name.h"
#include "support/zip_builder.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace cookmate_importer_test {

// The name matters as much as the bytes: its ending decides how a bad document is reported, and
// the whole name comes back as the recipe's sourceFile.
FileImportResult readMcb(const QByteArray& zip, const QString& name = QStringLiteral("book.mcb"))
{
    return FileImportDispatcher::importFromBytesSync(zip, name);
}

// Keys of the map must be bare lower-case file names, because the importer asks for "cake.jpg"
// when the XML says "Photos/Cake.JPG".
QList<ImportedRecipe> parse(const QString& xml, const QHash<QString, QString>& pictures = {})
{
    // The lookup holds the map by reference, so it may only be called while parseXml runs. A key
    // that is not in the map gives nullopt, which stands for a picture the archive lacks.
    return CookmateImporter::parseXml(xml, [&pictures](const QString& key) -> std::optional<QString> {
        const auto found = pictures.constFind(key);
        return found == pictures.constEnd() ? std::nullopt : std::optional(*found);
    }, QStringLiteral("book.mcb"));
}

// The parameter is only the file name. The same export bytes are read under both endings and must
// give the same recipe.
class CookmateRealExport : public ::testing::TestWithParam<const char*> {};

// The app names its document my_cookbook<date>.xml, not recipes.xml: found by its root element.
TEST_P(CookmateRealExport, ReadsTheBrowniesWithTheirPicture)
{
    const QByteArray mcb = formatFixture(QStringLiteral("cookmate/mycookbook.mcb"));
    const FileImportResult result = readMcb(mcb, QString::fromUtf8(GetParam()));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.recipes.size(), 1);
    const ImportedRecipe& recipe = result.recipes[0];
    EXPECT_EQ(recipe.title, "Best Brownies");
    EXPECT_EQ(recipe.ingredients.size(), 13);
    EXPECT_EQ(recipe.ingredients.first(), QStringLiteral("½ cup butter"));
    EXPECT_EQ(recipe.instructions.size(), 4) << "the three empty items are dropped";
    EXPECT_EQ(recipe.prepTimeMinutes, 25);
    EXPECT_EQ(recipe.cookTimeMinutes, 35);
    EXPECT_EQ(recipe.servings, "16 brownies");
    EXPECT_EQ(recipe.sourceUrl, "https://www.allrecipes.com/recipe/10549/best-brownies/");
    EXPECT_FALSE(recipe.notes) << "empty comments";
    ASSERT_TRUE(recipe.imageData);
    EXPECT_EQ(QByteArray::fromBase64(recipe.imageData->toLatin1()).size(), 117195) << "the Android path's last piece finds the entry";
    EXPECT_FALSE(recipe.imageUrl);
    EXPECT_FALSE(recipe.localImagePath);
    EXPECT_EQ(recipe.sourceApp, "cookmate");
    EXPECT_EQ(recipe.sourceFile, QString::fromUtf8(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Table, CookmateRealExport, ::testing::Values("mycookbook.mcb", "mycookbook.zip"));

// A count of 0 in recipes means the entry is not taken as the document. The import still succeeds,
// with an empty list.
struct DocumentCase {
    const char* name;
    const char* entry;
    qsizetype recipes;
};

class CookmateDocumentNames : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(CookmateDocumentNames, FindTheDocumentWhereTheAppsPutIt)
{
    // The content is the same in each case, so a result of 5 or 0 recipes depends on the entry
    // name alone.
    const QByteArray zip = ZipBuilder().add(QString::fromUtf8(GetParam().entry), formatFixture(QStringLiteral("cookmate/xml_file.xml"))).bytes();
    const FileImportResult result = readMcb(zip);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.recipes.size(), GetParam().recipes);
    // The checks below index into the list, which would be out of range here.
    if (GetParam().recipes == 0)
        return;
    const ImportedRecipe& first = result.recipes[0];
    EXPECT_EQ(first.title, "Asparagus Soup (Zuppa Di Asparagi)");
    EXPECT_EQ(first.ingredients.size(), 5) << "kept as written";
    EXPECT_EQ(first.instructions.size(), 18);
    EXPECT_EQ(first.tags, QStringList{"Italian"});
    EXPECT_EQ(first.servings, "6 servings");
    EXPECT_FALSE(first.prepTimeMinutes) << "empty preptime";
    EXPECT_EQ(result.recipes[4].title, "Aunt Julia's Paella");
    EXPECT_FALSE(result.recipes[4].imageData) << "its picture is not in the archive";
}

// recipes.xml is accepted inside a folder as well, while cookbook.xml and the app's own name count
// only at the root: "cookbook.xml" gives 5 recipes, "export/cookbook.xml" gives 0.
INSTANTIATE_TEST_SUITE_P(Table, CookmateDocumentNames, ::testing::Values(
    DocumentCase{"RecipesXml", "recipes.xml", 5},
    DocumentCase{"RecipesXmlInAFolder", "export/recipes.xml", 5},
    DocumentCase{"CookbookXml", "cookbook.xml", 5},
    DocumentCase{"AppsOwnName", "my_cookbook2021_01_02.xml", 5},
    DocumentCase{"CookbookXmlInAFolder", "export/cookbook.xml", 0},
    DocumentCase{"OwnNameInAFolder", "export/my_cookbook.xml", 0}),
    ParamName());

TEST(CookmateImporter, ARootXmlWithoutACookbookElementIsNoDocument)
{
    // parseXml itself is content with a titled recipe block and asks for no cookbook root, so the
    // empty result comes from the search for the document.
    const QByteArray zip = ZipBuilder().add(QStringLiteral("data.xml"), "<recipes><recipe><title>A</title></recipe></recipes>").bytes();
    const FileImportResult result = readMcb(zip);
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.recipes.isEmpty());
}

TEST(CookmateImporter, UsesOnlyPicturesLargerThanAPlaceholder)
{
    // The second path differs from its archive entry in folder and case, yet "Photos/B.JPG" must
    // find "images/b.jpg": only the lower-cased last piece is compared.
    const QByteArray xml = "<cookbook><recipe><title>A</title><image>images/a.jpg</image></recipe>"
                           "<recipe><title>B</title><image>Photos/B.JPG</image></recipe></cookbook>";
    const QByteArray zip = ZipBuilder()
        .add(QStringLiteral("recipes.xml"), xml)
        .add(QStringLiteral("images/a.jpg"), QByteArray(1024, 'a'))
        .add(QStringLiteral("images/b.jpg"), QByteArray(1025, 'b'))
        .bytes();
    const FileImportResult result = readMcb(zip);
    ASSERT_EQ(result.recipes.size(), 2);
    // The limit is strict: 1024 bytes are dropped and 1025 are kept.
    EXPECT_FALSE(result.recipes[0].imageData) << "1024 bytes is a placeholder";
    EXPECT_EQ(result.recipes[1].imageData, QString::fromLatin1(QByteArray(1025, 'b').toBase64()));
}

TEST(CookmateImporter, ADocumentThatIsNoUtf8FailsAsAnMcbAndFallsThroughInAZip)
{
    // The byte E8 followed by a plain "m" is no valid UTF-8 sequence. The ending then decides: an
    // .mcb reports the error, a .zip gives a successful but empty result.
    const QByteArray zip = ZipBuilder().add(QStringLiteral("recipes.xml"), "<recipe><title>Cr\xe8me</title></recipe>").bytes();
    EXPECT_EQ(readMcb(zip).error, "The recipe document is not UTF-8 text");
    const FileImportResult inZip = readMcb(zip, QStringLiteral("book.zip"));
    EXPECT_TRUE(inZip.ok());
    EXPECT_TRUE(inZip.recipes.isEmpty());
    // Starting like a zip is not enough; bytes that do not open as an archive fail under the .mcb
    // name.
    EXPECT_FALSE(readMcb("PK no zip").ok());
}

TEST(CookmateXml, ReadsEachFieldOfARecipeBlock)
{
    // Tag names match in either case but only as whole names, blank list items and blank
    // categories are dropped, and inner tags such as b vanish while their text stays. The times
    // add up as 60 + 30 = 90 and 60 + 5 = 65 minutes.
    const QList<ImportedRecipe> recipes = parse(QStringLiteral(
        "<recipe id=\"1\"><TITLE>Cake &amp;lt; Pie</TITLE>"
        "<ingredient><li>1 egg</li><li> </li><li>2 <b>cups</b> flour</li></ingredient>"
        "<directions>Plain line</directions><recipetext>First<br/>Second<br >Third</recipetext>"
        "<image>Photos/Cake.JPG</image><quantity>8</quantity><preptime>PT1H30M</preptime><cooktime>1 h 5 m</cooktime>"
        "<link>https://cake.test</link><comment>Good</comment><categories>no</categories><category>Sweet, ,Baking</category>"
        "</recipe><recipe><ingredient>no title</ingredient></recipe>"),
        {{QStringLiteral("cake.jpg"), QStringLiteral("UElD")}});
    ASSERT_EQ(recipes.size(), 1) << "a recipe without a title is skipped";
    const ImportedRecipe& r = recipes[0];
    EXPECT_EQ(r.title, "Cake < Pie") << "&amp; is replaced first, so the &lt; it leaves is replaced too";
    EXPECT_EQ(r.ingredients, QStringList({"1 egg", "2 cups flour"}));
    EXPECT_EQ(r.instructions, QStringList({"First", "Second", "Third"})) << "recipetext wins over directions";
    // The lookup's text is passed on unchanged.
    EXPECT_EQ(r.imageData, "UElD");
    EXPECT_EQ(r.servings, "8");
    EXPECT_EQ(r.prepTimeMinutes, 90);
    EXPECT_EQ(r.cookTimeMinutes, 65);
    EXPECT_EQ(r.sourceUrl, "https://cake.test");
    EXPECT_EQ(r.notes, "Good");
    EXPECT_EQ(r.tags, QStringList({"Sweet", "Baking"})) << "category, not categories";
    EXPECT_EQ(r.sourceFile, "book.mcb");
}

TEST(CookmateXml, EmptyListItemsFallBackToTheLinesOfTheWholeText)
{
    // Both list items are blank, so the element is read again as plain text: its tags go, it is
    // split at the line breaks, and the blank lines are dropped, leaving salt and pepper.
    const QList<ImportedRecipe> recipes = parse(QStringLiteral("<recipe><title>A</title><ingredient><li></li>\nsalt\n<li> </li>\npepper</ingredient>"
                                                              "<category>,</category></recipe>"));
    ASSERT_EQ(recipes.size(), 1);
    EXPECT_EQ(recipes[0].ingredients, QStringList({"salt", "pepper"}));
    EXPECT_FALSE(recipes[0].tags) << "a comma alone gives no tags";
}

TEST(CookmateXml, TheAppsOwnTagNamesComeAfterTheUsualOnes)
{
    // The first recipe has only url, comments and imagepath, which fill in for link, comment and
    // image. The second has both kinds, and link and comment win although source stands earlier in
    // the block.
    const QList<ImportedRecipe> recipes = parse(QStringLiteral(
        "<recipe><title>A</title><url>https://a.test</url><source>Angie</source><comments>Nice</comments>"
        "<imagepath>/storage/Android/Pictures/A.jpg</imagepath></recipe>"
        "<recipe><title>B</title><source>Book</source><link>https://b.test</link><comment>One</comment><comments>Two</comments></recipe>"),
        {{QStringLiteral("a.jpg"), QStringLiteral("QQ==")}});
    ASSERT_EQ(recipes.size(), 2);
    EXPECT_EQ(recipes[0].sourceUrl, "https://a.test") << "the app's source is the author";
    EXPECT_EQ(recipes[0].notes, "Nice");
    EXPECT_EQ(recipes[0].imageData, "QQ==");
    EXPECT_EQ(recipes[1].sourceUrl, "https://b.test");
    EXPECT_EQ(recipes[1].notes, "One");
}

TEST(CookmateXml, UnclosedElementsEndTheScanInsteadOfMatchingAcrossRecipes)
{
    EXPECT_TRUE(parse(QStringLiteral("<recipe><title>A</title>")).isEmpty());
    // The search for a title's end stops at its own recipe's end. Otherwise the first title would
    // run on to the closing tag in the second block and swallow B. The third recipe never closes
    // and is dropped.
    const QList<ImportedRecipe> recipes = parse(QStringLiteral("<recipe><title>A</recipe><recipe><title>B</title></recipe><recipe><title>C"));
    ASSERT_EQ(recipes.size(), 1) << "an unclosed title does not reach into the next recipe";
    EXPECT_EQ(recipes[0].title, "B");
    // The name recipetext begins with "recipe" but must not open a recipe block.
    EXPECT_TRUE(parse(QStringLiteral("<recipes><recipetext><title>A</title></recipetext></recipes>")).isEmpty());
}

// A missing text and an empty one are separate inputs with the same answer, nullopt, which is
// distinct from a stated time of 0.
struct TimeCase {
    const char* name;
    std::optional<QString> text;
    std::optional<int> minutes;
};

class CookmateDurations : public ::testing::TestWithParam<TimeCase> {};

TEST_P(CookmateDurations, ReadIsoAndWords)
{
    EXPECT_EQ(CookmateImporter::parseTime(GetParam().text), GetParam().minutes);
}

// Days count in full: P1DT2H is 1440 + 120 = 1560 minutes. A number without a unit is minutes, so
// "45" gives 45.
INSTANTIATE_TEST_SUITE_P(Table, CookmateDurations, ::testing::Values(
    TimeCase{"Iso", QStringLiteral("PT1H30M"), 90},
    TimeCase{"IsoWithDays", QStringLiteral("P0DT0H25M"), 25},
    TimeCase{"IsoOneDay", QStringLiteral("P1DT2H"), 1560},
    TimeCase{"IsoZero", QStringLiteral("PT0M"), 0},
    TimeCase{"Words", QStringLiteral("1 h 30 m"), 90},
    TimeCase{"Hours", QStringLiteral("2 hours"), 120},
    TimeCase{"Number", QStringLiteral("45"), 45},
    TimeCase{"ZeroNumber", QStringLiteral("0"), 0},
    TimeCase{"NoNumber", QStringLiteral("a few minutes"), std::nullopt},
    // "pt" inside a word is no duration: only the whole text is read as ISO.
    TimeCase{"PtInsideAWord", QStringLiteral("except 10 minutes"), 10},
    TimeCase{"PtInsideAWordNoNumber", QStringLiteral("optional"), std::nullopt},
    TimeCase{"Empty", QString(), std::nullopt},
    TimeCase{"Missing", std::nullopt, std::nullopt}),
    ParamName());

struct StripCase {
    const char* name;
    const char* html;
    const char* text;
};

class CookmateMarkup : public ::testing::TestWithParam<StripCase> {};

TEST_P(CookmateMarkup, IsStrippedInOrder)
{
    EXPECT_EQ(CookmateImporter::stripHtml(QString::fromUtf8(GetParam().html)), QString::fromUtf8(GetParam().text));
}

// Breaks must become newlines before the other tags are removed, or the lines would run together.
// Only lower-case br counts as a break; the upper-case one goes like any tag, so "d<BR>e" becomes
// "de". A nameless "<>" and an unclosed "<b" stay as text. Each entity is replaced in one pass, so
// "&amp;amp;" ends as "&amp;", and an entity outside the known set, such as "&copy;", is kept.
INSTANTIATE_TEST_SUITE_P(Table, CookmateMarkup, ::testing::Values(
    StripCase{"Breaks", "a<br>b<br/>c<br  />d<BR>e", "a\nb\nc\nde"},
    StripCase{"Tags", "<p class=x>one</p> <>two", "one <>two"},
    StripCase{"UnclosedTag", "a <b", "a <b"},
    StripCase{"Entities", "&quot;&#39;&nbsp;&gt;&lt;&amp;amp;&copy;", "\"' ><&amp;&copy;"}),
    ParamName());

} // namespace cookmate_importer_test
