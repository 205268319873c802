/*
 * Checks the reading of Paprika exports, from real files down to single values. Archives, single
 * recipe files and re-zipped exports go through FileImportDispatcher::importFromBytesSync, where
 * the file name decides how the bytes are treated. Archives built in memory cover pairing pictures
 * with recipes, size limits, broken entries and progress reports. Two tables call
 * parsePaprikaRecipe and parsePaprikaTime directly, without an archive, to fix the field mapping
 * and the accepted duration texts.
 */
#include "services/archive/archive_meter.h"
#include "services/archive/zip_archive.h"
#include "services/import/files/file_import_dispatcher.h"
#include "services/recipe_file_importers/paprika_importer.h"
#include "services/recipe_file_importers/paprika_recipe.h"

#include "support/format_fixtures.h"
#include "support/param_name.h"
#include "support/zip_builder.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace paprika_importer_test {

// Packs the JSON by itself before it goes into the zip, so a recipe entry is compressed data
// inside an archive and has to be unpacked twice.
QByteArray recipeEntry(const QByteArray& json)
{
    return ZipBuilder::gzip(json);
}

// The .paprikarecipes name makes the dispatcher treat the bytes as a Paprika archive, so data that
// is no zip is an error here. The empty third argument is the progress callback; only the limits
// vary between callers.
FileImportResult readArchive(const QByteArray& zip, ArchiveLimits limits = {})
{
    return FileImportDispatcher::importFromBytesSync(zip, QStringLiteral("mine.paprikarecipes"), {}, limits);
}

// The path of the fixture and the name it is picked under are separate because the dispatcher sees
// only the name. A prep of nullopt means the recipe must have no prep time, not that the check is
// left out.
struct FixtureCase {
    const char* name;
    const char* file;
    const char* pickedAs;
    qsizetype recipes;
    // The first recipe, as the manifest describes it.
    const char* title;
    qsizetype ingredients;
    qsizetype instructions;
    std::optional<int> prep;
    const char* servings;
    QStringList tags;
};

class PaprikaFixtures : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(PaprikaFixtures, ReadTheRealExports)
{
    const FixtureCase& c = GetParam();
    const FileImportResult result = FileImportDispatcher::importFromBytesSync(formatFixture(QString::fromUtf8(c.file)),
        QString::fromUtf8(c.pickedAs));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // Guards the call to first() below, which needs a list that is not empty; each row therefore
    // has to expect at least one recipe.
    ASSERT_EQ(result.recipes.size(), c.recipes);
    const ImportedRecipe& first = result.recipes.first();
    EXPECT_EQ(first.title, QString::fromUtf8(c.title));
    EXPECT_EQ(first.ingredients.size(), c.ingredients);
    EXPECT_EQ(first.instructions.size(), c.instructions);
    EXPECT_EQ(first.prepTimeMinutes, c.prep);
    EXPECT_EQ(first.servings, QString::fromUtf8(c.servings));
    EXPECT_EQ(first.tags, c.tags) << "one tag per element of the JSON array";
    EXPECT_EQ(first.sourceApp, "paprika");
    for (const ImportedRecipe& recipe : result.recipes) {
        // The size counts Base64 characters. It rules out an empty or cut-off photo without
        // pinning the picture itself, and the picture must stay inside the recipe instead of being
        // given as a local path.
        EXPECT_TRUE(recipe.imageData && recipe.imageData->size() > 1000) << recipe.title.toStdString() << ": photo_data kept";
        EXPECT_FALSE(recipe.localImagePath);
    }
}

