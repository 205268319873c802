/*
 * Checks how a bundle from one library is merged into another that already has rows of its own.
 * The bundle comes from the real bundle writer over a sample library, and many tests alter its
 * JSON before use. It is first read into a plan, which refuses malformed input without a database,
 * and the plan is then applied on a connection of the receiving library. The tests look at the
 * rows and picture files left behind, and at what happens when ids clash, time zones differ or an
 * insert fails.
 */
#include <gtest/gtest.h>

#include "database/app_database.h"
#include "services/transfer/transfer_bundle_writer.h"
#include "services/transfer/transfer_merge.h"
#include "services/transfer/transfer_merge_plan.h"
#include "support/await_task.h"
#include "support/scoped_local_zone.h"
#include "support/test_database.h"
#include "support/transfer_test_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

using namespace quillmere;
using test::TransferTestLibrary;

namespace transfer_merge_test {

// The sender's bundle, as the claim hands it to the merge.
Json senderBundle()
{
    // The sending library lives only as long as this call. What reaches the merge is JSON alone,
    // so a cover has to travel inside it as base64.
    TransferTestLibrary sender;
    const TransferBundleWriter writer(sender.documents());
    const QByteArray envelope = test::await(sender.db().run(
        [writer](SqliteConnection& connection) { return writer.envelope(connection, std::nullopt); }));
    // The envelope wraps the library in "data"; the merge takes only that inner object.
    return parseJson(envelope).value["data"];
}

// Returns a reference into the bundle, so a test edits the recipe in place. Adding to "recipes"
// can move its elements, so do not use the reference after a push_back. An unknown id throws, so a
// changed sample library cannot turn an edit into a silent no-op.
Json& recipeIn(Json& bundle, const char* id)
{
    for (Json& recipe : bundle["recipes"])
        if (recipe["id"] == id)
            return recipe;
    throw std::runtime_error("no such recipe in the bundle");
}

// A receiving library of its own, with its own seeded rows.
class TransferMergeTest : public ::testing::Test {
protected:
    test::TestDatabase m_db;

    void SetUp() override { m_db.open(); }

