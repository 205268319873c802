/*
 * Feeds ZIP archives to the import dispatcher and checks which reader answers, what the generic
 * walk takes from folders, and when the import gives up. Most archives are built in memory with
 * ZipBuilder; the larger ones come from stored fixtures. The bytes pass through
 * FileImportDispatcher::importFromBytesSync, and the tests look at the recipes, the error and the
 * fatal flag that come back. The parameterised suites pair a case struct with one test body and a
 * table, so a new case is usually just a new row. The last tests cover pictures that a recipe
 * names by a path inside its own archive.
 */
#include "services/import/files/file_import_dispatcher.h"

#include "support/format_fixtures.h"
#include "support/param_name.h"
#include "support/zip_builder.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace zip_routing_test {

// The plain recipe most archives carry. It names no source app, course or tags, so its app shows
// as "-" and a course or tag on the result must come from the folders. It is 80 bytes long, which
// the total limit of the TotalInTheWalk row counts on.
const QByteArray kJson = R"({"title": "Soup", "ingredients": ["1 cup lentils"], "instructions": ["Simmer."]})";

// Runs the import under the file name export.zip. The limits come by value with defaults, so a
// test can tighten one field and leave the others as they are.
FileImportResult readZip(const QByteArray& zip, const ImportProgress& progress = {}, ArchiveLimits limits = {})
{
    return FileImportDispatcher::importFromBytesSync(zip, QStringLiteral("export.zip"), progress, limits);
}

// Gives one entry per recipe in result order. The "-" keeps a recipe without an app in the list,
// so a missing recipe and a missing app fail differently.
QStringList sourceApps(const FileImportResult& result)
{
    QStringList apps;
    for (const ImportedRecipe& recipe : result.recipes)
        apps.append(recipe.sourceApp.value_or(QStringLiteral("-")));
    return apps;
}

// The archive is a function, so it is built inside the test that reads it.
struct RouteCase {
    const char* name;
    std::function<QByteArray()> zip;
    QStringList apps; // sourceApp of each recipe, "-" for none
};

class ZipRoutes : public ::testing::TestWithParam<RouteCase> {};

// The ok() check stops the test first and prints the error. NoZipAtAll goes through it too: bytes
// that merely begin like a ZIP must give an ok result with an empty list, not an error.
TEST_P(ZipRoutes, TheFirstReaderThatFindsRecipesGivesThem)
{
    const FileImportResult result = readZip(GetParam().zip());
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(sourceApps(result), GetParam().apps);
}

// Each row mixes entries for several readers, and the expected app tells which of them won. A list
// of exactly one app also proves that the recipes of the other entries were not added to it.
INSTANTIATE_TEST_SUITE_P(Table, ZipRoutes, ::testing::Values(
    RouteCase{"PaprikaBeforeCookmate", [] {
        // The XML entry is added first and Paprika still wins, so the order of the readers decides
        // and not the order of the entries.
        return ZipBuilder()
            .add(QStringLiteral("recipes.xml"), "<recipe><title>Xml</title></recipe>")
            .add(QStringLiteral("a.paprikarecipe"), ZipBuilder::gzip(R"({"name": "Paprika"})"))
            .bytes(); }, {"paprika"}},
    // A reader that claims the archive but finds nothing hands it on.
    RouteCase{"BrokenPaprikaEntriesThenCookmate", [] {
        return ZipBuilder()
            .add(QStringLiteral("recipes.xml"), "<recipe><title>Xml</title></recipe>")
            .add(QStringLiteral("a.paprikarecipe"), "garbage")
            .bytes(); }, {"cookmate"}},
    RouteCase{"CookmateWithoutRecipesThenMela", [] {
        // The cookbook is well-formed XML with no recipe in it. Finding nothing must count as a
        // pass to the next reader, not as a finished import.
        return ZipBuilder()
            .add(QStringLiteral("cookbook.xml"), "<cookbook></cookbook>")
            .add(QStringLiteral("a.melarecipe"), R"({"title": "Mela"})")
            .bytes(); }, {"mela"}},
    RouteCase{"EmptyReadersThenTheWalk", [] {
        // Both app entries hold unreadable bytes, so two readers in a row come up empty before the
        // walk finds soup.json. The "-" shows that the recipe was read as plain JSON.
        return ZipBuilder()
            .add(QStringLiteral("a.paprikarecipe"), "garbage")
            .add(QStringLiteral("b.melarecipe"), "garbage")
            .add(QStringLiteral("soup.json"), kJson)
            .bytes(); }, {"-"}},
    RouteCase{"RootIndexPageBesideJsonRecipes", [] {
        // The page at the root must neither claim the archive nor become a recipe itself: one "-"
        // is the recipe from soup.json alone.
        return ZipBuilder()
            .add(QStringLiteral("index.html"), "<html><body><p>My exported recipes</p></body></html>")
            .add(QStringLiteral("recipes/soup.json"), kJson)
            .bytes(); }, {"-"}},
    RouteCase{"NoZipAtAll", [] { return QByteArray("PK\3\4 not really"); }, {}}),
    ParamName());

