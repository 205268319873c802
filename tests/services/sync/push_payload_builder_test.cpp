/*
 * Fills a test database, asks the builder for a push plan and checks which rows it selects and how
 * they are written as JSON. The plan settles the selection from a push mark and a set of foreign
 * ids; collection() then yields the whole payload, and recipeChunk() the recipes in parts. Recipe
 * contents are read after planning, so a row can vanish in between. Tests insert rows by plain SQL
 * with times relative to kBase, which puts them on a known side of the mark, and use the
 * database's clock where the journal stamps a time.
 */
#include "services/sync/push_payload_builder.h"

#include "database/sync_journal.h"
#include "services/collab/collab_service.h"
#include "support/await_task.h"
#include "support/data_paths.h"
#include "support/test_database.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace push_payload_builder_test {

// 2030-01-01T00:00:00Z: later than anything the seeder stamps with the real time.
constexpr qint64 kBase = 1'893'456'000;
// A push mark 0.7 s past the base: rows must be later than kBase - 3 in whole seconds.
constexpr qint64 kMarkMicros = kBase * 1'000'000 + 700'000;

// Gives whole seconds as text for the SQL placeholders: at(-3) is "1893455997".
QString at(qint64 offsetSeconds)
{
    return QString::number(kBase + offsetSeconds);
}

// Keeps order and duplicates, so comparing the result with a list also checks how the rows are
// sorted and that none comes twice.
QStringList idsOf(const Json& rows)
{
    QStringList ids;
    for (const Json& row : rows)
        ids.append(jsonString(row, "id"));
    return ids;
}

// The members depend on each other in the order they are declared: the preferences file lies in
// the database's directory, the collab service takes the preferences, and the builder takes the
// database and the service. Reordering them would use a member before it is constructed.
class PushPayloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The members above already exist here, but the database must be opened before any SQL
        // runs.
        m_db.open();
        // Stamped 1000, long before the mark, so this cookbook can own recipes without turning up
        // in a plan made with the default mark.
        sql(QStringLiteral("INSERT INTO cookbooks (id, name, created_at, updated_at) VALUES ('cb_own', 'Own', 1000, 1000)"));
    }

    void sql(const QString& statements) { m_db.raw().exec(statements); }
    // Only the update time varies; the creation time stays at 1000, and the id doubles as the
    // title. The values are pasted into the SQL unescaped, so ids must not contain quotes.
    void recipe(const QString& id, qint64 updatedOffset, const QString& cookbook = QStringLiteral("cb_own"))
    {
        sql(QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('%1', '%2', '%1', 1000, %3)")
                .arg(id, cookbook, at(updatedOffset)));
    }
    // Passing nullopt as the mark asks for a full plan, with no lower limit on time. The foreign
    // ids are grouped by table name, such as "cookbooks".
    PushPlan plan(std::optional<qint64> markMicros = kMarkMicros, ForeignIds foreign = {})
    {
        return await(m_builder.plan(markMicros, std::move(foreign)));
    }
    Json collection(const PushPlan& plan) { return await(m_builder.collection(plan)); }

    test::TestDatabase m_db;
    PreferenceStore m_preferences{m_db.dir().filePath(QStringLiteral("preferences.ini"))};
    CollabService m_collab{m_preferences};
    PushPayloadBuilder m_builder{m_db.db(), m_collab};
};

} // namespace push_payload_builder_test

using namespace push_payload_builder_test;

