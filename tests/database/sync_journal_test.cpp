// Tombstones and touches of the sync journal: replacement per row, acknowledging, re-keying,
// the 180-day purge and the suppression while remote data is applied.
#include <gtest/gtest.h>

#include "database/sync_journal.h"
#include "database/tags_dao.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Checks a journal kept in two tables: sync_tombstones for deleted rows and sync_touched for
// changed ones. Tests write through SyncJournal or the tags DAO, then read the tables directly or
// through pendingDeletions() and touched(). A sync reads these entries and then acknowledges them
// up to a time, so the order of the recorded times decides what survives. Writes that carry the
// context given by applyingRemote() stay out of the journal.
class SyncJournalTest : public ::testing::Test {
protected:
    void SetUp() override { m_t.open(); }
    AppDatabase& db() { return m_t.db(); }
    // Read straight from the table, so stored times and NULL parents are seen as they are. Sorting
    // by id gives the comparisons a fixed order.
    QList<QVariantList> tombstones()
    {
        return m_t.raw().rows(QStringLiteral(
            "SELECT entity, entity_id, deleted_at, parent_id FROM sync_tombstones ORDER BY entity_id"));
    }
    // The test clock stands still until advanceMs(), so a value read after a write equals the time
    // it recorded. Entries written after acknowledgeMark() are the exception: they get a later
    // time.
    qint64 now() { return m_t.clock().nowMs(); }

    TestDatabase m_t;
};

TEST_F(SyncJournalTest, RecordsOneTimeForAllIdsAndAParentOnlyWhereTheMapHasOne)
{
    // item_2 is missing from the parent map, so its tombstone is still written, with a NULL
    // parent.
    await(SyncJournal::recordDeletions(db(), SyncJournal::shoppingListItems,
        {QStringLiteral("item_1"), QStringLiteral("item_2"), QStringLiteral("item_3")},
        {{QStringLiteral("item_1"), QStringLiteral("list_a")}, {QStringLiteral("item_3"), QStringLiteral("list_b")}}));
    const qint64 t = now();
    EXPECT_EQ(tombstones(), (QList<QVariantList>{{"shoppingListItems", "item_1", t, "list_a"},
                                {"shoppingListItems", "item_2", t, QVariant()},
                                {"shoppingListItems", "item_3", t, "list_b"}}));
    const auto pending = await(SyncJournal::pendingDeletions(db()));
    ASSERT_EQ(pending.size(), 3);
    EXPECT_EQ(pending[0].deletedAt, QDateTime::fromMSecsSinceEpoch(t));
}

TEST_F(SyncJournalTest, ALaterTombstoneOfTheSameRowReplacesTheEarlierOne)
{
    await(SyncJournal::recordDeletion(db(), SyncJournal::shoppingListItems, QStringLiteral("item_1"), QStringLiteral("l")));
    // The step makes the two times differ; a second write that was ignored would leave the old
    // time and fail the check.
    m_t.clock().advanceMs(5000);
    await(SyncJournal::recordDeletion(db(), SyncJournal::shoppingListItems, QStringLiteral("item_1"), QStringLiteral("l")));
    EXPECT_EQ(tombstones(), (QList<QVariantList>{{"shoppingListItems", "item_1", now(), "l"}}));
}

TEST_F(SyncJournalTest, ADeletionDropsTheTouchOfTheSameRow)
{
    await(SyncJournal::touch(db(), SyncJournal::tags, QStringLiteral("tag_1")));
    await(SyncJournal::touch(db(), SyncJournal::tags, QStringLiteral("tag_2")));
    m_t.clock().advanceMs(10);
    // Touching tag_2 again must move its time forward by 10 ms and not add a second entry.
    await(SyncJournal::touch(db(), SyncJournal::tags, QStringLiteral("tag_2")));
    // A deleted row must not stay listed as changed as well, so its touch goes when the tombstone
    // is written.
    await(SyncJournal::recordDeletion(db(), SyncJournal::tags, QStringLiteral("tag_1")));
    const auto touched = await(SyncJournal::touched(db(), SyncJournal::tags));
    EXPECT_EQ(touched, (QHash<QString, QDateTime>{{QStringLiteral("tag_2"), QDateTime::fromMSecsSinceEpoch(now())}}));
    EXPECT_EQ(tombstones().size(), 1);
}

