// Batches built on the worker, where each write runs as it is added: one transaction for all,
// one change notice after commit, and nothing left behind by a write that fails part-way.
#include <gtest/gtest.h>

#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// The ids passed in start with "u", which is what the counts in these tests filter on.
TagsCompanion workerTag(const QString& id)
{
    return TagsCompanion::insert(id, QStringLiteral("Tag ") + id);
}

// Counts through the raw connection, not the batch's own, so it sees committed rows. The prefix
// filter leaves out tags that the test didn't add.
qint64 userTagCount(TestDatabase& t)
{
    return t.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM tags WHERE id LIKE 'u%'")).toLongLong();
}

} // namespace

TEST(WorkerBatches, RunEveryKindOfWriteInOneTransactionAndAnnounceTheTablesOnce)
{
    TestDatabase t;
    t.open();
    // This and the other captured locals are filled by reference while the batch runs; they are
    // read only after await has returned.
    QList<QSet<QString>> notices;
    QObject::connect(&t.db(), &AppDatabase::tablesChanged, &t.db(),
        [&](const QSet<QString>& tables) { notices.append(tables); });
    bool unseenBeforeCommit = false;
    qsizetype written = 0;
    auto job = t.db().batch([&](WriteBatch& batch) {
        batch.insert(workerTag(QStringLiteral("u1")));
        batch.insertAll(QList<TagsCompanion>{workerTag(QStringLiteral("u2")), workerTag(QStringLiteral("u3"))});
        // Just the name is set, so the update changes that column and u2 keeps its id.
        TagsCompanion renamed;
        renamed.name = QStringLiteral("Renamed");
        batch.update(renamed, QStringLiteral("id = ?"), {QStringLiteral("u2")});
        batch.deleteWhere(Tag::table(), QStringLiteral("id = ?"), {QStringLiteral("u3")});
        // Matches no cookbook on purpose. The tables touched are named by the caller, and
        // cookbooks is announced even though no row was deleted.
        batch.customStatement(QStringLiteral("DELETE FROM cookbooks WHERE id = ?"), {QStringLiteral("none")},
            {QStringLiteral("cookbooks")});
        // Counts rows and statements, not calls: one insert, two from insertAll, then the update,
        // the delete and the custom statement make 6.
        written = batch.size();
        // Asked from inside the fill, when the inserts have already run but the transaction is
        // still open.
        unseenBeforeCommit = t.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM tags WHERE id LIKE 'u%'")).toLongLong() == 0;
    });
    await(std::move(job));
    // Gives a surplus notice time to arrive; without it a second one could come after the
    // comparison.
    settle();
    EXPECT_EQ(written, 6);
    EXPECT_TRUE(unseenBeforeCommit); // another connection saw none of it before the commit
    EXPECT_EQ(t.raw().rows(QStringLiteral("SELECT id, name FROM tags WHERE id LIKE 'u%' ORDER BY id")),
        (QList<QVariantList>{{"u1", "Tag u1"}, {"u2", "Renamed"}}));
    // One notice with both tables, although five of the six writes went to tags.
    EXPECT_EQ(notices, (QList<QSet<QString>>{{QStringLiteral("tags"), QStringLiteral("cookbooks")}}));
}

TEST(WorkerBatches, AWriteThatFailsPartWayLeavesNoneOfTheBatchBehind)
{
    TestDatabase t;
    t.open();
    auto failing = t.db().batch([](WriteBatch& batch) {
        batch.insert(workerTag(QStringLiteral("u1")));
        batch.insert(workerTag(QStringLiteral("u2")));
        // Fails after two good inserts, so these must be rolled back, and the u3 write behind it
        // must not be kept either.
        batch.insert(workerTag(QStringLiteral("u1"))); // a taken key
        batch.insert(workerTag(QStringLiteral("u3")));
    });
    EXPECT_FALSE(errorOf(std::move(failing)).isEmpty());
    EXPECT_EQ(userTagCount(t), 0);

    // The failing write goes to another table this time, and the tag before it must vanish as
    // well. Using u1 again is fine because the first batch left nothing.
    auto invalid = t.db().batch([](WriteBatch& batch) {
        batch.insert(workerTag(QStringLiteral("u1")));
        batch.insert(IngredientsCompanion::insert(QStringLiteral("i"), QStringLiteral("r"), 0, QString()));
    });
    EXPECT_FALSE(errorOf(std::move(invalid)).isEmpty());
    EXPECT_EQ(userTagCount(t), 0);
}

TEST(WorkerBatches, AFillThatThrowsLeavesNothingWritten)
{
    TestDatabase t;
    t.open();
    auto job = t.db().batch([](WriteBatch& batch) {
        batch.insert(workerTag(QStringLiteral("u1")));
        // The fill itself throws here, after a write that worked. The caller gets the same error
        // text, and the tag is rolled back.
        throw DatabaseError(DatabaseError::Kind::InvalidData, QStringLiteral("stopped by the caller"));
    });
    EXPECT_EQ(errorOf(std::move(job)), QStringLiteral("stopped by the caller"));
    EXPECT_EQ(userTagCount(t), 0);
}