TEST_F(PushPayloadTest, TheMarkLosesThreeSecondsAndItsFractionAndRowsMustBeLater)
{
    // The mark of 1893456000.7 s loses its fraction and then three seconds, giving 1893455997. The
    // comparison is strict, so a row at offset -3 stays out and one at -2 goes in.
    EXPECT_EQ(PushPayloadBuilder::changedAfterSeconds(kMarkMicros), kBase - 3);
    EXPECT_FALSE(PushPayloadBuilder::changedAfterSeconds(std::nullopt));
    recipe(QStringLiteral("r_minus4"), -4);
    recipe(QStringLiteral("r_minus3"), -3);
    recipe(QStringLiteral("r_minus2"), -2);
    sql(QStringLiteral("INSERT INTO meal_plans (id, date, updated_at) VALUES ('m_old', 0, %1), ('m_new', 0, %2)").arg(at(-3), at(-2)));
    sql(QStringLiteral("INSERT INTO shopping_lists (id, name, updated_at) VALUES ('l_old', 'Old', %1), ('l_new', 'New', %2)").arg(at(-3), at(-2)));
    // Both items belong to l_new, which is itself selected, so i_old shows that an item is judged
    // by its own time and not by that of its list.
    sql(QStringLiteral("INSERT INTO shopping_list_items (id, list_id, name, updated_at) VALUES ('i_old', 'l_new', 'a', %1), ('i_new', 'l_new', 'b', %2)")
            .arg(at(-3), at(-2)));

    const PushPlan changed = plan();
    EXPECT_EQ(changed.recipeIds, QStringList({QStringLiteral("r_minus2")}));
    EXPECT_EQ(idsOf(changed.mealPlans), QStringList({QStringLiteral("m_new")}));
    EXPECT_EQ(idsOf(changed.shoppingLists), QStringList({QStringLiteral("l_new")}));
    EXPECT_EQ(idsOf(changed.shoppingListItems), QStringList({QStringLiteral("i_new")}));

    // A full plan also takes in rows the test did not insert, such as the starter cookbook, so
    // these checks look for membership rather than an exact list.
    const PushPlan full = plan(std::nullopt);
    for (const char* id : {"r_minus4", "r_minus3", "r_minus2"})
        EXPECT_TRUE(full.recipeIds.contains(QString::fromLatin1(id))) << id;
    EXPECT_TRUE(idsOf(full.cookbooks).contains(QStringLiteral("starter")));
}

TEST_F(PushPayloadTest, CookbooksOfOtherAccountsAndWhatTheyHoldStayOut)
{
    // Every row here is later than the mark, so time cannot explain an absence. cb_shared stays
    // out because it has a shared_owner_id; cb_foreign has none and looks like an own cookbook in
    // the database.
    sql(QStringLiteral(
        "INSERT INTO cookbooks (id, name, created_at, updated_at, shared_owner_id) VALUES ('cb_shared', 'Theirs', 1000, %1, 'u9');"
        "INSERT INTO cookbooks (id, name, created_at, updated_at) VALUES ('cb_foreign', 'Collided', 1000, %1), ('cb_mine', 'Mine', 1000, %1);"
        "INSERT INTO custom_categories (id, cookbook_id, name, created_at) VALUES ('cc_shared', 'cb_shared', 'x', %1), ('cc_mine', 'cb_mine', 'y', %1);"
        "INSERT INTO custom_courses (id, cookbook_id, name, created_at) VALUES ('co_foreign', 'cb_foreign', 'x', %1), ('co_mine', 'cb_mine', 'y', %1);")
            .arg(at(10)));
    recipe(QStringLiteral("r_shared"), 10, QStringLiteral("cb_shared"));
    recipe(QStringLiteral("r_foreign"), 10, QStringLiteral("cb_foreign"));
    recipe(QStringLiteral("r_mine"), 10, QStringLiteral("cb_mine"));

    // cb_foreign is held back purely by the ids passed in here, and its recipe and custom course
    // must go with it.
    const PushPlan changed = plan(kMarkMicros, {{QStringLiteral("cookbooks"), {QStringLiteral("cb_foreign")}}});
    EXPECT_EQ(idsOf(changed.cookbooks), QStringList({QStringLiteral("cb_mine")}));
    EXPECT_EQ(changed.recipeIds, QStringList({QStringLiteral("r_mine")}));
    EXPECT_EQ(idsOf(changed.customCategories), QStringList({QStringLiteral("cc_mine")}));
    EXPECT_EQ(idsOf(changed.customCourses), QStringList({QStringLiteral("co_mine")}));
}

