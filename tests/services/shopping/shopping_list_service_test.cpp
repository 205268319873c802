// A shopping list as plain text, Markdown and the app's own JSON over a real file; the JSON read
// back into a new list in one transaction, bounded in bytes and items; and the exported file
// written into a private folder that is gone once the share sheet returns.
#include <gtest/gtest.h>

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "platform/plugin_registry.h"
#include "platform/share_sheet_client.h"
#include "services/shopping/shopping_list_service.h"
#include "support/param_name.h"
#include "support/scoped_local_zone.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Runs the list service against a real test database and compares complete outputs. SetUp() opens
// the database and adds the list "week"; addItem() and fillWeek() put rows in by raw SQL, so the
// exports are tested without relying on the import. Import tests go the other way, from JSON or a
// file through the service, and then count rows in the tables. The sharing test puts a plugin of
// its own behind the share sheet to look at the file while it still exists.
class ShoppingListServiceTest : public ::testing::Test {
protected:
    // The quotes in the list's name are there for the exports: plain in text and Markdown, escaped
    // in JSON.
    void SetUp() override
    {
        m_t.open();
        m_t.raw().exec(QStringLiteral("INSERT INTO shopping_lists (id, name, is_default, created_at, updated_at) "
                                      "VALUES ('week', 'Week \"shop\"', 0, 1, 1)"));
    }

    // Values are pasted into the SQL between single quotes, so none of them may contain a single
    // quote.
    void addItem(const QString& id, const QString& name, const QString& quantity, const QString& category,
        bool checked, int sortOrder, const QString& note = {}, const QString& unit = {}, const QString& recipe = {})
    {
        // A null QString becomes SQL NULL while an empty one becomes '', and the exports print the
        // two differently. Passing {} and passing an empty literal are therefore not the same.
        const auto text = [](const QString& value) {
            return value.isNull() ? QStringLiteral("NULL") : QStringLiteral("'") + value + QStringLiteral("'");
        };
        // Each arg() call fills the lowest markers still open, so the calls must keep this order:
        // five texts take %1 to %5, then checked takes %6, sortOrder %7, note %8 and recipe %9.
        m_t.raw().exec(QStringLiteral("INSERT INTO shopping_list_items (id, list_id, name, quantity, unit, "
                                      "shopping_category_id, is_checked, sort_order, note, recipe_id, created_at, "
                                      "updated_at) VALUES ('%1', 'week', '%2', %3, %4, %5, %6, %7, %8, %9, 1, 1)")
                           .arg(id, name, text(quantity), text(unit), text(category))
                           .arg(checked ? 1 : 0)
                           .arg(sortOrder)
                           .arg(text(note), text(recipe)));
    }

    // Categories, a null category, recipe sources in a note, a unit and checked items.
    void fillWeek()
    {
        // Insertion order, sort_order and name order all differ in these five rows. Milk goes in
        // first, has sort_order 3 and comes last by name, so an export that used the wrong order
        // would show it.
        addItem(QStringLiteral("i1"), QStringLiteral("milk"), QStringLiteral("2"), QStringLiteral("dairy"), false, 3,
            {}, QStringLiteral("l"));
        addItem(QStringLiteral("i2"), QStringLiteral("apples"), QStringLiteral("6"), QStringLiteral("produce"), false, 1);
        addItem(QStringLiteral("i3"), QStringLiteral("batteries"), {}, {}, false, 0);
        addItem(QStringLiteral("i4"), QStringLiteral("butter"), {}, QStringLiteral("dairy"), true, 2,
            QStringLiteral("[{\"recipeId\":\"r1\",\"recipeTitle\":\"Cake\",\"quantity\":\"250\",\"unit\":\"g\"}]"),
            QStringLiteral("g"), QStringLiteral("r1"));
        // The quantity is empty and not null, which is why the exports show two blanks before
        // "Zucchini" but one before "batteries".
        addItem(QStringLiteral("i5"), QStringLiteral("Zucchini"), QStringLiteral(""), QStringLiteral("breakfastCereal"),
            false, 4);
    }

