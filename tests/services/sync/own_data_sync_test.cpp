/*
 * Runs whole syncs of one device, signed in as u1, against a fake server and checks the requests
 * sent, the rows stored and the marks saved. A test prepares rows by SQL on the device or directly
 * on the server, sets page sizes and faults, runs the sync and then reads both sides. Device and
 * server share the device's clock, which tests move forward by hand so that new rows fall past the
 * last run's mark. Failure tests look at the preferences as well, since a run that ends early must
 * not save its progress. The closing tests need no server: they check how transport failures and
 * error bodies become messages.
 */
#include "services/sync/own_data_sync.h"

#include "database/sync_journal.h"
#include "services/sync/sync_failure.h"
#include "support/await_task.h"
#include "support/event_loop_gap_meter.h"
#include "support/log_capture.h"
#include "support/slowdown.h"
#include "support/sync_device.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <QDateTime>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace own_data_sync_test {


// Bodies come back in order of arrival, with pulls and picture uploads left out. A body that is no
// JSON object becomes an empty object instead of being skipped, so the list's size still counts
// the push requests.
QList<QJsonObject> pushBodies(const test::FakeServiceServer& server)
{
    QList<QJsonObject> bodies;
    for (const test::HttpRequest& request : server.requests()) {
        if (request.method == "POST" && request.path == u"/v1/sync/push")
            bodies.append(QJsonDocument::fromJson(request.body).object());
    }
    return bodies;
}

// Declaration order matters here: the device is built from m_server and m_startMs, so both must
// come before it. Destruction runs the other way round, so the device goes while its server still
// exists.
class OwnDataSyncTest : public ::testing::Test {
protected:
    // The library seeds its defaults with the real time, so each test's clock starts there.
    const qint64 m_startMs = QDateTime::currentMSecsSinceEpoch() / 1000 * 1000;
    // The server asks the device's clock at each call instead of copying a time, so one advance()
    // moves both sides together.
    void SetUp() override { m_server.setClock([this] { return m_device->clock().nowMs(); }); }
    // The lambda reads m_device through this, so it is taken out before the members are destroyed.
    void TearDown() override { m_server.setClock({}); }

    // Takes several statements in one string; callers join their INSERTs with semicolons and run
    // them in one call.
    void sql(const QString& statements) { m_device->raw().exec(statements); }
    QVariant value(const QString& sql) { return m_device->raw().scalar(sql); }
    // Ids run from "r_0" to "r_(count-1)", so a second call in the same test needs another prefix.
    // The tables keep seconds while the clock gives milliseconds, hence the division by 1000. The
    // recipes hang on the cookbook 'starter', which the tests expect to be there already.
    void addRecipes(int count, const QString& prefix = QStringLiteral("r"))
    {
        QString statements;
        for (int i = 0; i < count; ++i) {
            statements += QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) "
                                         "VALUES ('%1_%2', 'starter', 'Recipe %2', %3, %3);")
                              .arg(prefix).arg(i).arg(m_device->clock().nowMs() / 1000);
        }
        sql(statements);
    }
    void advance(qint64 ms) { m_device->clock().advanceMs(ms); }
    // Lists "l_0" ... on the server, as another device of u1 would have pushed them.
    void putRemoteLists(int count)
    {
        // The rows carry 2024 dates, older than the clock of the runs, and are still expected to
        // be pulled: updatedAt is not what must lie past the cursor. Callers put them after a
        // first run and an advance().
        for (int i = 0; i < count; ++i) {
            m_server.putSyncRow(QStringLiteral("u1"), QStringLiteral("shoppingLists"),
                QJsonObject{{"id", QStringLiteral("l_%1").arg(i)}, {"name", QStringLiteral("List %1").arg(i)},
                    {"color", QJsonValue::Null}, {"isDefault", false}, {"createdAt", "2024-03-01T11:00:00.000Z"},
                    {"updatedAt", "2024-03-01T11:00:00.000Z"}, {"deletedAt", QJsonValue::Null}});
        }
    }

    test::FakeServiceServer m_server;
    // The start time is cut to a whole second, so dividing it by 1000 for a table loses nothing
    // and tests can compare stored seconds with it exactly.
    std::unique_ptr<test::SyncDevice> m_device = std::make_unique<test::SyncDevice>(m_server, QStringLiteral("u1"), m_startMs);
};

} // namespace own_data_sync_test

