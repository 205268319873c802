/*
 * Pins the way from a picked file to its recipes: the extension of the file name chooses a reader,
 * whose answer comes back as a FileImportResult with recipes or an error. A table of small samples
 * covers the routes, and a loop over saved web pages compares a picked page with its link. Two
 * tests await the asynchronous importFromBytes and importPickedFile. The RecipeFileReader tests
 * skip the dispatcher and fix, among other things, where the single and the bulk read differ.
 * Samples such as kTextRecipe serve several tests, so a change to one has to suit them all.
 */
#include "services/import/files/file_import_dispatcher.h"

#include "services/import/files/recipe_file_reader.h"
#include "support/await_task.h"
#include "support/data_paths.h"
#include "support/param_name.h"
#include "support/temp_dir.h"
#include "support/web_link_test_server.h"
#include "support/web_page_references.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QThread>

using namespace quillmere;
using namespace quillmere::test;

namespace file_import_dispatcher_test {

const QByteArray kTextRecipe = "Lentil Soup\n\nIngredients\n1 cup lentils\n2 carrots\n\nInstructions\n"
                               "1. Rinse the lentils.\n2. Simmer with the carrots for 30 minutes.\n";

TEST(FileImportDispatcher, DecodesBothByteOrderMarksAndPlainUtf8)
{
    EXPECT_EQ(FileImportDispatcher::decodeText("\xEF\xBB\xBFSoup"), "Soup");
    // The sizes are given because these bytes contain 0x00, at which a QByteArray made from the
    // bare literal would end. After the mark, 41 00 is the letter A in little-endian order and 42
    // has no partner.
    EXPECT_EQ(FileImportDispatcher::decodeText(QByteArray("\xFF\xFE\x41\x00\x42", 5)), "A") << "the odd last byte is dropped";
    EXPECT_EQ(FileImportDispatcher::decodeText(QByteArray("\xFF\xFE\xE9\x00", 4)), QStringLiteral("é"));
    EXPECT_EQ(FileImportDispatcher::decodeText("Cr\xC3\xA8me"), QStringLiteral("Crème"));
    // 0xC3 opens a two-byte sequence, but a space follows. Only the broken byte is replaced, by
    // one U+FFFD, and the space stays.
    EXPECT_EQ(FileImportDispatcher::decodeText("bad \xC3 byte"), QStringLiteral("bad \uFFFD byte"));
    // Read as UTF-8, FE and FF are invalid and become one replacement character each, and 00 and
    // 41 are one character each: four in all. Read as big-endian UTF-16 it would be a single A.
    EXPECT_EQ(FileImportDispatcher::decodeText(QByteArray("\xFE\xFF\x00\x41", 4)).size(), 4)
        << "a big-endian mark is not recognised";
}

struct RouteCase {
    const char* name;
    const char* fileName;
    QByteArray bytes;
    const char* error; // empty: no error
    qsizetype recipes;
};

class FileImportRoutes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(FileImportRoutes, RoutesByTheLowerCasedExtension)
{
    const FileImportResult result = FileImportDispatcher::importFromBytesSync(GetParam().bytes, QString::fromUtf8(GetParam().fileName));
    EXPECT_EQ(result.error, QString::fromUtf8(GetParam().error));
    EXPECT_EQ(result.recipes.size(), GetParam().recipes);
}

// One complete block, opened and closed by MMMMM. Appended to itself it makes a file of several
// recipes: twice gives 2 in the table, three times gives 3 in a bulk read further down.
const QByteArray kMealMaster = "MMMMM----- Recipe via Meal-Master (tm) v8.02\n\n      Title: Soup\n\n      1 c  lentils\n\n"
                               "  Simmer.\nMMMMM\n";
const QByteArray kMasterCook = "*  Exported from  MasterCook  *\r\n\r\nSoup\r\n\r\nServing Size  : 4\r\n\r\n"
                               "  Amount  Measure       Ingredient -- Preparation Method\r\n"
                               "--------  ------------  --------------------------------\r\n"
                               "   1      cup           lentils\r\n\r\nSimmer.\r\n";
const QByteArray kJsonRecipe = R"({"title": "Soup", "ingredients": ["1 cup lentils"], "instructions": ["Simmer."]})";
// The recipe is the second entry of @graph, behind a WebPage, so finding it takes a search through
// the graph. Several pages in the table end with this block, which leaves something to read when
// no app's export is found.
const QByteArray kHtmlRecipe = R"(<html><head><script type="application/ld+json">
{"@context": "https://schema.org", "@graph": [{"@type": "WebPage"}, {"@type": "Recipe", "name": "Stew",
"recipeIngredient": ["1 onion"], "recipeInstructions": ["Cook."]}]}</script></head><body></body></html>)";

