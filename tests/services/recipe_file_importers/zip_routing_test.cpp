#include "services/import/files/file_import_dispatcher.h"

#include "support/format_fixtures.h"
#include "support/param_name.h"
#include "support/zip_builder.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace zip_routing_test {

const QByteArray kJson = R"({"title": "Soup", "ingredients": ["1 cup lentils"], "instructions": ["Simmer."]})";

FileImportResult readZip(const QByteArray& zip, const ImportProgress& progress = {}, ArchiveLimits limits = {})
{
    return FileImportDispatcher::importFromBytesSync(zip, QStringLiteral("export.zip"), progress, limits);
}

QStringList sourceApps(const FileImportResult& result)
{
    QStringList apps;
    for (const ImportedRecipe& recipe : result.recipes)
        apps.append(recipe.sourceApp.value_or(QStringLiteral("-")));
    return apps;
}

struct RouteCase {
    const char* name;
    std::function<QByteArray()> zip;
    QStringList apps; // sourceApp of each recipe, "-" for none
};

class ZipRoutes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(ZipRoutes, TheFirstReaderThatFindsRecipesGivesThem)
{
    const FileImportResult result = readZip(GetParam().zip());
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(sourceApps(result), GetParam().apps);
}

INSTANTIATE_TEST_SUITE_P(Table, ZipRoutes, ::testing::Values(
    RouteCase{"PaprikaBeforeCookmate", [] {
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
        return ZipBuilder()
            .add(QStringLiteral("cookbook.xml"), "<cookbook></cookbook>")
            .add(QStringLiteral("a.melarecipe"), R"({"title": "Mela"})")
            .bytes(); }, {"mela"}},
    RouteCase{"EmptyReadersThenTheWalk", [] {
        return ZipBuilder()
            .add(QStringLiteral("a.paprikarecipe"), "garbage")
            .add(QStringLiteral("b.melarecipe"), "garbage")
            .add(QStringLiteral("soup.json"), kJson)
            .bytes(); }, {"-"}},
    RouteCase{"RootIndexPageBesideJsonRecipes", [] {
        return ZipBuilder()
            .add(QStringLiteral("index.html"), "<html><body><p>My exported recipes</p></body></html>")
            .add(QStringLiteral("recipes/soup.json"), kJson)
            .bytes(); }, {"-"}},
    RouteCase{"NoZipAtAll", [] { return QByteArray("PK\3\4 not really"); }, {}}),
    ParamName());

struct WalkCase {
    const char* name;
    const char* path;
    QByteArray json;
    std::optional<QString> course;
    std::optional<QStringList> tags;
};

class GenericWalkFolders : public ::testing::TestWithParam<WalkCase> {};

TEST_P(GenericWalkFolders, GiveACourseAndATag)
{
    const FileImportResult result = readZip(ZipBuilder().add(QString::fromUtf8(GetParam().path), GetParam().json).bytes());
    ASSERT_EQ(result.recipes.size(), 1) << result.error.toStdString();
    EXPECT_EQ(result.recipes[0].suggestedCourse, GetParam().course);
    EXPECT_EQ(result.recipes[0].tags, GetParam().tags);
}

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
    const FileImportResult result = readZip(GetParam().zip(), {}, GetParam().limits);
    EXPECT_EQ(result.error, QString::fromUtf8(GetParam().error));
    EXPECT_TRUE(result.fatal);
    EXPECT_TRUE(result.recipes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, ZipFatal, ::testing::Values(
    FatalCase{"UnsafeNameBesidePaprika", [] {
        return ZipBuilder().add(QStringLiteral("a.paprikarecipe"), ZipBuilder::gzip(R"({"name": "A"})"))
            .add(QStringLiteral("../evil.json"), kJson).bytes(); }, {}, "Unsafe entry name in archive: ../evil.json"},
    FatalCase{"TotalInTheWalk", [] {
        return ZipBuilder().add(QStringLiteral("a.json"), kJson, {.deflate = false}).add(QStringLiteral("b.json"), kJson, {.deflate = false}).bytes(); },
        {.maxTotalBytes = 120}, "Archive unpacks to more than 120 bytes"},
    FatalCase{"EntryInTheMelaReader", [] {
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

TEST_P(GenericWalkFixtures, ReadOtherAppsZips)
{
    const FileImportResult result = FileImportDispatcher::importFromBytesSync(formatFixture(QString::fromUtf8(GetParam().file)),
        QStringLiteral("export.zip"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.recipes.size(), GetParam().recipes);
    EXPECT_EQ(result.recipes[0].title, QString::fromUtf8(GetParam().firstTitle));
    for (const ImportedRecipe& recipe : result.recipes) {
        const QString folder = recipe.sourceFile.value_or(QString()).section(u'/', -2, -2);
        EXPECT_FALSE(recipe.tags && !folder.isEmpty() && recipe.tags->contains(folder, Qt::CaseInsensitive))
            << recipe.title.toStdString() << ": its folder is no tag";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GenericWalkFixtures, ::testing::Values(
    FixtureZipCase{"MealieBackup", "mealie/mealie.zip", 3, "PIZZA DOUGH — Basics With Babish"},
    FixtureZipCase{"NextcloudFolders", "jsonld/nextcloud.zip", 3, "Air Fryer Shrimp"},
    FixtureZipCase{"TandoorZipOfZips", "tandoor/tandoor.zip", 1, "“Texas Red” Chili"}),
    ParamName());

} // namespace zip_routing_test