TEST_F(PushPayloadTest, ARecipeCarriesItsChildrenInSortOrderAndEmptyArraysWithout)
{
    recipe(QStringLiteral("r_full"), 10);
    recipe(QStringLiteral("r_bare"), 10);
    // Older than the mark, so r_sub is not sent itself, yet the link from r_full to it must still
    // be.
    recipe(QStringLiteral("r_sub"), -100);
    // Children are inserted out of order, so returning them in insertion order would fail the
    // checks below.
    sql(QStringLiteral(
        "INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('i2', 'r_full', 2, 'salt'), ('i0', 'r_full', 0, 'flour'), ('i1', 'r_full', 1, 'sugar');"
        "INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES ('s1', 'r_full', 1, 'Bake'), ('s0', 'r_full', 0, 'Mix');"
        "INSERT INTO tags (id, name) VALUES ('tag_mine', 'Quick');"
        "INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('r_full', 'tag_mine');"
        "INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order) VALUES ('r_full', 'i1', 'r_sub', 0.5, 0);"));

    const Json recipes = collection(plan())["recipes"];
    // Must stop here on a wrong size, since the lines below index both elements.
    ASSERT_EQ(recipes.size(), 2u);
    // The two recipes share an update time and are not linked, so the test accepts them in either
    // order.
    const Json& full = recipes[0]["id"] == "r_full" ? recipes[0] : recipes[1];
    const Json& bare = recipes[0]["id"] == "r_bare" ? recipes[0] : recipes[1];
    EXPECT_EQ(idsOf(full["ingredients"]), QStringList({QStringLiteral("i0"), QStringLiteral("i1"), QStringLiteral("i2")}));
    EXPECT_EQ(idsOf(full["steps"]), QStringList({QStringLiteral("s0"), QStringLiteral("s1")}));
    EXPECT_EQ(writeJson(full["tags"]), QByteArray(R"(["tag_mine"])"));
    EXPECT_EQ(full["recipeLinks"][0]["linkedRecipeId"], "r_sub");
    // Object keys keep the order they were written in, and the children must follow the recipe's
    // own columns.
    QStringList keys;
    for (auto it = full.begin(); it != full.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    EXPECT_EQ(keys.mid(keys.size() - 5).join(u','), QStringLiteral("updatedAt,ingredients,steps,tags,recipeLinks"));
    // A recipe without children still carries the four keys, as empty arrays rather than null.
    EXPECT_EQ(writeJson(bare["ingredients"]) + writeJson(bare["steps"]) + writeJson(bare["tags"]) + writeJson(bare["recipeLinks"]),
              QByteArray("[][][][]"));
}

TEST_F(PushPayloadTest, RecipesAreOrderedSoSubRecipesComeFirst)
{
    recipe(QStringLiteral("A"), 10);
    recipe(QStringLiteral("B"), 10);
    recipe(QStringLiteral("C"), 10);
    // A uses B and B uses C, so the order must be C, B, A, the reverse of both insertion and id
    // order.
    sql(QStringLiteral("INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id) VALUES ('A', 'ia', 'B'), ('B', 'ib', 'C')"));
    EXPECT_EQ(plan().recipeIds, QStringList({QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
}

TEST_F(PushPayloadTest, TaxonomyEditedAfterTheMarkComesThroughTheJournalWithItsTouchTime)
{
    // tag_old and tag_still have the same creation time, before the mark; the touch below is the
    // one difference between them, so tag_still must stay out.
    sql(QStringLiteral("INSERT INTO tags (id, name, created_at) VALUES ('tag_old', 'Old', %1), ('tag_new', 'New', %2), ('tag_still', 'Still', %1)")
            .arg(at(-100), at(10)));
    // Set before the touch, because the journal takes its time from this clock: base plus 20.25 s
    // appears as 00:00:20.250Z.
    m_db.clock().setMs((kBase + 20) * 1000 + 250);
    await(SyncJournal::touch(m_db.db(), SyncJournal::tags, QStringLiteral("tag_old")));

    const PushPlan changed = plan();
    ASSERT_EQ(idsOf(changed.tags), QStringList({QStringLiteral("tag_old"), QStringLiteral("tag_new")}));
    EXPECT_EQ(changed.tags[0]["updatedAt"], "2030-01-01T00:00:20.250Z");
    // Never touched, so its creation time serves as updatedAt.
    EXPECT_EQ(changed.tags[1]["updatedAt"], "2030-01-01T00:00:10.000Z");
}

TEST_F(PushPayloadTest, ACookbookWithoutUpdateTimeIsCollectedByItsCreationTime)
{
    // With updated_at NULL, the creation time decides: +10 is later than the limit and goes in,
    // -10 stays out.
    sql(QStringLiteral("INSERT INTO cookbooks (id, name, created_at, updated_at) VALUES ('cb_new', 'New', %1, NULL), ('cb_old', 'Old', %2, NULL)")
            .arg(at(10), at(-10)));
    const PushPlan changed = plan();
    ASSERT_EQ(idsOf(changed.cookbooks), QStringList({QStringLiteral("cb_new")}));
    EXPECT_EQ(changed.cookbooks[0]["updatedAt"], changed.cookbooks[0]["createdAt"]);
}

// A cover picked on this computer is a path of this computer: it never leaves it, while a
// cover the server already holds goes as its key.
TEST_F(PushPayloadTest, ACookbookCarriesOnlyAServerCover)
{
    struct Cover {
        const char* id;
        const char* imagePath;
        // A nullptr here becomes JSON null, so a withheld cover is expected as a null imagePath.
        Json sent;
    };
    // Absolute paths, both Unix and Windows with a drive letter, are sent as null; the relative
    // path goes out unchanged.
    const Cover covers[] = {
        {"cb_local", "/home/ana/Pictures/cover.jpg", nullptr},
        {"cb_windows", "C:\\Users\\ana\\cover.jpg", nullptr},
        {"cb_relative", "covers/pie.jpg", "covers/pie.jpg"},
        {"cb_none", nullptr, nullptr},
    };
    for (const Cover& cover : covers) {
        // The quotes are added along with the path, so a missing cover is stored as a real SQL
        // NULL and not as the text 'NULL'.
        sql(QStringLiteral("INSERT INTO cookbooks (id, name, image_path, created_at, updated_at) VALUES ('%1', 'C', %2, 1000, %3)")
                .arg(QLatin1String(cover.id),
                    cover.imagePath ? QStringLiteral("'%1'").arg(QLatin1String(cover.imagePath)) : QStringLiteral("NULL"),
                    at(10)));
    }
    const PushPlan changed = plan();
    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.id);
        const auto row = std::find_if(changed.cookbooks.begin(), changed.cookbooks.end(),
            [&](const Json& r) { return jsonString(r, "id") == QLatin1String(cover.id); });
        // Must stop here when the cookbook is missing, since the next line dereferences the
        // iterator.
        ASSERT_NE(row, changed.cookbooks.end());
        EXPECT_EQ((*row)["imagePath"], cover.sent);
    }
}

// Collaborative lists, "full" ones too, travel on the lists' channel only.
TEST_F(PushPayloadTest, CollaborativeListsAndItemsWithoutANameStayOut)
{
    // One ordinary list, l_own, stands beside four that must stay out. i_blank and i_empty sit in
    // l_own and fail by their names; i_full, i_check and i_family have proper names and fail by
    // their lists.
    sql(QStringLiteral("INSERT INTO shopping_lists (id, name, updated_at) VALUES ('l_own', 'Own', %1), ('l_full', 'Full', %1), "
                       "('l_check', 'Check', %1), ('l_nowords', 'No words', %1), ('l_family', 'Family', %1);"
                       "INSERT INTO shopping_list_items (id, list_id, name, updated_at) VALUES ('i_ok', 'l_own', 'Milk', %1), "
                       "('i_blank', 'l_own', '   ', %1), ('i_empty', 'l_own', '', %1), ('i_full', 'l_full', 'Eggs', %1), "
                       "('i_check', 'l_check', 'Tea', %1), ('i_family', 'l_family', 'Rice', %1);")
            .arg(at(10)));
    ASSERT_TRUE(m_collab.markCollab(QStringLiteral("l_full"), QStringLiteral("full")).ok);
    ASSERT_TRUE(m_collab.markCollab(QStringLiteral("l_check"), QStringLiteral("check")).ok);
    // Puts l_nowords among the stored list ids without marking it "full" or "check", to show that
    // being listed is enough. The other two ids are repeated because the value is written as a
    // whole.
    ASSERT_TRUE(m_preferences.write(PreferenceChange::set(CollabService::listIdsKey,
        QStringList{QStringLiteral("l_full"), QStringLiteral("l_check"), QStringLiteral("l_nowords")})).ok);
    // Has to follow the write, so that the service works from the ids just stored.
    m_collab.load();

    // l_family is unknown to the collab service and is kept out by the foreign ids alone, along
    // with its item.
    const PushPlan changed = plan(kMarkMicros, {{QStringLiteral("shoppingLists"), {QStringLiteral("l_family")}}});
    EXPECT_EQ(idsOf(changed.shoppingLists), QStringList({QStringLiteral("l_own")}));
    EXPECT_EQ(idsOf(changed.shoppingListItems), QStringList({QStringLiteral("i_ok")}));
}

TEST_F(PushPayloadTest, DeletionsComeFromTheJournalWithoutTheirParentAndCountAsPushed)
{
    recipe(QStringLiteral("r1"), 10);
    m_db.clock().setMs(kBase * 1000 + 5);
    // The parent list_1 is given to the journal but must not appear in the JSON, which holds just
    // entity, id and deletedAt.
    await(SyncJournal::recordDeletion(m_db.db(), SyncJournal::shoppingListItems, QStringLiteral("item_9"), QStringLiteral("list_1")));
    const PushPlan changed = plan();
    EXPECT_EQ(writeJson(changed.deletions),
              QByteArray(R"([{"entity":"shoppingListItems","id":"item_9","deletedAt":"2030-01-01T00:00:00.005Z"}])"));
    EXPECT_EQ(changed.pushedIds.at(QStringLiteral("recipes")), QSet<QString>({QStringLiteral("r1")}));
    // One recipe plus one deletion; the fixture's cookbook is too old to count.
    EXPECT_EQ(changed.pushedCount(), 2);
}

TEST_F(PushPayloadTest, ChildrenOf1200RecipesAreReadInThreeBatches)
{
    // The recursion stops at 1199, giving the 1200 recipes r0 to r1199.
    sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 1200) "
                       "INSERT INTO recipes (id, cookbook_id, title, updated_at) SELECT 'r' || i, 'cb_own', 't', %1 FROM n")
            .arg(at(10)));
    const Json whole = collection(plan());
    EXPECT_EQ(whole["recipes"].size(), 1200u);
    // At most 500 recipes go into one read of children, so 1200 split into 500, 500 and 200.
    EXPECT_EQ(m_builder.childBatchSizes(), QList<int>({500, 500, 200}));
}