TEST_F(SyncJournalTest, AnEmptyJournalReadsAsEmpty)
{
    EXPECT_TRUE(await(SyncJournal::pendingDeletions(db())).isEmpty());
    EXPECT_TRUE(await(SyncJournal::touched(db(), SyncJournal::customCourses)).isEmpty());
}

TEST_F(SyncJournalTest, AcknowledgeRemovesEntriesAtItsTimeAndKeepsLaterOnes)
{
    const qint64 t = now();
    await(SyncJournal::recordDeletion(db(), SyncJournal::recipes, QStringLiteral("r1")));
    await(SyncJournal::touch(db(), SyncJournal::tags, QStringLiteral("tag_1")));
    // The limit is inclusive: t - 1 leaves entries recorded at t in place, while t itself removes
    // them from both tables.
    await(SyncJournal::acknowledge(db(), QDateTime::fromMSecsSinceEpoch(t - 1)));
    EXPECT_EQ(tombstones().size(), 1);
    EXPECT_EQ(await(SyncJournal::touched(db(), SyncJournal::tags)).size(), 1);
    await(SyncJournal::acknowledge(db(), QDateTime::fromMSecsSinceEpoch(t)));
    EXPECT_TRUE(tombstones().isEmpty());
    EXPECT_TRUE(await(SyncJournal::touched(db(), SyncJournal::tags)).isEmpty());
}

TEST_F(SyncJournalTest, AnEntryRecordedInTheSameMillisecondAfterTheMarkSurvivesAcknowledge)
{
    // Scenario: a sync reads its start time, the user deletes a row within that millisecond,
    // and the sync acknowledges what it pushed.
    await(SyncJournal::recordDeletion(db(), SyncJournal::recipes, QStringLiteral("pushed")));
    // The clock does not move in this test, yet "pushed" must fall at or before the mark and
    // "later" after it. So taking the mark also pushes the times of later entries past it. It has
    // to be taken before those writes.
    const QDateTime mark = SyncJournal::acknowledgeMark(db());
    await(SyncJournal::recordDeletion(db(), SyncJournal::recipes, QStringLiteral("later")));
    await(SyncJournal::touch(db(), SyncJournal::tags, QStringLiteral("later_touch")));
    await(SyncJournal::acknowledge(db(), mark));
    const auto pending = await(SyncJournal::pendingDeletions(db()));
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].entityId, QStringLiteral("later"));
    EXPECT_GT(pending[0].deletedAt, mark);
    EXPECT_EQ(await(SyncJournal::touched(db(), SyncJournal::tags)).size(), 1);
}

TEST_F(SyncJournalTest, RekeyOntoAnExistingTombstoneKeepsTheMovedEntry)
{
    await(SyncJournal::recordDeletion(db(), SyncJournal::shoppingListItems, QStringLiteral("new"), QStringLiteral("other")));
    m_t.clock().advanceMs(100);
    await(SyncJournal::recordDeletion(db(), SyncJournal::shoppingListItems, QStringLiteral("old"), QStringLiteral("list_1")));
    await(SyncJournal::touch(db(), SyncJournal::tags, QStringLiteral("old")));
    // The moved entry wins: "new" ends with the time and parent of "old", and its former parent
    // "other" is gone. The touch of a tag also called "old" must not move here, or the next call
    // would find nothing to re-key.
    await(SyncJournal::rekey(db(), SyncJournal::shoppingListItems, QStringLiteral("old"), QStringLiteral("new")));
    await(SyncJournal::rekey(db(), SyncJournal::tags, QStringLiteral("old"), QStringLiteral("old~u1")));
    EXPECT_EQ(tombstones(), (QList<QVariantList>{{"shoppingListItems", "new", now(), "list_1"}}));
    EXPECT_TRUE(await(SyncJournal::touched(db(), SyncJournal::tags)).contains(QStringLiteral("old~u1")));
}

TEST_F(SyncJournalTest, ClearEmptiesBothTables)
{
    await(SyncJournal::recordDeletion(db(), SyncJournal::recipes, QStringLiteral("r1")));
    await(SyncJournal::touch(db(), SyncJournal::tags, QStringLiteral("t1")));
    await(SyncJournal::clear(db()));
    EXPECT_EQ(m_t.raw().count(QStringLiteral("sync_tombstones")) + m_t.raw().count(QStringLiteral("sync_touched")), 0);
}