    // Each call builds a new service, so nothing carries over between calls except what is in the
    // database. The temporary lives to the end of the full expression, which is why await() has to
    // wrap the call in the same statement.
    ShoppingListService service() { return ShoppingListService(m_t.db(), *m_en); }

    // Counts the whole table and not one list, so rows put there by the setup are part of the
    // number.
    qint64 count(const char* table) { return m_t.raw().count(QString::fromLatin1(table)); }

    TestDatabase m_t;
    // The service is given the dereferenced catalogue; this shared pointer keeps it alive for the
    // whole test.
    std::shared_ptr<const AppLocalizations> m_en = lookupAppLocalizations(AppLocale::fromName(QStringLiteral("en")));
};

TEST_F(ShoppingListServiceTest, PlainTextListsOpenItemsByNameThenTheCompletedOnes)
{
    fillWeek();
    const QString rule(30, QChar(0x2500));
    // Capitals sort before small letters, so Zucchini precedes apples. Units are left out: milk is
    // stored as 2 l but reads "2 milk", and butter's unit does not show either.
    EXPECT_EQ(await(service().exportAsText(QStringLiteral("week"))),
        QStringLiteral("📝 Week \"shop\"\n") + rule
            + QStringLiteral("\n\n☐  Zucchini\n☐ 6 apples\n☐ batteries\n☐ 2 milk\n\n✅ Completed\n☑ butter\n\n"
                             "Created with Quillmere\n"));
}

TEST_F(ShoppingListServiceTest, MarkdownGroupsOpenItemsByCategoryWithTheUncategorisedFirst)
{
    fillWeek();
    // Headings are made from the stored id with its first letter raised, so "breakfastCereal"
    // becomes "BreakfastCereal" and is not split into words. Butter belongs to dairy but, being
    // checked, appears under the completed heading alone.
    EXPECT_EQ(await(service().exportAsMarkdown(QStringLiteral("week"))),
        QStringLiteral("# Week \"shop\"\n\n"
                       "## Other\n- [ ] batteries\n\n"
                       "## BreakfastCereal\n- [ ]  Zucchini\n\n"
                       "## Dairy\n- [ ] 2 milk\n\n"
                       "## Produce\n- [ ] 6 apples\n\n"
                       "## ✅ Completed\n- [x] butter\n"));
}

TEST_F(ShoppingListServiceTest, AnEmptyListIsTitleAndClosingLineInTextAndTitleOnlyInMarkdown)
{
    const QString rule(30, QChar(0x2500));
    // With no checked items the completed heading must be gone as well, not left standing over
    // nothing.
    EXPECT_EQ(await(service().exportAsText(QStringLiteral("week"))),
        QStringLiteral("📝 Week \"shop\"\n") + rule + QStringLiteral("\n\n\nCreated with Quillmere\n"));
    EXPECT_EQ(await(service().exportAsMarkdown(QStringLiteral("week"))), QStringLiteral("# Week \"shop\"\n\n"));
    EXPECT_TRUE(await(service().exportAsJson(QStringLiteral("week")))["list"]["items"].empty());
}

TEST_F(ShoppingListServiceTest, JsonKeepsMemberOrderTwoBlankIndentNullsAndLocalTimeWithoutZone)
{
    // The export writes local time without an offset, so the zone has to be fixed. Berlin is two
    // hours ahead of UTC in July, which turns 09:05:06.007 into 11:05:06.007.
    const ScopedLocalZone zone("Europe/Berlin");
    m_t.clock().setMs(QDateTime(QDate(2026, 7, 4), QTime(9, 5, 6, 7), Qt::UTC).toMSecsSinceEpoch());
    addItem(QStringLiteral("i1"), QStringLiteral("milk"), QStringLiteral("2"), QStringLiteral("dairy"), false, 1, {},
        QStringLiteral("l"));
    addItem(QStringLiteral("i4"), QStringLiteral("butter"), {}, {}, true, 0, QStringLiteral("[{\"recipeId\":\"r1\"}]"),
        {}, QStringLiteral("r1"));
    const Json json = await(service().exportAsJson(QStringLiteral("week")));
    // Comparing the written text, not the parsed values, also pins the order of the members and
    // the indentation.
    EXPECT_EQ(QString::fromUtf8(writeJson(json, JsonStyle::Indented)),
        QStringLiteral(R"({
  "version": 1,
  "type": "shopping_list",
  "app": "quillmere",
  "exportedAt": "2026-07-04T11:05:06.007",
  "list": {
    "name": "Week \"shop\"",
    "items": [
      {
        "name": "butter",
        "quantity": null,
        "unit": null,
        "isChecked": true,
        "note": "[{\"recipeId\":\"r1\"}]",
        "shoppingCategoryId": null,
        "recipeId": "r1"
      },
      {
        "name": "milk",
        "quantity": "2",
        "unit": "l",
        "isChecked": false,
        "note": null,
        "shoppingCategoryId": "dairy",
        "recipeId": null
      }
    ]
  }
})"));
}

