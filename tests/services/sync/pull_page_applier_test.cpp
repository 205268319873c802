/*
 * Runs sync pages through the pull applier against a test database and reads the tables back with
 * plain SQL. A test either puts rows into a fake server store and pulls them, or hands a JSON page
 * or a list of deletions straight to the applier. The run's start time splits the local rows:
 * those stamped in its second or later, or touched after it, must survive. A page is one
 * transaction and its writes are muted, so a failure leaves no row behind and a success is not
 * reported as a local change. Deletions applied outside a page are also rolled back together, but
 * they are not muted.
 */
#include "services/sync/pull_page_applier.h"

#include "database/sync_journal.h"
#include "support/pull_page_test.h"
#include "services/collab/collab_service.h"
#include "services/sync/push_payload_builder.h"
#include "support/await_task.h"
#include "support/param_name.h"

#include <QJsonDocument>
#include <QSignalSpy>

namespace quillmere {

using test::await;

namespace pull_page_applier_test {

using test::PullPageTest;
using test::pulledRecipe;

// Every column of every synced table, filled with values that are not defaults.
const char* const kSourceLibrary = R"sql(
UPDATE cookbooks SET updated_at = created_at WHERE updated_at IS NULL;
INSERT INTO cookbooks (id, name, description, image_path, created_at, updated_at)
  VALUES ('cb_1', 'Weeknights', 'Fast dinners', 'covers/cb_1.jpg', 1706774400, 1706778000);
INSERT INTO categories (id, name, sort_order, is_default, is_hidden, created_at) VALUES ('cat_x', 'Brunch', 7, 0, 1, 1706774401);
INSERT INTO custom_categories (id, cookbook_id, name, emoji, sort_order, created_at)
  VALUES ('cc_1', 'cb_1', 'Quick', 'Q', 2, 1706774402);
INSERT INTO custom_courses (id, cookbook_id, name, emoji, sort_order, created_at)
  VALUES ('co_1', 'cb_1', 'Starters', 'S', 1, 1706774403);
INSERT INTO tags (id, name, color, icon, sort_order, is_built_in, created_at)
  VALUES ('tag_x', 'Spicy', '#ff0000', 'flame', 9, 0, 1706774404);
INSERT INTO shopping_categories (id, name, icon_name, sort_order, is_default, is_hidden, created_at)
  VALUES ('sc_x', 'Asian', 'bowl', 30, 0, 1, 1706774405);
INSERT INTO recipes (id, cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes, source_url,
                     image_path, image_server_path, course_id, category_id, rating, notes, nutrition_json, is_favorite,
                     is_pinned, deleted_at, last_viewed_at, created_at, updated_at)
  VALUES ('r1', 'cb_1', 'Dal', 'Yellow lentils', '4', 10, 30, 'https://example.org/dal', 'u1/r1.jpg', 'u1/r1.jpg',
          'co_1', 'cat_x,cc_1', 5, 'Good', '{"calories":300}', 1, 1, NULL, 1706800000, 1706774410, 1706790000),
         ('r2', 'starter', 'Old toast', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0,
          1706795000, NULL, 1706774411, 1706791000),
         ('r3', 'cb_1', 'Rice', NULL, '2', NULL, 15, NULL, NULL, NULL, NULL, NULL, 3, NULL, NULL, 0, 0, NULL, NULL,
          1706774412, 1706792000);
INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) VALUES
  ('r1_ing_0', 'r1', 0, NULL, NULL, 'For the dal', '__header__'),
  ('r1_ing_1', 'r1', 1, '1', 'cup', 'red lentils', 'rinsed'),
  ('r1_ing_2', 'r1', 2, '2', NULL, 'rice (see recipe)', NULL),
  ('r3_ing_0', 'r3', 0, '1', 'cup', 'rice', NULL);
INSERT INTO steps (id, recipe_id, sort_order, instruction, duration_minutes, image_path, image_server_path, notes) VALUES
  ('r1_step_0', 'r1', 0, 'Simmer the lentils.', 25, 'u1/s0.jpg', 'u1/s0.jpg', 'stir'),
  ('r1_step_1', 'r1', 1, 'Temper the spices.', NULL, NULL, NULL, NULL),
  ('r3_step_0', 'r3', 0, 'Steam.', 15, NULL, NULL, NULL);
INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('r1', 'tag_x'), ('r1', 'tag_vegan'), ('r3', 'tag_vegan');
INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order, created_at)
  VALUES ('r1', 'r1_ing_2', 'r3', 0.5, 1, 1706774420);