// Recipe Keeper's boxes with the app's own recipeId field, as its export writes them.
const QByteArray kRecipeKeeperPage = "<div class=recipe-details><meta content=a2 itemprop=recipeId>"
    "<h2 itemprop=name>Cheesecake</h2><div class=recipe-ingredients itemprop=recipeIngredients><p>6 lemons</p></div>"
    "<div itemprop=recipeDirections><p>1. Bake.</p></div></div>";
const QByteArray kCopyMeThatPage = "<head><meta name=\"copymethat_class_id_version\" content=\"2\"></head>"
    "<div class=\"recipe\"><div id=\"name\">Shells</div><ul><li class=\"recipeIngredient\">1 box shells</li></ul>"
    "<ol><li class=\"instruction\">Boil the shells.</li></ol></div>";
// A blog's recipe card: two elements whose classes contain "recipe-details", and JSON-LD.
const QByteArray kBlogCardPage = "<div class=\"wprm-recipe-details-container\"><span class=\"wprm-recipe-details "
    "wprm-recipe-details-minutes\">10</span><span class=\"wprm-recipe-details-unit\">min</span></div>" + kHtmlRecipe;

// Equal bytes may end differently by name. PK is an error for .paprikarecipes, .melarecipes and
// .mcb, but under .zip it is a read without recipes. A lone MMMMM gives none as .mmf and one in a
// file without extension. For .CSV the first line is the header: alone it gives 0, with two rows
// below it 2. A Recipe Keeper page without lines does not end the read: the JSON-LD recipe further
// down the page is still found, hence 1.
INSTANTIATE_TEST_SUITE_P(Table, FileImportRoutes, ::testing::Values(
    RouteCase{"PaprikaArchiveThatIsNoZip", "mine.paprikarecipes", "PK", "Not a Paprika export (no ZIP file)", 0},
    RouteCase{"MelaArchiveThatIsNoZip", "mine.melarecipes", "PK", "Not a Mela collection (no ZIP file)", 0},
    RouteCase{"MelaRecipe", "one.melarecipe", "{}", "", 1},
    RouteCase{"PaprikaRecipe", "one.paprikarecipe", R"({"name": "Soup"})", "", 1},
    RouteCase{"CookmateThatIsNoZip", "book.mcb", "PK", "Not a Cookmate export (no ZIP file)", 0},
    RouteCase{"ZipThatIsNoZip", "export.zip", "PK", "", 0},
    RouteCase{"MasterCookWithoutARecipe", "box.mxp", "x", "", 0},
    RouteCase{"MasterCook", "box.mxp", kMasterCook, "", 1},
    RouteCase{"PlanToEatHeaderAlone", "Recipes.CSV", "a,b", "", 0},
    RouteCase{"PlanToEatInCapitals", "Recipes.CSV", "Title,Ingredients\r\nSoup,1 cup lentils\r\nStew,2 onions", "", 2},
    RouteCase{"Cooklang", "soup.cook", "x", "", 1},
    RouteCase{"MealMasterMarkerAlone", "box.mmf", "MMMMM", "", 0},
    RouteCase{"MealMasterFile", "box.MK", kMealMaster + kMealMaster, "", 2},
    RouteCase{"MarkdownHeadingAlone", "soup.md", "# Soup", "", 1},
    RouteCase{"MarkdownNote", "soup.markdown", "---\ntitle: Soup\n---\n" + kTextRecipe, "", 1},
    RouteCase{"MealMasterInsideText", "box.txt", kMealMaster, "", 1},
    RouteCase{"MasterCookInsideText", "box.txt", kMasterCook, "", 1},
    RouteCase{"LivingCookbookWithoutRecipes", "book.fdx", "x", "", 0},
    RouteCase{"LivingCookbook", "book.FDX", "<Recipe><RecipeName>Soup</RecipeName></Recipe>", "", 1},
    RouteCase{"CroutonWithoutRecipe", "soup.crumb", "[]", "", 0},
    RouteCase{"Crouton", "soup.crumb", R"({"name": "Soup", "steps": [{"step": "Simmer.", "isSection": false}]})", "", 1},
    RouteCase{"RecipeKeeperExport", "book.html", kRecipeKeeperPage, "", 1},
    RouteCase{"RecipeKeeperExportWithoutLinesReadsAsAPage", "book.html",
        "<div class=recipe-details><meta itemprop=recipeId content=1><div itemprop=recipeDirections></div></div>"
        + kHtmlRecipe, "", 1},
    RouteCase{"CopyMeThatExport", "book.htm", kCopyMeThatPage, "", 1},
    RouteCase{"NamingEitherAppIsNoExport", "blog.html", "<p>Saved with CopyMeThat and RecipeKeeper</p>" + kHtmlRecipe,
        "", 1},
    RouteCase{"BlogCardClassesHoldingRecipeDetails", "card.html", kBlogCardPage, "", 1},
    RouteCase{"PlainTextRecipe", "Soup.TXT", kTextRecipe, "", 1},
    RouteCase{"TextWithoutExtension", "notes", kTextRecipe, "", 1},
    RouteCase{"OtherExtensionReadsAsText", "soup.yaml", kTextRecipe, "", 1},
    RouteCase{"OtherExtensionWithNothingIsEmptyNotAnError", "empty.yaml", "", "", 0},
    // The text reader takes a lone marker as a line of text: no longer an error.
    RouteCase{"NoDotAndAMarkerAlone", "notes", "MMMMM", "", 1},
    RouteCase{"GenericJson", "soup.json", kJsonRecipe, "", 1},
    RouteCase{"JsonWithoutARecipe", "data.json", "[1, 2]", "", 0},
    RouteCase{"JsonLdPage", "stew.html", kHtmlRecipe, "", 1}),
    ParamName());

