/*
 * Writes full backup archives from a fixture library and reads them back with the external unzip
 * and zipinfo tools, so the zip format is judged by something other than the code that wrote it.
 * The fixture's SetUp does the export once per test, and the tests then look at the entry list,
 * the manifest, the data file and the recipe files in that one archive. Small helpers run a tool
 * or pull a single entry out as bytes or parsed JSON. Two tests at the end stand apart: one
 * converts a recipe without any archive, the other exports with cookbooks turned off.
 */
#include <gtest/gtest.h>

#include "services/backup/export_import_service.h"
#include "support/await_task.h"
#include "support/data_paths.h"
#include "support/export_test_library.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>

using namespace quillmere;
using test::ExportTestLibrary;

namespace full_zip_backup_test {

constexpr ExportOptions kAll{true, true, true, true, true, true};

struct ToolRun {
    // Starts at -1 so that a tool which didn't start or ran out of time can't be mistaken for one
    // that ended with 0.
    int exitCode = -1;
    QString out;
};

ToolRun runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

// With -p unzip writes the entry's bare bytes to standard output, fit for exact comparison. An
// entry that isn't there gives an empty array. The name is taken as a pattern, so one with *, ? or
// [ could match something else.
QByteArray entry(const QString& zip, const QString& name)
{
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, name});
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

Json entryJson(const QString& zip, const QString& name)
{
    const JsonParseResult parsed = parseJson(entry(zip, name));
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
    // After a parse error the caller carries on with whatever value the parser left.
    EXPECT_TRUE(parsed.ok()) << name.toStdString() << ": " << parsed.error.toStdString();
    return parsed.value;
}

class FullZipBackup : public ::testing::Test {
protected:
    // The mode has to be set before the export runs, since the archive takes it from the file at
    // that time.
    void SetUp() override
    {
        // A picture's own mode travels with it.
        QFile::setPermissions(QDir(m_library.documents()).filePath(QStringLiteral("images/soup.png")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        m_zip = QDir(m_library.documents()).filePath(QStringLiteral("backup.zip"));
        ExportImportService service = m_library.service();
        test::await(service.exportFullZipToPath(m_zip, [this](const QString& text) { m_statuses.append(text); }, kAll));
    }

    // Outlives the local service in SetUp, and holds the documents folder in which the archive
    // lies for the length of the test.
    ExportTestLibrary m_library;
    QString m_zip;
    QStringList m_statuses;
};

TEST_F(FullZipBackup, ArchiveTestsWholeWithEntriesInOrderAndTheirMethodsModesAndDates)
{
    EXPECT_EQ(runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), m_zip}).exitCode, 0);
    // zipinfo -T -l: mode, version, system, size, kind, compressed size, method, yyyymmdd.hhmmss, name.
    const ToolRun listing = runTool(QStringLiteral("zipinfo"), {QStringLiteral("-T"), QStringLiteral("-l"), m_zip});
    ASSERT_EQ(listing.exitCode, 0) << listing.out.toStdString();
    QStringList names;
    QHash<QString, QStringList> fields;
    // Entry lines have at least nine fields and a mode that starts with '-', which drops zipinfo's
    // heading and totals. A name with spaces is split as well, so everything from the ninth field
    // is joined again: "recipes/Lost" and "picture.json" become one name.
    for (const QString& line : listing.out.split(u'\n')) {
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        if (parts.size() < 9 || !parts[0].startsWith(u'-'))
            continue;
        const QString name = parts.mid(8).join(u' ');
        names.append(name);
        fields.insert(name, parts);
    }
    // Unsuitable characters in names turn into underscores one for one: the nine between Q and Z
    // give nine, and the id "rec:8 é" gives "rec_8__" before "_cover". There are 14 recipe files
    // for 15 recipes, because two are called Soup and share one entry.
    const QStringList expected{"manifest.json", "data.json", "recipes/Soup.json", "recipes/a_b_ c_.json",
        "recipes/Lost picture.json", "recipes/Twin steps.json", "recipes/Q_________Z.json", "recipes/Untitled.json",
        "recipes/Odd id.json", "recipes/Tacos.json", "recipes/Stir fry.json", "recipes/Omelette.json",
        "recipes/Bread.json", "recipes/Scones.json", "recipes/Pie.json", "recipes/Tart.json",
        "images/recipes/r01_cover.jpg", "images/recipes/r01_step_1.jpg", "images/recipes/r04_step_1.jpg",
        "images/cookbooks/cb_weeknights_cover.jpg", "images/recipes/rec_8___cover.jpg", "images/recipes/r09_cover.jpg"};
    EXPECT_EQ(names, expected);
    // Text entries are dated by the real clock, not the test's.
    const int thisYear = QDate::currentDate().year();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QStringList& f = fields.value(name);
        const bool picture = name.startsWith(u"images/");
        // Text entries are deflated, pictures are stored as they are.
        EXPECT_EQ(f[6], picture ? QStringLiteral("stor") : QStringLiteral("defN"));
        if (!picture) {
            EXPECT_EQ(f[0], QStringLiteral("-rw-r--r--"));
            EXPECT_EQ(f[7].left(4).toInt(), thisYear);
        } else {
            // The pictures' own time: 1700000000 is 2023-11-14 17:13:20 in New York.
            EXPECT_EQ(f[7], QStringLiteral("20231114.171320"));
        }
    }
    // This is the owner and group mode set in SetUp; the step picture, whose mode was left alone,
    // shows the usual one.
    EXPECT_EQ(fields.value("images/recipes/r01_cover.jpg")[0], QStringLiteral("-rw-r-----"));
    EXPECT_EQ(fields.value("images/recipes/r01_step_1.jpg")[0], QStringLiteral("-rw-r--r--"));
    // Pictures are copied byte for byte; the twin steps share the first one's photo.
    EXPECT_EQ(entry(m_zip, "images/recipes/r01_step_1.jpg"), ExportTestLibrary::picture("gif", "simmer"));
    EXPECT_EQ(entry(m_zip, "images/recipes/r04_step_1.jpg"), ExportTestLibrary::picture("webp", "first"));
    // The number in the last status is the count of picture entries, so a photo shared by two
    // steps counts once.
    EXPECT_EQ(m_statuses, (QStringList{"Collecting data...", "Writing data...", "Writing backup file (6 images)..."}));
}