INSERT INTO meal_plans (id, date, time, name, meal_type, custom_meal, recipe_id, notes, card_color, alert_enabled,
                        alert_sent, created_at, updated_at)
  VALUES ('m1', 1706918400, 1706950800, 'Sunday', 'Lunch', 'Leftovers', 'r1', 'double it', '#00ff00', 1, 1,
          1706774430, 1706793000),
         ('m2', 1707004800, NULL, NULL, 'Dinner', NULL, NULL, NULL, NULL, 0, 0, 1706774431, 1706793001);
INSERT INTO shopping_lists (id, name, color, is_default, created_at, updated_at)
  VALUES ('l1', 'Weekend', '#0000ff', 0, 1706774440, 1706794000);
INSERT INTO shopping_list_items (id, list_id, name, quantity, unit, shopping_category_id, is_checked, is_favorite,
                                 use_count, note, sort_order, recipe_id, created_at, updated_at)
  VALUES ('i1', 'l1', 'Lentils', '1', 'kg', 'sc_x', 1, 1, 3, 'for the dal', 2, 'r1', 1706774450, 1706794500),
         ('i2', 'list_default', 'Salt', NULL, NULL, NULL, 0, 0, 0, NULL, 0, NULL, 1706774451, 1706794501);
)sql";

// One table to compare between the two databases. The columns are "*" unless a column may rightly
// differ, and the order must give every row a fixed place, which is why recipe_tags sorts by both
// of its columns.
struct ComparedTable {
    const char* table;
    const char* columns;
    const char* order;
};

const ComparedTable kCompared[] = {
    {"cookbooks", "*", "id"}, {"categories", "*", "id"}, {"custom_categories", "*", "id"},
    {"custom_courses", "*", "id"}, {"tags", "*", "id"}, {"shopping_categories", "*", "id"}, {"recipes", "*", "id"},
    {"ingredients", "*", "id"}, {"steps", "*", "id"}, {"recipe_tags", "*", "recipe_id, tag_id"},
    // A link's created_at is this device's own: the pull leaves it to the column default.
    {"recipe_links", "source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order",
     "source_recipe_id, ingredient_id"},
    {"meal_plans", "*", "id"}, {"shopping_lists", "*", "id"}, {"shopping_list_items", "*", "id"},
};

