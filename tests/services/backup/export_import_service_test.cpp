/*
 * Exports a fixture library through the export service and checks what comes back: JSON compared
 * with golden files or probed rule by rule, and zip archives listed with the external unzip tool.
 * The library helper also plays the outside world, answering the save dialog and the share sheet
 * and recording what they were handed. Asynchronous calls go through test::await, which gives back
 * their result or lets an ExportError through. Picture tests first point one recipe's image path
 * at a chosen file, then export again. The saving and sharing tests look at disk and reminder
 * state after the call, because the order of those effects is what they protect.
 */
#include <gtest/gtest.h>

#include "services/backup/backup_reminder_service.h"
#include "services/backup/export_error.h"
#include "services/backup/export_import_service.h"
#include "support/await_task.h"
#include "support/data_paths.h"
#include "support/export_test_library.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace quillmere;
using test::ExportTestLibrary;

namespace export_import_service_test {

// The flags are positional. The tests here show the first governing cookbooks, the second shopping
// lists and the fourth tags, so reordering the fields of ExportOptions would change what these
// initialisers mean without a compile error.
constexpr ExportOptions kAll{true, true, true, true, true, true};
constexpr ExportOptions kNone{false, false, false, false, false, false};

// Gives an empty array when the file can't be opened, so a missing file and an empty one look the
// same to a caller.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The golden files hold the documents folder as "@DOCS". A missing golden is written, so a new
// one is made by deleting it and looking at what the run left.
void expectGolden(const QByteArray& text, const char* name)
{
    // The ASSERT and FAIL below return from this helper, not from the test that called it. A
    // caller looping over several goldens therefore goes on, and one run can write more than one
    // missing file.
    const QString path = test::testDataDir() + QStringLiteral("/services/backup/data/") + QLatin1String(name);
    if (!QFileInfo::exists(path)) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        FAIL() << "wrote the missing golden " << path.toStdString();
    }
    // Compared as std::string so that a mismatch prints as readable text with a line diff.
    EXPECT_EQ(text.toStdString(), readAll(path).toStdString()) << name;
}

// Every recipe object of a library export, by id.
QHash<QString, Json> recipesById(const Json& document)
{
    // Keyed by id alone: if two cookbooks held the same recipe id, the later one would replace the
    // earlier.
    QHash<QString, Json> out;
    for (const Json& cookbook : jsonArray(document, "cookbooks"))
        for (const Json& recipe : jsonArray(cookbook, "recipes"))
            out.insert(jsonString(recipe, "id"), recipe);
    return out;
}

// Keeps the array's order, which lets the tests check sorting as well as membership.
QStringList idsOf(const Json& array)
{
    QStringList out;
    for (const Json& item : array)
        out.append(jsonString(item, "id"));
    return out;
}

class ExportService : public ::testing::Test {
protected:
    // Must stay declared before m_service: members are initialised in this order, and the service
    // is built from the library. Both are made afresh for each test, so changes to rows or files
    // don't leak into the next one.
    ExportTestLibrary m_library;
    ExportImportService m_service = m_library.service();
};

// --- The library export ---

TEST_F(ExportService, LibraryExportMatchesTheGoldenBytesWithPicturesNamedAndEmbedded)
{
    struct Case {
        const char* golden;
        bool embed;
    };
    // Both rounds export the same sections and differ in the embed flag alone, so the two goldens
    // show what embedding changes.
    for (const Case& c : {Case{"export_paths.golden.json", false}, Case{"export_embedded.golden.json", true}}) {
        SCOPED_TRACE(c.golden);
        const Json document = test::await(m_service.exportSelective(kAll, c.embed));
        expectGolden(test::withPlaceholder(writeJson(document, JsonStyle::Indented), m_library.documents()), c.golden);
    }
}

TEST_F(ExportService, CookbookExportMatchesTheGoldenBytes)
{
    // Exports one cookbook by id, and its golden is separate because this call returns its own
    // document, not a section of the library export.
    const Json document = test::await(m_service.exportCookbook(QStringLiteral("starter")));
    expectGolden(test::withPlaceholder(writeJson(document, JsonStyle::Indented), m_library.documents()),
        "cookbook_export.golden.json");
}