TEST_F(FullZipBackup, ManifestCountsWhatDataHolds)
{
    const Json manifest = entryJson(m_zip, "manifest.json");
    // The manifest gives the time in UTC with a Z, unlike the local time in the library export.
    // Its recipeCount counts recipes, not recipe files, so both Soups are in the 15.
    EXPECT_EQ(writeJson(manifest, JsonStyle::Indented),
        QByteArray("{\n  \"app\": \"Quillmere\",\n  \"version\": 2,\n  \"exportedAt\": \"2025-03-06T02:30:00.250Z\",\n"
                   "  \"cookbookCount\": 3,\n  \"recipeCount\": 15,\n  \"imageCount\": 6,\n  \"shoppingListCount\": 2,\n"
                   "  \"mealPlanCount\": 2\n}"));
}

TEST_F(FullZipBackup, DataMatchesTheGoldenBytes)
{
    const QByteArray data = test::withPlaceholder(entry(m_zip, "data.json"), m_library.documents());
    const QString path = test::testDataDir() + QStringLiteral("/services/backup/data/backup_data.golden.json");
    QFile golden(path);
    // A missing golden is written from this run's data and the test fails, so a new file can't
    // pass unseen.
    if (!golden.exists()) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write(data);
        FAIL() << "wrote the missing golden " << path.toStdString();
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(data.toStdString(), golden.readAll().toStdString());
    // Pictures travel as entries of their own, so the data must carry neither a path on this
    // device nor embedded bytes.
    EXPECT_FALSE(data.contains("localImagePath"));
    EXPECT_FALSE(data.contains("imageBase64"));
}

// The data is written row by row; its bytes must be what the indented writer gives for the
// whole document.
TEST_F(FullZipBackup, DataIsTheIndentedTextOfItsOwnDocument)
{
    const QByteArray data = entry(m_zip, "data.json");
    const Json document = entryJson(m_zip, QStringLiteral("data.json"));
    const Json* cookbooks = jsonMember(document, "cookbooks");
    // Without this an archive with no cookbooks would pass while the nested rows, the part most
    // likely to be indented wrongly, went unchecked.
    ASSERT_TRUE(cookbooks && !cookbooks->empty());
    // Parsing and writing again gives the same bytes only if key order, number spelling and
    // indentation all agree with the indented writer.
    EXPECT_EQ(data.toStdString(), writeJson(document, JsonStyle::Indented).toStdString());
}