// A recipe blog's page saved from the browser and picked as a file was refused as another app's
// export: each real page must give what importing its link gives, the link itself aside.
TEST(FileImportDispatcher, EachWebPageSavedAsAnHtmlFileImportsAsItsLinkDoes)
{
    const QList<FixtureWebPage> pages = loadFixtureWebPages();
    // Without this floor the loop would pass without checking anything when the fixtures are not
    // there.
    ASSERT_GE(pages.size(), 75) << "fixture pages missing";
    WebLinkTestServer web;
    for (const FixtureWebPage& page : pages) {
        SCOPED_TRACE(page.site.toStdString());
        const QString path = QStringLiteral("/pages/") + page.site;
        web.server.on("GET", path, WebLinkTestServer::html(page.bytes));
        const WebImportResult linked = web.import(web.link(path));
        ASSERT_FALSE(linked.isError()) << linked.detail.toStdString();
        ImportedRecipe expected = *linked.recipe;
        // A picked file has no link to record, so the address is taken out before the comparison;
        // every other field that == looks at must match.
        expected.sourceUrl = std::nullopt;

        // Takes what follows the last slash of the site: a/b becomes b.html. The extension is what
        // sends the page to the HTML reader.
        const QString fileName = page.site.section(u'/', -1) + QStringLiteral(".html");
        const FileImportResult picked = FileImportDispatcher::importFromBytesSync(page.bytes, fileName);
        EXPECT_TRUE(picked.ok()) << picked.error.toStdString();
        EXPECT_EQ(picked.recipes.size(), 1);
        // EXPECT lets the test run on after a failed count, so first() needs this guard against an
        // empty list.
        if (!picked.recipes.isEmpty())
            EXPECT_EQ(picked.recipes.first(), expected);
    }
}