// The rules of the format and of what a backup leaves out, each on the library export (pictures
// as paths) of the fixture.
TEST_F(ExportService, FormatAndLeftOutRowsFollowTheRules)
{
    const Json document = test::await(m_service.exportSelective(kAll, false));
    // The written text is kept beside the parsed document because some rules are about spelling.
    // As Json values 1 and 1.0 compare equal, so only the bytes can show that a link scale is
    // written "1.0".
    const QByteArray text = writeJson(document, JsonStyle::Indented);
    const QHash<QString, Json> recipes = recipesById(document);
    struct Case {
        const char* name;
        // Each row is a closure over the one export made above, run later under its own trace. A
        // failing rule is reported by name and the rows after it still run.
        std::function<bool()> holds;
    };
    // Times come out in the library's local zone. The zip manifest gives the same clock instant as
    // 2025-03-06T02:30:00.250Z, so 21:30 on 5 March here is five hours behind UTC.
    const Case cases[] = {
        {"exportTimeIsLocalWithMillisecondsAndNoZone",
            [&] { return jsonString(document, "exportedAt") == QLatin1String("2025-03-05T21:30:00.250"); }},
        {"storedTimesAreLocalWithZeroMilliseconds",
            [&] { return jsonString(recipes.value("r01"), "createdAt") == QLatin1String("2024-05-01T18:30:00.000"); }},
        {"trashedRecipeIsLeftOut", [&] { return !recipes.contains(QStringLiteral("r_trash")); }},
        {"deletedCookbookIsLeftOutWithItsRecipes",
            [&] { return !idsOf(document["cookbooks"]).contains(u"cb_gone") && !recipes.contains(QStringLiteral("r_gone1")); }},
        {"linksToLeftOutRecipesGo",
            [&] {
                // Links are pruned when the recipe they point at is left out, so the export holds
                // no link to an absent id: r01 still has two, r09 ends with none.
                return jsonArray(recipes.value("r01"), "recipeLinks").size() == 2
                    && jsonArray(recipes.value("r09"), "recipeLinks").empty();
            }},
        {"deletedTagIsLeftOutAndUnmarkedOnItsRecipes",
            [&] {
                // A deleted tag has to go in two places, the tag list and the tagIds of recipes
                // that carried it; dropping just the first would leave ids that name nothing.
                return idsOf(document["tags"]).contains(u"fixture_tag_live") && !idsOf(document["tags"]).contains(u"fixture_tag_gone")
                    && jsonArray(recipes.value("r01"), "tagIds") == Json::array({"fixture_tag_live"});
            }},
        {"mealPlanNamingATrashedRecipeKeepsItsRow",
            [&] { return idsOf(document["mealPlans"]) == QStringList{"meal_1", "meal_2"}; }},
        {"mealPlanCardColourAndAlertSentAreNotCarried",
            [&] { return !document["mealPlans"][0].contains("cardColor") && !document["mealPlans"][0].contains("alertSent"); }},
        {"deletedListsItemsAndTaxonomyAreLeftOut",
            [&] {
                // The item and taxonomy ids are searched for in the whole text, so they are caught
                // in whatever section they turn up. The quotes around cc_2 keep a longer id such
                // as cc_20 from matching.
                return idsOf(document["shoppingLists"]).contains(u"list_party") && !idsOf(document["shoppingLists"]).contains(u"list_old")
                    && !text.contains("item_gone") && !text.contains("\"cc_2\"");
            }},
        {"rowsFollowTheirSortOrder",
            [&] {
                return idsOf(recipes.value("r01")["ingredients"]) == QStringList{"r01_ing_0", "r01_ing_1", "r01_ing_2", "r01_ing_3"}
                    && idsOf(document["shoppingLists"][1]["items"]) == QStringList{"item_1", "item_2"};
            }},
        {"headingsKeepTheirMarker", [&] { return recipes.value("r01")["steps"][0]["notes"] == "__header__"; }},
        {"stepNotesOnlyWhenSetIngredientNotesAlways",
            [&] {
                // Two different rules for an unset note: a step omits the key, as steps[2] does,
                // while an ingredient keeps it with a null value.
                const Json soup = recipes.value("r01");
                return soup["steps"][1].contains("notes") && !soup["steps"][2].contains("notes")
                    && soup["ingredients"][1]["notes"].is_null();
            }},
        {"linkScaleOneKeepsItsFraction", [&] { return text.contains("\"scale\": 1.0,") && text.contains("\"scale\": 0.5,"); }},
        {"servingsStayText", [&] { return recipes.value("r12")["servings"] == "1 loaf"; }},
        {"pathsStandAsStored",
            [&] { return jsonString(recipes.value("r03"), "localImagePath").endsWith(u"/images/gone.jpg"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.holds());
    }
}

TEST_F(ExportService, SectionsFollowTheirFlagsAndAllOffLeavesTheHeadOnly)
{
    const Json none = test::await(m_service.exportSelective(kNone, false));
    QStringList keys;
    // The keys are collected in the order they are written, so the comparisons below fix the order
    // of the sections as well as their presence.
    for (const auto& [key, value] : none.items())
        keys.append(QString::fromStdString(key));
    EXPECT_EQ(keys, (QStringList{"version", "exportedAt", "appName"}));

    // With the second and fourth flags on, shoppingLists and tags follow the same three head keys.
    const Json some = test::await(m_service.exportSelective({false, true, false, true, false, false}, false));
    keys.clear();
    for (const auto& [key, value] : some.items())
        keys.append(QString::fromStdString(key));
    EXPECT_EQ(keys, (QStringList{"version", "exportedAt", "appName", "shoppingLists", "tags"}));
}

TEST_F(ExportService, CookbookExportRefusesAnUnknownOrDeletedCookbook)
{
    // A deleted cookbook still has a row in the fixture, so it has to be refused like an id that
    // was never there, not exported as an empty cookbook.
    for (const char* id : {"no_such_cookbook", "cb_gone"}) {
        SCOPED_TRACE(id);
        EXPECT_THROW(test::await(m_service.exportCookbook(QString::fromLatin1(id))), ExportError);
    }
}

// --- Pictures that are not the app's own ---

TEST_F(ExportService, PicturesOutsideImagesAreNeitherEmbeddedNorListed)
{
    test::TempDir elsewhere;
    // The word given to picture() ends up in the file's bytes, which is how the checks on the
    // archive below recognise this file.
    const QString outsideJpeg = elsewhere.write(QStringLiteral("holiday.jpg"), ExportTestLibrary::picture("jpeg", "private"));
    // The link itself sits in images/ while its target doesn't, so judging by the stored path
    // alone would let secret.jpg through. The row with dots tests the same escape written in the
    // path.
    const QString keyLink = QDir(m_library.documents()).filePath(QStringLiteral("images/key.jpg"));
    const QString secret = m_library.writeFile(QStringLiteral("secret.jpg"), ExportTestLibrary::picture("jpeg", "secret"));
    ASSERT_TRUE(QFile::link(secret, keyLink));
    // Right folder and right extension but no picture data, so the content has to be looked at
    // too.
    const QString textInImages = m_library.writeFile(QStringLiteral("images/readme.jpg"), "plain text named like a picture");
    struct Case {
        const char* name;
        QString path;
    };
    const Case cases[] = {
        {"jpegInAnotherFolder", outsideJpeg},
        {"systemFile", QStringLiteral("/etc/hostname")},
        {"symlinkOutOfImages", keyLink},
        {"climbingOutWithDots", QDir(m_library.documents()).filePath(QStringLiteral("images/../secret.jpg"))},
        {"notAPictureInsideImages", textInImages},
        {"folderInsideImages", QDir(m_library.documents()).filePath(QStringLiteral("images/steps"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the path straight into the row, past any check an editor might make. The same
        // recipe is reused, each round replacing the path of the last.
        m_library.raw().exec(QStringLiteral("UPDATE recipes SET image_path = '%1' WHERE id = 'r10'").arg(c.path));
        const QHash<QString, Json> embedded = recipesById(test::await(m_service.exportSelective(kAll, true)));
        EXPECT_TRUE(embedded.value("r10")["imageBase64"].is_null());
        const QString zip = QDir(m_library.documents()).filePath(QStringLiteral("out.zip"));
        test::await(m_service.exportFullZipToPath(zip, {}, kAll));
        QProcess list;
        list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
        // Must finish before the output is read; it also stops the test if unzip couldn't be
        // started, as an empty listing would otherwise pass the check below.
        ASSERT_TRUE(list.waitForFinished());
        const QString names = QString::fromUtf8(list.readAllStandardOutput());
        EXPECT_FALSE(names.contains(u"r10_cover")) << names.toStdString();
        // Pictures are stored in the archive without compression, so searching the raw zip would
        // find their bytes even under an unexpected entry name.
        EXPECT_FALSE(readAll(zip).contains("private")) << "the outside picture's bytes are in the archive";
        EXPECT_FALSE(readAll(zip).contains("picture secret"));
    }
}

// The import preview keeps its pictures in recipe_images/: a backup carries them like the
// editor's pictures in images/.
TEST_F(ExportService, PicturesTheImportPreviewSavedAreEmbeddedAndListed)
{
    const QString imported = m_library.writeFile(QStringLiteral("recipe_images/img_1.jpg"),
        ExportTestLibrary::picture("jpeg", "imported"));
    m_library.raw().exec(QStringLiteral("UPDATE recipes SET image_path = '%1' WHERE id = 'r10'").arg(imported));
    const QHash<QString, Json> embedded = recipesById(test::await(m_service.exportSelective(kAll, true)));
    EXPECT_FALSE(embedded.value("r10")["imageBase64"].is_null());
    const QString zip = QDir(m_library.documents()).filePath(QStringLiteral("out.zip"));
    test::await(m_service.exportFullZipToPath(zip, {}, kAll));
    QProcess list;
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
    ASSERT_TRUE(list.waitForFinished());
    EXPECT_TRUE(QString::fromUtf8(list.readAllStandardOutput()).contains(u"images/recipes/r10_cover.jpg"));
    EXPECT_TRUE(readAll(zip).contains("picture imported"));
}

// --- Saving and sharing, and the reminder ---

TEST_F(ExportService, TheReminderIsToldOnlyOnceTheFileIsWhereTheUserChose)
{
    enum class Way { Save, Share };
    struct Case {
        const char* name;
        Way way;
        bool cancel;          // save dialog cancelled
        QString shareAnswer;  // share sheet's answer; empty for a failure
        bool readOnlyFolder;  // no file can be made where the target is (its folder is a file)
        bool pictureGoes;     // a listed picture is deleted before the archive is written
        // Whether a last backup is recorded afterwards. It is true for a finished save and for the
        // share answers "saved" and "shared".
        bool marked;
    };
    const Case cases[] = {
        {"saveDone", Way::Save, false, {}, false, false, true},
        {"saveCancelled", Way::Save, true, {}, false, false, false},
        {"saveWhereNoFileCanBeMade", Way::Save, false, {}, true, false, false},
        {"savePictureDeletedAfterListing", Way::Save, false, {}, false, true, false},
        {"shareSaved", Way::Share, false, QStringLiteral("saved"), false, false, true},
        {"shareShared", Way::Share, false, QStringLiteral("shared"), false, false, true},
        {"shareDismissed", Way::Share, false, QStringLiteral("dismissed"), false, false, false},
        {"shareFailed", Way::Share, false, QString(), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new library for each row, since the reminder's record lives in its preferences and a
        // mark left by one row would hide a missing one in the next.
        ExportTestLibrary library;
        ExportImportService service = library.service();
        const QString folder = QDir(library.documents()).filePath(QStringLiteral("chosen"));
        QDir().mkpath(folder);
        // Root writes past file modes, but nothing can be made inside a plain file.
        const QString target = c.readOnlyFolder ? QDir(library.documents()).filePath(QStringLiteral("notes.txt/backup.zip"))
                                                : QDir(folder).filePath(QStringLiteral("backup.zip"));
        const QByteArray older("an older backup that must stay whole");
        // Gives a save something to overwrite, so a failed one can be seen to have left it alone.
        // The row without a usable folder can't have such a file.
        if (!c.readOnlyFolder)
            library.writeFile(QStringLiteral("chosen/backup.zip"), older);
        // An empty optional is the dialog's answer when the user cancels.
        library.saveAnswer = c.cancel ? std::nullopt : std::optional<QString>(target);
        library.shareAnswer = c.shareAnswer;
        const QString soup = QDir(library.documents()).filePath(QStringLiteral("images/soup.png"));
        QStringList statuses;
        // The status text serves as a hook. "Writing backup file" comes once the pictures have
        // been counted, so deleting one at that moment makes it vanish between listing and
        // copying.
        const auto onStatus = [&](const QString& text) {
            statuses.append(text);
            if (c.pictureGoes && text.startsWith(u"Writing backup file"))
                QFile::remove(soup);
        };
        bool threw = false;
        QString error;
        try {
            // Cancelling is an ordinary outcome: the call returns false and doesn't throw.
            if (c.way == Way::Save)
                EXPECT_EQ(test::await(service.saveFullZipExport(onStatus, kAll)), !c.cancel);
            else
                test::await(service.shareFullZipExport(onStatus, kAll));
        } catch (const ExportError& failure) {
            threw = true;
            error = failure.userText();
        }
        // Asks a new reminder service over the same preferences, so what counts is what was
        // stored, not what the export service remembers.
        EXPECT_EQ(BackupReminderService(library.preferences(), library.db().clock()).lastBackup().has_value(), c.marked);
        // A cancelled dialog and a dismissed share are not failures: they leave the reminder
        // unmarked but throw nothing.
        const bool failure = c.readOnlyFolder || c.pictureGoes || (c.way == Way::Share && c.shareAnswer.isEmpty());
        EXPECT_EQ(threw, failure) << error.toStdString();
        if (c.pictureGoes)
            EXPECT_TRUE(error.contains(soup)) << error.toStdString();
        if (c.way == Way::Save) {
            // Whatever went wrong, the target holds the older file or the whole new one.
            if (c.marked)
                EXPECT_TRUE(readAll(target).startsWith("PK"));
            else if (!c.readOnlyFolder)
                EXPECT_EQ(readAll(target), older);
            // Hidden files are counted too, so a temporary file left beside the target would make
            // this 2. The folder holds the target alone, or nothing when the target was elsewhere.
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), c.readOnlyFolder ? 0 : 1);
            if (!c.cancel) {
                EXPECT_EQ(library.saveTitle, QStringLiteral("Save full backup"));
                EXPECT_EQ(library.saveSuggestedName, QStringLiteral("Quillmere_Export_2025-03-05.zip"));
            }
        } else {
            // Sharing has its own file and must not touch the one in the folder chosen for saving.
            EXPECT_EQ(readAll(target), older);
        }
        if (c.readOnlyFolder)
            EXPECT_EQ(readAll(QDir(library.documents()).filePath(QStringLiteral("notes.txt"))),
                QByteArray("not a picture, and not in images/"));
        if (!c.cancel)
            EXPECT_EQ(statuses.value(0), QStringLiteral("Collecting data..."));
    }
}

TEST_F(ExportService, SharedFilesLiveInAPrivateFolderThatGoesWhenTheShareReturns)
{
    for (const bool zip : {true, false}) {
        SCOPED_TRACE(zip ? "zip" : "json");
        m_library.sharedPath.clear();
        QByteArray seen;
        // Reads the file while the share is still open, because its folder is gone by the time the
        // call returns and the contents couldn't be checked then.
        m_library.whileSharing = [&](const QString& path) { seen = readAll(path); };
        if (zip)
            test::await(m_service.shareFullZipExport({}, kAll));
        else
            test::await(m_service.shareExport(Json::object({{"version", 2}}), QStringLiteral("quillmere_backup.json")));
        EXPECT_TRUE(m_library.sharedExisted);
        EXPECT_EQ(QFileInfo(m_library.sharedPath).fileName(),
            zip ? QStringLiteral("Quillmere_Export_2025-03-05.zip") : QStringLiteral("quillmere_backup.json"));
        // Qt reports the current user's rights beside the owner's, so those bits are masked out
        // first. What remains must be exactly the owner's three; any group or other bit fails the
        // check.
        EXPECT_EQ(m_library.sharedFolderPermissions & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Looks at the folder, not just the file, so an empty folder left behind is caught.
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(m_library.sharedPath).absolutePath()));
        if (zip)
            EXPECT_TRUE(seen.startsWith("PK"));
        else
            EXPECT_EQ(seen, QByteArray("{\n  \"version\": 2\n}"));
    }
}

TEST(ExportFilename, IsTheLocalDateWithTwoDigitMonthAndDay)
{
    ExportTestLibrary library;
    // The fixture's clock already stands at 6 March in UTC, so the 05 shows that the name uses the
    // local date. Month 3 and day 5 both need their leading zero.
    EXPECT_EQ(library.service()._exportFilename(), QStringLiteral("Quillmere_Export_2025-03-05.zip"));
}

} // namespace export_import_service_test