// A nullopt course or tag list means the field stays unset. An empty tag list would not compare
// equal to it.
struct WalkCase {
    const char* name;
    const char* path;
    QByteArray json;
    std::optional<QString> course;
    std::optional<QStringList> tags;
};

class GenericWalkFolders : public ::testing::TestWithParam<WalkCase> {};

// The archive holds a single entry, so the course and tags can come from nothing but its path and
// its own JSON.
TEST_P(GenericWalkFolders, GiveACourseAndATag)
{
    const FileImportResult result = readZip(ZipBuilder().add(QString::fromUtf8(GetParam().path), GetParam().json).bytes());
    ASSERT_EQ(result.recipes.size(), 1) << result.error.toStdString();
    EXPECT_EQ(result.recipes[0].suggestedCourse, GetParam().course);
    EXPECT_EQ(result.recipes[0].tags, GetParam().tags);
}

// A known course folder gives the course, and the folder below it gives a tag. In
// Export/Desserts/Cakes/sponge.json, Desserts becomes "dessert", Cakes becomes the tag and Export
// is ignored. A course in the JSON wins over the folder, so eggs.json stays "breakfast". A tag the
// recipe has already is not added again: "Cakes" and the folder "cakes" leave one tag, spelled as
// in the recipe.
INSTANTIATE_TEST_SUITE_P(Table, GenericWalkFolders, ::testing::Values(
    WalkCase{"CourseOfTheOnlyFolder", "Desserts/cake.json", kJson, QStringLiteral("dessert"), std::nullopt},
    WalkCase{"CourseOfTheSecondOfThree", "Export/Main-Dishes/stew.json", kJson, QStringLiteral("main"), std::nullopt},
    WalkCase{"CourseAndTag", "Export/Desserts/Cakes/sponge.json", kJson, QStringLiteral("dessert"), QStringList{"Cakes"}},
    WalkCase{"TagWithWordsApart", "Export/Desserts/Layer_cakes/sponge.json", kJson, QStringLiteral("dessert"), QStringList{"Layer cakes"}},
    WalkCase{"RootNeither", "cake.json", kJson, std::nullopt, std::nullopt},
    WalkCase{"UnknownFolderNoCourse", "Stuff/cake.json", kJson, std::nullopt, std::nullopt},
    WalkCase{"OwnCourseKept", "Desserts/eggs.json",
        R"({"title": "Eggs", "course": "breakfast", "ingredients": ["2 eggs"], "instructions": ["Fry."]})",
        QStringLiteral("breakfast"), std::nullopt},
    WalkCase{"TagNotAddedTwiceApartFromCase", "a/Desserts/cakes/b.json",
        R"({"title": "B", "tags": ["Cakes"], "ingredients": ["x"], "instructions": ["y"]})", QStringLiteral("dessert"), QStringList{"Cakes"}},
    // An exporter's layout of recipes/<slug>/<slug>.json: the slug is no tag.
    WalkCase{"FolderNamedLikeItsFile", "backup/recipes/beef-stew/beef-stew.json", kJson, std::nullopt, std::nullopt}),
    ParamName());