TEST(SyncJournalPurge, OpeningDropsTombstonesOlderThan180DaysAndKeepsEveryTouch)
{
    // The first open creates the tables that the raw inserts need.
    TestDatabase t;
    t.open();
    // The limit is strict: an entry at the cutoff stays and one a millisecond older goes. This
    // relies on the reopened database's clock showing the same time as the first one.
    const qint64 cutoff = t.clock().nowMs() - SyncJournal::tombstoneMaxAgeMs;
    t.raw().exec(QStringLiteral("INSERT INTO sync_tombstones VALUES ('recipes', 'too_old', %1, NULL), "
                                "('recipes', 'exactly_180_days', %2, NULL); "
                                "INSERT INTO sync_touched VALUES ('tags', 'ancient', 1);")
                     .arg(cutoff - 1)
                     .arg(cutoff));
    TestDatabase reopened(t.filePath());
    reopened.open();
    EXPECT_EQ(reopened.raw().rows(QStringLiteral("SELECT entity_id FROM sync_tombstones")),
        (QList<QVariantList>{{"exactly_180_days"}}));
    // The touch dates from 1 ms after the epoch, so age plays no part for touches.
    EXPECT_EQ(reopened.raw().count(QStringLiteral("sync_touched")), 1);
}

// A write several awaits deep inside the applied work, as the sync engine's appliers are.
QCoro::Task<void> applyPulledTag(AppDatabase& db, Tag tag, DbContext context)
{
    // The context is handed to each write explicitly. The tag and the context are taken by value,
    // so they live in the coroutine frame across the awaits; the database is a reference and must
    // outlive the task.
    co_await db.tagsDao().updateTag(tag, context);
    co_await db.tagsDao().deleteTag(QStringLiteral("tag_vegan"), context);
}

TEST_F(SyncJournalTest, WritesStartedInsideApplyingRemoteAreNotJournaledAndOthersAre)
{
    Tag tag = await(db().tagsDao().getAllTags()).at(1);
    tag.name = QStringLiteral("Veggie");
    std::optional<QCoro::Task<bool>> localEdit;
    const int result = await(SyncJournal::applyingRemote([&](DbContext remote) -> QCoro::Task<int> {
        // The user edits another tag while the remote data is applied.
        Tag local = tag;
        local.id = QStringLiteral("tag_keto");
        // No context is passed, so this edit counts as the user's own although it starts while
        // remote data is applied. The task is kept outside the body so that it can be awaited
        // afterwards.
        localEdit.emplace(db().tagsDao().updateTag(local));
        co_await applyPulledTag(db(), tag, remote);
        co_return 7;
    }));
    await(std::move(*localEdit));
    EXPECT_EQ(result, 7);
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT name FROM tags WHERE id = 'tag_vegetarian'")).toString(),
        QStringLiteral("Veggie"));
    EXPECT_EQ(m_t.raw().count(QStringLiteral("tags")), 19);
    EXPECT_TRUE(tombstones().isEmpty());
    // Only the local edit left a touch. The remote update and the remote delete changed the tags
    // table, now at 19 rows, without a trace here.
    EXPECT_EQ(await(SyncJournal::touched(db(), SyncJournal::tags)).keys(), QList<QString>{QStringLiteral("tag_keto")});

    await(db().tagsDao().deleteTag(QStringLiteral("tag_keto")));
    EXPECT_EQ(tombstones().size(), 1);
}

TEST_F(SyncJournalTest, ApplyingRemoteReturnsTheBodysError)
{
    const QString error = errorOf(SyncJournal::applyingRemote([](DbContext) -> QCoro::Task<void> {
        throw DatabaseError(DatabaseError::Kind::Sqlite, QStringLiteral("pull failed"));
        // Not reached, but it makes the lambda a coroutine, so the exception is kept in the task
        // and comes out when that is awaited.
        co_return;
    }));
    EXPECT_EQ(error, QStringLiteral("pull failed"));
}

TEST_F(SyncJournalTest, JournalWritesOfARolledBackTransactionAreRolledBack)
{
    const QString error = errorOf(db().run([&clock = db().journalClock()](SqliteConnection& c) {
        c.runInTransaction([&] {
            // Writes on the connection it is given, inside the open transaction, so the exception
            // below takes the tombstone back together with the rest.
            SyncJournal::recordDeletionsOn(c, clock, SyncJournal::cookbooks, {QStringLiteral("cb_1")}, {}, {});
            throw DatabaseError(DatabaseError::Kind::Sqlite, QStringLiteral("delete failed"));
        });
    }));
    EXPECT_EQ(error, QStringLiteral("delete failed"));
    EXPECT_TRUE(tombstones().isEmpty());
}

} // namespace