TEST(FileImportDispatcher, OtherAppsHtmlExportsAndTheirFolderPagesImport)
{
    struct Case {
        const char* file;
        QStringList titles;
        const char* app; // "" for none
    };
    const Case cases[] = {
        {"recipekeeper/recipes.html", {"Blueberry Cheesecake", "Chocolate Chip Cookies"}, "recipekeeper"},
        {"copymethat/recipes.html", {"Classic Stuffed Shells", "Crockpot Cilantro Lime Chicken", "Spam Zoodles"}, "copymeThat"},
        {"jsonld/akispetretzikis.testhtml", {"Lemon chicken with artichokes"}, ""},
        {"jsonld/kennymcgovern.testhtml", {"Crispy Chicken Strips"}, ""},
        {"jsonld/thecookingguy_2.testhtml", {"Chili Cumin Lamb"}, ""}, // its heading, not its tab's title
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QFile file(fixturesDir() + QStringLiteral("/formats/") + QString::fromUtf8(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // completeBaseName drops the last extension, so a page stored as .testhtml is imported
        // under an .html name and takes the HTML row.
        const QString name = QFileInfo(file.fileName()).completeBaseName() + QStringLiteral(".html");
        const FileImportResult result = FileImportDispatcher::importFromBytesSync(file.readAll(), name);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        QStringList titles;
        for (const ImportedRecipe& recipe : result.recipes) {
            titles.append(recipe.title);
            EXPECT_EQ(recipe.sourceApp.value_or(QString()), QString::fromUtf8(c.app));
        }
        EXPECT_EQ(titles, c.titles);
    }
}

TEST(FileImportDispatcher, ParsesOnAWorkerThread)
{
    // The UTF-16 text recipe with its byte order mark, read off the caller's thread.
    QByteArray bytes("\xFF\xFE", 2);
    const QString text = QString::fromUtf8(kTextRecipe);
    // The size is counted in UTF-16 units of two bytes, hence the factor. utf16() gives them in
    // the machine's own order, which agrees with the FF FE mark on a little-endian machine.
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const FileImportResult result = await(FileImportDispatcher::importFromBytes(bytes, QStringLiteral("soup.txt")));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.recipes.size(), 1);
    EXPECT_EQ(result.recipes.first().ingredients, (QStringList{"1 cup lentils", "2 carrots"}));
}

TEST(FileImportDispatcher, APickedFileIsRoutedByItsPickedNameAndARefusedReadKeepsItsReason)
{
    const TempDir dir;
    // A picker may hand over a copy under a name of its own: the name the user picked routes.
    const QString copy = dir.write(QStringLiteral("download-1.tmp"), kTextRecipe);
    const FileImportResult text = await(FileImportDispatcher::importPickedFile(copy, QStringLiteral("soup.txt")));
    ASSERT_TRUE(text.ok()) << text.error.toStdString();
    ASSERT_EQ(text.recipes.size(), 1);
    EXPECT_EQ(text.recipes.first().title, "Lentil Soup");
    // The same copy, still holding readable recipe text, is now named .zip. It gives nothing, so
    // the name decides and the text reader is not tried afterwards.
    const FileImportResult archive = await(FileImportDispatcher::importPickedFile(copy, QStringLiteral("box.zip")));
    EXPECT_TRUE(archive.ok()) << "a .zip that is no ZIP has no recipe, and is no error";
    EXPECT_TRUE(archive.recipes.isEmpty());

    // The path is a folder, whatever the .txt name says. Only the end of the message is compared,
    // since what comes before it is not fixed here.
    const FileImportResult folder = await(FileImportDispatcher::importPickedFile(dir.path(), QStringLiteral("soup.txt")));
    EXPECT_TRUE(folder.error.endsWith(QStringLiteral("is a folder, not a file"))) << folder.error.toStdString();
    EXPECT_TRUE(folder.recipes.isEmpty());
    const FileImportResult gone = await(FileImportDispatcher::importPickedFile(dir.filePath(QStringLiteral("gone.txt")),
        QStringLiteral("gone.txt")));
    EXPECT_FALSE(gone.ok()) << "a missing file is an error, not an empty read";
}

TEST(RecipeFileReader, HtmlReadsEveryJsonLdRecipeAndSkipsABrokenScript)
{
    // The broken first script must not end the search. The array in the second holds three
    // objects: A, then B with Recipe as one of two types, and a Person that is passed over, so two
    // recipes remain.
    const QString html = QStringLiteral(R"(<script type="application/ld+json">{broken</script>
<script type="application/ld+json">[{"@type": "Recipe", "name": "A", "recipeIngredient": ["x"]},
 {"@type": ["Recipe", "NewsArticle"], "name": "B", "recipeIngredient": ["y"]}, {"@type": "Person"}]</script>)");
    const FileImportResult result = RecipeFileReader::parseFromHtml(html);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.recipes.size(), 2);
    EXPECT_EQ(result.recipes.at(0).title, "A");
    EXPECT_EQ(result.recipes.at(1).title, "B");
}