// README.txt, docs/readme/a.json and photo.jpg all hold recipe text, so it is their name, folder
// or extension that must keep them out, not their content. The folder entry ends in .json and must
// still not be read as a file. keep.JSON shows that the extension is matched whatever its case.
TEST(GenericWalk, SkipsReadmesEmptyFilesAndOtherExtensions)
{
    const QByteArray zip = ZipBuilder()
        .add(QStringLiteral("README.txt"), "Lentil Soup\n\nIngredients\n1 cup lentils\n\nInstructions\n1. Simmer.\n")
        .add(QStringLiteral("docs/readme/a.json"), kJson)
        .add(QStringLiteral("empty.json"), "")
        .add(QStringLiteral("photo.jpg"), kJson)
        .addFolder(QStringLiteral("folder.json"))
        .add(QStringLiteral("keep.JSON"), kJson)
        .bytes();
    const FileImportResult result = readZip(zip);
    ASSERT_EQ(result.recipes.size(), 1);
    EXPECT_EQ(result.recipes[0].title, "Soup");
}

// Progress counts entries, not recipes: the broken b.json gives no recipe but still moves the
// count from 1 to 2. Without that a caller's progress would stall short of the total.
TEST(GenericWalk, ReportsEachEntryDone)
{
    QList<qsizetype> done;
    const QByteArray zip = ZipBuilder().add(QStringLiteral("a.json"), kJson).add(QStringLiteral("b.json"), "broken")
        .add(QStringLiteral("c.json"), kJson).bytes();
    const FileImportResult result = readZip(zip, [&done](qsizetype n, qsizetype total) {
        EXPECT_EQ(total, 3);
        done.append(n);
    });
    EXPECT_EQ(result.recipes.size(), 2) << "the broken entry is skipped";
    EXPECT_EQ(done, (QList<qsizetype>{1, 2, 3}));
}

// Wraps a ZIP holding soup.json in the given number of further ZIPs. nested(2) is a ZIP with
// level1.zip, which holds level0.zip, which holds soup.json; nested(0) would be the plain archive.
QByteArray nested(int levels)
{
    QByteArray zip = ZipBuilder().add(QStringLiteral("soup.json"), kJson).bytes();
    for (int i = 0; i < levels; ++i)
        zip = ZipBuilder().add(QStringLiteral("level%1.zip").arg(i), zip).bytes();
    return zip;
}

TEST(GenericWalk, OpensAZipInsideAZipOneLevelDeep)
{
    EXPECT_EQ(readZip(nested(1)).recipes.size(), 1);
    const FileImportResult deep = readZip(nested(2));
    EXPECT_EQ(deep.error, "ZIP archive nested more than one level deep") << "three ZIPs in one another";
    EXPECT_TRUE(deep.recipes.isEmpty());
}

// Default limits ({}) leave the failure to the entry name; the other rows lower one limit far
// enough for a tiny archive to break it.
struct FatalCase {
    const char* name;
    std::function<QByteArray()> zip;
    ArchiveLimits limits;
    const char* error;
};

class ZipFatal : public ::testing::TestWithParam<FatalCase> {};