// Makes a round trip: a filled database is turned into a push payload, the payload becomes the
// server's store, and the pull writes it into the fixture's own library. A column that either
// direction loses or converts differently shows up as a difference between the two tables.
TEST_F(PullPageTest, AStoreOfAllTenTablesPulledPageByPageIntoAnEmptyLibraryEqualsItColumnByColumn)
{
    // The sending device has a database of its own. raw() without a prefix is the receiving
    // library, so the two must not be mixed up below.
    test::TestDatabase source;
    source.open();
    source.raw().exec(QString::fromUtf8(kSourceLibrary));
    CollabService collab(m_preferences);
    const PushPayloadBuilder builder(source.db(), collab);
    const PushPlan plan = await(builder.plan(std::nullopt, {}));
    const Json collection = await(builder.collection(plan));
    // In the order a server hands them out: parents first, so every page finds its parents.
    for (const char* table : {"cookbooks", "categories", "customCategories", "customCourses", "tags",
             "shoppingCategories", "recipes", "mealPlans", "shoppingLists", "shoppingListItems"}) {
        for (const Json& row : collection.at(table))
            put(QString::fromLatin1(table), row);
    }
    // Seven rows to a page spreads the tables over several pages, so children often arrive in a
    // later transaction than their parents.
    m_account.fake.setSyncPageSize(7);
    m_account.fake.setSyncStampSeed(5);
    // The seeded rows carry today's time: the run starts after them, so no stamp is capped.
    m_syncStartMicros = (QDateTime::currentMSecsSinceEpoch() + 60'000) * 1000;

    const QList<Json> pages = fetchPages();
    // With too few pages the test would pass without showing that a row finds parents written by
    // an earlier page.
    ASSERT_GT(pages.size(), 5);
    const PullApplyResult result = applyPages(pages);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // Each pushed row must be counted once when applied, so a row that is skipped without an error
    // is caught here even before the tables are compared.
    EXPECT_EQ(result.applied, qint64(plan.pushedCount()));

    for (const ComparedTable& compared : kCompared) {
        SCOPED_TRACE(compared.table);
        // SQL promises no row order without ORDER BY, and the row lists are compared position by
        // position.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
            .arg(QLatin1String(compared.columns), QLatin1String(compared.table), QLatin1String(compared.order));
        EXPECT_EQ(raw().rows(sql), source.raw().rows(sql));
    }
}

TEST_F(PullPageTest, AWrongTypeInTheLastStepRollsBackTheEarlierStepsAndNoticesResume800msLater)
{
    // These rows are valid and belong to tables that come before shoppingListItems, so they are
    // what a missing rollback would leave in the library.
    put(QStringLiteral("cookbooks"), {{"id", "cb_9"}, {"name", "Pulled"}, {"createdAt", "2024-02-01T00:00:00Z"}});
    put(QStringLiteral("tags"), {{"id", "tag_p"}, {"name", "Pulled tag"}});
    put(QStringLiteral("recipes"), pulledRecipe("r_p", {{"ingredients", {{{"id", "i0"}, {"name", "salt"}}}}}));
    put(QStringLiteral("shoppingLists"), {{"id", "l_p"}, {"name", "Pulled list"}});
    // The item is well formed except for isChecked, which is text where a boolean is needed. The
    // error has to name that key, so a failure for some other reason does not pass the test.
    m_account.fake.injectSyncRow(1, QStringLiteral("shoppingListItems"),
        QJsonObject{{QStringLiteral("id"), QStringLiteral("i_bad")}, {QStringLiteral("listId"), QStringLiteral("l_p")},
            {QStringLiteral("name"), QStringLiteral("Milk")}, {QStringLiteral("isChecked"), QStringLiteral("yes")}});
    // The spy is attached before the pull, so a notice that slips out while the page is being
    // written or rolled back is counted too.
    QSignalSpy changes(&m_sync, &SyncService::localChanges);

    const PullApplyResult result = pull();

    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(QStringLiteral("isChecked"))) << result.error.toStdString();
    for (const char* sql : {"SELECT COUNT(*) FROM cookbooks WHERE id = 'cb_9'", "SELECT COUNT(*) FROM tags WHERE id = 'tag_p'",
             "SELECT COUNT(*) FROM recipes WHERE id = 'r_p'", "SELECT COUNT(*) FROM ingredients WHERE recipe_id = 'r_p'",
             "SELECT COUNT(*) FROM shopping_lists WHERE id = 'l_p'"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(value(QString::fromLatin1(sql)).toInt(), 0);
    }

    // Setting the title to itself changes no data, but the statement names recipes as a written
    // table, and that is enough to raise a change notice once the mute is over. It works even
    // though the rollback left no pulled recipe to edit.
    const auto localEdit = [&] {
        await(m_db.db().customStatement(QStringLiteral("UPDATE recipes SET title = title"), {},
            {QStringLiteral("recipes")}));
        test::settle();
    };
    // Time moves only through the test clock, so both edges of the mute can be hit exactly. At 799
    // ms an edit is still swallowed; one more millisecond makes 800 and the next edit is reported.
    // A failed page must end its mute just as a good one does, or later edits would never be
    // noticed.
    m_db.clock().advanceMs(799);
    localEdit();
    EXPECT_EQ(changes.count(), 0);
    m_db.clock().advanceMs(1);
    localEdit();
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(PullPageTest, APageIsOneTransactionWhoseTablesAreAnnouncedAfterItButNotReportedAsLocalChanges)
{
    // The recipe brings an ingredient so that the page writes at least two tables; with one table,
    // a single announcement would prove nothing about grouping.
    put(QStringLiteral("recipes"), pulledRecipe("r_p", {{"ingredients", {{{"id", "i0"}, {"name", "salt"}}}}}));
    QSignalSpy announced(&m_db.db(), &AppDatabase::tablesChanged);
    QSignalSpy changes(&m_sync, &SyncService::localChanges);

    const PullApplyResult result = pull();
    test::settle();

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.applied, 1);
    // This must stop the test on a mismatch, because first() on an empty spy is not allowed. One
    // signal for both tables shows that they were announced together and not statement by
    // statement.
    ASSERT_EQ(announced.count(), 1);
    const auto tables = announced.first().first().value<QSet<QString>>();
    EXPECT_TRUE(tables.contains(QStringLiteral("recipes")));
    EXPECT_TRUE(tables.contains(QStringLiteral("ingredients")));
    EXPECT_EQ(changes.count(), 0);
    // Writes made by a pull must not enter the deletion journal, where they would look like
    // deletions made on this device.
    EXPECT_TRUE(await(SyncJournal::pendingDeletions(m_db.db())).isEmpty());
}

TEST_F(PullPageTest, AServerTimeThatIsNotTextAbortsBeforeAnythingIsWrittenOrMuted)
{
    // The number would be a plausible time in milliseconds, but serverTime has to be text. The
    // recipe beside it is valid, so its absence afterwards shows that the time is checked before
    // the rows are written.
    const Json page = {{"serverTime", 1709294400000}, {"recipes", {pulledRecipe("r_p")}}};
    QSignalSpy changes(&m_sync, &SyncService::localChanges);

    const PullApplyResult result = applyPage(page);

    EXPECT_FALSE(result.ok());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id = 'r_p'")).toInt(), 0);
    // A mute left behind by the early return would swallow the user's next edits.
    EXPECT_FALSE(m_sync.remoteWriteMute().muted());
}

TEST_F(PullPageTest, ServerStampsAreShiftedByTheClockOffsetAndCappedBeforeTheRunsStart)
{
    // The server is 10 s ahead; the run started at 12:00:00, so stamps stop at 11:59:56.
    const Json page = {{"serverTime", "2024-03-01T12:00:10.000Z"},
        {"recipes", {pulledRecipe("r_old", {{"updatedAt", "2024-03-01T11:00:00Z"}}),
                        pulledRecipe("r_new", {{"updatedAt", "2024-03-01T12:00:08Z"}})}},
        {"mealPlans", {{{"id", "m1"}, {"date", "2024-03-04T00:00:00Z"}, {"updatedAt", "2024-03-01T11:59:30Z"},
                          {"createdAt", "2024-03-01T11:59:30Z"}}}}};
    // The page goes to the applier directly, so its serverTime is exactly the one written above
    // and the offset is a known 10 s.
    const PullApplyResult result = await(m_applier.apply(std::make_shared<const Json>(page), m_syncStartMicros));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();

    const qint64 start = kStartMs / 1000;
    // 11:00:00 is 3600 s before the start, and the 10 s offset comes off as well, giving 10:59:50.
    // It is far below the cap, so only the shift shows.
    EXPECT_EQ(value(QStringLiteral("SELECT updated_at FROM recipes WHERE id = 'r_old'")).toLongLong(), start - 3600 - 10);
    // 12:00:08 less 10 s is 11:59:58, which is past the cap, so 11:59:56 is stored. Keeping pulled
    // stamps clear of the start's second matters because a stamp in that second counts as a local
    // edit.
    EXPECT_EQ(value(QStringLiteral("SELECT updated_at FROM recipes WHERE id = 'r_new'")).toLongLong(), start - 4);
    // 11:59:30 less 10 s is 11:59:20, 40 s before the start. The same text in createdAt stays 30 s
    // before it, which shows that the shift is tied to the field and not to the value.
    EXPECT_EQ(value(QStringLiteral("SELECT updated_at FROM meal_plans WHERE id = 'm1'")).toLongLong(), start - 40);
    // Other instants are written as sent.
    EXPECT_EQ(value(QStringLiteral("SELECT created_at FROM meal_plans WHERE id = 'm1'")).toLongLong(), start - 30);
}

TEST_F(PullPageTest, AnEditLaterInTheSyncStartsOwnSecondSurvivesThePull)
{
    // Regression: the run starts at 12:00:00.400 and the user saves at 12:00:00.700, stored as
    // 12:00:00; the pull must not take the edit for an older one.
    m_syncStartMicros = (kStartMs + 400) * 1000;
    // Division drops the milliseconds, giving the second in which the run started and also the
    // value stored for the edit at .700.
    const qint64 start = kStartMs / 1000;
    // The two rows differ by one second only: r_same lies on the boundary and must win, r_before
    // is just below it and must lose. Meal plans get the same pair because they are a separate
    // table with its own stamp.
    raw().exec(QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, updated_at) VALUES "
                              "('r_same', 'starter', 'Edited here', %1), ('r_before', 'starter', 'Older here', %2)")
                   .arg(start).arg(start - 1));
    raw().exec(QStringLiteral("INSERT INTO meal_plans (id, date, name, updated_at) VALUES "
                              "('m_same', 0, 'Edited here', %1), ('m_before', 0, 'Older here', %2)")
                   .arg(start).arg(start - 1));
    for (const char* id : {"r_same", "r_before"})
        put(QStringLiteral("recipes"), pulledRecipe(id, {{"title", "From the server"}}));
    for (const char* id : {"m_same", "m_before"}) {
        // The server's stamp equals the one stored for m_same, yet it has no say: the choice rests
        // on the local stamp against the run's start.
        put(QStringLiteral("mealPlans"), {{"id", id}, {"date", "2024-03-04T00:00:00Z"}, {"name", "From the server"},
            {"updatedAt", "2024-03-01T12:00:00Z"}});
    }

    const PullApplyResult result = pull();

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // Four rows arrive and two are written; rows that the local side wins are not counted.
    EXPECT_EQ(result.applied, 2);
    EXPECT_EQ(value(QStringLiteral("SELECT title FROM recipes WHERE id = 'r_same'")).toString(), QStringLiteral("Edited here"));
    EXPECT_EQ(value(QStringLiteral("SELECT title FROM recipes WHERE id = 'r_before'")).toString(), QStringLiteral("From the server"));
    EXPECT_EQ(value(QStringLiteral("SELECT name FROM meal_plans WHERE id = 'm_same'")).toString(), QStringLiteral("Edited here"));
    EXPECT_EQ(value(QStringLiteral("SELECT name FROM meal_plans WHERE id = 'm_before'")).toString(), QStringLiteral("From the server"));
}