TEST_F(ShoppingListServiceTest, AMissingListFailsEveryExport)
{
    // An unknown id has to be an error; an empty document would look like the export of an empty
    // list.
    EXPECT_FALSE(errorOf(service().exportAsText(QStringLiteral("gone"))).isEmpty());
    EXPECT_FALSE(errorOf(service().exportAsMarkdown(QStringLiteral("gone"))).isEmpty());
    EXPECT_FALSE(errorOf(service().exportAsJson(QStringLiteral("gone"))).isEmpty());
}

TEST_F(ShoppingListServiceTest, ExportImportExportGivesTheSameItems)
{
    // The five rows include a null category, an empty quantity, a note and a recipe id, so the
    // comparison below shows that each of these survives the round trip.
    fillWeek();
    const Json first = await(service().exportAsJson(QStringLiteral("week")));
    const ImportListResult imported = await(service().importFromJson(first));
    ASSERT_TRUE(imported.success) << imported.message.toStdString();
    EXPECT_EQ(imported.message, QStringLiteral("Imported 5 items"));
    EXPECT_EQ(imported.listName, QStringLiteral("Week \"shop\" (imported)"));
    EXPECT_TRUE(imported.listId.startsWith(u"imported_"));
    const Json second = await(service().exportAsJson(imported.listId));
    // The items must be equal in content and order, while the list's name is expected to gain its
    // suffix.
    EXPECT_EQ(second["list"]["items"], first["list"]["items"]);
    EXPECT_EQ(second["list"]["name"], "Week \"shop\" (imported)");
    // Item ids end in the position in the file, counted from zero. The export is ordered by name:
    // Zucchini, apples, batteries, butter, milk, so milk is number 4. By sort_order it would have
    // been number 3.
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT id FROM shopping_list_items WHERE list_id = '%1' AND name = 'milk'")
                                   .arg(imported.listId)).toString(), imported.listId + QStringLiteral("_item_4"));
}

TEST_F(ShoppingListServiceTest, TheSameFileTwiceMakesTwoListsWithOneName)
{
    // Version 7 and a foreign app name do not stop the import, so files with other values there
    // still load.
    const Json file = Json::parse(R"({"type":"shopping_list","version":7,"app":"other","list":{"name":"A","items":[{"name":"x"}]}})");
    const ImportListResult one = await(service().importFromJson(file));
    const ImportListResult two = await(service().importFromJson(file));
    ASSERT_TRUE(one.success && two.success);
    // List ids contain the clock's milliseconds, yet two imports made one right after the other
    // must not collide. The names may be equal because lists are told apart by id.
    EXPECT_NE(one.listId, two.listId);
    EXPECT_EQ(one.listName, two.listName);
    EXPECT_EQ(one.message, QStringLiteral("Imported 1 item"));
}

