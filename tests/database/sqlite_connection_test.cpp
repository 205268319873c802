// What SqliteConnection accepts as the text of one statement.
#include <gtest/gtest.h>

#include "database/sqlite_connection.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Runs SQL through a SqliteConnection inside db().run() and checks what reached the database
// through the raw handle of the same TestDatabase. The work is a lambda that gets the connection;
// await() gives back its result and errorOf() the text of its error, empty on success. The tests
// cover a statement's text, the binding of its values, and the stepping and mapping of its rows.
// Several repeat one text on one connection, because anything left from an earlier run would show
// in the next.
struct StatementTextCase {
    const char* name;
    const char* sql;
    // True when something other than blanks and comments follows the first statement's semicolon.
    bool refused;
};

class StatementText : public ::testing::TestWithParam<StatementTextCase> {};

qint64 scratchRows(TestDatabase& t)
{
    return t.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM scratch")).toLongLong();
}

TEST_P(StatementText, RunsOneStatementAndRefusesASecondBeforeAnythingRuns)
{
    TestDatabase t;
    t.open();
    // Made in a run of its own, so the count after a refusal is a real zero from an existing
    // table.
    await(t.db().run([](SqliteConnection& c) { c.execute(QStringLiteral("CREATE TABLE scratch (n INTEGER)")); }));

    // The text is converted and captured by value, so the lambda owns it until the run is over.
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

// A semicolon inside a literal ends nothing: length('a;b') is one expression and gives one row.
// The tail need not be valid SQL to count as a second statement: "not sql" gives the same refusal
// as a second INSERT, not a syntax error.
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

// The read path refuses too. Each SELECT is valid alone, so only the presence of the second can
// cause the error.
TEST(SqliteConnection, RefusesASecondStatementInAQueryToo)
{
    TestDatabase t;
    const QString error = errorOf(t.db().customSelect(QStringLiteral("SELECT 1; SELECT 2")));
    EXPECT_TRUE(error.startsWith(QStringLiteral("More than one statement in: "))) << error.toStdString();
}

// Tags as a join gives them, under "t." names, beside a column of another table.
const QString k_prefixedTags = QStringLiteral(
    "SELECT tags.id AS \"t.id\", tags.name AS \"t.name\", tags.color AS \"t.color\", tags.icon AS \"t.icon\", "
    "tags.sort_order AS \"t.sort_order\", tags.is_built_in AS \"t.is_built_in\", tags.created_at AS \"t.created_at\", "
    "tags.deleted_at AS \"t.deleted_at\", 1 AS other FROM tags ORDER BY tags.id");

TEST(SqliteConnectionRows, MappedStraightFromTheStatementAreTheRowsOfAHeldResult)
{
    TestDatabase t;
    t.open();
    for (const QString& sql : {QStringLiteral("SELECT * FROM tags ORDER BY id"), k_prefixedTags}) {
        SCOPED_TRACE(sql.toStdString());
        // The prefix goes in without its dot, while the columns are named "t.id" and so on. The
        // column "other" has no prefix and must not disturb the mapping.
        const QString prefix = sql == k_prefixedTags ? QStringLiteral("t") : QString();
        // queryRows maps each row while the statement is stepped; mapRows maps a result already
        // read in full. Both only read, so the order in which the pair's arguments are evaluated
        // does not matter.
        const auto [streamed, held] = await(t.db().run([&](SqliteConnection& c) {
            return std::pair(c.queryRows<Tag>(sql, {}, prefix), mapRows<Tag>(c.query(sql), prefix));
        }));
        EXPECT_EQ(streamed.size(), 20);
        EXPECT_EQ(streamed, held);
    }
}

TEST(SqliteConnectionRows, ANullInARequiredColumnFailsAndTheStatementStaysUsable)
{
    TestDatabase t;
    t.open();
    // One text serves both runs, and the bound id decides whether a name turns NULL. The optional
    // columns color, icon and deleted_at are left out, so the mapping has to accept their absence.
    const QString sql = QStringLiteral("SELECT id, CASE WHEN id = ? THEN NULL ELSE name END AS name, sort_order, "
                                       "is_built_in, created_at FROM tags ORDER BY id");
    EXPECT_FALSE(errorOf(t.db().run([&](SqliteConnection& c) { return c.queryRows<Tag>(sql, {QStringLiteral("tag_keto")}); }))
                     .isEmpty());
    // No tag has the id "none", so all 20 names stay. A statement left half-stepped, or still
    // bound to tag_keto, would fail here.
    EXPECT_EQ(await(t.db().run([&](SqliteConnection& c) { return c.queryRows<Tag>(sql, {QStringLiteral("none")}); })).size(),
        20);
}

TEST(SqliteConnectionRows, AStatementThatFailsPartWayThrowsInsteadOfGivingTheRowsBefore)
{
    TestDatabase t;
    t.open();
    // json() of a malformed text made from the row fails when that row is stepped, after rows
    // already came (no ORDER BY: a sort would evaluate every row before the first came).
    const QString sql = QStringLiteral(
        "SELECT id, CASE WHEN sort_order = 5 THEN json('{' || id) ELSE name END AS name, sort_order, is_built_in, created_at "
        "FROM tags");
    qsizetype seen = 0;
    const QString error = errorOf(t.db().run([&](SqliteConnection& c) {
        c.forEachRow(sql, {}, [&](const ResultRow&) { ++seen; });
    }));
    EXPECT_FALSE(error.isEmpty());
    // Without ORDER BY the row order is not promised, so the test sets bounds, not an exact count:
    // some rows came, but not all 20.
    EXPECT_GT(seen, 0);
    EXPECT_LT(seen, 20);
    // queryRows has to throw for the same text; a shorter list would look like a complete answer.
    EXPECT_FALSE(errorOf(t.db().run([&](SqliteConnection& c) { return c.queryRows<Tag>(sql); })).isEmpty());
}

// Both maps name id, name and sort_order, but one binds the third and the other writes it into the
// SQL. A statement looked up by column names alone would run the wrong one. The rounds alternate,
// so each shape is met again after the other.
TEST(SqliteConnectionInserts, AnExpressionColumnAndABoundOneOfTheSameNameRunTheirOwnStatements)
{
    TestDatabase t;
    t.open();
    await(t.db().run([](SqliteConnection& c) {
        for (int i = 0; i < 3; ++i) {
            const QString n = QString::number(i);
            ColumnMap bound;
            bound.add(QStringLiteral("id"), QStringLiteral("b") + n);
            bound.add(QStringLiteral("name"), QStringLiteral("Bound"));
            bound.add(QStringLiteral("sort_order"), qint64(7));
            c.insert(Tag::table(), bound, InsertMode::Plain, [] { return QStringLiteral("bound"); });
            ColumnMap computed;
            computed.add(QStringLiteral("id"), QStringLiteral("e") + n);
            computed.add(QStringLiteral("name"), QStringLiteral("Computed"));
            computed.addExpression(QStringLiteral("sort_order"), QStringLiteral("40 + 2"));
            c.insert(Tag::table(), computed, InsertMode::Plain, [] { return QStringLiteral("computed"); });
        }
    }));
    // DISTINCT folds the three rows of each letter into one, so a single mixed-up row would add a
    // line. The pattern matches b0 to b2 and e0 to e2 and passes over the built-in ids, which
    // start with "tag_".
    EXPECT_EQ(t.raw().rows(QStringLiteral("SELECT DISTINCT substr(id, 1, 1), sort_order FROM tags "
                                          "WHERE id GLOB '[be][0-9]' ORDER BY 1")),
        (QList<QVariantList>{{"b", 7}, {"e", 42}}));
}

struct TextValueCase {
    const char* name;
    QString text;
    const char* storedHex; // the bytes in the file, UTF-8
};

class TextValues : public ::testing::TestWithParam<TextValueCase> {};

TEST_P(TextValues, AreStoredAsUtf8TextAndReadBackTheSame)
{
    TestDatabase t;
    t.open();
    const TextValueCase& c = GetParam();
    const SqlValue read = await(t.db().run([&](SqliteConnection& connection) {
        // A column without a type has no affinity, so typeof() reports the value as it was bound,
        // with no conversion by the column.
        connection.execute(QStringLiteral("CREATE TABLE scratch (v)"));
        connection.execute(QStringLiteral("INSERT INTO scratch (v) VALUES (?)"), {c.text});
        return connection.query(QStringLiteral("SELECT v FROM scratch")).front().at(0);
    }));
    EXPECT_EQ(t.raw().scalar(QStringLiteral("SELECT typeof(v) FROM scratch")).toString(), QStringLiteral("text"));
    EXPECT_EQ(t.raw().scalar(QStringLiteral("SELECT hex(v) FROM scratch")).toString(), QString::fromLatin1(c.storedHex));
    ASSERT_TRUE(std::holds_alternative<QString>(read));
    // Qt treats a null and an empty QString as equal, so this line cannot tell them apart; the
    // isNull() check below does.
    EXPECT_EQ(std::get<QString>(read), c.text);
    // Empty text is a value, not a missing one.
    EXPECT_FALSE(std::get<QString>(read).isNull());
}

// The hex is two digits a byte: U+00E8 becomes C3A8, and the surrogate pair of U+1F345 becomes the
// four bytes F09F8D85. The embedded NUL must stay as 00 between 61 and 62, so a length found by
// looking for a terminator would cut the text to 61.
INSTANTIATE_TEST_SUITE_P(SqliteConnection, TextValues,
    ::testing::Values(TextValueCase{"NullQStringIsEmptyText", QString(), ""},
        TextValueCase{"EmptyText", QStringLiteral(""), ""}, TextValueCase{"Ascii", QStringLiteral("Salt"), "53616C74"},
        TextValueCase{"Accented", QStringLiteral("Cr\u00e8me"), "4372C3A86D65"},
        TextValueCase{"OutsideTheBasicPlane", QStringLiteral("\U0001F345 x"), "F09F8D852078"},
        TextValueCase{"EmbeddedNul", QString(QChar(u'a')) + QChar(u'\0') + QChar(u'b'), "610062"}),
    [](const auto& info) { return std::string(info.param.name); });

// SQLite keeps bound values across a reset. Unless they are cleared or overwritten, the second run
// would still see "b" at ?2.
TEST(SqliteConnection, AStatementRunAgainWithFewerValuesBindsNullForTheRest)
{
    TestDatabase t;
    t.open();
    const QString sql = QStringLiteral("SELECT ?1, ?2");
    const auto [first, second] = await(t.db().run([&](SqliteConnection& c) {
        const ResultSet before = c.query(sql, {QStringLiteral("a"), QStringLiteral("b")});
        const ResultSet after = c.query(sql, {QStringLiteral("c")});
        // The first result is read after the second run, so it must hold its own values and not
        // point into the statement.
        return std::pair(before.front().at(1), after.front().at(1));
    }));
    EXPECT_EQ(first, SqlValue(QStringLiteral("b")));
    EXPECT_TRUE(isNull(second));
}

TEST(SqliteConnectionInserts, ColumnSetsOfTheSameLengthsEachRunTheirOwnStatement)
{
    TestDatabase t;
    t.open();
    // created_at and deleted_at have the same length and last letter; the names of the second
    // map are made at run time, as no row type makes them.
    await(t.db().run([](SqliteConnection& c) {
        for (int i = 0; i < 3; ++i) {
            const QString n = QString::number(i);
            ColumnMap created;
            created.add(QStringLiteral("id"), QStringLiteral("c") + n);
            created.add(QStringLiteral("name"), QStringLiteral("Created"));
            created.add(QStringLiteral("created_at"), qint64(100));
            c.insert(Tag::table(), created, InsertMode::Plain, [] { return QStringLiteral("created"); });
            ColumnMap deleted;
            deleted.add(QString::fromLatin1("id"), QStringLiteral("d") + n);
            deleted.add(QString::fromLatin1("name"), QStringLiteral("Deleted"));
            deleted.add(QString::fromLatin1("deleted_at"), qint64(200));
            c.insert(Tag::table(), deleted, InsertMode::Plain, [] { return QStringLiteral("deleted"); });
        }
    }));
    // The "d" rows do not set created_at, so the query asks whether it equals 100 instead of
    // naming their value. A mix-up of the two column names would show as a wrong flag or a wrong
    // deleted_at.
    EXPECT_EQ(t.raw().rows(QStringLiteral("SELECT DISTINCT substr(id, 1, 1), created_at = 100, deleted_at FROM tags "
                                          "WHERE id GLOB '[cd][0-9]' ORDER BY 1")),
        (QList<QVariantList>{{"c", 1, QVariant()}, {"d", 0, 200}}));
}

TEST(SqliteConnectionInserts, EachRowKeepsItsOwnTextsWhateverTheLengthsOfTheRowsBeforeIt)
{
    // Scenario: rows of one insert shape in a row, each text longer or shorter than the last,
    // one past any small buffer, then a row whose text column is NULL.
    const QList<std::optional<QString>> notes = {QStringLiteral("A long note about the first step of the soup"),
        QStringLiteral("x"), QString(6000, u'\u00e9'), QStringLiteral("\U0001F345 ripe"), QString(), std::nullopt};
    TestDatabase t;
    t.open();
    // A buffer kept between rows must not leak: "x" after the long note would show leftover text
    // if the old length were kept. The third note is 6000 characters but 12000 bytes in UTF-8.
    await(t.db().run([&](SqliteConnection& c) {
        for (qsizetype i = 0; i < notes.size(); ++i) {
            auto step = StepsCompanion::insert(QStringLiteral("s%1").arg(i), QStringLiteral("r%1").arg(i), i,
                QStringLiteral("Step %1").arg(i));
            // An optional holding a null QString is still a value and is stored as text; only
            // std::nullopt becomes NULL.
            step.notes = notes[i];
            c.insert(Step::table(), step.toColumns(), InsertMode::Plain, [&] { return step.toString(); });
        }
    }));
    const QList<QVariantList> rows = t.raw().rows(QStringLiteral("SELECT id, recipe_id, instruction, notes FROM steps "
                                                                 "WHERE id GLOB 's[0-9]' ORDER BY sort_order"));
    // The loop indexes rows by the position in notes, so a missing row has to stop the test here.
    ASSERT_EQ(rows.size(), notes.size());
    for (qsizetype i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].mid(0, 3), (QVariantList{QStringLiteral("s%1").arg(i), QStringLiteral("r%1").arg(i),
                                         QStringLiteral("Step %1").arg(i)}));
        if (notes[i])
            EXPECT_EQ(rows[i][3].toString(), *notes[i]);
        else
            EXPECT_FALSE(rows[i][3].isValid());
    }
}

} // namespace
