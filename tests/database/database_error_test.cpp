// The cause a failed statement names, from real faults on a real library file: what a screen
// tells its user rests on it.
#include <gtest/gtest.h>

#include "database/database_error.h"
#include "database/sqlite_connection.h"
#include "support/param_name.h"
#include "support/test_database.h"

#include <QFile>

#include <functional>
#include <memory>
#include <optional>

using namespace quillmere;
using namespace quillmere::test;

namespace {

using Cause = DatabaseError::Cause;

// Runs the task to its end and turns a DatabaseError into its cause. Other exceptions pass through
// and fail the test, and an empty result means the statement succeeded.
std::optional<Cause> causeOf(QCoro::Task<void>&& task)
{
    try {
        await(std::move(task));
    } catch (const DatabaseError& error) {
        return error.cause();
    }
    return std::nullopt;
}

void onAppConnection(TestDatabase& t, const QString& sql)
{
    await(t.db().run([sql](SqliteConnection& c) { c.execute(sql); }));
}

struct FaultCase {
    const char* name;
    // Breaks the library; what it gives back is kept until the statement has run.
    std::function<std::shared_ptr<void>(TestDatabase&)> breakIt;
    const char* sql;
    Cause cause;
};

class DatabaseFault : public testing::TestWithParam<FaultCase> { };

TEST_P(DatabaseFault, NamesItsCause)
{
    TestDatabase t;
    t.open();
    onAppConnection(t, QStringLiteral("CREATE TABLE scratch (n INTEGER UNIQUE, b BLOB)"));
    // Held until the test ends, as a lock taken by breakIt lasts only as long as its holder. Being
    // declared after t, it is released before the database goes away.
    const std::shared_ptr<void> kept = GetParam().breakIt(t);
    const QString sql = QString::fromUtf8(GetParam().sql);
    const std::optional<Cause> cause = causeOf(t.db().run([sql](SqliteConnection& c) { c.execute(sql); }));
    ASSERT_TRUE(cause.has_value());
    EXPECT_EQ(int(*cause), int(GetParam().cause));
}

INSTANTIATE_TEST_SUITE_P(DatabaseError, DatabaseFault,
    testing::Values(
        FaultCase{"RefusedByATrigger",
            [](TestDatabase& t) {
                // SQLite reports a trigger's ABORT as a constraint failure, the same family as a
                // taken unique key, so both cases expect Refused.
                t.raw().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON scratch BEGIN SELECT RAISE(ABORT, 'no'); END"));
                return std::shared_ptr<void>();
            },
            "INSERT INTO scratch (n) VALUES (1)", Cause::Refused},
        FaultCase{"ATakenUniqueKey",
            [](TestDatabase& t) {
                t.raw().exec(QStringLiteral("INSERT INTO scratch (n) VALUES (1)"));
                return std::shared_ptr<void>();
            },
            "INSERT INTO scratch (n) VALUES (1)", Cause::Refused},
        FaultCase{"AReadOnlyConnection",
            [](TestDatabase& t) {
                onAppConnection(t, QStringLiteral("PRAGMA query_only = 1"));
                return std::shared_ptr<void>();
            },
            "INSERT INTO scratch (n) VALUES (1)", Cause::ReadOnly},
        FaultCase{"NoRoomForAnotherPage",
            [](TestDatabase& t) {
                // SQLite does not cut a file below its present size, so this limit means "no page
                // more". A blob of 200000 bytes is larger than even the largest page, 65536 bytes,
                // and has to spread over several.
                onAppConnection(t, QStringLiteral("PRAGMA max_page_count = 1"));
                return std::shared_ptr<void>();
            },
            "INSERT INTO scratch (b) VALUES (zeroblob(200000))", Cause::DiskFull},
        FaultCase{"HeldByAnotherProgram",
            [](TestDatabase& t) {
                // With no waiting time the blocked insert fails at once instead of trying again
                // until a timeout.
                onAppConnection(t, QStringLiteral("PRAGMA busy_timeout = 0"));
                auto holder = std::make_shared<RawSqlite>(t.filePath());
                // A second connection takes the write lock and keeps it for as long as the
                // returned pointer lives.
                holder->exec(QStringLiteral("BEGIN EXCLUSIVE"));
                return std::shared_ptr<void>(holder);
            },
            "INSERT INTO scratch (n) VALUES (1)", Cause::Busy},
        FaultCase{"AMissingTable", [](TestDatabase&) { return std::shared_ptr<void>(); },
            "SELECT * FROM nowhere", Cause::Other},
        FaultCase{"AClosedLibrary",
            [](TestDatabase& t) {
                // The statement for this case reads no table, so only the closed database can make
                // it fail.
                t.db().close();
                return std::shared_ptr<void>();
            },
            "SELECT 1", Cause::Closed}),
    ParamName());

TEST(DatabaseFaultOnOpen, AFileThatIsNoLibraryIsDamaged)
{
    TempDir dir;
    // These bytes lack the header that starts an SQLite file. SQLite notices this when it first
    // reads the file, not when it opens the path.
    const QString path = dir.write(QStringLiteral("library.sqlite"), QByteArray(4096, 'x'));
    // open() is left out on purpose of the check: the fault has to arrive through the task that
    // run() returns.
    TestDatabase t(path);
    const std::optional<Cause> cause = causeOf(t.db().run([](SqliteConnection& c) { c.execute(QStringLiteral("SELECT 1")); }));
    ASSERT_TRUE(cause.has_value());
    EXPECT_EQ(int(*cause), int(Cause::Damaged));
}

} // namespace