using namespace own_data_sync_test;

// Recipes go a hundred at a time, so 250 make 100, 100 and 50. The small tables and deletions
// travel with the first batch, meal plans and shopping with the last.
TEST_F(OwnDataSyncTest, TwoHundredFiftyRecipesGoAsThreeRequestsWithTheSmallTablesFirstAndShoppingLast)
{
    addRecipes(250);
    sql(QStringLiteral("INSERT INTO meal_plans (id, date, meal_type, updated_at) VALUES ('m1', 0, 'dinner', %1);"
                       "INSERT INTO shopping_lists (id, name, updated_at) VALUES ('l1', 'Week', %1);")
            .arg(m_startMs / 1000));
    // These recipes were never stored; a tombstone in the journal is enough to be sent.
    for (const char* id : {"gone_1", "gone_2", "gone_3"})
        await(SyncJournal::recordDeletion(m_device->db(), SyncJournal::recipes, QString::fromLatin1(id)));

    const SyncResult result = m_device->runSync();

    ASSERT_TRUE(result.success) << result.error.value_or(QString()).toStdString();
    const QList<QJsonObject> bodies = pushBodies(m_server);
    ASSERT_EQ(bodies.size(), 3);
    const QList<int> sizes = {100, 100, 50};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bodies[i].value("recipes").toArray().size(), sizes[i]);
        // A page is asked for once, with the last batch, when everything local has been handed
        // over.
        EXPECT_EQ(bodies[i].value("pull").toBool(), i == 2);
        EXPECT_EQ(bodies[i].contains("deletions"), i == 0);
        EXPECT_EQ(bodies[i].contains("tags"), i == 0);
        EXPECT_EQ(bodies[i].contains("cookbooks"), i == 0);
        EXPECT_EQ(bodies[i].contains("mealPlans"), i == 2);
        EXPECT_EQ(bodies[i].contains("shoppingListItems"), i == 2);
        // It is null in all three bodies: the answers to the earlier batches do not move the
        // cursor while the run is still going.
        EXPECT_TRUE(bodies[i].value("lastSyncAt").isNull());
    }
    EXPECT_EQ(bodies[0].value("deletions").toArray().size(), 3);
    EXPECT_EQ(bodies[2].value("mealPlans").toArray().size(), 1);
    // The first request's keys, in the wire's order.
    const QList<QByteArray> raw = [this] {
        // The raw bytes are needed because QJsonObject sorts its keys, so a parsed body no longer
        // shows the order on the wire.
        QList<QByteArray> out;
        for (const test::HttpRequest& request : m_server.requests()) {
            if (request.path == u"/v1/sync/push")
                out.append(request.body);
        }
        return out;
    }();
    qsizetype at = 0;
    for (const char* key : {"lastSyncAt", "clientTime", "pull", "cookbooks", "categories", "customCategories",
             "customCourses", "tags", "shoppingCategories", "deletions", "recipes"}) {
        // indexOf gives -1 for a missing key. With at = 0 the bound is -1 too, and -1 is not
        // greater, so a missing first key fails as well as one out of order.
        const qsizetype next = raw[0].indexOf(QByteArray("\"") + key + "\":");
        EXPECT_GT(next, at - 1) << key;
        at = next;
    }
    EXPECT_EQ(m_server.syncRows(QStringLiteral("u1"), QStringLiteral("recipes")).size(), 250);
    EXPECT_TRUE(m_device->sync().protocolV2(QStringLiteral("u1")));
    // A successful run takes the sent tombstones out of the journal; otherwise they would go out
    // again next time.
    EXPECT_TRUE(await(SyncJournal::pendingDeletions(m_device->db())).isEmpty());
}