    // Reading comes first, so a bundle that is refused never reaches the database. The job takes
    // its own copies of the merge and the plan, and what it throws comes out of await() to the
    // test. The database's folder serves as the documents folder, under which covers are saved.
    TransferMergeOutcome merge(const Json& bundle)
    {
        const TransferMergePlan plan = TransferMergePlan::read(bundle);
        const TransferMerge merge(m_db.dir().path());
        return test::await(m_db.db().run([merge, plan](SqliteConnection& connection) { return merge.apply(connection, plan); }));
    }
    QVariant value(const QString& sql) { return m_db.raw().scalar(sql); }
    qint64 count(const char* table) { return m_db.raw().count(QLatin1String(table)); }
};

// Every installation seeds "starter", "list_default", the built-in tags and categories: the
// sender's copies of them must not rename this user's own.
TEST_F(TransferMergeTest, RowsWhoseIdIsHereAlreadyStayAsTheyAre)
{
    Json bundle = senderBundle();
    for (Json& cookbook : bundle["cookbooks"])
        if (cookbook["id"] == "starter")
            cookbook["name"] = "The sender's book";
    // The sample bundle is given a list with the seeded id, so that a clash is certain here too.
    bundle["shoppingLists"].push_back(Json{{"id", "list_default"}, {"name", "Sender's list"}});
    // "Mine" differs from the seeded name and from the sender's, so the check below can pass only
    // if this very row was left alone.
    m_db.raw().exec(QStringLiteral("UPDATE cookbooks SET name = 'Mine' WHERE id = 'starter'"));
    const qint64 tagsBefore = count("tags");
    const qint64 categoriesBefore = count("categories");

    // The total checked at the end counts a recipe as one, without its ingredients, steps and
    // links, and leaves out the rows that were skipped: 2 cookbooks, cc_1, co_1, 1 tag, 3 recipes,
    // 2 meals, 1 list and 2 items make 13.
    const TransferMergeOutcome outcome = merge(bundle);

    EXPECT_EQ(value(QStringLiteral("SELECT name FROM cookbooks WHERE id = 'starter'")).toString(), u"Mine");
    EXPECT_EQ(value(QStringLiteral("SELECT name FROM shopping_lists WHERE id = 'list_default'")).toString(), u"Shopping List");
    // Of the sender's tags only fixture_tag is new here; the built-in ones share their ids with
    // this library's.
    EXPECT_EQ(count("tags"), tagsBefore + 1);
    EXPECT_EQ(count("categories"), categoriesBefore);
    // Written: cb_weeknights, cb_gone, cc_1, co_1, fixture_tag, 3 recipes, 2 meals, list_party, 2 items.
    EXPECT_EQ(outcome.written, 13);
}

TEST_F(TransferMergeTest, ARecipeHereAlreadyEvenInTheTrashIsSkippedWithItsChildren)
{
    m_db.raw().exec(QStringLiteral(
        "INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at, deleted_at) VALUES "
        "('r_trash', 'starter', 'My trashed stew', 1, 1, 2), ('r02', 'starter', 'My stock', 1, 1, NULL);"
        "INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('r02_ing_0', 'r02', 0, 'my bones')"));
    static_cast<void>(merge(senderBundle()));
    EXPECT_EQ(value(QStringLiteral("SELECT title FROM recipes WHERE id = 'r_trash'")).toString(), u"My trashed stew");
    EXPECT_EQ(value(QStringLiteral("SELECT title FROM recipes WHERE id = 'r02'")).toString(), u"My stock");
    // The one row is "my bones". The sender's ingredients for either recipe would raise the count.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM ingredients WHERE recipe_id IN ('r02', 'r_trash')")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT name FROM ingredients WHERE id = 'r02_ing_0'")).toString(), u"my bones");
    // The two that were here and r01, the only one of the sender's three with a new id.
    EXPECT_EQ(count("recipes"), 3);
}

// Child ids can clash although the recipe is new. The taken row belongs to another recipe and must
// not change, so the arriving child is renamed: "r01" and "r01_ing_2" give "r01_r01_ing_2". A link
// that names the ingredient has to use the new id, or it would point at the ingredient of "mine".
TEST_F(TransferMergeTest, ANewRecipesChildWhoseIdIsTakenGetsTheRecipeIdInFrontAndItsLinkFollows)
{
    m_db.raw().exec(QStringLiteral(
        "INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('mine', 'starter', 'Mine', 1, 1);"
        "INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('r01_ing_2', 'mine', 0, 'my stock');"
        "INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES ('r01_step_1', 'mine', 0, 'my step')"));
    static_cast<void>(merge(senderBundle()));
    EXPECT_EQ(value(QStringLiteral("SELECT name FROM ingredients WHERE id = 'r01_r01_ing_2'")).toString(), u"stock");
    EXPECT_EQ(value(QStringLiteral("SELECT name FROM ingredients WHERE id = 'r01_ing_2'")).toString(), u"my stock");
    EXPECT_EQ(value(QStringLiteral("SELECT instruction FROM steps WHERE id = 'r01_r01_step_1'")).toString(), u"Simmer");
    EXPECT_EQ(value(QStringLiteral(
        "SELECT ingredient_id FROM recipe_links WHERE source_recipe_id = 'r01' AND linked_recipe_id = 'r02'")).toString(),
        u"r01_r01_ing_2");
}

// r01 links to r02 and r_trash, which come later in the bundle; r02 arrives before nothing.
TEST_F(TransferMergeTest, LinksKeepTheirRecipesWhetherTheyComeEarlierOrLater)
{
    Json bundle = senderBundle();
    // Closes a circle: r01 already links to r02, and now r02 links back. Whichever recipe is
    // written first, one link names a recipe that is not there yet, so no order of recipes alone
    // can satisfy both.
    recipeIn(bundle, "r02")["sourceLinks"].push_back(Json{{"sourceRecipeId", "r02"}, {"ingredientId", "r02_ing_0"},
        {"linkedRecipeId", "r01"}, {"scale", 2.0}, {"sortOrder", 0}, {"createdAt", nullptr}});
    static_cast<void>(merge(bundle));
    // Sorted by source and then by place in the recipe, so the indexes below do not depend on the
    // order of writing.
    const QList<QVariantList> links = m_db.raw().rows(QStringLiteral(
        "SELECT source_recipe_id, linked_recipe_id, scale FROM recipe_links ORDER BY source_recipe_id, sort_order"));
    ASSERT_EQ(links.size(), 3);
    EXPECT_EQ(links[0], (QVariantList{"r01", "r02", 1.0}));
    EXPECT_EQ(links[1], (QVariantList{"r01", "r_trash", 0.5}));
    EXPECT_EQ(links[2], (QVariantList{"r02", "r01", 2.0}));
}

// A heading is a row like its neighbours, told apart by the marker in its notes. Without the
// marker it would arrive as a plain step or ingredient.
TEST_F(TransferMergeTest, HeadingStepsArriveAsHeadings)
{
    static_cast<void>(merge(senderBundle()));
    EXPECT_EQ(value(QStringLiteral("SELECT notes FROM steps WHERE id = 'r01_step_0'")).toString(), u"__header__");
    EXPECT_EQ(value(QStringLiteral("SELECT notes FROM ingredients WHERE id = 'r01_ing_0'")).toString(), u"__header__");
}

// No path of the sending device is stored; a cover is saved only from inline picture bytes.
TEST_F(TransferMergeTest, CoversComeOnlyFromInlinePictures)
{
    Json bundle = senderBundle();
    // Proper base64, but the bytes are no picture; the next line is no base64 at all. Both must
    // leave the recipe without a cover.
    recipeIn(bundle, "r02")["imageBase64"] = QByteArray("plain words").toBase64().toStdString();
    recipeIn(bundle, "r_trash")["imageBase64"] = "%%% not base64";
    // A copy, not a reference, because it is changed and then added to the same list. Its children
    // are emptied below so that it does not bring r02's a second time.
    Json odd = recipeIn(bundle, "r02");
    odd["id"] = "../escape";
    odd["imageBase64"] = TransferTestLibrary::png(40).toBase64().toStdString();
    odd["ingredients"] = Json::array();
    odd["steps"] = Json::array();
    odd["sourceLinks"] = Json::array();
    bundle["recipes"].push_back(odd);
    static_cast<void>(merge(bundle));

    const QString folder = QDir(m_db.dir().path()).filePath(QStringLiteral("images/transferred"));
    const QString cover = value(QStringLiteral("SELECT image_path FROM recipes WHERE id = 'r01'")).toString();
    EXPECT_EQ(cover, QDir(folder).filePath(QStringLiteral("r01.jpg")));
    QFile file(cover);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are saved exactly as they were sent, with no new encoding.
    EXPECT_EQ(file.readAll(), TransferTestLibrary::png(64));
    EXPECT_FALSE(value(QStringLiteral("SELECT image_path FROM recipes WHERE id = 'r02'")).isValid());
    EXPECT_FALSE(value(QStringLiteral("SELECT image_path FROM recipes WHERE id = 'r_trash'")).isValid());
    EXPECT_FALSE(value(QStringLiteral("SELECT image_path FROM cookbooks WHERE id = 'cb_weeknights'")).isValid());
    EXPECT_FALSE(value(QStringLiteral("SELECT image_path FROM steps WHERE id = 'r01_step_1'")).isValid());
    const QString oddCover = value(QStringLiteral("SELECT image_path FROM recipes WHERE id = '../escape'")).toString();
    // Used as it stands, the id would lead out of the folder: "images/transferred/../escape" is
    // "images/escape". The row keeps the odd id, but its file must stay inside.
    EXPECT_EQ(QFileInfo(oddCover).absolutePath(), folder);
    // One file for r01 and one for the odd id; the refused covers leave nothing behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
}

// The sender wrote midnight of 2 May in Berlin; read here, the meal stays on 2 May.
TEST(TransferMergeMeals, AMealKeepsItsDayInAnotherZone)
{
    // Built once, outside the loop, so each zone reads the same text. Midnight in Berlin on 2 May
    // is 22:00 UTC on 1 May, which is 18:00 on 1 May in New York: simply turned into local time,
    // the meal would slip back a day.
    const Json bundle = senderBundle();
    for (const char* zone : {"America/New_York", "Pacific/Kiritimati", "Europe/Berlin"}) {
        SCOPED_TRACE(zone);
        const test::ScopedLocalZone here(zone);
        const TransferMergePlan plan = TransferMergePlan::read(bundle);
        ASSERT_EQ(plan.mealPlans.size(), 2);
        const MealPlansCompanion& meal = plan.mealPlans.front();
        EXPECT_EQ(meal.date.value(), QDate(2024, 5, 2).startOfDay());
        // Only hour and minute follow the local zone; the day stays the meal's own. 17:00 UTC is
        // 13:00 in New York and 19:00 in Berlin, but 07:00 on 3 May in Kiritimati, where the
        // expected time is 07:00 on 2 May.
        const QDateTime sentTime = QDateTime(QDate(2024, 5, 2), QTime(17, 0), QTimeZone::utc()).toLocalTime();
        ASSERT_TRUE(meal.time.value().has_value());
        EXPECT_EQ(*meal.time.value(), QDateTime(QDate(2024, 5, 2), QTime(sentTime.time().hour(), sentTime.time().minute())));
        EXPECT_EQ(plan.mealPlans.back().date.value(), QDate(2024, 5, 3).startOfDay());
    }
}

// The code is single-use: a merge that breaks half-way must leave nothing, pictures included.
TEST_F(TransferMergeTest, AFailureHalfWayWritesNothing)
{
    // RAISE(ABORT) undoes only the statement that met the trigger. Rows from earlier statements go
    // only if the merge runs as one transaction that is rolled back.
    m_db.raw().exec(QStringLiteral(
        "CREATE TRIGGER refuse_meals BEFORE INSERT ON meal_plans BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const qint64 recipes = count("recipes");
    const qint64 cookbooks = count("cookbooks");
    EXPECT_ANY_THROW(static_cast<void>(merge(senderBundle())));
    EXPECT_EQ(count("recipes"), recipes);
    EXPECT_EQ(count("cookbooks"), cookbooks);
    EXPECT_EQ(count("ingredients"), 0);
    // A folder that was never made also lists as empty, so the merge may either save no file or
    // remove what it saved.
    EXPECT_TRUE(QDir(QDir(m_db.dir().path()).filePath(QStringLiteral("images/transferred"))).entryList(QDir::Files).isEmpty());
}

TEST(TransferMergePlan, RefusesABundleItCannotTakeWhole)
{
    struct Case {
        const char* name;
        const char* bundle;
        const char* message;
    };
    // Each bundle has a single fault, and the message must name its place down to the index and
    // member. Values are not converted: a rating of "5" as text is refused. Only "cookbooks" and
    // "recipes" must be present, as the cases without "mealPlans" get past that list.
    const Case cases[] = {
        {"no cookbooks", R"({"recipes":[]})", "Invalid transfer bundle: missing \"cookbooks\" key."},
        {"no recipes", R"({"cookbooks":[]})", "Invalid transfer bundle: missing \"recipes\" key."},
        {"no object", R"({"cookbooks":[1],"recipes":[]})", "Invalid transfer bundle: cookbooks[0] is not an object."},
        {"title no text", R"({"cookbooks":[],"recipes":[{"id":"r","cookbookId":"c","title":7}]})",
            "Invalid transfer bundle: recipes[0].title must be text."},
        {"meal without date", R"({"cookbooks":[],"recipes":[],"mealPlans":[{"id":"m"}]})",
            "Invalid transfer bundle: mealPlans[0].date must be a date."},
        {"rating no number", R"({"cookbooks":[],"recipes":[{"id":"r","cookbookId":"c","title":"t","rating":"5"}]})",
            "Invalid transfer bundle: recipes[0].rating must be a whole number or null."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Returning at all is the failure here. ADD_FAILURE() records it and the loop goes on
            // to the next case.
            static_cast<void>(TransferMergePlan::read(parseJson(QByteArrayView(c.bundle)).value));
            ADD_FAILURE() << "read";
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// The counterpart to the missing keys above: "cookbooks" and "recipes" must be there, but a value
// of another type, be it null, an object, text or a number, counts as an empty list and is not
// refused.
TEST(TransferMergePlan, ListsThatAreNoArraysReadAsNone)
{
    const TransferMergePlan plan = TransferMergePlan::read(
        parseJson(QByteArrayView(R"({"cookbooks":null,"recipes":{},"mealPlans":"x","tags":7})")).value);
    EXPECT_TRUE(plan.cookbooks.isEmpty());
    EXPECT_TRUE(plan.recipes.isEmpty());
    EXPECT_TRUE(plan.mealPlans.isEmpty());
    EXPECT_TRUE(plan.tags.isEmpty());
}

} // namespace transfer_merge_test