// The first two rows hold the same expected values on purpose: a recipe must read alike from an
// archive and from a file of its own. The third is picked as a plain .zip and has four tags, in
// the order given by the array.
INSTANTIATE_TEST_SUITE_P(Table, PaprikaFixtures, ::testing::Values(
    FixtureCase{"OneRecipeArchive", "paprika/Air Fryer Cauliflower.paprikarecipes", "Air Fryer Cauliflower.paprikarecipes", 1,
        "Air Fryer Cauliflower", 11, 4, 20, "Serves 4", {QStringLiteral("Vegetables")}},
    FixtureCase{"SingleRecipeFile", "paprika/Air Fryer Cauliflower.paprikarecipe", "Air Fryer Cauliflower.paprikarecipe", 1,
        "Air Fryer Cauliflower", 11, 4, 20, "Serves 4", {QStringLiteral("Vegetables")}},
    // Re-zipped on a Mac: the AppleDouble copies that also end in .paprikarecipe are skipped.
    FixtureCase{"RezippedWithFinderCopies", "paprika/paprika.zip", "paprika.zip", 5, "Zucchinipuffer", 9, 1, std::nullopt, "4",
        {QStringLiteral("Alltagstauglich"), QStringLiteral("Kartoffelgerichte"), QStringLiteral("Snacks"), QStringLiteral("Vegetarisch")}}),
    ParamName());

// The expected order is not alphabetical, as "Zweimal" stands before
// "Zucchini-Kartoffel-Frittata", so sorting the result would fail here.
TEST(PaprikaImporter, KeepsEveryRecipeOfTheRezippedExportInDirectoryOrderWithTrimmedTitles)
{
    const FileImportResult result = FileImportDispatcher::importFromBytesSync(formatFixture(QStringLiteral("paprika/paprika.zip")),
        QStringLiteral("paprika.zip"));
    QStringList titles;
    for (const ImportedRecipe& recipe : result.recipes)
        titles.append(recipe.title);
    EXPECT_EQ(titles, QStringList({QStringLiteral("Zucchinipuffer"), QStringLiteral("Zucchini Rolls with Goat Cheese and Mint"),
        QStringLiteral("Zweimal gebratenes Hähnchen mit Gemüse und Nudeln"), QStringLiteral("Zwiebelrostbraten mit selbstgemachten Spätzle"),
        QStringLiteral("Zucchini-Kartoffel-Frittata")}));
    ASSERT_EQ(result.recipes.size(), 5);
    EXPECT_EQ(result.recipes[1].prepTimeMinutes, 30);
    // Servings are free text and need not be a number.
    EXPECT_EQ(result.recipes[1].servings, "about 20 rolls");
    // Compares only the end, since the source file keeps the entry's path and a re-zipped export
    // can have folders in front of the name.
    EXPECT_TRUE(result.recipes[1].sourceFile->endsWith(u"Zucchini Rolls with Goat Cheese and Mint.paprikarecipe"));
}

// Each row brings its own check, so it can test just the fields its JSON is about and leave the
// others alone.
struct MappingCase {
    const char* name;
    QByteArray json;
    std::function<void(const ImportedRecipe&)> check;
};

class PaprikaMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(PaprikaMapping, MapsOneRecipeObject)
{
    const JsonParseResult parsed = parseJson(GetParam().json);
    ASSERT_TRUE(parsed.ok());
    GetParam().check(parsePaprikaRecipe(parsed.value));
}