TEST_F(PullPageTest, RowsPushedInThisRunAndJournaledTouchesAfterTheStartAreLeftAlone)
{
    // A stamp of 0 is older than any run, so the stamps protect none of these recipes. Whatever
    // survives does so because of the skip options alone.
    raw().exec(QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, updated_at) VALUES "
                              "('r_pushed', 'starter', 'Pushed', 0), ('r_stale', 'starter', 'Stale', 0), "
                              "('r_family', 'starter', 'Own', 0)"));
    for (const char* id : {"r_pushed", "r_stale", "r_family"})
        put(QStringLiteral("recipes"), pulledRecipe(id, {{"title", "From the server"}}));
    put(QStringLiteral("tags"), {{"id", "tag_vegan"}, {"name", "Plant based"}});
    put(QStringLiteral("tags"), {{"id", "tag_keto"}, {"name", "Low carb"}});
    // The touch takes its time from this clock, so the clock is moved to 5 ms after the start
    // first. A touch at or before the start would let the pulled tag through.
    m_db.clock().setMs(kStartMs + 5);
    await(SyncJournal::touch(m_db.db(), SyncJournal::tags, QStringLiteral("tag_vegan")));

    PullApplyOptions options;
    // The two options protect in different ways: skip lists ids under a table name, while
    // skipRecipeIds is a plain set of recipe ids. Each is given a different recipe, so that one
    // cannot hide a failure of the other.
    options.skip[QStringLiteral("recipes")] = {QStringLiteral("r_pushed")};
    options.skipRecipeIds = QSet<QString>{QStringLiteral("r_family")};
    const PullApplyResult result = pull(options);

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // Only r_stale and tag_keto are written out of five pulled rows.
    EXPECT_EQ(result.applied, 2);
    EXPECT_EQ(value(QStringLiteral("SELECT title FROM recipes WHERE id = 'r_pushed'")).toString(), QStringLiteral("Pushed"));
    EXPECT_EQ(value(QStringLiteral("SELECT title FROM recipes WHERE id = 'r_stale'")).toString(), QStringLiteral("From the server"));
    EXPECT_EQ(value(QStringLiteral("SELECT title FROM recipes WHERE id = 'r_family'")).toString(), QStringLiteral("Own"));
    // Tags have no updated_at column, so the journal touch is what keeps the local name here. The
    // untouched tag_keto takes the server's name.
    EXPECT_EQ(value(QStringLiteral("SELECT name FROM tags WHERE id = 'tag_vegan'")).toString(), QStringLiteral("Vegan"));
    EXPECT_EQ(value(QStringLiteral("SELECT name FROM tags WHERE id = 'tag_keto'")).toString(), QStringLiteral("Low carb"));
}