// However an archive is read, a broken limit or an unsafe name ends the import: no reader after
// it, no walk, no partial list.
TEST_P(ZipFatal, EndsTheImportWithTheError)
{
    // The fatal flag is checked besides the error text, and the empty list shows that recipes read
    // before the failure are dropped.
    const FileImportResult result = readZip(GetParam().zip(), {}, GetParam().limits);
    EXPECT_EQ(result.error, QString::fromUtf8(GetParam().error));
    EXPECT_TRUE(result.fatal);
    EXPECT_TRUE(result.recipes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, ZipFatal, ::testing::Values(
    FatalCase{"UnsafeNameBesidePaprika", [] {
        // The Paprika entry is readable by itself, so the import would succeed if the names of the
        // other entries went unchecked.
        return ZipBuilder().add(QStringLiteral("a.paprikarecipe"), ZipBuilder::gzip(R"({"name": "A"})"))
            .add(QStringLiteral("../evil.json"), kJson).bytes(); }, {}, "Unsafe entry name in archive: ../evil.json"},
    FatalCase{"TotalInTheWalk", [] {
        // Each entry unpacks to 80 bytes. The first fits into 120, the second brings the total to
        // 160, so the limit breaks after a recipe could already have been read.
        return ZipBuilder().add(QStringLiteral("a.json"), kJson, {.deflate = false}).add(QStringLiteral("b.json"), kJson, {.deflate = false}).bytes(); },
        {.maxTotalBytes = 120}, "Archive unpacks to more than 120 bytes"},
    FatalCase{"EntryInTheMelaReader", [] {
        // The entry unpacks to 302 bytes, 300 spaces and "{}", against a limit of 200. The error
        // must surface from inside the app reader and not pass as a reader that found nothing.
        return ZipBuilder().add(QStringLiteral("a.melarecipe"), QByteArray(300, ' ') + "{}").bytes(); },
        {.maxEntryBytes = 200}, "Archive entry larger than 200 bytes: a.melarecipe"},
    FatalCase{"EntryInTheCookmateReader", [] {
        return ZipBuilder().add(QStringLiteral("recipes.xml"), QByteArray(300, ' ')).bytes(); },
        {.maxEntryBytes = 200}, "Archive entry larger than 200 bytes: recipes.xml"}),
    ParamName());

struct FixtureZipCase {
    const char* name;
    const char* file;
    qsizetype recipes;
    const char* firstTitle;
};

class GenericWalkFixtures : public ::testing::TestWithParam<FixtureZipCase> {};

// The count is asserted before the first recipe is touched, because indexing an empty list would
// crash the test.
TEST_P(GenericWalkFixtures, ReadOtherAppsZips)
{
    const FileImportResult result = FileImportDispatcher::importFromBytesSync(formatFixture(QString::fromUtf8(GetParam().file)),
        QStringLiteral("export.zip"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.recipes.size(), GetParam().recipes);
    EXPECT_EQ(result.recipes[0].title, QString::fromUtf8(GetParam().firstTitle));
    for (const ImportedRecipe& recipe : result.recipes) {
        // Takes the second piece from the end of the path: "a/soups/x.json" gives "soups". A path
        // without a slash, or no path, gives an empty text, which the check below lets through.
        const QString folder = recipe.sourceFile.value_or(QString()).section(u'/', -2, -2);
        EXPECT_FALSE(recipe.tags && !folder.isEmpty() && recipe.tags->contains(folder, Qt::CaseInsensitive))
            << recipe.title.toStdString() << ": its folder is no tag";
    }
}

// The titles hold dashes and quotes beyond ASCII, so they are compared after decoding as UTF-8.
// The Tandoor archive holds its recipe in an inner ZIP and so also needs the one allowed level of
// nesting.
INSTANTIATE_TEST_SUITE_P(Table, GenericWalkFixtures, ::testing::Values(
    FixtureZipCase{"MealieBackup", "mealie/mealie.zip", 3, "PIZZA DOUGH — Basics With Babish"},
    FixtureZipCase{"NextcloudFolders", "jsonld/nextcloud.zip", 3, "Air Fryer Shrimp"},
    FixtureZipCase{"TandoorZipOfZips", "tandoor/tandoor.zip", 1, "“Texas Red” Chili"}),
    ParamName());

// pictureBytes is the size after decoding, not the length of the base64 text.
struct PictureZipCase {
    const char* name;
    const char* file;
    const char* app;
    QStringList titles;
    qint64 pictureBytes; // of the first recipe's picture
};

class ArchivePictureFixtures : public ::testing::TestWithParam<PictureZipCase> {};

// The real exports name their pictures relative to the recipe's page or JSON, inside the same
// archive: each recipe takes its own from there, never from the disk or a link.
TEST_P(ArchivePictureFixtures, EachRecipeTakesItsPictureFromTheArchive)
{
    const FileImportResult result = readZip(formatFixture(QString::fromUtf8(GetParam().file)));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    QStringList titles;
    for (const ImportedRecipe& recipe : result.recipes) {
        titles.append(recipe.title);
        EXPECT_EQ(recipe.sourceApp, QString::fromUtf8(GetParam().app));
        EXPECT_TRUE(recipe.imageData.has_value()) << recipe.title.toStdString();
        EXPECT_FALSE(recipe.imageUrl.has_value()) << "the archive's path is no link to fetch";
        EXPECT_FALSE(recipe.localImagePath.has_value());
    }
    // Comparing the whole list checks the order and the count as well as the names. It does not
    // stop the test when it fails, so the next line guards the access to the first recipe.
    EXPECT_EQ(titles, GetParam().titles);
    ASSERT_FALSE(result.recipes.isEmpty());
    // imageData is base64 text. A missing picture falls back to an empty text and fails as 0 bytes
    // instead of throwing.
    EXPECT_EQ(QByteArray::fromBase64(result.recipes[0].imageData.value_or(QString()).toLatin1()).size(), GetParam().pictureBytes);
}

INSTANTIATE_TEST_SUITE_P(Table, ArchivePictureFixtures, ::testing::Values(
    // Claimed by the Recipe Keeper recogniser for its recipes.html, handed on empty, read by the walk.
    PictureZipCase{"CopyMeThat", "copymethat/copymethat.zip", "copymeThat",
        {"Classic Stuffed Shells", "Crockpot Cilantro Lime Chicken", "Spam Zoodles"}, 28987},
    PictureZipCase{"TandoorInnerZip", "tandoor/tandoor.zip", "tandoor", {"“Texas Red” Chili"}, 24945},
    PictureZipCase{"MealieImagesBesideTheJson", "mealie/mealie.zip", "mealie",
        {"PIZZA DOUGH — Basics With Babish", "Levain Chocolate Chip Cookies", "Old-Fashioned Beef Stew"}, 48266}),
    ParamName());

// The page lies at export/recipes.html and the picture at export/images/a.jpg, so "images/a.jpg"
// resolves. "../export/images/a.jpg" would lead to the very same entry and is refused all the
// same, because it leaves the page's folder on the way.
TEST(ArchivePictures, ResolvedOnlyInsideTheEntrysFolderOfTheSameArchive)
{
    const QByteArray picture = "\xFF\xD8" + QByteArray(3000, 'p');
    // Builds a small CopyMeThat page around one image source; the other parts stay the same, so a
    // different result can come from the source alone.
    const auto page = [](const char* src) {
        return QByteArray("<meta name=\"copymethat_class_id_version\"><div class=\"recipe\"><div id=\"name\">Soup</div>"
                          "<img class=\"recipeImage\" src=\"") + src + "\"><ul><li>1 leek</li></ul></div>";
    };
    const struct {
        const char* name;
        const char* src;
        bool found;
    } cases[] = {
        {"beside the page", "images/a.jpg", true},
        {"with a dot piece", "./images/a.jpg", true},
        {"above the page", "../export/images/a.jpg", false},
        {"absolute", "/export/images/a.jpg", false},
        {"a link", "https://example.com/export/images/a.jpg", false},
        {"a file link", "file:///export/images/a.jpg", false},
        {"missing", "images/b.jpg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileImportResult result = readZip(ZipBuilder()
            .add(QStringLiteral("export/recipes.html"), page(c.src))
            .add(QStringLiteral("export/images/a.jpg"), picture)
            .bytes());
        ASSERT_EQ(result.recipes.size(), 1) << result.error.toStdString();
        // The two checks are opposites: a resolved picture becomes data and drops its link, an
        // unresolved one leaves the link and no data.
        EXPECT_EQ(result.recipes[0].imageData.has_value(), c.found);
        EXPECT_EQ(result.recipes[0].imageUrl.has_value(), !c.found) << "an unresolved link stays text";
    }
}

// Unlike maxEntryBytes, which ends the import, maxPictureBytes costs the recipe its picture and
// nothing more. The picture is 5000 bytes against a limit of 1000.
TEST(ArchivePictures, APictureBeyondTheLimitIsLeftOutAndTheRecipeKept)
{
    ArchiveLimits limits;
    limits.maxPictureBytes = 1000;
    const QByteArray zip = ZipBuilder()
        .add(QStringLiteral("recipes.html"), "<meta name=\"copymethat_class_id_version\"><div class=\"recipe\"><h2>Soup</h2>"
                                            "<img src=\"a.jpg\"><ul><li>1 leek</li></ul></div>")
        .add(QStringLiteral("a.jpg"), QByteArray(5000, 'p'))
        .bytes();
    const FileImportResult result = readZip(zip, {}, limits);
    ASSERT_EQ(result.recipes.size(), 1) << result.error.toStdString();
    EXPECT_FALSE(result.recipes[0].imageData.has_value());
}

} // namespace zip_routing_test