struct ImportCase {
    const char* name;
    std::string json;
    bool success;
    const char* message;
    qint64 items; // rows written
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class ShoppingListImport : public ShoppingListServiceTest, public ::testing::WithParamInterface<ImportCase> {};

// Builds a valid file with the given number of items, named "item 0", "item 1" and so on, with a
// comma before each one but the first.
std::string manyItems(int count)
{
    std::string out = R"({"type":"shopping_list","list":{"name":"Big","items":[)";
    for (int i = 0; i < count; ++i)
        out += std::string(i ? "," : "") + R"({"name":"item )" + std::to_string(i) + R"("})";
    return out + "]}}";
}

TEST_P(ShoppingListImport, WritesAllOrNothing)
{
    const ImportCase& c = GetParam();
    // Taken as a starting value because the database already holds lists before the import; the
    // item table starts empty, so its count is compared directly.
    const qint64 listsBefore = count("shopping_lists");
    const ImportListResult result = await(service().importFromJson(Json::parse(c.json)));
    EXPECT_EQ(result.success, c.success);
    EXPECT_EQ(result.message, QString::fromUtf8(c.message));
    EXPECT_EQ(count("shopping_lists"), listsBefore + (c.success ? 1 : 0));
    EXPECT_EQ(count("shopping_list_items"), c.items);
}

// In the rows with a bad second item the first one is good, so a count of 0 proves that it was not
// kept. Null is treated like a missing member for quantity and isChecked, but an item must have a
// name. The item limit is inclusive: 10,000 pass and 10,001 write nothing.
INSTANTIATE_TEST_SUITE_P(ShoppingListService, ShoppingListImport,
    ::testing::Values(
        ImportCase{"wrongType", R"({"type":"recipe","list":{"name":"A","items":[]}})", false,
            "Invalid file type — expected a Quillmere shopping list export.", 0},
        ImportCase{"typeNotText", R"({"type":1,"list":{"name":"A","items":[]}})", false,
            "Invalid file type — expected a Quillmere shopping list export.", 0},
        ImportCase{"listNotAnObject", R"({"type":"shopping_list","list":[1]})", false,
            "Import failed: “list” has a value of the wrong kind.", 0},
        ImportCase{"itemsNotAnArray", R"({"type":"shopping_list","list":{"name":"A","items":{}}})", false,
            "Import failed: “items” has a value of the wrong kind.", 0},
        ImportCase{"isCheckedAsText", R"({"type":"shopping_list","list":{"name":"A","items":[{"name":"a"},{"name":"b","isChecked":"yes"}]}})",
            false, "Import failed: “isChecked” has a value of the wrong kind.", 0},
        ImportCase{"itemWithoutName", R"({"type":"shopping_list","list":{"name":"A","items":[{"name":"a"},{"quantity":"2"}]}})",
            false, "Import failed: “name” has a value of the wrong kind.", 0},
        ImportCase{"itemNotAnObject", R"({"type":"shopping_list","list":{"name":"A","items":["milk"]}})", false,
            "Import failed: “items” has a value of the wrong kind.", 0},
        ImportCase{"quantityANumber", R"({"type":"shopping_list","list":{"name":"A","items":[{"name":"a","quantity":2}]}})",
            false, "Import failed: “quantity” has a value of the wrong kind.", 0},
        ImportCase{"nullsAndMissingMembers", R"({"type":"shopping_list","list":{"name":"A","items":[{"name":"a","quantity":null,"isChecked":null}]}})",
            true, "Imported 1 item", 1},
        ImportCase{"noName", R"({"type":"shopping_list","list":{"items":[{"name":"a"}]}})", true, "Imported 1 item", 1},
        ImportCase{"tenThousandItems", manyItems(10'000), true, "Imported 10000 items", 10'000},
        ImportCase{"tenThousandAndOneItems", manyItems(10'001), false, "Import failed: The file holds more than 10,000 items.", 0}),
    ParamName{});

TEST_F(ShoppingListServiceTest, AListWithoutATextNameImportsUnderTheCatalogueName)
{
    // A number as the list's name is treated like a missing one, whereas a wrong kind of value in
    // an item fails the import. The fallback name also goes without the "(imported)" suffix.
    for (const char* json : {R"({"type":"shopping_list","list":{"items":[]}})", R"({"type":"shopping_list","list":{"name":null,"items":[]}})",
             R"({"type":"shopping_list","list":{"name":42,"items":[]}})"}) {
        SCOPED_TRACE(json);
        const ImportListResult result = await(service().importFromJson(Json::parse(json)));
        ASSERT_TRUE(result.success);
        EXPECT_EQ(result.listName, QStringLiteral("Imported List"));
        EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT name FROM shopping_lists WHERE id = '%1'").arg(result.listId)).toString(),
            QStringLiteral("Imported List"));
    }
}

TEST_F(ShoppingListServiceTest, AFailingInsertHalfWayWritesNothing)
{
    // The second item's id is taken already, so its insert fails after the list and the first item.
    m_t.clock().setMs(1'700'000'000'000);
    // With the clock fixed, the id of the second item is known beforehand. The blocking row sits
    // in another list, since item ids have to be unique across the whole table.
    m_t.raw().exec(QStringLiteral("INSERT INTO shopping_list_items (id, list_id, name, created_at, updated_at) "
                                  "VALUES ('imported_1700000000000_item_1', 'week', 'taken', 1, 1)"));
    const qint64 lists = count("shopping_lists");
    const ImportListResult result = await(service().importFromJson(
        Json::parse(R"({"type":"shopping_list","list":{"name":"A","items":[{"name":"a"},{"name":"b"},{"name":"c"}]}})")));
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.message.startsWith(u"Import failed: "));
    EXPECT_TRUE(result.failure);
    EXPECT_EQ(count("shopping_lists"), lists);
    // The one remaining row is the blocker inserted above, so item "a", which was written before
    // the failure, has been rolled back.
    EXPECT_EQ(count("shopping_list_items"), 1);
}

class FileImport : public ShoppingListServiceTest {
protected:
    // Writes to the same path each time; opening with WriteOnly truncates, so nothing of a longer
    // earlier case remains. The QFile closes when the function returns, so the bytes are on file
    // before the service reads them.
    QString write(const QByteArray& bytes)
    {
        const QString path = m_t.dir().filePath(QStringLiteral("picked.json"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(FileImport, RefusesWhatIsNotAListFileBeforeWriting)
{
    // Well-formed JSON of the right type, with 6 MiB of padding, so its size is the one reason to
    // refuse it.
    const QByteArray big = "{\"type\":\"shopping_list\",\"pad\":\"" + QByteArray(6 * 1024 * 1024, 'x') + "\",\"list\":{\"items\":[]}}";
    // The array is valid JSON but not an object. Read from a file, the wrong-type message carries
    // the "Import failed: " prefix, which it lacks when importFromJson() reports it.
    const std::vector<std::pair<QByteArray, const char*>> cases{
        {"[1, 2]", "Import failed: Invalid file type — expected a Quillmere shopping list export."},
        {"{\"type\": \"shopping_list\", ", "Import failed: The file is not valid JSON."},
        {big, "Import failed: The file is larger than 5 MB."}};
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(message);
        const ImportListResult result = await(service().importFromFile(write(bytes)));
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.message, QString::fromUtf8(message));
    }
    EXPECT_EQ(count("shopping_lists"), 2); // the default list and "week"
    const ImportListResult missing = await(service().importFromFile(m_t.dir().filePath(QStringLiteral("none.json"))));
    EXPECT_FALSE(missing.success);
    EXPECT_TRUE(missing.message.startsWith(u"Import failed: "));
}

TEST_F(FileImport, ReadsAGoodFile)
{
    const ImportListResult result = await(service().importFromFile(
        write(R"({"type":"shopping_list","list":{"name":"Picked","items":[{"name":"tea","isChecked":true}]}})")));
    ASSERT_TRUE(result.success);
    EXPECT_EQ(result.listName, QStringLiteral("Picked (imported)"));
    // Reads the column itself, to see that a JSON true is stored as 1.
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT is_checked FROM shopping_list_items WHERE list_id = '%1'").arg(result.listId)).toInt(), 1);
}

// Answers "shareFile" as the desktop's plugin does, after looking at the file it was handed.
class LookingSharePlugin final : public PlatformPlugin {
public:
    // Everything is copied while the call runs, because file and folder are gone by the time the
    // test looks at these values.
    struct Seen {
        QString path;
        QString subject;
        QByteArray bytes;
        QFile::Permissions folder;
    };
    // Keeps a reference to the test's vector, since the plugin itself is handed over to the
    // registry. The vector must outlive the plugin.
    explicit LookingSharePlugin(std::vector<Seen>& seen) : m_seen(seen) {}
    QString registrationName() const override { return QStringLiteral("ShareSheetPlugin"); }
    void registerWith(PluginRegistrar& registrar) override
    {
        // The method name is ignored, so whatever is called on this channel gets the same answer.
        // The handler captures this and so depends on the plugin staying alive in the registry.
        registrar.channel(QStringLiteral("quillmere/share_sheet")).setHandler([this](const QString&, const QVariant& arguments) {
            const QVariantMap map = arguments.toMap();
            Seen seen{map.value(QStringLiteral("path")).toString(), map.value(QStringLiteral("subject")).toString(), {}, {}};
            QFile file(seen.path);
            if (file.open(QIODevice::ReadOnly))
                seen.bytes = file.readAll();
            // The inner QFileInfo finds the folder of the file; the outer one reads the
            // permissions of that folder and not those of the file.
            seen.folder = QFileInfo(QFileInfo(seen.path).absolutePath()).permissions();
            m_seen.push_back(seen);
            return ChannelReply::success(QStringLiteral("saved"));
        });
    }

private:
    std::vector<Seen>& m_seen;
};

TEST_F(ShoppingListServiceTest, SharedFilesLiveInAPrivateFolderOnlyUntilTheSheetReturns)
{
    fillWeek();
    // Declared before the registry so that it is destroyed after it, because the plugin inside
    // writes through a reference to it.
    std::vector<LookingSharePlugin::Seen> seen;
    PluginRegistry plugins;
    plugins.add(std::make_unique<LookingSharePlugin>(seen));
    const ShareSheetClient sheet(plugins);
    // Sharing reports a missing list by throwing, unlike the import, which returns a result. The
    // empty vector checked next shows that the sheet was not opened.
    EXPECT_THROW(static_cast<void>(await(service().shareAsFile(QStringLiteral("gone"), QStringLiteral("md"), sheet))),
        DatabaseError);
    ASSERT_TRUE(seen.empty());
    // "pdf" is not a known format and falls back to JSON, which is why the fourth expected file
    // name is shopping_list.json again.
    for (const char* format : {"json", "md", "txt", "pdf"})
        EXPECT_EQ(await(service().shareAsFile(QStringLiteral("week"), QString::fromLatin1(format), sheet)), ShareOutcome::saved);
    // The loop and the checks on seen[0] to seen[2] index into the vector, so a wrong size has to
    // end the test here.
    ASSERT_EQ(seen.size(), 4u);
    const QStringList names{QStringLiteral("shopping_list.json"), QStringLiteral("shopping_list.md"),
        QStringLiteral("shopping_list.txt"), QStringLiteral("shopping_list.json")};
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(names.at(qsizetype(i)).toStdString());
        EXPECT_EQ(QFileInfo(seen[i].path).fileName(), names.at(qsizetype(i)));
        EXPECT_EQ(seen[i].subject, QStringLiteral("Shopping List"));
        // Masks out the bits of the group and of others, which must all be clear; the owner's bits
        // are not looked at.
        EXPECT_EQ(seen[i].folder & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther
                                       | QFile::ExeGroup | QFile::ExeOther), QFile::Permissions());
        EXPECT_FALSE(QFileInfo::exists(seen[i].path));
        // The folder is checked as well as the file, since deleting the file alone would leave an
        // empty folder behind after each share.
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(seen[i].path).absolutePath()));
    }
    EXPECT_TRUE(seen[0].bytes.startsWith("{\n  \"version\": 1,\n  \"type\": \"shopping_list\""));
    EXPECT_TRUE(seen[1].bytes.startsWith("# Week"));
    EXPECT_TRUE(seen[2].bytes.startsWith("📝 Week"));
}

} // namespace