// Categories come as text with one per line or as an array; both forms are trimmed, and blank or
// null elements are dropped. An empty array leaves the tags unset instead of giving an empty list.
// Directions are split at line breaks, including "\r\n", with the same trimming.
INSTANTIATE_TEST_SUITE_P(Table, PaprikaMapping, ::testing::Values(
    MappingCase{"NoNameNorTitle", R"({"ingredients": "1 egg"})", [](const ImportedRecipe& r) {
        // A missing name gets this fallback title. An entry whose name is present but empty is
        // treated differently: the archive test further down expects it to be dropped.
        EXPECT_EQ(r.title, "Paprika Recipe");
        EXPECT_EQ(r.ingredients, QStringList{"1 egg"});
        EXPECT_TRUE(r.instructions.isEmpty());
    }},
    MappingCase{"TitleWithoutName", R"({"title": "Stew"})", [](const ImportedRecipe& r) { EXPECT_EQ(r.title, "Stew"); }},
    MappingCase{"NumbersAsText", R"({"name": "A", "servings": 4, "prep_time": 20, "cook_time": "1 hour 30 mins"})",
        [](const ImportedRecipe& r) {
            // JSON numbers are accepted where text is usual: 4 becomes the text "4", and 20 is
            // read as minutes. In the text form, "1 hour 30 mins" gives 60 + 30 = 90.
            EXPECT_EQ(r.servings, "4");
            EXPECT_EQ(r.prepTimeMinutes, 20);
            EXPECT_EQ(r.cookTimeMinutes, 90);
        }},
    MappingCase{"CategoriesAsLines", R"({"name": "A", "categories": "Dinner\n Italian \n\n"})",
        [](const ImportedRecipe& r) { EXPECT_EQ(r.tags, QStringList({"Dinner", "Italian"})); }},
    MappingCase{"CategoriesAsArray", R"({"name": "A", "categories": ["Dinner", " ", "Italian", null]})",
        [](const ImportedRecipe& r) { EXPECT_EQ(r.tags, QStringList({"Dinner", "Italian"})); }},
    MappingCase{"NoCategories", R"({"name": "A", "categories": []})", [](const ImportedRecipe& r) { EXPECT_FALSE(r.tags); }},
    MappingCase{"LinesTrimmedEmptyDropped", R"({"name": "A", "directions": " Mix.\r\n\n  Bake. "})",
        [](const ImportedRecipe& r) { EXPECT_EQ(r.instructions, QStringList({"Mix.", "Bake."})); }},
    MappingCase{"SourceBeforeSourceUrl", R"({"name": "A", "source": "site.com", "source_url": "https://site.com/a"})",
        [](const ImportedRecipe& r) { EXPECT_EQ(r.sourceUrl, "site.com"); }},
    MappingCase{"SourceUrlAlone", R"({"name": "A", "source_url": "https://site.com/a", "notes": null})", [](const ImportedRecipe& r) {
        // The address is used only because there is no "source"; in the row before, "source" is
        // present and wins.
        EXPECT_EQ(r.sourceUrl, "https://site.com/a");
        EXPECT_FALSE(r.notes) << "null gives no value";
    }}),
    ParamName());

struct DurationCase {
    const char* name;
    const char* text;
    std::optional<int> minutes;
};

class PaprikaDurations : public ::testing::TestWithParam<DurationCase> {};

TEST_P(PaprikaDurations, ReadHoursAndMinutes)
{
    EXPECT_EQ(parsePaprikaTime(QString::fromUtf8(GetParam().text)), GetParam().minutes);
}

// Hours and minutes are added up wherever they stand: "15 min, then 1 hr" gives 15 + 60 = 75. A
// bare number counts as minutes, but "0" gives no time. A clock time such as "1:30" is not read
// here, although the Recipe Keeper reader accepts it. A number of twenty digits fits no 64-bit
// integer and must give no value instead of a wrapped one.
INSTANTIATE_TEST_SUITE_P(Table, PaprikaDurations, ::testing::Values(
    DurationCase{"HourAndMinutes", "1 hour 30 mins", 90},
    DurationCase{"Hrs", "2 hrs", 120},
    DurationCase{"BareNumber", "45", 45},
    DurationCase{"Zero", "0", std::nullopt},
    DurationCase{"ClockTime", "1:30", std::nullopt},
    DurationCase{"Blank", "   ", std::nullopt},
    DurationCase{"MinutesWord", "30 minutes", 30},
    DurationCase{"NoSpaceUpperCase", "1HOUR", 60},
    DurationCase{"MinutesBeforeHours", "15 min, then 1 hr", 75},
    DurationCase{"WordsOnly", "overnight", std::nullopt},
    DurationCase{"TooLarge", "99999999999999999999 hours", std::nullopt}),
    ParamName());

