// The keyed list model's diff: each change of list goes out as the fewest removals, one move
// and insertions in runs, edits as dataChanged, never a reset; repeated keys keep their first
// row; persistent indexes follow their rows; Qt's model tester watches every step.
#include <gtest/gtest.h>

#include "utils/keyed_list_model.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>

namespace keyed_list_model_test {

using quillmere::KeyedListModel;

// The key says which row it is, the value is its content. A row whose key stays but which no
// longer compares equal is announced as an edit.
struct Row {
    QString key;
    int value = 0;
    bool operator==(const Row&) const = default;
};

// The smallest usable model: set opens takeRows to the tests, and data gives the key as display
// text.
class Rows final : public KeyedListModel<Row, &Row::key> {
public:
    void set(QList<Row> rows) { takeRows(std::move(rows)); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The row may be null, so it is checked before use; other roles get an empty QVariant.
        const Row* row = rowAt(index.row());
        return row && role == Qt::DisplayRole ? QVariant(row->key) : QVariant();
    }
};

// "a b=2 c": keys, each with a value after "=" (0 when none).
QList<Row> rowsOf(const char* text)
{
    QList<Row> rows;
    for (const QString& word : QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(u'=');
        rows.append({parts[0], parts.size() > 1 ? parts[1].toInt() : 0});
    }
    return rows;
}

// The reverse of rowsOf. A value of 0 is left out, so "b" and "b=0" look the same.
QString shown(const Rows& model)
{
    QStringList words;
    for (const Row& row : model.rows())
        words.append(row.value ? row.key + u'=' + QString::number(row.value) : row.key);
    return words.join(u' ');
}

// shownAfter differs from after only where keys repeat. In announced, "-1-2" means rows 1 to 2
// were removed, "+" inserted and "~" edited, and "move" is a layout change.
struct DiffCase {
    const char* name;
    const char* before;
    const char* after;
    const char* shownAfter;
    const char* announced; // what the model announced, in order
};

// For "a b c d" to "d x b=5", c at row 2 goes first and then a at row 0, so the earlier removal
// does not shift the later one. That leaves "b d", the move makes it "d b", x enters at row 1, and
// b is edited at its final row 2.
const DiffCase kCases[] = {
    {"Unchanged", "a b c", "a b c", "a b c", ""},
    {"EditsInRuns", "a b c d", "a b=1 c=1 d", "a b=1 c=1 d", "~1-2"},
    {"RemovalsInRunsFromTheEnd", "a b c d e", "a d", "a d", "-4-4 -1-2"},
    {"InsertionsInRuns", "a b", "x a y z b", "x a y z b", "+0-0 +2-3"},
    {"OneMoveForAnyReorder", "a b c d", "d c b a", "d c b a", "move"},
    {"RemoveThenMoveThenInsertThenEdit", "a b c d", "d x b=5", "d x b=5", "-2-2 -0-0 move +1-1 ~2-2"},
    {"FromEmpty", "", "a b", "a b", "+0-1"},
    {"ToEmpty", "a b", "", "", "-0-1"},
    {"ARepeatedKeyKeepsItsFirstRow", "a", "a b=1 a=9 b=2 c", "a b=1 c", "+1-2"},
    {"RepeatsInASameLengthList", "a b c", "c=1 c=2 a", "c=1 a", "-1-1 move ~0-0"},
};

class KeyedListModelDiff : public testing::TestWithParam<DiffCase> {};

TEST_P(KeyedListModelDiff, AnnouncesTheChangeAsRemovalsOneMoveInsertionsAndEdits)
{
    const DiffCase& c = GetParam();
    Rows model;
    model.set(rowsOf(c.before));
    // Attached after the first fill, as are the log's connections, so only the second set is
    // logged. In Fatal mode a broken model rule ends the run at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList log;
    // Makes a slot for one sign. The sign is captured by copy because the parameter is gone once
    // the slot has been returned; the log is shared by reference so that the order across signals
    // is kept.
    const auto range = [&log](const char* sign) {
        return [&log, sign](const QModelIndex&, int first, int last) {
            log.append(QString::fromLatin1(sign) + QString::number(first) + u'-' + QString::number(last));
        };
    };
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, range("-"));
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, range("+"));
    QObject::connect(&model, &QAbstractItemModel::layoutChanged, [&log] { log.append(QStringLiteral("move")); });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&log] { log.append(QStringLiteral("reset")); });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&log](const QModelIndex& from, const QModelIndex& to) {
        log.append(u'~' + QString::number(from.row()) + u'-' + QString::number(to.row()));
    });

    model.set(rowsOf(c.after));

    EXPECT_EQ(shown(model), QString::fromLatin1(c.shownAfter));
    EXPECT_EQ(log.join(u' '), QString::fromLatin1(c.announced));
    // The lookup by key must agree with the list after the rows have shifted, not only for the
    // rows that were touched.
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_EQ(model.rowOf(model.rows()[row].key), row) << model.rows()[row].key.toStdString();
    EXPECT_EQ(model.rowOf(QStringLiteral("gone")), -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyedListModelDiff, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.name); });

TEST(KeyedListModel, PersistentIndexesFollowTheirRowsThroughAMoveAndLoseARemovedOne)
{
    Rows model;
    model.set(rowsOf("a b c d"));
    const QPersistentModelIndex a(model.index(0));
    const QPersistentModelIndex c(model.index(2));
    const QPersistentModelIndex d(model.index(3));
    // c is removed, leaving "a b d"; the move gives "d b a"; x goes in at row 0. So a goes from
    // row 0 to 3 and d from 3 to 1.
    model.set(rowsOf("x d b a"));
    EXPECT_EQ(a.row(), 3);
    EXPECT_EQ(d.row(), 1);
    EXPECT_FALSE(c.isValid());
}

} // namespace keyed_list_model_test
