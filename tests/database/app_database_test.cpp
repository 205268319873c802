// The worker's job order, transactions, batches, change notices and watch streams of AppDatabase, on a
// real file.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <sys/stat.h>

#include "database/sync_journal.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// The name follows from the id, so "u1" is stored as "Tag u1" and a test can tell an untouched row
// from an overwritten one.
TagsCompanion tag(const QString& id)
{
    return TagsCompanion::insert(id, QStringLiteral("Tag ") + id);
}

// The seeded tags have no id starting with "u", so only rows added by a test are counted. A value
// that is not an integer becomes -1, which cannot be mistaken for a count. The coroutine keeps a
// reference to db, which must therefore outlive the task.
QCoro::Task<qint64> countUserTags(AppDatabase& db)
{
    const ResultSet rows = co_await db.customSelect(QStringLiteral("SELECT COUNT(*) FROM tags WHERE id LIKE 'u%'"));
    co_return sqlconv::readInteger(rows.at(0).at(0)).value_or(-1);
}

// Every tablesChanged notice, in order.
struct ChangeLog {
    // The connection belongs to db but the lambda writes into this object, so the log must still
    // exist whenever a notice is delivered.
    explicit ChangeLog(AppDatabase& db)
    {
        QObject::connect(&db, &AppDatabase::tablesChanged, &db,
            [this](const QSet<QString>& tables) { notices.append(tables); });
    }
    QList<QSet<QString>> notices;
};