TEST_F(PullPageTest, ACookbookKeepsItsSharedOwnerThroughAnOwnDataPageAndTakesTheOwnerTheFamilyPullNames)
{
    // The owner is set locally and the pulled row does not mention it. An upsert that replaced the
    // whole row would wipe it.
    raw().exec(QStringLiteral("INSERT INTO cookbooks (id, name, shared_owner_id) VALUES ('cb_s', 'Shared', 'u7')"));
    put(QStringLiteral("cookbooks"), {{"id", "cb_s"}, {"name", "Shared, renamed"}, {"updatedAt", "2024-02-01T00:00:00Z"}});
    put(QStringLiteral("cookbooks"), {{"id", "cb_new"}, {"name", "New"}});

    ASSERT_TRUE(pull().ok());
    // In SQL, joining with NULL gives NULL, so this one comparison checks both that the name was
    // updated and that the owner is still there.
    EXPECT_EQ(value(QStringLiteral("SELECT name || '/' || shared_owner_id FROM cookbooks WHERE id = 'cb_s'")).toString(),
        QStringLiteral("Shared, renamed/u7"));
    // Neither value was sent, so both columns stay NULL; no owner or time is made up for a new
    // cookbook.
    EXPECT_FALSE(value(QStringLiteral("SELECT shared_owner_id FROM cookbooks WHERE id = 'cb_new'")).isValid());
    EXPECT_FALSE(value(QStringLiteral("SELECT updated_at FROM cookbooks WHERE id = 'cb_new'")).isValid());

    PullApplyOptions family;
    // Only cb_new is named. The second pull brings both cookbooks again, so it also shows that a
    // cookbook missing from this map keeps the owner it has.
    family.sharedOwners = QHash<QString, QString>{{QStringLiteral("cb_new"), QStringLiteral("u9")}};
    ASSERT_TRUE(pull(family).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT shared_owner_id FROM cookbooks WHERE id = 'cb_s'")).toString(), QStringLiteral("u7"));
    EXPECT_EQ(value(QStringLiteral("SELECT shared_owner_id FROM cookbooks WHERE id = 'cb_new'")).toString(), QStringLiteral("u9"));
}

// One kind of row whose server id carries a prefix. The entity is the name used in the page and
// the table is the name in SQL, which differ for some kinds; the insert must create the row under
// the id x_1.
struct PrefixedDeletion {
    const char* name;
    const char* entity;
    const char* table;
    const char* insert;
};

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class PrefixedTaxonomyDeletion : public PullPageTest, public ::testing::WithParamInterface<PrefixedDeletion> {};

TEST_P(PrefixedTaxonomyDeletion, RemovesTheRowStoredWithTheBareId)
{
    // Regression: rows are stored bare, so a deletion carrying the server's prefix matched nothing.
    const PrefixedDeletion& c = GetParam();
    raw().exec(QString::fromLatin1(c.insert));
    m_account.fake.putSyncDeletion(QStringLiteral("u1"), QString::fromLatin1(c.entity), QStringLiteral("x_1"));

    const QList<Json> pages = fetchPages();
    ASSERT_EQ(pages.size(), 1);
    // Makes sure that the page really carries the prefixed id. If it came bare, the deletion would
    // succeed without any prefix being removed and the case would prove nothing.
    EXPECT_EQ(jsonString(pages[0]["deletions"][0], "id"), QStringLiteral("u1:x_1"));
    const PullApplyResult result = applyPages(pages);

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.applied, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = 'x_1'").arg(QLatin1String(c.table))).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Entities, PrefixedTaxonomyDeletion, ::testing::Values(
    PrefixedDeletion{"Categories", "categories", "categories", "INSERT INTO categories (id, name) VALUES ('x_1', 'X')"},
    PrefixedDeletion{"CustomCategories", "customCategories", "custom_categories",
        "INSERT INTO custom_categories (id, cookbook_id, name) VALUES ('x_1', 'starter', 'X')"},
    PrefixedDeletion{"CustomCourses", "customCourses", "custom_courses",
        "INSERT INTO custom_courses (id, cookbook_id, name) VALUES ('x_1', 'starter', 'X')"},
    PrefixedDeletion{"Tags", "tags", "tags", "INSERT INTO tags (id, name) VALUES ('x_1', 'X')"},
    PrefixedDeletion{"ShoppingCategories", "shoppingCategories", "shopping_categories",
        "INSERT INTO shopping_categories (id, name) VALUES ('x_1', 'X')"}),
    test::ParamName());