// Pictures are paired with recipes by name, ignoring case, folder and extension: "Photos/Lemon
// Tart.JPG" belongs to "Lemon Tart.paprikarecipe". An image_url or a photo_data field, even an
// empty one, keeps the recipe from taking the entry.
TEST(PaprikaImporter, TakesAPictureEntryOnlyForARecipeWithoutPhotoOrImageAddress)
{
    // These bytes are no real image, so the pairing rests on the entry names and not on the
    // content.
    const QByteArray picture(3000, 'p');
    const QByteArray zip = ZipBuilder()
        .add(QStringLiteral("Lemon Tart.paprikarecipe"), recipeEntry(R"({"name": "Lemon Tart"})"))
        .add(QStringLiteral("Photos/Lemon Tart.JPG"), picture)
        .add(QStringLiteral("Soup.paprikarecipe"), recipeEntry(R"({"name": "Soup", "image_url": "https://x.test/soup.jpg"})"))
        .add(QStringLiteral("Soup.jpg"), picture)
        .add(QStringLiteral("Stew.paprikarecipe"), recipeEntry(R"({"name": "Stew", "photo_data": ""})"))
        .add(QStringLiteral("stew.png"), picture)
        .bytes();
    const FileImportResult result = readArchive(zip);
    ASSERT_EQ(result.recipes.size(), 3);
    EXPECT_EQ(result.recipes[0].imageData, QString::fromLatin1(picture.toBase64()));
    EXPECT_FALSE(result.recipes[1].imageData);
    EXPECT_EQ(result.recipes[1].imageUrl, "https://x.test/soup.jpg") << "an address stays text for the preview";
    EXPECT_EQ(result.recipes[2].imageData, "") << "an empty photo_data counts as present";
}

// Both pictures come down to the key "cake". They also stand before the recipe in the archive,
// while other tests put them after it, so the pairing must not depend on which comes first.
TEST(PaprikaImporter, TheLaterOfTwoPicturesWithTheSameKeyWins)
{
    const QByteArray zip = ZipBuilder()
        .add(QStringLiteral("a/Cake.jpg"), "first")
        .add(QStringLiteral("b/cake.webp"), "second")
        .add(QStringLiteral("Cake.paprikarecipe"), recipeEntry(R"({"name": "Cake"})"))
        .bytes();
    const FileImportResult result = readArchive(zip);
    ASSERT_EQ(result.recipes.size(), 1);
    EXPECT_EQ(result.recipes[0].imageData, QString::fromLatin1(QByteArray("second").toBase64()));
}

// With both limits at 100, Big's 200 bytes exceed the limit for one picture and must not count
// towards the total, or A would get nothing. A's 80 bytes fit; B's 80 would make 160, so B stays
// without a picture.
TEST(PaprikaImporter, PicturesPastTheirLimitsAreLeftOutAndTheRecipesKept)
{
    const QByteArray zip = ZipBuilder()
        .add(QStringLiteral("Big.paprikarecipe"), recipeEntry(R"({"name": "Big"})"))
        .add(QStringLiteral("Big.jpg"), QByteArray(200, 'b'))
        .add(QStringLiteral("A.paprikarecipe"), recipeEntry(R"({"name": "A"})"))
        .add(QStringLiteral("A.jpg"), QByteArray(80, 'a'))
        .add(QStringLiteral("B.paprikarecipe"), recipeEntry(R"({"name": "B"})"))
        .add(QStringLiteral("B.jpg"), QByteArray(80, 'b'))
        .bytes();
    // The limits not named here keep their defaults.
    const FileImportResult result = readArchive(zip, {.maxPictureBytes = 100, .maxPictureTotalBytes = 100});
    ASSERT_EQ(result.recipes.size(), 3);
    EXPECT_FALSE(result.recipes[0].imageData) << "one picture too large";
    EXPECT_TRUE(result.recipes[1].imageData);
    EXPECT_FALSE(result.recipes[2].imageData) << "the import's pictures are used up";
}

// Entries may be gzip, raw deflate or plain JSON, and the extension matches in any case. The other
// three are dropped one by one without failing the import: a list instead of an object, unpacked
// bytes that are not UTF-8, and an empty name.
TEST(PaprikaImporter, ReadsPlainAndRawDeflateEntriesAndDropsBrokenOnes)
{
    const QByteArray zip = ZipBuilder()
        .add(QStringLiteral("plain.paprikarecipe"), R"({"name": "Plain"})")
        .add(QStringLiteral("raw.paprikarecipe"), ZipBuilder::rawDeflate(R"({"name": "Raw"})"))
        .add(QStringLiteral("list.paprikarecipe"), recipeEntry("[1, 2]"))
        .add(QStringLiteral("latin1.paprikarecipe"), recipeEntry("{\"name\": \"Cr\xe8me\"}"))
        .add(QStringLiteral("untitled.paprikarecipe"), recipeEntry(R"({"name": ""})"))
        .add(QStringLiteral("gzip.PAPRIKARECIPE"), recipeEntry(R"({"name": "Gzip"})"))
        .bytes();
    const FileImportResult result = readArchive(zip);
    ASSERT_TRUE(result.ok());
    QStringList titles;
    for (const ImportedRecipe& recipe : result.recipes)
        titles.append(recipe.title);
    EXPECT_EQ(titles, QStringList({"Plain", "Raw", "Gzip"}));
    EXPECT_EQ(result.recipes[0].sourceFile, "plain.paprikarecipe");
}

// The bomb is 1 GiB of zeros in gzip, stored in the zip without further compression. The zip
// directory therefore shows only the small packed size, and the 64 MiB limit has to take effect
// while the gzip data is unpacked. Unlike a broken entry, passing this limit ends the whole
// import.
TEST(PaprikaImporter, AGzipBombInARecipeEntryEndsTheImportWithTheLimit)
{
    const QByteArray zip = ZipBuilder()
        .add(QStringLiteral("Fine.paprikarecipe"), recipeEntry(R"({"name": "Fine"})"))
        .add(QStringLiteral("Bomb.paprikarecipe"), ZipBuilder::gzippedZeros(1024LL * 1024 * 1024), {.deflate = false})
        .bytes();
    const FileImportResult result = readArchive(zip);
    EXPECT_EQ(result.error, "Archive entry larger than 64 MiB: Bomb.paprikarecipe");
    // Fine.paprikarecipe comes first and can be read, yet it must not be returned beside the
    // error.
    EXPECT_TRUE(result.recipes.isEmpty()) << "never a partial list";
}

// The same bytes give two outcomes depending on the picked name: a failure as .paprikarecipes, but
// an empty success as .zip.
TEST(PaprikaImporter, DataThatIsNoZipFailsAsAnArchiveButNotInsideAZip)
{
    EXPECT_FALSE(readArchive("not a zip").ok());
    const FileImportResult zip = FileImportDispatcher::importFromBytesSync("not a zip", QStringLiteral("a.zip"));
    EXPECT_TRUE(zip.ok());
    EXPECT_TRUE(zip.recipes.isEmpty());
}

TEST(PaprikaImporter, ReportsEachRecipeEntryDone)
{
    ZipBuilder builder;
    for (int i = 0; i < 3; ++i)
        builder.add(QStringLiteral("r%1.paprikarecipe").arg(i), recipeEntry(R"({"name": "R"})"));
    // A fourth entry that is no recipe; the expected total stays 3, so pictures do not count
    // towards progress.
    builder.add(QStringLiteral("r.jpg"), "x");
    // Filled through the callback during the call and read afterwards, which relies on the import
    // being finished when it returns. The first report is already 1 of 3, so it comes after a
    // recipe is done, not before.
    QList<QPair<qsizetype, qsizetype>> heard;
    const FileImportResult result = FileImportDispatcher::importFromBytesSync(builder.bytes(), QStringLiteral("a.paprikarecipes"),
        [&heard](qsizetype done, qsizetype total) { heard.append({done, total}); });
    EXPECT_EQ(result.recipes.size(), 3);
    EXPECT_EQ(heard, (QList<QPair<qsizetype, qsizetype>>{{1, 3}, {2, 3}, {3, 3}}));
}

} // namespace paprika_importer_test