TEST(DatabaseFile, IsCreatedReadableByItsOwnerOnly)
{
    TestDatabase t;
    EXPECT_FALSE(QFileInfo::exists(t.filePath())); // nothing happens before the first statement
    t.open();
    struct stat info {};
    ASSERT_EQ(::stat(t.filePath().toLocal8Bit().constData(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions; 0600 is read and
    // write for the owner and nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(DatabaseFile, IsCreatedWithItsFolderWhenTheFolderDoesNotExistYet)
{
    TempDir dir;
    // Two folder levels are missing here, so creating only the last one would not be enough.
    const QString path = dir.filePath(QStringLiteral("Documents/new/quillmere.sqlite"));
    TestDatabase t(path);
    t.open();
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST(DatabaseFile, TwoFirstStatementsAtOnceCreateAndSeedOnce)
{
    TestDatabase t;
    // Both tasks are started before either is awaited, so the second statement is requested while
    // the first may still be creating the file. The seed holds 20 tags and one cookbook, and each
    // query must see it complete.
    auto first = t.db().customSelect(QStringLiteral("SELECT COUNT(*) FROM tags"));
    auto second = t.db().customSelect(QStringLiteral("SELECT COUNT(*) FROM cookbooks"));
    EXPECT_EQ(sqlconv::readInteger(await(std::move(first)).at(0).at(0)), 20);
    EXPECT_EQ(sqlconv::readInteger(await(std::move(second)).at(0).at(0)), 1);
}

TEST(DatabaseFile, AfterCloseEveryStatementFails)
{
    TestDatabase t;
    t.open();
    t.db().close();
    // Calling after close is allowed: the call still returns a task, and the failure arrives
    // through that task.
    const QString error = errorOf(t.db().customSelect(QStringLiteral("SELECT 1")));
    EXPECT_EQ(error, QStringLiteral("The database is closed"));
}

// Works directly on the connection, for use inside a job passed to run. It opens no transaction of
// its own, so the caller decides whether the row can be rolled back.
void insertTagOn(SqliteConnection& c, const QString& id)
{
    const TagsCompanion row = tag(id);
    c.insert(Tag::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
}

TEST(Jobs, RunInTheOrderTheyWereStartedWhateverTheyAwait)
{
    TestDatabase t;
    t.open();
    AppDatabase& db = t.db();
    // A whole job started first, then a plain insert and a count: the count sees both.
    auto whole = db.run([](SqliteConnection& c) {
        c.runInTransaction([&] {
            insertTagOn(c, QStringLiteral("u1"));
            insertTagOn(c, QStringLiteral("u2"));
        });
    });
    auto plain = db.insert(tag(QStringLiteral("u3")));
    auto count = countUserTags(db);
    // The count is awaited first although it was started last. It can only be 3 (two rows from the
    // job, one from the plain insert) if both earlier jobs had finished. The other two tasks are
    // awaited afterwards so that an error in them is not lost.
    EXPECT_EQ(await(std::move(count)), 3);
    await(std::move(whole));
    await(std::move(plain));
}

TEST(Transactions, AFailingJobLeavesNothingWrittenAndAnnouncesNothing)
{
    TestDatabase t;
    t.open();
    AppDatabase& db = t.db();
    ChangeLog log(db);
    const QString error = errorOf(db.run([](SqliteConnection& c) {
        c.runInTransaction([&] {
            insertTagOn(c, QStringLiteral("u1"));
            insertTagOn(c, QStringLiteral("u1")); // duplicate key
        });
    }));
    EXPECT_TRUE(error.contains(QStringLiteral("UNIQUE"))) << error.toStdString();
    // The first insert of u1 succeeded by itself, so a count of 0 shows that it was rolled back
    // with the failing one.
    EXPECT_EQ(await(countUserTags(db)), 0);
    // Gives a notice that may still be queued time to arrive; without it the empty log would prove
    // little.
    settle();
    EXPECT_TRUE(log.notices.isEmpty());
    // The connection is usable again: the failed transaction did not stay open.
    await(db.insert(tag(QStringLiteral("u2"))));
    EXPECT_EQ(await(countUserTags(db)), 1);
}

TEST(Transactions, ANestedTransactionThatFailsRollsBackOnlyItsOwnWrites)
{
    TestDatabase t;
    t.open();
    AppDatabase& db = t.db();
    // The inner exception is caught inside the outer transaction's body, which therefore ends
    // normally and commits u1 and u3. If it escaped that body, the outer transaction would fail as
    // well. The flag travels back as the result of the job.
    const bool innerFailed = await(db.run([](SqliteConnection& c) {
        bool failed = false;
        c.runInTransaction([&] {
            insertTagOn(c, QStringLiteral("u1"));
            try {
                c.runInTransaction([&] {
                    insertTagOn(c, QStringLiteral("u2"));
                    throw std::runtime_error("inner step failed");
                });
            } catch (const std::runtime_error&) {
                failed = true;
            }
            insertTagOn(c, QStringLiteral("u3"));
        });
        return failed;
    }));
    EXPECT_TRUE(innerFailed);
    EXPECT_EQ(t.raw().scalar(QStringLiteral("SELECT group_concat(id) FROM tags WHERE id LIKE 'u%'"))
                  .toString(),
        QStringLiteral("u1,u3"));
}

TEST(ChangeNotices, AWholeJobIsAnnouncedOnceAfterCommit)
{
    TestDatabase t;
    t.open();
    AppDatabase& db = t.db();
    ChangeLog log(db);
    await(db.run([](SqliteConnection& c) {
        c.runInTransaction([&] {
            insertTagOn(c, QStringLiteral("u1"));
            const auto recipe = RecipesCompanion::insert(QStringLiteral("r1"), QStringLiteral("starter"), QStringLiteral("x"));
            c.insert(Recipe::table(), recipe.toColumns(), InsertMode::Plain, [&] { return recipe.toString(); });
            insertTagOn(c, QStringLiteral("u2"));
        });
    }));
    settle();
    // Three inserts into two tables must give one notice naming both tables. The ASSERT also
    // guards the index on the next line.
    ASSERT_EQ(log.notices.size(), 1);
    EXPECT_EQ(log.notices[0], (QSet<QString>{QStringLiteral("tags"), QStringLiteral("recipes")}));
}

TEST(ChangeNotices, AWriteThatStayedIsAnnouncedEvenWhenItsJobFailsLater)
{
    // Scenario: a job inserts outside any transaction and then fails; the row is in the file, so
    // the watchers of its table must hear of it.
    TestDatabase t;
    t.open();
    AppDatabase& db = t.db();
    ChangeLog log(db);
    // With no transaction around it, the insert is committed as soon as it has run, and the
    // exception cannot undo it. This is the opposite of a job that fails inside runInTransaction,
    // which leaves no row and sends no notice.
    const QString error = errorOf(db.run([](SqliteConnection& c) {
        insertTagOn(c, QStringLiteral("u1"));
        throw DatabaseError(DatabaseError::Kind::Sqlite, QStringLiteral("later step failed"));
    }));
    EXPECT_EQ(error, QStringLiteral("later step failed"));
    EXPECT_EQ(await(countUserTags(db)), 1);
    settle();
    EXPECT_EQ(log.notices, (QList<QSet<QString>>{{QStringLiteral("tags")}}));
}

TEST(ChangeNotices, RawSqlAndTheJournalAreSilentUnlessTablesAreNamed)
{
    TestDatabase t;
    t.open();
    AppDatabase& db = t.db();
    ChangeLog log(db);
    // The statement really deletes rows, but the database does not work out the table from the SQL
    // text. Code that changes a table this way must name it in the third argument, as the
    // cookbooks call below does, or its watchers hear nothing.
    await(db.customStatement(QStringLiteral("DELETE FROM tags")));
    await(SyncJournal::touch(db, SyncJournal::tags, QStringLiteral("t1")));
    await(SyncJournal::recordDeletion(db, SyncJournal::tags, QStringLiteral("t1")));
    settle();
    EXPECT_TRUE(log.notices.isEmpty());
    await(db.customStatement(QStringLiteral("DELETE FROM cookbooks"), {}, {QStringLiteral("cookbooks")}));
    settle();
    EXPECT_EQ(log.notices, (QList<QSet<QString>>{{QStringLiteral("cookbooks")}}));
}

TEST(Batches, AFailingWriteLeavesNoneOfTheBatchBehind)
{
    TestDatabase t;
    t.open();
    WriteBatch batch;
    batch.insert(tag(QStringLiteral("u1")));
    batch.insert(tag(QStringLiteral("u2")));
    batch.insert(TagsCompanion::insert(QStringLiteral("u3"), QString())); // fine: tag names are unbounded
    // The empty name is what makes this row fail: another test inserts ingredients for the same
    // recipe id "r" without error. It stands last so that there are valid writes before it to
    // undo.
    IngredientsCompanion invalid = IngredientsCompanion::insert(QStringLiteral("i"), QStringLiteral("r"), 0, QString());
    batch.insert(invalid);
    EXPECT_FALSE(errorOf(t.db().batch(batch)).isEmpty());
    EXPECT_EQ(await(countUserTags(t.db())), 0);

    // Uses the ids of the failed batch again, which would meet a key conflict if any of its rows
    // had stayed.
    WriteBatch good;
    good.insertAll(QList<TagsCompanion>{tag(QStringLiteral("u1")), tag(QStringLiteral("u2"))});
    await(t.db().batch(good));
    EXPECT_EQ(await(countUserTags(t.db())), 2);
}

TEST(Inserts, TheSameColumnsInAnotherModeOrWithOtherColumnsRunTheirOwnStatement)
{
    TestDatabase t;
    await(t.db().insert(tag(QStringLiteral("u1"))));
    // The same shape of row, asked to ignore and then to replace a taken id, then plainly.
    EXPECT_TRUE(errorOf(t.db().insert(TagsCompanion::insert(QStringLiteral("u1"), QStringLiteral("Ignored")),
        InsertMode::OrIgnore)).isEmpty());
    // OrIgnore reports no error for the taken id and leaves the first row as it was.
    EXPECT_EQ(t.raw().scalar(QStringLiteral("SELECT name FROM tags WHERE id = 'u1'")).toString(), QStringLiteral("Tag u1"));
    await(t.db().insert(TagsCompanion::insert(QStringLiteral("u1"), QStringLiteral("Replaced")), InsertMode::OrReplace));
    EXPECT_EQ(t.raw().scalar(QStringLiteral("SELECT name FROM tags WHERE id = 'u1'")).toString(), QStringLiteral("Replaced"));
    // Plain mode must still refuse the taken id after the same columns were written with
    // OrReplace. If a statement were reused by its columns alone, this insert would quietly
    // replace the row.
    EXPECT_FALSE(errorOf(t.db().insert(tag(QStringLiteral("u1")))).isEmpty());

    // One more column is another statement; the fewer-column one still leaves it out.
    auto withNotes = IngredientsCompanion::insert(QStringLiteral("i1"), QStringLiteral("r"), 0, QStringLiteral("Salt"));
    withNotes.notes = std::optional(QStringLiteral("fine"));
    await(t.db().insert(withNotes));
    await(t.db().insert(IngredientsCompanion::insert(QStringLiteral("i2"), QStringLiteral("r"), 1, QStringLiteral("Pepper"))));
    EXPECT_EQ(t.raw().scalar(QStringLiteral("SELECT notes FROM ingredients WHERE id = 'i1'")).toString(), QStringLiteral("fine"));
    // Had the statement with the notes column been used again for this row, a value left over from
    // i1 could have ended up here instead of NULL.
    EXPECT_TRUE(t.raw().scalar(QStringLiteral("SELECT notes FROM ingredients WHERE id = 'i2'")).isNull());
}

TEST(Upserts, SetTheInsertedColumnsOrTheGivenOnesOnAKeyConflict)
{
    TestDatabase t;
    auto mapping = UserIngredientMappingsCompanion::insert(QStringLiteral("salt"), QStringLiteral("spices"));
    await(t.db().upsert(mapping));
    // The key stays "salt" and only the category changes, so the second upsert has to update the
    // existing row.
    mapping.shoppingCategoryId = QStringLiteral("pantry");
    await(t.db().upsert(mapping));
    EXPECT_EQ(t.raw().scalar(QStringLiteral("SELECT shopping_category_id FROM user_ingredient_mappings")).toString(),
        QStringLiteral("pantry"));

    auto item = ShoppingListItemsCompanion::insert(QStringLiteral("i1"), QStringLiteral("l"), QStringLiteral("Milk"));
    item.useCount = qint64(2);
    await(t.db().upsert(item));
    // Replaces the default update with an SQL expression. In SQLite "excluded" names the row that
    // could not be inserted, so the stored 2 plus the incoming 2 gives 4, where the default would
    // have written 2 again.
    ColumnMap addUses;
    addUses.addExpression(QStringLiteral("use_count"),
        QStringLiteral("\"shopping_list_items\".\"use_count\" + \"excluded\".\"use_count\""));
    await(t.db().upsert(item, addUses));
    EXPECT_EQ(t.raw().scalar(QStringLiteral("SELECT use_count FROM shopping_list_items")).toInt(), 4);
    EXPECT_EQ(t.raw().count(QStringLiteral("shopping_list_items")), 1);
}

TEST(BoundValues, UserTextNeverBecomesSql)
{
    TestDatabase t;
    const QString hostile = QStringLiteral("x'); DROP TABLE tags; --");
    await(t.db().insert(TagsCompanion::insert(QStringLiteral("u1"), hostile)));
    // The pattern is bound as well and becomes "%x');%", so the quote that would end an SQL
    // literal is searched for as plain text.
    const auto found = await(t.db().select<Tag>(QStringLiteral("SELECT * FROM tags WHERE name LIKE ?"),
        {QStringLiteral("%") + hostile.left(4) + QStringLiteral("%")}));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].name, hostile);
    // The 20 seeded tags plus the new one: the table was not dropped and no row was lost.
    EXPECT_EQ(t.raw().count(QStringLiteral("tags")), 21);
}

TEST(BoundValues, AnEmptyTextIsStoredAsEmptyNotNull)
{
    TestDatabase t;
    // A default-constructed QString is null as well as empty, and that null must not reach SQLite
    // as NULL; typeof would then say "null".
    await(t.db().insert(TagsCompanion::insert(QStringLiteral("u1"), QString())));
    EXPECT_EQ(t.raw().scalar(QStringLiteral("SELECT typeof(name) FROM tags WHERE id = 'u1'")).toString(),
        QStringLiteral("text"));
}

// Starts each test with a stream that has already delivered its first count, so m_seen is {0} at
// that point. m_t is declared before the stream so that the stream is destroyed before the
// database it queries.
class WatchStreams : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_t.open();
        m_stream = m_t.db().watch<qint64>({QStringLiteral("tags")}, [this] { return countUserTags(m_t.db()); });
        m_stream->listen([this](const qint64& count) { m_seen.append(count); });
        // Without this wait the first run could overlap a test's own writes, and the leading 0 the
        // tests expect might not be there.
        ASSERT_TRUE(waitUntil([this] { return m_seen.size() == 1; }));
    }

    TestDatabase m_t;
    std::unique_ptr<WatchStream<qint64>> m_stream;
    QList<qint64> m_seen;
};

TEST_F(WatchStreams, ABurstOfChangesDeliversOnlyTheFinalResult)
{
    // The inserts are started together and not awaited one by one, so their changes can pile up.
    // The tasks stay in the vector until the test ends.
    std::vector<QCoro::Task<qint64>> writes;
    for (const char* id : {"u1", "u2", "u3"})
        writes.push_back(m_t.db().insert(tag(QString::fromLatin1(id))));
    ASSERT_TRUE(waitUntil([this] { return m_seen.last() == 3; }));
    settle();
    // The counts 1 and 2 must not be delivered, and settle gives a late extra delivery the chance
    // to show itself.
    EXPECT_EQ(m_seen, (QList<qint64>{0, 3}));
}

TEST_F(WatchStreams, ReRunAfterACommitButNotForOtherTables)
{
    await(m_t.db().insert(RecipesCompanion::insert(QStringLiteral("r1"), QStringLiteral("starter"), QStringLiteral("x"))));
    settle();
    // Counts runs instead of deliveries: after the recipe insert a needless run would yield 0
    // again and might go unnoticed in m_seen.
    EXPECT_EQ(m_stream->watcher().runCount(), 1);
    await(m_t.db().run([](SqliteConnection& c) {
        c.runInTransaction([&] {
            insertTagOn(c, QStringLiteral("u1"));
            insertTagOn(c, QStringLiteral("u2"));
        });
    }));
    ASSERT_TRUE(waitUntil([this] { return m_seen.last() == 2; }));
    settle();
    EXPECT_EQ(m_seen, (QList<qint64>{0, 2}));
    EXPECT_EQ(m_stream->watcher().runCount(), 2);
}

TEST_F(WatchStreams, StopWhenDropped)
{
    m_stream.reset();
    await(m_t.db().insert(tag(QStringLiteral("u1"))));
    settle();
    // The one value left is the first count from SetUp; the insert after the drop adds nothing.
    EXPECT_EQ(m_seen.size(), 1);
}

} // namespace

namespace {

// resumed changes only if execution continues after the co_await. Both references must stay valid
// for as long as the coroutine can still resume.
QCoro::Task<void> selectThenMark(AppDatabase& db, bool& resumed)
{
    co_await db.customSelect(QStringLiteral("SELECT 1"));
    resumed = true;
}

} // namespace

// A sync still running when the window closes: its statement's result is already queued for the
// UI thread as the database goes. Resuming it would run on into the freed database.
TEST(DatabaseLifetime, AStatementWhoseDatabaseIsDestroyedNeverResumesItsCaller)
{
    const TempDir dir;
    ManualClock clock;
    auto db = std::make_unique<AppDatabase>(dir.filePath(QStringLiteral("library.sqlite")), clock);
    bool resumed = false;
    // The coroutine runs at once up to its co_await, so the statement has been handed over before
    // the database is destroyed.
    QCoro::Task<void> running = selectThenMark(*db, resumed);
    // Destroying the database lets the worker finish the select first, so its result is
    // waiting in the event queue when the database is gone.
    db.reset();
    // Delivers what is still queued for this thread; without it the flag would stay false merely
    // because nothing had been processed.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(resumed);

    // A database that lives resumes as before.
    AppDatabase kept(dir.filePath(QStringLiteral("kept.sqlite")), clock);
    // The counterpart to the check above: a coroutine that never resumed at all would pass the
    // first half of this test but fail here.
    bool keptResumed = false;
    await(selectThenMark(kept, keptResumed));
    EXPECT_TRUE(keptResumed);
}
