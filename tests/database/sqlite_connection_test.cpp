// What SqliteConnection accepts as the text of one statement.
#include <gtest/gtest.h>

#include "database/sqlite_connection.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

struct StatementTextCase {
    const char* name;
    const char* sql;
    bool refused;
};

class StatementText : public ::testing::TestWithParam<StatementTextCase> {};

qint64 scratchRows(TestDatabase& t)
{
    return t.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM scratch")).toLongLong();
}

} // namespace

TEST_P(StatementText, RunsOneStatementAndRefusesASecondBeforeAnythingRuns)
{
    TestDatabase t;
    t.open();
    await(t.db().run([](SqliteConnection& c) { c.execute(QStringLiteral("CREATE TABLE scratch (n INTEGER)")); }));

    const QString error = errorOf(t.db().run([sql = QString::fromUtf8(GetParam().sql)](SqliteConnection& c) {
        c.execute(sql);
    }));
    if (GetParam().refused) {
        EXPECT_TRUE(error.startsWith(QStringLiteral("More than one statement in: "))) << error.toStdString();
        EXPECT_EQ(scratchRows(t), 0); // not even the first statement ran
    } else {
        EXPECT_EQ(error, QString());
        EXPECT_EQ(scratchRows(t), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(SqliteConnection, StatementText,
    ::testing::Values(
        StatementTextCase{"Alone", "INSERT INTO scratch VALUES (1)", false},
        StatementTextCase{"WithSemicolonAndSpaces", "INSERT INTO scratch VALUES (1);  \n\t", false},
        StatementTextCase{"WithTrailingComments", "INSERT INTO scratch VALUES (1); -- one row\n/* done */", false},
        StatementTextCase{"SemicolonInsideText", "INSERT INTO scratch VALUES (length('a;b'))", false},
        StatementTextCase{"TwoInserts", "INSERT INTO scratch VALUES (1); INSERT INTO scratch VALUES (2)", true},
        StatementTextCase{"InsertThenDrop", "INSERT INTO scratch VALUES (1);DROP TABLE scratch", true},
        StatementTextCase{"InsertThenGarbage", "INSERT INTO scratch VALUES (1); not sql", true}),
    [](const ::testing::TestParamInfo<StatementTextCase>& info) { return std::string(info.param.name); });

TEST(SqliteConnection, RefusesASecondStatementInAQueryToo)
{
    TestDatabase t;
    const QString error = errorOf(t.db().customSelect(QStringLiteral("SELECT 1; SELECT 2")));
    EXPECT_TRUE(error.startsWith(QStringLiteral("More than one statement in: "))) << error.toStdString();
}