TEST_F(OwnDataSyncTest, WithNoLocalChangesOneRequestCarriesEmptyArraysAndItsPageIsApplied)
{
    // Past the 3 s the collection looks back, so the seeded rows stay behind the mark.
    advance(10'000);
    // This run pushes the seeded rows and sets the mark at start + 10 s. Looking back 3 s from
    // there reaches start + 7 s, still after the rows seeded at about the start.
    ASSERT_TRUE(m_device->runSync().success);
    advance(10'000);
    m_server.putSyncRow(QStringLiteral("u1"), QStringLiteral("shoppingLists"),
        QJsonObject{{"id", "l_remote"}, {"name", "From the phone"}, {"color", QJsonValue::Null}, {"isDefault", false},
            {"createdAt", "2024-03-01T11:00:00.000Z"}, {"updatedAt", "2024-03-01T11:00:00.000Z"}, {"deletedAt", QJsonValue::Null}});
    // Drops the first run's requests, so the single body counted below belongs to the second run.
    m_server.clearRequests();
    advance(10'000);

    const SyncResult result = m_device->runSync();

    ASSERT_TRUE(result.success);
    const QList<QJsonObject> bodies = pushBodies(m_server);
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_TRUE(bodies[0].value("pull").toBool());
    EXPECT_TRUE(bodies[0].value("lastSyncAt").isString());
    // Arrays that are present must be empty. Looking at all of them also catches a table that is
    // resent without being named in this test.
    for (auto it = bodies[0].constBegin(); it != bodies[0].constEnd(); ++it) {
        if (it.value().isArray())
            EXPECT_TRUE(it.value().toArray().isEmpty()) << it.key().toStdString();
    }
    EXPECT_EQ(result.pushed, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT name FROM shopping_lists WHERE id = 'l_remote'")).toString(),
        QStringLiteral("From the phone"));
}

// A second device joins a large library: its pages come in the push answer and by pull, each
// several megabytes, and the window keeps drawing while they are decoded and written.
TEST_F(OwnDataSyncTest, PagesOfSeveralMegabytesArePulledWhileTheWindowKeepsDrawing)
{
    // Must stay even: the page size is half of it, so 2600 recipes make exactly two pages of 1300.
    // With 24 ingredients and 8 steps each, the run writes 62,400 ingredients and 20,800 steps.
    constexpr int kRecipes = 2600;
    advance(10'000);
    ASSERT_TRUE(m_device->runSync().success);
    advance(10'000);
    const QString step = QStringLiteral("Stir well.");
    for (int r = 0; r < kRecipes; ++r) {
        const QString id = QStringLiteral("big_%1").arg(r);
        QJsonArray ingredients;
        for (int i = 0; i < 24; ++i)
            ingredients.append(QJsonObject{{"id", QStringLiteral("i%1_%2").arg(r).arg(i)}, {"name", "salt"},
                {"amount", QString::number(i + 1)}, {"unit", "g"}, {"sortOrder", i}});
        QJsonArray steps;
        for (int i = 0; i < 8; ++i)
            steps.append(QJsonObject{{"id", QStringLiteral("s%1_%2").arg(r).arg(i)}, {"instruction", step}, {"sortOrder", i}});
        m_server.putSyncRow(QStringLiteral("u1"), QStringLiteral("recipes"),
            QJsonObject{{"id", id}, {"cookbookId", "starter"}, {"title", QStringLiteral("Soup %1").arg(r)},
                {"description", QStringLiteral("A warming soup for a cold evening, number %1.").arg(r)},
                {"ingredients", ingredients}, {"steps", steps},
                {"createdAt", "2024-03-01T11:00:00.000Z"}, {"updatedAt", "2024-03-01T11:00:00.000Z"}});
    }
    m_server.setSyncPageSize(kRecipes / 2);
    const int pullsBefore = m_server.callCount("GET", u"/v1/sync/pull");
    advance(10'000);

    // The meter starts after the rows are built and stops right after the run, so the test's own
    // JSON work does not count as a gap.
    test::EventLoopGapMeter meter;
    const SyncResult result = m_device->runSync();
    const double longestGapMs = meter.stop();

    ASSERT_TRUE(result.success) << result.error.value_or(QString()).toStdString();
    EXPECT_EQ(result.pulled, kRecipes);
    EXPECT_EQ(m_server.callCount("GET", u"/v1/sync/pull") - pullsBefore, 1) << "one page by pull, the other in the push answer";
    // In LIKE a bare underscore matches any one character; the escape makes it a literal one, so
    // just ids starting with "big_" are counted.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id LIKE 'big\\_%' ESCAPE '\\'")).toInt(), kRecipes);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM steps WHERE recipe_id = 'big_7'")).toInt(), 8);
    EXPECT_LT(longestGapMs, 50.0 * test::kSlowdown) << "the UI thread stood still for " << longestGapMs << " ms";
}

// 250 recipes would need three requests; the fault hits the second, so exactly two arrive. The
// first hundred were accepted by then, but with neither mark nor cursor saved they do not count as
// sent.
TEST_F(OwnDataSyncTest, AFailedSecondRequestEndsTheRunBeforeTheThirdAndSavesNothing)
{
    addRecipes(250);
    m_server.addFault("POST", QStringLiteral("/v1/sync/push"), 2, {500, R"({"error":"Database is busy"})"});
    // Has to exist before the run, since it is there to catch lines the run writes.
    test::LogCapture log;

    const SyncResult result = m_device->runSync();

    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.error, QStringLiteral("Sync failed: Database is busy"));
    EXPECT_EQ(m_server.callCount("POST", u"/v1/sync/push"), 2);
    EXPECT_TRUE(log.contains(u"[Sync] Push failed: 500 Database is busy"));
    EXPECT_FALSE(m_device->preferences().contains(QStringLiteral("sync_push_mark_u1")));
    EXPECT_FALSE(m_device->preferences().contains(QStringLiteral("sync_last_sync_at_u1")));
}

// With one row to a page, the push answer brings 1 list and the 200 follow-up pulls bring 200, so
// 201 of 205 arrive. Reaching the limit is no failure: the run succeeds and saves how far it got.
TEST_F(OwnDataSyncTest, FollowUpPagesStopAfterTwoHundredSoARunReadsAtMostTwoHundredOnePages)
{
    // Gets the first sync out of the way, so the pulls counted below serve the 205 lists alone.
    ASSERT_TRUE(m_device->runSync().success);
    advance(10'000);
    putRemoteLists(205);
    m_server.setSyncPageSize(1);
    const int pullsBefore = m_server.callCount("GET", u"/v1/sync/pull");
    advance(10'000);

    const SyncResult result = m_device->runSync();

    ASSERT_TRUE(result.success) << result.error.value_or(QString()).toStdString();
    EXPECT_EQ(m_server.callCount("GET", u"/v1/sync/pull") - pullsBefore, 200);
    EXPECT_EQ(result.pulled, 201);
    const QString pulledLists = QStringLiteral("SELECT COUNT(*) FROM shopping_lists WHERE id LIKE 'l\\_%' ESCAPE '\\'");
    EXPECT_EQ(value(pulledLists).toInt(), 201);
    // The saved cursor is the last page read, so the next run reads on from there.
    m_server.clearRequests();
    advance(10'000);
    ASSERT_TRUE(m_device->runSync().success);
    // The 4 lists left over fit well within the limit, so one more run completes the set.
    EXPECT_EQ(value(pulledLists).toInt(), 205);
}

// Answers that decode as JSON but are not a page: each fails the run before it is applied, keeps
// the cursor, and the next run pulls what the broken page held back.
namespace own_data_sync_test {

// The body is served with status 200, so the run can tell that something is wrong only from its
// shape. The name becomes part of the test's name and must be letters and digits.
struct BrokenPage {
    const char* name;
    const char* body;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside BrokenPage.
// Without it a failing case would be shown as the raw bytes of two pointers.
void PrintTo(const BrokenPage& page, std::ostream* out) { *out << page.body; }

// Adds the parameter through WithParamInterface because OwnDataSyncTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class OwnDataSyncBrokenPageTest : public OwnDataSyncTest, public ::testing::WithParamInterface<BrokenPage> {};

// Most rows break one field and leave the rest usable. "CursorNotAnInstant" also has a good
// syncedAt, which must not stand in for the bad cursor, and "NoCursor" has neither of the two. The
// last three show that a table must be a list, its rows objects, and deletions a list too.
const BrokenPage kBrokenPages[] = {
    {"Empty", "{}"},
    {"ErrorObject", R"({"error":"database offline"})"},
    {"MoreAsText", R"({"more":"yes","pageToken":"p2","cursor":"2024-03-01T11:00:00.000Z"})"},
    {"NoCursor", R"({"more":false,"pageToken":null,"shoppingLists":[]})"},
    {"CursorNotAnInstant", R"({"more":false,"cursor":"soon","syncedAt":"2024-03-01T11:00:00.000Z"})"},
    {"CursorAsNumber", R"({"more":false,"cursor":1709290800000})"},
    {"TokenAsNumber", R"({"more":true,"pageToken":7,"syncedAt":"2024-03-01T11:00:00.000Z"})"},
    {"TableNotAList", R"({"more":false,"syncedAt":"2024-03-01T11:00:00.000Z","shoppingLists":{"id":"l_9"}})"},
    {"RowNotAnObject", R"({"more":false,"syncedAt":"2024-03-01T11:00:00.000Z","recipes":["r_1"]})"},
    {"DeletionsNotAList", R"({"more":false,"syncedAt":"2024-03-01T11:00:00.000Z","deletions":"all"})"},
};

} // namespace own_data_sync_test

// With four lists and one row to a page, the push answer brings the first list and the broken page
// is the first pull after it.
TEST_P(OwnDataSyncBrokenPageTest, AFollowUpPageThatIsNotAPageFailsTheRunAndKeepsTheCursor)
{
    ASSERT_TRUE(m_device->runSync().success);
    const std::optional<qint64> cursorBefore = m_device->sync().lastSyncAt(QStringLiteral("u1"));
    // Without a cursor from the first run, the comparison further down would pass with both sides
    // empty.
    ASSERT_TRUE(cursorBefore.has_value());
    advance(10'000);
    putRemoteLists(4);
    m_server.setSyncPageSize(1);
    const int pullsBefore = m_server.callCount("GET", u"/v1/sync/pull");
    // Faults are numbered by call, counting those already made, so pullsBefore + 1 is the next
    // pull whatever the first run needed.
    m_server.addFault("GET", QStringLiteral("/v1/sync/pull"), pullsBefore + 1, {200, GetParam().body});
    test::LogCapture log;
    advance(10'000);

    const SyncResult result = m_device->runSync();

    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.error, QStringLiteral("Sync failed: The server's pull answer could not be read"));
    EXPECT_TRUE(log.contains(u"[Sync] The pull answer is not a page"));
    EXPECT_EQ(m_device->sync().lastSyncAt(QStringLiteral("u1")), cursorBefore);
    const QString pulledLists = QStringLiteral("SELECT COUNT(*) FROM shopping_lists WHERE id LIKE 'l\\_%' ESCAPE '\\'");
    // The list from the push answer was applied before the broken page came and stays stored,
    // although the run failed.
    EXPECT_EQ(value(pulledLists).toInt(), 1);

    advance(10'000);
    const SyncResult again = m_device->runSync();
    ASSERT_TRUE(again.success) << again.error.value_or(QString()).toStdString();
    // The second run starts from the old cursor and so meets the stored list again; the count of 4
    // shows that it is not doubled.
    EXPECT_EQ(value(pulledLists).toInt(), 4);
}

// Here the first answer of a first sync is broken, so there is no earlier mark to fall back on and
// none may appear. The fault is bound to call 1, so the run at the end gets a normal answer and
// succeeds.
TEST_P(OwnDataSyncBrokenPageTest, APushAnswerThatIsNotAPageSavesNoMark)
{
    m_server.addFault("POST", QStringLiteral("/v1/sync/push"), 1, {200, GetParam().body});

    const SyncResult result = m_device->runSync();

    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.error, QStringLiteral("Sync failed: The server's push answer could not be read"));
    EXPECT_FALSE(m_device->preferences().contains(QStringLiteral("sync_push_mark_u1")));
    EXPECT_FALSE(m_device->preferences().contains(QStringLiteral("sync_last_sync_at_u1")));
    EXPECT_TRUE(m_device->runSync().success);
}

INSTANTIATE_TEST_SUITE_P(Shapes, OwnDataSyncBrokenPageTest, ::testing::ValuesIn(kBrokenPages),
    [](const ::testing::TestParamInfo<BrokenPage>& info) { return std::string(info.param.name); });

// The expected digest comes from the sha256sum program, so the hash is not checked against itself.
// The test needs that program on the PATH.
TEST_F(OwnDataSyncTest, TheAccountSuffixIsTheFirstTenDigitsOfTheUserIdsSha256)
{
    QProcess process;
    process.start(QStringLiteral("sha256sum"));
    ASSERT_TRUE(process.waitForStarted());
    // Written without a line break, which would be hashed along with the id and give another
    // digest.
    process.write("u1");
    // sha256sum reads to the end of its input; with the channel left open it would keep waiting
    // and waitForFinished would time out.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished());
    // The program prints the digest, spaces and a file name, so the part before the first space is
    // the digest.
    const QString digest = QString::fromLatin1(process.readAllStandardOutput()).section(u' ', 0, 0);

    EXPECT_EQ(SyncService::suffixFor(QStringLiteral("u1")), digest.left(10));
}

TEST_F(OwnDataSyncTest, ThePageTokenTravelsFormEncoded)
{
    // A space becomes "+", so a real plus has to become "%2B"; sent as it is, it would be read
    // back as a space and the token would change.
    EXPECT_EQ(OwnDataSync::formEncode(QStringLiteral("v1 12+3/4=")), QStringLiteral("v1+12%2B3%2F4%3D"));
}

TEST_F(OwnDataSyncTest, SigningOutDuringTheRunSavesNothing)
{
    // The push is held until the sign-out is done: the sign-out waits for the push to arrive, not
    // for a fixed time, which a loaded machine overran.
    m_server.addFault("POST", QStringLiteral("/v1/sync/push"), 1, {0, {}, 1500});
    // The run is started but not awaited yet, so the sign-out below can happen in the middle of
    // it.
    auto run = m_device->sync().sync();
    // qWaitFor keeps the event loop turning, which the run needs to send its push at all, and
    // gives up after 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.callCount("POST", u"/v1/sync/push") >= 1; }, 10'000));
    await(m_device->auth().signOut());

    const SyncResult result = await(std::move(run));

    EXPECT_EQ(result.error, QStringLiteral("Account changed during sync"));
    EXPECT_FALSE(m_device->preferences().contains(QStringLiteral("sync_push_mark_u1")));
    // The protocol flag belongs to the account as well, so it stays unset along with the mark.
    EXPECT_FALSE(m_device->sync().protocolV2(QStringLiteral("u1")));
}

// Being offline is an everyday state, so the user gets a plain sentence and the log stays free of
// an error line.
TEST_F(OwnDataSyncTest, ADroppedConnectionReadsAsNoInternetWithoutALogLine)
{
    test::FakeFault drop;
    drop.drop = test::FakeFault::Drop::beforeProcessing;
    m_server.addFault("POST", QStringLiteral("/v1/sync/push"), 0, drop);
    test::LogCapture log;

    const SyncResult result = m_device->runSync();

    EXPECT_EQ(result.error, QStringLiteral("No internet connection"));
    EXPECT_FALSE(log.contains(u"[Sync] Error"));
}

// Regression: links, bundled pictures and missing files took all 18 places and no photo ever
// went up.
TEST_F(OwnDataSyncTest, PhotoBackfillReadsPastPathsItCannotUploadAndUploadsSixPerRun)
{
    const QString pictures = m_device->picturesDir();
    QString statements;
    const qint64 now = m_startMs / 1000;
    // A bundled picture, a web link, a file that does not exist and a relative path: none of them
    // names a local file that could be uploaded.
    const QStringList unusable = {QStringLiteral("assets/images/soup.jpg"), QStringLiteral("https://example.org/a.jpg"),
        pictures + QStringLiteral("/missing.jpg"), QStringLiteral("u1/7.jpg")};
    // i % 4 deals the paths out in turn, five recipes to each. With the stray file below that
    // makes 21 recipes without a usable picture, more than the 18 places.
    for (int i = 0; i < 20; ++i) {
        statements += QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, image_path, created_at, updated_at) "
                                     "VALUES ('a_%1', 'starter', 'A', '%2', %3, %3);")
                          .arg(i).arg(unusable[i % unusable.size()]).arg(now);
    }
    // Kept until the end of the test, so the stray file really exists during both runs and is
    // passed over for lying outside the pictures folder.
    QTemporaryDir outside;
    QFile stray(QDir(outside.path()).filePath(QStringLiteral("stray.jpg")));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    // Starts with the same four bytes as the real photos, so its content gives no ground for
    // leaving it out.
    stray.write("\xff\xd8\xff\xe0 outside");
    stray.close();
    statements += QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, image_path, created_at, updated_at) "
                                 "VALUES ('b_out', 'starter', 'B', '%1', %2, %2);").arg(stray.fileName()).arg(now);
    // Seven is one more than a run uploads: six go up in the first run and the last in the second.
    for (int i = 0; i < 7; ++i) {
        const QString path = QDir(pictures).filePath(QStringLiteral("photo_%1.jpg").arg(i));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xff\xd8\xff\xe0 photo");
        file.close();
        statements += QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, image_path, created_at, updated_at) "
                                     "VALUES ('p_%1', 'starter', 'P', '%2', %3, %3);").arg(i).arg(path).arg(now);
    }
    sql(statements);

    ASSERT_TRUE(m_device->runSync().success);
    EXPECT_EQ(m_server.uploadedPictures().size(), 6);
    const std::optional<QJsonObject> pushed = m_server.syncRow(QStringLiteral("u1"), QStringLiteral("recipes"), QStringLiteral("p_0"));
    ASSERT_TRUE(pushed);
    // The recipe reaches the server with the uploaded picture's path in place of the local one, so
    // the upload has to come before the recipe is pushed.
    EXPECT_EQ(pushed->value("imagePath").toString(), m_server.uploadedPictures().first());

    advance(10'000);
    ASSERT_TRUE(m_device->runSync().success);
    // The server's total is 7, not 12 or 13, so pictures sent by the first run are not uploaded
    // again.
    EXPECT_EQ(m_server.uploadedPictures().size(), 7);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE image_server_path IS NOT NULL AND image_server_path <> ''")).toInt(), 7);
}

// Regression: acknowledging the run dropped tombstones of collaborative lists' items that only
// the lists' own channel sends.
TEST_F(OwnDataSyncTest, AcknowledgingKeepsItemTombstonesOfCollaborativeLists)
{
    // Marks the list as collaborative before the run, which is what sets the two tombstones below
    // apart; otherwise they differ just in their ids.
    ASSERT_TRUE(m_device->collab().markCollab(QStringLiteral("l_shared"), QStringLiteral("full")).ok);
    // The last argument is the list the item belonged to. The item's row is gone by then, so the
    // journal entry itself must say which list it came from.
    await(SyncJournal::recordDeletion(m_device->db(), SyncJournal::shoppingListItems, QStringLiteral("i_shared"),
        QStringLiteral("l_shared")));
    await(SyncJournal::recordDeletion(m_device->db(), SyncJournal::shoppingListItems, QStringLiteral("i_own"),
        QStringLiteral("l_own")));

    ASSERT_TRUE(m_device->runSync().success);

    const QList<JournalEntry> left = await(SyncJournal::pendingDeletions(m_device->db()));
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].entityId, QStringLiteral("i_shared"));
}

// The cookbook's time of 100 lies far behind the mark, so the first run sends the recipe without
// it and the server does not keep the recipe. The run still succeeds and prepares both for the
// next one.
TEST_F(OwnDataSyncTest, ARejectedRecipeIsSentAgainWithItsCookbookByTheNextRun)
{
    sql(QStringLiteral("INSERT INTO cookbooks (id, name, created_at, updated_at) VALUES ('cb_old', 'Old', 100, 100)"));
    m_device->sync().setProtocolV2(QStringLiteral("u1"));
    // The instant is stored in microseconds, hence the factor 1000 on milliseconds. The mark lies
    // one minute before the start, behind the recipe and well ahead of the cookbook.
    m_device->sync().saveInstant(SyncService::pushMarkKey, (m_startMs - 60'000) * 1000, QStringLiteral("u1"));
    sql(QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('r_orphan', 'cb_old', 'Orphan', %1, %1)")
            .arg(m_startMs / 1000));

    ASSERT_TRUE(m_device->runSync().success);
    EXPECT_FALSE(m_server.syncRow(QStringLiteral("u1"), QStringLiteral("recipes"), QStringLiteral("r_orphan")));
    // The cookbook is given a new time, one second after the start, which puts it past the mark so
    // that the next run collects it.
    EXPECT_EQ(value(QStringLiteral("SELECT updated_at FROM cookbooks WHERE id = 'cb_old'")).toLongLong(), m_startMs / 1000 + 1);

    advance(10'000);
    ASSERT_TRUE(m_device->runSync().success);
    EXPECT_TRUE(m_server.syncRow(QStringLiteral("u1"), QStringLiteral("cookbooks"), QStringLiteral("cb_old")));
    EXPECT_TRUE(m_server.syncRow(QStringLiteral("u1"), QStringLiteral("recipes"), QStringLiteral("r_orphan")));
}

// All four cases carry the same text, so differences in message and logging come from the kind
// alone. A lost connection and a timeout get fixed sentences without a log line; the other two get
// the "Sync failed: " prefix and are logged with the original text.
TEST(SyncFailure, TransportFailuresAreJudgedByTheirKind)
{
    struct Case {
        ServiceFailure failure;
        const char* text;
        bool logged;
    };
    const Case cases[] = {
        {ServiceFailure::connection, "No internet connection", false},
        {ServiceFailure::timeOut, "The server did not answer in time", false},
        {ServiceFailure::tls, "Sync failed: No internet connection", true},
        {ServiceFailure::other, "Sync failed: The answer was no HTTP", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Made anew for each case, so a line logged by an earlier one can't be taken for this
        // one's.
        test::LogCapture log;
        const SyncResult result =
            sync_failure::fromTransport(ServiceResponse::failedWith(c.failure, QStringLiteral("The answer was no HTTP")));
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.error, QString::fromLatin1(c.text));
        EXPECT_EQ(log.contains(u"[Sync] Error: The answer was no HTTP"), c.logged);
    }
}

// A text under "error" wins over "message", and an object with neither gives "Unknown error". An
// "error" of another type, such as 42, gives the status instead, as does a body that is no JSON
// object.
TEST(SyncFailure, ErrorBodiesGiveTheirErrorThenMessageElseTheStatus)
{
    struct Case {
        const char* body;
        const char* text;
    };
    const Case cases[] = {
        {R"({"error":"Quota","message":"ignored"})", "Quota"},
        {R"({"message":"Try later"})", "Try later"},
        {R"({"other":1})", "Unknown error"},
        {R"({"error":42})", "HTTP 502"},
        {"<html>Bad gateway</html>", "HTTP 502"},
        {"[1]", "HTTP 502"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(sync_failure::parseError(502, QByteArray(c.body)), QString::fromLatin1(c.text));
    }
    // Just the inner "Exception: " goes. Removing that text wherever it occurs would also hit the
    // end of "FormatException: " and leave "Formatbad".
    EXPECT_EQ(sync_failure::friendlyError(QStringLiteral("FormatException: Exception: bad")), QStringLiteral("FormatException: bad"));
}

} // namespace quillmere