TEST(RecipeFileReader, TextWithCarriageReturnsReadsLikeLineFeeds)
{
    QString crlf = QString::fromUtf8(kTextRecipe);
    // Copied before the next line changes crlf. Taken afterwards, each CR LF would turn into two
    // CRs, which could read as an extra blank line.
    QString cr = crlf;
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    cr.replace(u'\n', u'\r');
    const ImportedRecipe plain = RecipeFileReader::parseFromText(QString::fromUtf8(kTextRecipe));
    EXPECT_EQ(RecipeFileReader::parseFromText(crlf), plain);
    EXPECT_EQ(RecipeFileReader::parseFromText(cr), plain);
}

// A text file is tried as Meal-Master first, then as MasterCook; the bulk read keeps the chosen
// reader's answer, also when it is empty, while the single read falls back.
TEST(RecipeFileReader, TextFilesAreMealMasterFirstAndTheBulkReadDoesNotFallBack)
{
    const QString both = QString::fromUtf8(kMasterCook) + QStringLiteral("\nMMMMM\n");
    const FileImportResult bulk = RecipeFileReader::parseFromFileBulk(both, u"both.txt");
    ASSERT_TRUE(bulk.ok());
    EXPECT_TRUE(bulk.recipes.isEmpty()) << "no Meal-Master block with a Title line, and no fall-back";
    const FileImportResult single = RecipeFileReader::parseFromFile(both, u"both.txt");
    ASSERT_EQ(single.recipes.size(), 1);
    EXPECT_EQ(single.recipes[0].sourceApp, "mastercook");
    EXPECT_EQ(single.recipes[0].title, "Soup");

    // The same split for ordinary text: with the marker in front, the bulk read finds nothing,
    // while the single read goes on and still finds both ingredients.
    const QString prose = QStringLiteral("MMMMM\n") + QString::fromUtf8(kTextRecipe);
    EXPECT_TRUE(RecipeFileReader::parseFromFileBulk(prose, u"soup.txt").recipes.isEmpty());
    const FileImportResult prosePick = RecipeFileReader::parseFromFile(prose, u"soup.txt");
    ASSERT_EQ(prosePick.recipes.size(), 1);
    EXPECT_EQ(prosePick.recipes[0].ingredients, (QStringList{"1 cup lentils", "2 carrots"}));

    const QString three = QString::fromUtf8(kMealMaster + kMealMaster + kMealMaster);
    EXPECT_EQ(RecipeFileReader::parseFromFileBulk(three, u"box.mmf").recipes.size(), 3);
    EXPECT_EQ(RecipeFileReader::parseFromFile(three, u"box.mmf").recipes.size(), 1);
    // The bulk route gives an empty list for .mxp text without a recipe; the single read returns a
    // record with a default title instead. The second argument of value() is used only if the list
    // is empty, so such a failure shows as a wrong title and not as a bad index.
    EXPECT_EQ(RecipeFileReader::parseFromFile(u"nothing here", u"box.mxp").recipes.value(0, ImportedRecipe({}, {}, {})).title,
        "Imported Recipe");
    // Pasted text that opens with front matter is a note.
    EXPECT_EQ(RecipeFileReader::parseFromText(QStringLiteral("\n---\ntitle: Pea Soup\n---\n") + QString::fromUtf8(kTextRecipe)).title,
        "Pea Soup");
}

// A MasterCook XML file has no reader: it ends on the last row, read as text, without a crash
// or an error.
TEST(FileImportDispatcher, MasterCookXmlEndsAsTextWithoutAnError)
{
    for (const char* name : {"athenos.mx2", "files_mx2.mx2"}) {
        SCOPED_TRACE(name);
        QFile file(fixturesDir() + QStringLiteral("/formats/mastercook-mx2/") + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const FileImportResult result = FileImportDispatcher::importFromBytesSync(file.readAll(), QString::fromUtf8(name));
        EXPECT_TRUE(result.ok()) << result.error.toStdString();
        // Either outcome is accepted, a record made from the text or none; only a split into
        // several would fail.
        EXPECT_LE(result.recipes.size(), 1);
    }
}

TEST(RecipeFileReader, SingleJsonReadWithoutARecipeIsTheEmptyRecord)
{
    // The dispatcher's table expects no recipe from this same text. A single read gives a record
    // all the same, so a filled list is no sign of success: hasContent tells the empty record from
    // a real one.
    const FileImportResult result = RecipeFileReader::parseFromFile(u"[1, 2]", u"data.json");
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result.recipes.size(), 1);
    EXPECT_EQ(result.recipes.first().title, "Imported Recipe");
    EXPECT_FALSE(RecipeFileReader::hasContent(result.recipes.first()));
}

} // namespace file_import_dispatcher_test