TEST_F(PullPageTest, DeletionsRemoveChildrenFirstAndTrashOnlyTheLiveRecipesOfADeletedCookbook)
{
    // Each row has a part in one rule. cb_d holds one live and one trashed recipe, r_sub has
    // children of its own and is linked from r_parent, and r_parent must survive while losing its
    // link and its tag.
    raw().exec(QStringLiteral(
        "INSERT INTO cookbooks (id, name) VALUES ('cb_d', 'Going');"
        "INSERT INTO recipes (id, cookbook_id, title, updated_at, deleted_at) VALUES "
        "  ('r_live', 'cb_d', 'Live', 100, NULL), ('r_trashed', 'cb_d', 'Trashed', 100, 50),"
        "  ('r_sub', 'starter', 'Sub', 100, NULL), ('r_parent', 'starter', 'Parent', 100, NULL);"
        "INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('p_i', 'r_parent', 0, 'sub'), ('s_i', 'r_sub', 0, 'x');"
        "INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES ('s_s', 'r_sub', 0, 'Do');"
        "INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('r_sub', 'tag_vegan'), ('r_parent', 'tag_keto');"
        "INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id) VALUES ('r_parent', 'p_i', 'r_sub');"
        "INSERT INTO shopping_lists (id, name) VALUES ('l_d', 'Going');"
        "INSERT INTO shopping_list_items (id, list_id, name) VALUES ('i_a', 'l_d', 'A'), ('i_b', 'l_d', 'B');"));
    // The list names parents and never their children, so the children must be found by the
    // applier. The last entries test leniency: a recipe that does not exist, an entity that is not
    // deleted by itself, an entry without an id and one without an entity. None of them may fail
    // the call.
    const Json deletions = {{{"entity", "cookbooks"}, {"id", "cb_d"}}, {{"entity", "recipes"}, {"id", "r_sub"}},
        {{"entity", "shoppingLists"}, {"id", "l_d"}}, {{"entity", "tags"}, {"id", "tag_keto"}},
        {{"entity", "recipes"}, {"id", "r_never_here"}}, {{"entity", "ingredients"}, {"id", "p_i"}},
        {{"entity", "mealPlans"}}, {{"id", "orphan"}}};
    // Moves the clock off the start so that the trash time can be told apart from the start time;
    // it should read 60 s after it.
    m_db.clock().setMs(kStartMs + 60'000);

    const PullApplyResult result = await(m_applier.applyDeletions(deletions));

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.applied, 5);
    EXPECT_EQ(value(QStringLiteral("SELECT deleted_at FROM recipes WHERE id = 'r_live'")).toLongLong(), kStartMs / 1000 + 60);
    // The recipe was already in the trash, so its earlier time stays. Overwriting it would make it
    // look newly deleted.
    EXPECT_EQ(value(QStringLiteral("SELECT deleted_at FROM recipes WHERE id = 'r_trashed'")).toLongLong(), 50);
    // Trashing through a cookbook does not count as an edit of the recipe, so its stamp is left as
    // it was.
    EXPECT_EQ(value(QStringLiteral("SELECT updated_at FROM recipes WHERE id = 'r_live'")).toLongLong(), 100);
    // The one cookbook left is the starter that the database comes with.
    EXPECT_EQ(raw().count(QStringLiteral("cookbooks")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id = 'r_sub'")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ingredients WHERE recipe_id = 'r_sub'")).toInt(), 0);
    EXPECT_EQ(raw().count(QStringLiteral("steps")), 0);
    // The link belongs to r_parent, which stays, but it points at the deleted r_sub, so links must
    // be removed by their target as well as by their source.
    EXPECT_EQ(raw().count(QStringLiteral("recipe_links")), 0);
    // The two rows go for different reasons: one with its recipe r_sub, the other with its tag
    // tag_keto.
    EXPECT_EQ(raw().count(QStringLiteral("recipe_tags")), 0);
    // Ingredients are removed with their recipe, not by a deletion of their own, so the entry for
    // p_i has no effect.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ingredients WHERE id = 'p_i'")).toInt(), 1);
    EXPECT_EQ(raw().count(QStringLiteral("shopping_list_items")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tags WHERE id = 'tag_keto'")).toInt(), 0);
    EXPECT_TRUE(await(SyncJournal::pendingDeletions(m_db.db())).isEmpty());
}

TEST_F(PullPageTest, DeletionsOutsideAPageAreNotMutedAndAMalformedEntryRollsThemAllBack)
{
    raw().exec(QStringLiteral("INSERT INTO meal_plans (id, date) VALUES ('m_a', 0), ('m_b', 0)"));
    QSignalSpy changes(&m_sync, &SyncService::localChanges);
    ASSERT_TRUE(await(m_applier.applyDeletions({{{"entity", "mealPlans"}, {"id", "m_a"}}})).ok());
    test::settle();
    // Without a surrounding page there is no mute, so this deletion is reported like any other
    // local write.
    EXPECT_EQ(changes.count(), 1);

    // The first entry is good and comes first, so m_b is restored only if the whole list shares
    // one transaction. An entity of the wrong type is an error, unlike a missing one, which is
    // passed over. The single row left is m_b, as m_a went before.
    const PullApplyResult bad = await(m_applier.applyDeletions({{{"entity", "mealPlans"}, {"id", "m_b"}}, {{"entity", 3}, {"id", "x"}}}));
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(raw().count(QStringLiteral("meal_plans")), 1);
}

TEST_F(PullPageTest, APageDeletesWhatItAlsoCarriesAfterItsUpserts)
{
    put(QStringLiteral("mealPlans"), {{"id", "m_x"}, {"date", "2024-03-04T00:00:00Z"}});
    const Json deletion = {{"entity", "mealPlans"}, {"id", "m_x"}};
    QList<Json> pages = fetchPages();
    ASSERT_EQ(pages.size(), 1);
    // The deletion is added to the fetched page by hand so that the same page both carries the
    // meal plan and deletes it.
    pages[0]["deletions"].push_back(deletion);

    const PullApplyResult result = applyPages(pages);

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // The upsert and the deletion each count. If deletions ran first, the row would be written
    // afterwards and the table would not be empty.
    EXPECT_EQ(result.applied, 2);
    EXPECT_EQ(raw().count(QStringLiteral("meal_plans")), 0);
}

} // namespace pull_page_applier_test

} // namespace quillmere