TEST_F(FullZipBackup, EachRecipeFileIsTheSchemaOrgFormOfItsRecipe)
{
    struct Case {
        const char* entry;
        // A JSON pointer into the recipe file: "/recipeInstructions/1/image" is the image of the
        // second instruction.
        const char* pointer;
        Json expected; // a null expectation with `absent` means the key must not be there
        bool absent = false;
    };
    // Unset values follow two rules: description and recipeCategory stay as null, while
    // recipeYield, aggregateRating and image are left out. Times stay in minutes, so 90 is PT90M
    // and not an hour and a half. Zero prep and cook times are written as PT0M, but their zero
    // total is omitted.
    const Case cases[] = {
        {"recipes/Soup.json", "/_quillmere/recipeId", "r07"},  // the later Soup, in the earlier's slot
        {"recipes/Soup.json", "/recipeCuisine", "Weeknights"},
        {"recipes/Soup.json", "/totalTime", "PT30M"},
        {"recipes/Lost picture.json", "/image", nullptr, true},
        {"recipes/Lost picture.json", "/totalTime", "PT30M"},
        {"recipes/a_b_ c_.json", "/prepTime", "PT0M"},
        {"recipes/a_b_ c_.json", "/cookTime", "PT0M"},
        {"recipes/a_b_ c_.json", "/totalTime", nullptr, true},
        {"recipes/a_b_ c_.json", "/aggregateRating", nullptr, true},
        {"recipes/a_b_ c_.json", "/recipeYield", nullptr, true},
        {"recipes/a_b_ c_.json", "/description", nullptr},
        {"recipes/a_b_ c_.json", "/recipeCategory", nullptr},
        {"recipes/Twin steps.json", "/cookTime", "PT90M"},
        {"recipes/Twin steps.json", "/prepTime", nullptr, true},
        {"recipes/Twin steps.json", "/recipeInstructions/0/image", "images/recipes/r04_step_1.jpg"},
        {"recipes/Twin steps.json", "/recipeInstructions/1/image", "images/recipes/r04_step_1.jpg"},
        {"recipes/Tacos.json", "/aggregateRating", Json::object({{"@type", "AggregateRating"}, {"ratingValue", 4}, {"ratingCount", 1}})},
        {"recipes/Tacos.json", "/image", "images/recipes/r09_cover.jpg"},
        {"recipes/Tacos.json", "/prepTime", "PT20M"},
        {"recipes/Bread.json", "/recipeCuisine", "Cookbook"},
        {"recipes/Untitled.json", "/name", "Untitled"},
        {"recipes/Q_________Z.json", "/name", "Q\\/:*?\"<>|Z"},
        {"recipes/Q_________Z.json", "/image", nullptr, true},
        {"recipes/Odd id.json", "/image", "images/recipes/rec_8___cover.jpg"},
        {"recipes/Odd id.json", "/_quillmere/recipeId", "rec:8 é"},
        {"recipes/Omelette.json", "/@context", "https://schema.org"},
        {"recipes/Omelette.json", "/author", Json::object({{"@type", "Organization"}, {"name", "Quillmere"}})},
        {"recipes/Omelette.json", "/_quillmere", Json::object({{"recipeId", "r11"}, {"isFavorite", false},
                                                      {"nutritionJson", nullptr}, {"tagIds", Json::array()}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.pointer);
        const Json recipe = entryJson(m_zip, QString::fromUtf8(c.entry));
        const Json::json_pointer pointer(c.pointer);
        if (c.absent) {
            EXPECT_FALSE(recipe.contains(pointer));
        } else {
            // Stops here on a missing key, since at() would throw and hide which row was at fault.
            ASSERT_TRUE(recipe.contains(pointer));
            EXPECT_EQ(recipe.at(pointer), c.expected);
        }
    }
}

TEST(SchemaOrgRecipe, IngredientLinesJoinThePartsThatAreThereAndHeadingsStay)
{
    // Null parts are skipped and the others joined with one space, then the ends are trimmed: "2"
    // and " eggs " give "2  eggs" with two spaces inside. A null instruction becomes empty text,
    // and a null imagePath adds no image key. With 150 minutes of preparation and no cooking time,
    // the total is the preparation time.
    const JsonParseResult recipe = parseJson(QByteArrayView(R"({"id": "r", "title": "T", "ingredients": [
        {"amount": "1", "unit": "cup", "name": "flour"}, {"amount": null, "unit": null, "name": "salt"},
        {"amount": "2", "unit": null, "name": " eggs "}, {"amount": null, "unit": "pinch", "name": null},
        {"amount": null, "unit": null, "name": "For the top", "notes": "__header__"}],
        "steps": [{"instruction": "Mix", "imagePath": null}, {"instruction": null}], "prepTimeMinutes": 150})"));
    ASSERT_TRUE(recipe.ok()) << recipe.error.toStdString();
    const Json out = ExportImportService::_toSchemaOrgRecipe(recipe.value, QStringLiteral("Mine"));
    EXPECT_EQ(out["recipeIngredient"], Json::array({"1 cup flour", "salt", "2  eggs", "pinch", "For the top"}));
    EXPECT_EQ(out["recipeInstructions"], Json::array({Json::object({{"@type", "HowToStep"}, {"text", "Mix"}}),
                                             Json::object({{"@type", "HowToStep"}, {"text", ""}})}));
    EXPECT_EQ(out["prepTime"], "PT150M");
    EXPECT_EQ(out["totalTime"], "PT150M");
}

TEST(FullZipBackupOptions, WithoutCookbooksOnlyTheManifestAndDataGoIn)
{
    ExportTestLibrary library;
    const QString zip = QDir(library.documents()).filePath(QStringLiteral("lists.zip"));
    ExportImportService service = library.service();
    // The first flag is off, which takes the recipe files and pictures with it. The empty callback
    // shows that status reports are optional.
    test::await(service.exportFullZipToPath(zip, {}, {false, true, true, true, true, true}));
    // Comparing the entire listing, not searching it, rules out any further entry.
    EXPECT_EQ(runTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip}).out, QStringLiteral("manifest.json\ndata.json\n"));
    const Json manifest = entryJson(zip, "manifest.json");
    // The counts for the section left out are written as 0, not omitted, and the shopping lists
    // are still counted.
    EXPECT_EQ(manifest["cookbookCount"], 0);
    EXPECT_EQ(manifest["recipeCount"], 0);
    EXPECT_EQ(manifest["imageCount"], 0);
    EXPECT_EQ(manifest["shoppingListCount"], 2);
}

} // namespace full_zip_backup_test