TEST_F(PushPayloadTest, ChunksTogetherAreByteForByteTheWholeCollection)
{
    // The titles end in a newline, a quote, a backslash, a tab, a control character and two
    // non-ASCII characters, to exercise escaping and multi-byte text. The links form one chain
    // from r0 to r249, which leaves a single valid order with sub-recipes first.
    sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 250) "
                       "INSERT INTO recipes (id, cookbook_id, title, updated_at) SELECT 'r' || i, 'cb_own', 'Recipe ' || i || char(10, 34, 92, 9, 1, 233, 128512), %1 FROM n;"
                       "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 250) "
                       "INSERT INTO ingredients (id, recipe_id, sort_order, name) SELECT 'r' || i || '_ing_0', 'r' || i, 0, 'salt' FROM n;"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 250) "
                       "INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id) SELECT 'r' || (i - 1), 'x', 'r' || i FROM n;")
            .arg(at(10)));
    const PushPlan changed = plan();
    // 250 recipes at 100 a chunk make two full chunks and one of 50.
    ASSERT_EQ(PushPayloadBuilder::chunkCount(changed), 3);
    Json joined = Json::array();
    for (int chunk = 0; chunk < 3; ++chunk) {
        const QByteArray text = await(m_builder.recipeChunk(changed, chunk));
        const JsonParseResult parsed = parseJson(text);
        ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
        // Written straight as text, the chunk is what the writer makes of its value.
        EXPECT_EQ(text, writeJson(parsed.value));
        const Json& objects = parsed.value;
        EXPECT_EQ(objects.size(), chunk < 2 ? 100u : 50u);
        for (const Json& object : objects)
            joined.push_back(object);
    }
    // Joining the chunks in sequence must reproduce the collection exactly, including the order
    // across chunk borders.
    EXPECT_EQ(writeJson(joined), writeJson(collection(changed)["recipes"]));
    // The end of the link chain has no sub-recipe, so it comes first.
    EXPECT_EQ(joined[0]["id"], "r249");
}

