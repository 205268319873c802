/*
 * Runs two devices against one fake server to check how edits, deletions and memberships of a
 * shared shopping list travel through CollabChannel, and when its cursors may move. SetUp leaves
 * both devices holding the same list; a test then changes rows in one database, lets that device
 * exchange, lets the other exchange, and compares what arrived. That order matters, because a
 * change shows on the other side only after its maker has sent it. The last tests leave out the
 * devices and call applyServer and iso directly.
 */
#include "services/collab/collab_channel.h"

#include "database/shopping_dao.h"
#include "database/sqlite_connection.h"
#include "support/await_task.h"
#include "support/sync_device.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

#include <gtest/gtest.h>

namespace quillmere {

namespace collab_channel_test {

// The wrong-shape answer further down spells this id out inside its JSON text, so the two have to
// change together.
const QString kList = QStringLiteral("list_weekly");

// Ann (u1) owns a collaborative list; Ben (u2) joined it. Both devices and the fake server run
// on one manual clock; every step moves it on, so stamps of whole seconds tell steps apart.
class CollabChannelTest : public ::testing::Test {
protected:
    // Rounded down to a whole second, so adding 300 ms stays inside that second and adding 1'000
    // ms lands exactly on the next. It is declared first because the members below are initialised
    // from it.
    const qint64 m_startMs = QDateTime::currentMSecsSinceEpoch() / 1000 * 1000;
    // The order counts: Ann's rows go to the server by the cloud sync, then the list is shared
    // there, then both devices mark it as collaborative, and only then does Ben's join pull it.
    // Ann's closing exchange starts each test with both sides up to date.
    void SetUp() override
    {
        // The server reads m_nowMs whenever it needs the time, so it follows without being told;
        // the devices have clocks of their own that must be set.
        m_server.setClock([this] { return m_nowMs; });
        sql(m_ann, QStringLiteral("INSERT INTO shopping_lists (id, name, created_at, updated_at) VALUES ('%1', 'Weekly shop', %2, %2)")
                       .arg(kList).arg(m_nowMs / 1000));
        addItem(m_ann, QStringLiteral("item_milk"), QStringLiteral("Milk"));
        advance(2'000);
        ASSERT_TRUE(m_ann.runSync().success);
        share(QStringLiteral("full"));
        ASSERT_TRUE(m_ann.collab().markCollab(kList, QStringLiteral("full")).ok);
        ASSERT_TRUE(m_ben.collab().markCollab(kList, QStringLiteral("full")).ok);
        advance(1'000);
        test::await(m_ben.channel().syncAfterJoin());
        m_ann.exchange();
    }
    // The server's clock calls back into this fixture, so it is taken away before the members are
    // destroyed.
    void TearDown() override { m_server.setClock({}); }

    // Moves server and devices together. A test that changes m_nowMs by itself must also set the
    // clock of the device it uses, or that device stays behind.
    void advance(qint64 ms)
    {
        m_nowMs += ms;
        for (test::SyncDevice* device : {&m_ann, &m_ben})
            device->clock().setMs(m_nowMs);
    }
    // Steps into the next second first, so an edit made just before carries an earlier stamp than
    // the start of the exchange. A test that needs both in one second calls the device's own
    // exchange() instead.
    CollabChannel::Outcome exchange(test::SyncDevice& device)
    {
        advance(1'000);
        return device.exchange();
    }
    // Sets up the server's side only: the link as Ann made it, and the membership that gives Ben
    // the list. The devices learn of it through markCollab in SetUp.
    void share(const QString& permission)
    {
        test::FakeShare link;
        link.resourceType = QStringLiteral("shopping_list");
        link.resourceId = kList;
        link.kind = QStringLiteral("collab");
        link.permission = permission;
        link.ownerId = QStringLiteral("u1");
        link.sharedBy = QJsonObject{{"id", "u1"}, {"name", "Ann"}};
        m_server.shares().add(link);
        m_server.families().recordShare(QStringLiteral("shopping_list"), kList, permission,
            QJsonObject{{"id", "u1"}, {"name", "Ann"}}, m_server.person(QStringLiteral("u2")));
    }
    // Writes straight to the table, with the stamps in whole seconds as the database keeps them,
    // while the clocks count milliseconds.
    void addItem(test::SyncDevice& device, const QString& id, const QString& name, int sortOrder = 0)
    {
        sql(device, QStringLiteral("INSERT INTO shopping_list_items (id, list_id, name, sort_order, created_at, updated_at) "
                                   "VALUES ('%1', '%2', '%3', %4, %5, %5)")
                        .arg(id, kList, name).arg(sortOrder).arg(m_nowMs / 1000));
    }
    // Sets updated_at along with the name, because raw SQL bypasses the code that would stamp an
    // edit and the tests depend on the second it was made in.
    void rename(test::SyncDevice& device, const QString& id, const QString& name)
    {
        sql(device, QStringLiteral("UPDATE shopping_list_items SET name = '%2', updated_at = %3 WHERE id = '%1'")
                        .arg(id, name).arg(m_nowMs / 1000));
    }
    static QString nameOf(test::SyncDevice& device, const QString& id)
    {
        return device.raw().scalar(QStringLiteral("SELECT name FROM shopping_list_items WHERE id = '%1'").arg(id)).toString();
    }
    static void sql(test::SyncDevice& device, const QString& statements) { device.raw().exec(statements); }
    // Leaves out the requests of the cloud sync, which goes to the same server. The order of
    // arrival is kept, so the last element is the latest exchange.
    QList<test::HttpRequest> collabRequests() const
    {
        QList<test::HttpRequest> out;
        for (const test::HttpRequest& request : m_server.requests())
            if (request.path.startsWith(u"/v1/collab/"))
                out.append(request);
        return out;
    }

    qint64 m_nowMs = m_startMs;
    // Declared before the devices, which are constructed with a reference to it and are destroyed
    // before it.
    test::FakeServiceServer m_server;
    test::SyncDevice m_ann{m_server, QStringLiteral("u1"), m_startMs};
    // Ben's two limits are short so that the faults can exceed them. A delay of 3'000 ms is over
    // the first and makes an exchange fail; one of 600 ms is under the first but over the second,
    // so the exchange succeeds while a join waiting for it gives up.
    test::SyncDevice m_ben{m_server, QStringLiteral("u2"), m_startMs, CollabChannel::Settings{std::chrono::milliseconds(2'000),
        std::chrono::milliseconds(100)}};
};

} // namespace collab_channel_test

using collab_channel_test::CollabChannelTest;
using collab_channel_test::kList;

// The first checks read what the join in SetUp already brought; the rest follows one new item from
// Ben through the server to Ann.
TEST_F(CollabChannelTest, AJoinBringsTheListAndAMembersItemReachesTheOwnerAndTheOwnersOwnRows)
{
    EXPECT_EQ(nameOf(m_ben, QStringLiteral("item_milk")), QStringLiteral("Milk"));
    EXPECT_EQ(m_ben.raw().scalar(QStringLiteral("SELECT name FROM shopping_lists WHERE id = '%1'").arg(kList)).toString(),
        QStringLiteral("Weekly shop"));

    addItem(m_ben, QStringLiteral("item_eggs"), QStringLiteral("Eggs"), 1);
    const CollabChannel::Outcome sent = exchange(m_ben);
    EXPECT_EQ(sent.sentItems, 1);
    // The item Ben pushed must also be among Ann's own synced rows on the server, since she owns
    // the list.
    ASSERT_TRUE(m_server.syncRow(QStringLiteral("u1"), QStringLiteral("shoppingListItems"), QStringLiteral("item_eggs")));
    exchange(m_ann);
    EXPECT_EQ(nameOf(m_ann, QStringLiteral("item_eggs")), QStringLiteral("Eggs"));

    // Received rows never go back out, and with nothing changed the exchange is a GET with the cursor.
    m_server.clearRequests();
    EXPECT_EQ(exchange(m_ann).sentItems, 0);
    EXPECT_EQ(exchange(m_ben).sentItems, 0);
    const QList<test::HttpRequest> requests = collabRequests();
    ASSERT_EQ(requests.size(), 2);
    for (const test::HttpRequest& request : requests) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, u"/v1/collab/pull");
        EXPECT_TRUE(request.query.startsWith(u"since=")) << request.query.toStdString();
    }
}

// The same-second loss: an edit made while an exchange runs, in the second it started, carries
// that second as its stamp. The answer must not overwrite it and the next exchange must send it.
TEST_F(CollabChannelTest, AnEditInTheSecondAnExchangeStartedIsKeptAndSentByTheNext)
{
    // Puts a newer name on the server, so that Ben's pull has something that could overwrite his
    // edit.
    advance(1'000);
    rename(m_ann, QStringLiteral("item_milk"), QStringLiteral("Oat milk"));
    exchange(m_ann);
    m_nowMs += 300; // the exchange starts 300 ms into its second
    // Only Ben's clock needs setting, since the server reads m_nowMs itself and Ann does nothing
    // until later.
    m_ben.clock().setMs(m_nowMs);
    m_server.addFault("GET", QStringLiteral("/v1/collab/pull"), 0, {.delayMs = 300});
    // Fires 100 ms into the 300 ms the server holds the answer back, so the edit happens after the
    // request left and before its answer is applied. m_nowMs has not moved, so the edit is stamped
    // with the second in which the exchange started.
    QTimer::singleShot(100, [this] { rename(m_ben, QStringLiteral("item_milk"), QStringLiteral("Whole milk")); });
    // The device's own exchange, because the fixture's would step the clock past the second this
    // test is about.
    const CollabChannel::Outcome answered = m_ben.exchange();
    m_server.clearFaults();
    EXPECT_TRUE(answered.ran);
    EXPECT_EQ(nameOf(m_ben, QStringLiteral("item_milk")), QStringLiteral("Whole milk"));

    EXPECT_EQ(exchange(m_ben).sentItems, 1);
    exchange(m_ann);
    EXPECT_EQ(nameOf(m_ann, QStringLiteral("item_milk")), QStringLiteral("Whole milk"));
}

// A tombstone is the only trace of a deleted item, so it has to outlive a failed push and may go
// only when an answer has been applied.
TEST_F(CollabChannelTest, ADeletionTravelsAndItsTombstoneGoesOnlyOnceAnAnswerWasApplied)
{
    const auto tombstones = [this] {
        return m_ben.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM sync_tombstones WHERE entity = 'shoppingListItems'")).toInt();
    };
    advance(1'000);
    // Deletes through the DAO because that leaves the tombstone, as the next check confirms.
    test::await(ShoppingDao(m_ben.db()).deleteItem(QStringLiteral("item_milk")));
    ASSERT_EQ(tombstones(), 1);

    m_server.addFault("POST", QStringLiteral("/v1/collab/push"), 0, {500, R"({"error":"Busy"})"});
    exchange(m_ben);
    // The cloud sync leaves the item tombstones of collaborative lists to the channel.
    advance(5'000);
    ASSERT_TRUE(m_ben.runSync().success);
    EXPECT_EQ(tombstones(), 1);

    m_server.clearFaults();
    m_server.clearRequests();
    exchange(m_ben);
    EXPECT_EQ(tombstones(), 0);
    const QJsonArray items = QJsonDocument::fromJson(collabRequests().constLast().body).object().value("items").toArray();
    ASSERT_EQ(items.size(), 1);
    // A deletion is sent as an item with the moment of deletion in both fields and without its
    // name.
    EXPECT_EQ(items[0].toObject().value("deletedAt"), items[0].toObject().value("updatedAt"));
    EXPECT_FALSE(items[0].toObject().contains("name"));

    exchange(m_ann);
    EXPECT_EQ(m_ann.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM shopping_list_items WHERE id = 'item_milk'")).toInt(), 0);
    // The deletion also reaches the owner's synced rows, so her cloud sync has no copy left to
    // bring back.
    EXPECT_TRUE(m_server.syncRows(QStringLiteral("u1"), QStringLiteral("shoppingListItems")).isEmpty());
}

// For each fault: both cursors stay, Ben's edit survives, and the next exchange sends it again and
// gets it to Ann.
TEST_F(CollabChannelTest, AFailedOrMalformedAnswerAppliesNothingAndMovesNoCursor)
{
    // The faults go from an answer that cannot be used to one that is lost after the server has
    // stored the edit, where sending again must do no harm. The last is a 200 whose serverTime is
    // in 2030: a cursor moved before the items were checked would show.
    const struct {
        const char* name;
        test::FakeFault fault;
    } cases[] = {
        {"500", {500, R"({"error":"Busy"})"}},
        {"malformed JSON", {.badBody = true}},
        {"time-out", {.delayMs = 3'000}},
        {"dropped after the server applied", {.drop = test::FakeFault::Drop::afterProcessing}},
        {"an item of the wrong shape", {200, R"({"items":[{"id":"item_milk","listId":"list_weekly","name":7}],"serverTime":"2030-01-01T00:00:00.000Z"})"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cursor = m_ben.preferences().readString(CollabChannel::syncCursorKey).value.value_or(QString());
        const QString pushCursor = m_ben.preferences().readString(CollabChannel::pushCursorKey).value.value_or(QString());
        advance(1'000);
        // The case's own name serves as the item's name, so each round makes a real change and a
        // value left from the round before cannot pass.
        rename(m_ben, QStringLiteral("item_milk"), QString::fromLatin1(c.name));
        // The fault sits on the push, since an exchange that has an edit to send uses POST.
        m_server.addFault("POST", QStringLiteral("/v1/collab/push"), 0, c.fault);
        EXPECT_FALSE(exchange(m_ben).ran);
        m_server.clearFaults();
        EXPECT_EQ(m_ben.preferences().readString(CollabChannel::syncCursorKey).value.value_or(QString()), cursor);
        EXPECT_EQ(m_ben.preferences().readString(CollabChannel::pushCursorKey).value.value_or(QString()), pushCursor);
        EXPECT_EQ(nameOf(m_ben, QStringLiteral("item_milk")), QString::fromLatin1(c.name));
        // Sent again by the next exchange, whatever the server did with the last one.
        EXPECT_EQ(exchange(m_ben).sentItems, 1);
        exchange(m_ann);
        EXPECT_EQ(nameOf(m_ann, QStringLiteral("item_milk")), QString::fromLatin1(c.name));
    }
}

// Membership is decided by the server: once Ben's shares are empty there, his next exchange drops
// the mark from the list. His rows stay as a local copy, and Ann's mark is untouched.
TEST_F(CollabChannelTest, AMemberRemovedFromTheListStopsHoldingItAndKeepsItsRows)
{
    const int revision = m_ben.collab().revision();
    m_server.families().setShares(QStringLiteral("u2"), {}, {});
    exchange(m_ben);
    EXPECT_FALSE(m_ben.collab().isCollab(kList));
    EXPECT_GT(m_ben.collab().revision(), revision);
    EXPECT_EQ(nameOf(m_ben, QStringLiteral("item_milk")), QStringLiteral("Milk"));
    EXPECT_TRUE(m_ann.collab().isCollab(kList));
}

// A join whose exchange could not run (another still going after the wait) was left to the next
// regular exchange, which asked only since the cursor, so the new list stayed empty.
TEST_F(CollabChannelTest, AJoinDuringALongExchangeLeavesAFullPullThatTheNextExchangeMakes)
{
    advance(1'000);
    addItem(m_ann, QStringLiteral("item_bread"), QStringLiteral("Bread"));
    exchange(m_ann);
    // Ben's cursor is past the bread; only a full pull brings it.
    sql(m_ben, QStringLiteral("DELETE FROM shopping_list_items"));

    m_server.addFault("GET", QStringLiteral("/v1/collab/pull"), 0, {.delayMs = 600});
    // Started but not awaited, so it is still waiting for the delayed answer when the join comes.
    auto running = m_ben.channel().syncNow();
    // Gives up after Ben's 100 ms wait, leaves the exchange that is under way alone and stores the
    // wish for a full pull.
    test::await(m_ben.channel().syncAfterJoin());
    EXPECT_TRUE(m_ben.channel().isRunning());
    EXPECT_TRUE(m_ben.preferences().readBool(CollabChannel::pendingFullPullKey).value.value_or(false));
    // Must finish before the faults are cleared and before the next exchange, which would
    // otherwise find the channel busy too.
    test::await(std::move(running));
    m_server.clearFaults();

    m_server.clearRequests();
    exchange(m_ben);
    // No query means no "since", so the server sends everything.
    EXPECT_EQ(collabRequests().constLast().query, QString());
    EXPECT_EQ(nameOf(m_ben, QStringLiteral("item_bread")), QStringLiteral("Bread"));
    EXPECT_EQ(nameOf(m_ben, QStringLiteral("item_milk")), QStringLiteral("Milk"));
    // The mark goes once the full pull is done; if it stayed, later exchanges would have reason to
    // pull everything again.
    EXPECT_FALSE(m_ben.preferences().contains(CollabChannel::pendingFullPullKey));
}

namespace collab_channel_test {

// The apply on its own, on a fresh library: what the server may send and what is stored.
qint64 applyOn(AppDatabase& db, const char* answer, qint64 startedMs)
{
    const Json parsed = parseJson(QByteArrayView(answer)).value;
    // Takes copies of the parsed answer and the start time, so the job does not depend on this
    // function's variables.
    std::function<qint64(SqliteConnection&)> job = [parsed, startedMs](SqliteConnection& c) {
        qint64 count = 0;
        // applyServer gets a bare connection, so the transaction is opened around it here. An
        // exception leaves through runInTransaction, which undoes the writes, and reaches the
        // caller through await.
        c.runInTransaction([&] { count = CollabChannel::applyServer(c, parsed, startedMs); });
        return count;
    };
    return test::await(db.run(std::move(job)));
}

} // namespace collab_channel_test

// Each case gets a fresh database, so the counts see only its own answer. The items are stored
// although no list l1 exists there.
TEST(CollabChannelApply, WritesWhatTheServerSendsByTheListAndItemRules)
{
    const QString longName(250, u'a');
    const struct {
        const char* name;
        // A std::string because one answer is put together at run time; a char pointer into that
        // temporary would not outlive the table's initialisation.
        std::string answer;
        const char* query;
        const char* expected;
    } cases[] = {
        {"a list without a name", R"({"lists":[{"id":"l1"}]})", "SELECT name FROM shopping_lists WHERE id = 'l1'", "Shopping List"},
        {"an item name of 250 characters", R"({"items":[{"id":"i1","listId":"l1","name":")" + longName.toStdString() + R"("}]})",
            "SELECT length(name) FROM shopping_list_items WHERE id = 'i1'", "200"},
        {"a sortOrder of 3.7", R"({"items":[{"id":"i1","listId":"l1","name":"Milk","sortOrder":3.7}]})",
            "SELECT sort_order FROM shopping_list_items WHERE id = 'i1'", "3"},
        {"a name of spaces", R"({"items":[{"id":"i1","listId":"l1","name":"   "}]})",
            "SELECT COUNT(*) FROM shopping_list_items", "0"},
        {"a deletion of an item not here", R"({"items":[{"id":"i9","listId":"l1","deletedAt":"2030-01-01T00:00:00.000Z"}]})",
            "SELECT COUNT(*) FROM shopping_list_items", "0"},
        {"an item's stamp: the second before the start", R"({"items":[{"id":"i1","listId":"l1","name":"Milk"}]})",
            "SELECT updated_at FROM shopping_list_items WHERE id = 'i1'", "1799999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestDatabase db;
        db.open();
        // The start, 1'800'000'000'500 ms, lies in second 1'800'000'000, and a received item is
        // stamped one second earlier. A local edit made in the starting second thus carries a
        // later stamp than anything the answer wrote.
        collab_channel_test::applyOn(db.db(), c.answer.c_str(), 1'800'000'000'500);
        EXPECT_EQ(db.raw().scalar(QString::fromLatin1(c.query)).toString(), QString::fromLatin1(c.expected));
    }
}

// The list comes first and is valid; the item after it has a text where isChecked needs another
// type. The list must be gone as well, because half an answer may not stay behind.
TEST(CollabChannelApply, AnObjectOfTheWrongShapeRollsTheWholeAnswerBack)
{
    test::TestDatabase db;
    db.open();
    EXPECT_ANY_THROW(collab_channel_test::applyOn(db.db(),
        R"({"lists":[{"id":"l1","name":"Shop"}],"items":[{"id":"i1","listId":"l1","name":"Milk","isChecked":"yes"}]})", 1'800'000'000'000));
    EXPECT_EQ(db.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM shopping_lists WHERE id = 'l1'")).toInt(), 0);
}

// iso takes microseconds, whereas applyServer takes its start in milliseconds. A remainder of
// 123'000 gives ".123"; 123'456 does not divide by 1'000 and gives all six digits.
TEST(CollabChannelIso, WritesMillisecondsAndMicrosecondsOnlyWhenThereAreAny)
{
    EXPECT_EQ(CollabChannel::iso(1'800'000'000'123'000), QStringLiteral("2027-01-15T08:00:00.123Z"));
    EXPECT_EQ(CollabChannel::iso(1'800'000'000'123'456), QStringLiteral("2027-01-15T08:00:00.123456Z"));
}

} // namespace quillmere