TEST_F(PushPayloadTest, ARecipeDeletedBeforeItsChunkIsReadIsLeftOut)
{
    recipe(QStringLiteral("r_keep"), 10);
    recipe(QStringLiteral("r_gone"), 10);
    const PushPlan changed = plan();
    // Deleted after planning, so the plan still lists r_gone when the chunk is read; the chunk
    // must skip it without failing or leaving a gap.
    sql(QStringLiteral("DELETE FROM recipes WHERE id = 'r_gone'"));
    EXPECT_EQ(idsOf(parseJson(await(m_builder.recipeChunk(changed, 0))).value), QStringList({QStringLiteral("r_keep")}));
    // A fresh plan holds one recipe, and a partly filled chunk still counts as one.
    EXPECT_EQ(PushPayloadBuilder::chunkCount(plan()), 1);
}

TEST_F(PushPayloadTest, AWholePayloadMatchesThePushSchema)
{
    // Skips when the interpreter is absent; an interpreter without the jsonschema module still
    // fails the test, because the import error gives a non-zero exit code.
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    recipe(QStringLiteral("r1"), 10);
    recipe(QStringLiteral("r2"), 10);
    // r1 fills many optional columns and has children, while r2 keeps its defaults, so the schema
    // is tried on both rich and sparse recipes. r1 also has deleted_at set and must still be sent,
    // as the final count of 2 shows.
    sql(QStringLiteral(
        "UPDATE recipes SET description = 'Rich', prep_time_minutes = 10, image_path = 'u1/p.jpg', rating = 4, deleted_at = %1, last_viewed_at = %1 WHERE id = 'r1';"
        "INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name) VALUES ('i0', 'r1', 0, '1', 'cup', 'milk');"
        "INSERT INTO steps (id, recipe_id, sort_order, instruction, duration_minutes) VALUES ('s0', 'r1', 0, 'Stir', 5);"
        "INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('r1', 'tag_x');"
        "INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale) VALUES ('r1', 'i0', 'r2', 1.5);"
        "INSERT INTO custom_categories (id, cookbook_id, name, created_at) VALUES ('cc', 'cb_own', 'Fast', %1);"
        "INSERT INTO meal_plans (id, date, time, updated_at) VALUES ('m1', %1, %1, %1);"
        "INSERT INTO shopping_lists (id, name, updated_at) VALUES ('l1', 'Market', %1);"
        "INSERT INTO shopping_list_items (id, list_id, name, updated_at) VALUES ('it1', 'l1', 'Eggs', %1);")
            .arg(at(10)));
    await(SyncJournal::recordDeletion(m_db.db(), SyncJournal::recipes, QStringLiteral("r_old")));

    const PushPlan full = plan(std::nullopt);
    Json payload = collection(full);
    payload["deletions"] = full.deletions;
    const QString payloadPath = m_db.dir().filePath(QStringLiteral("push.json"));
    QFile file(payloadPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(writeJson(payload));
    // Closed before Python starts, so buffered data is on disk when the script reads it.
    file.close();

    QProcess python;
    // With -c, sys.argv[0] is "-c" itself, so the schema path is argv[1] and the payload path
    // argv[2]. A payload that breaks the schema raises an exception, which ends the script with a
    // non-zero code and its reason on standard error.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json, sys, jsonschema\n"
                                 "schema = json.load(open(sys.argv[1]))\n"
                                 "payload = json.load(open(sys.argv[2]))\n"
                                 "jsonschema.Draft202012Validator(schema).validate(payload)\n"
                                 "print(len(payload['recipes']))\n"),
                  test::testDataDir() + QStringLiteral("/services/data/sync/push.schema.json"), payloadPath});
    ASSERT_TRUE(python.waitForFinished(60'000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // Trimmed because print adds a line end.
    EXPECT_EQ(python.readAllStandardOutput().trimmed(), QByteArray("2"));
}

} // namespace quillmere
