// A pasted shopping list: its lines, its groups, the one-decimal amounts, and what one import
// writes over a real file (new rows, merges into unchecked items, learned mappings), with units
// that add up only where they convert, and a refused write that leaves everything as it was.
#include <gtest/gtest.h>

#include "services/shopping/pasted_list_plan.h"
#include "services/shopping/shopping_add_writer.h"
#include "support/param_name.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Decodes as UTF-8, so expected lines can be written as plain literals in the case tables.
QStringList texts(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* line : lines)
        out.append(QString::fromUtf8(line));
    return out;
}

struct LinesCase {
    const char* name;
    const char* text;
    QStringList lines;
};

class PastedLines : public ::testing::TestWithParam<LinesCase> {};

// One bullet, then a list number, then a check mark can come off the same line: "- 3. ☐  flour "
// ends as "flour". A second bullet stays, so "- - milk" gives "- milk". What is left needs two
// characters to be kept.
TEST_P(PastedLines, MarksComeOffAndShortPiecesGo)
{
    EXPECT_EQ(PastedListPlan::parseTextToLines(QString::fromUtf8(GetParam().text)), GetParam().lines);
}

// A digit after the dot makes the difference between a list number and an amount: "10.rice" loses
// its "10.", while "1.5 kg potatoes" is kept whole.
INSTANTIATE_TEST_SUITE_P(PastedListImport, PastedLines,
    ::testing::Values(LinesCase{"bullets", "- milk\n• bread\n* eggs\n→ jam\n> tea", texts({"milk", "bread", "eggs", "jam", "tea"})},
        LinesCase{"listNumbers", "1. milk\n2) bread\n10.rice", texts({"milk", "bread", "rice"})},
        LinesCase{"aDecimalIsNoListNumber", "1.5 kg potatoes", texts({"1.5 kg potatoes"})},
        LinesCase{"checkMarks", "☐ eggs\n☑ butter\n✓ salt\n✔ oil", texts({"eggs", "butter", "salt", "oil"})},
        LinesCase{"markAfterMark", "- 3. ☐  flour ", texts({"flour"})},
        LinesCase{"lineBreaksOfEveryKind", "milk\r\n\r\nbread\rjam\n\n\n", texts({"milk", "bread", "jam"})},
        LinesCase{"oneCharacterOrNone", "x\n\n   \n-\n2.\nab", texts({"ab"})},
        LinesCase{"oneBulletOnly", "- - milk", texts({"- milk"})}),
    ParamName{});

// Whether an amount is whole is decided before rounding, so 2.04 reads "2.0" and not "2". The
// double nearest to 0.15 lies slightly below it, so plain formatting to one decimal would give
// "0.1" where "0.2" is wanted.
TEST(PastedListAmounts, WholeNumbersAsSuchTheRestWithOneDecimalTiesUp)
{
    const std::vector<std::pair<double, const char*>> cases{
        {3, "3"}, {1.5, "1.5"}, {0.25, "0.3"}, {0.15, "0.2"}, {2.04, "2.0"}, {1.0 / 3, "0.3"}, {2.96, "3.0"}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(PastedListPlan::amountText(amount), QString::fromLatin1(text)) << amount;
}

class PastedListImport : public ::testing::Test {
protected:
    void SetUp() override { m_t.open(); }

    // Every row gets quantity '7' and unit 'jar', values no paste in these tests would produce, so
    // a later check can tell whether an import touched those columns. The texts go straight into
    // the SQL, so a name must not contain a single quote.
    void addItem(const char* id, const char* name, bool checked = false, qint64 sortOrder = 0,
        const char* category = "dairy")
    {
        // The two-argument arg() fills %1 and %2; each later arg() fills the lowest marker left,
        // so the order of the calls must follow the order of the columns.
        m_t.raw().exec(QStringLiteral("INSERT INTO shopping_list_items (id, list_id, name, is_checked, sort_order, "
                                      "shopping_category_id, quantity, unit, created_at, updated_at) VALUES "
                                      "('%1', 'list_default', '%2', %3, %4, '%5', '7', 'jar', 1, 1)")
                           .arg(QString::fromUtf8(id), QString::fromUtf8(name))
                           .arg(checked ? 1 : 0)
                           .arg(sortOrder)
                           .arg(QString::fromUtf8(category)));
    }
    // Takes a paste through both halves, splitting the text into lines and writing them, and waits
    // for the result, so the tables can be queried as soon as it returns.
    PastedListOutcome paste(const char* text, IngredientCategoryMappings mappings = {})
    {
        return await(m_writer.addPasted(QStringLiteral("list_default"),
            PastedListPlan::parseTextToLines(QString::fromUtf8(text)), std::move(mappings)));
    }
    // Names in sort order, then id.
    QStringList names()
    {
        QStringList out;
        for (const QVariantList& row : m_t.raw().rows(QStringLiteral(
                 "SELECT name FROM shopping_list_items ORDER BY sort_order, id")))
            out.append(row.at(0).toString());
        return out;
    }

    // Must stay declared before the writer, whose initialiser calls db() on it: members are built
    // in declaration order and destroyed in reverse.
    TestDatabase m_t;
    ShoppingAddWriter m_writer{m_t.db()};
};

struct PasteCase {
    const char* name;
    const char* text;
    QStringList rows;
};

class PastedOnAnEmptyList : public PastedListImport, public ::testing::WithParamInterface<PasteCase> {};

// Lines of one paste that fold together count as one added row, not as merges. "milk", "Milk",
// "milk" count one each and give "3 milk" with added 1 and merged 0.
TEST_P(PastedOnAnEmptyList, GivesTheseRows)
{
    const PastedListOutcome outcome = paste(GetParam().text);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(names(), GetParam().rows);
    EXPECT_EQ(outcome.added, GetParam().rows.size());
    EXPECT_EQ(outcome.merged, 0);
}

// The sum is written with the unit's singular form, so 2 cups and 1 cup become "3 cup flour". With
// 1 kg first, 500 g is converted to 0.5 kg and the row reads "1.5 kg flour".
INSTANTIATE_TEST_SUITE_P(PastedListImport, PastedOnAnEmptyList,
    ::testing::Values(PasteCase{"one", "milk", texts({"milk"})},
        PasteCase{"sameKeyThrice", "milk\nMilk\nmilk", texts({"3 milk"})},
        PasteCase{"countsAddUp", "2 eggs\n3 eggs", texts({"5 eggs"})},
        PasteCase{"theFirstLinesUnit", "- 2 cups flour\n1 cup flour", texts({"3 cup flour"})},
        PasteCase{"marks", "1. milk\n2) bread\n☐ eggs\n• butter", texts({"milk", "bread", "eggs", "butter"})},
        PasteCase{"decimal", "1.5 kg potatoes", texts({"1.5 kg potatoes"})},
        // Units that convert add up in the first line's unit; others stay apart.
        PasteCase{"weightsConvert", "1 kg flour\n500 g flour", texts({"1.5 kg flour"})},
        PasteCase{"volumeAndWeightStayApart", "500 g flour\n2 cups flour", texts({"500 g flour", "2 cup flour"})},
        PasteCase{"aCountAndAMeasureStayApart", "2 lemons\n1 cup lemons", texts({"2 lemons", "1 cup lemons"})},
        PasteCase{"theLongerNameKeepsTheUnit", "1 cup milk\n1 cup whole milk", texts({"2 cup whole milk"})}),
    ParamName{});

TEST_F(PastedListImport, NothingUsableWritesNothing)
{
    EXPECT_TRUE(PastedListPlan::parseTextToLines(u"x\n\n   ").isEmpty());
    const PastedListOutcome outcome = paste("x\n\n   ");
    // Having nothing to import is a success with no rows, not an error.
    EXPECT_TRUE(outcome.ok);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(m_t.raw().count(QStringLiteral("user_ingredient_mappings")), 0);
}

struct PasteMergeCase {
    const char* name;
    bool checked;
    const char* item;
    const char* text;
    QStringList rows;
    int added;
    int merged;
};

class PastedOntoAnItem : public PastedListImport, public ::testing::WithParamInterface<PasteMergeCase> {};

// The item's own unit is kept in a merge: 500 g plus 1 kg gives "1500 g flour", not "1.5 kg
// flour". A ticked item, or one whose unit does not convert, is left alone and the line becomes a
// new row, listed ahead of the old one.
TEST_P(PastedOntoAnItem, MergesOnlyWhereItMay)
{
    const PasteMergeCase& c = GetParam();
    addItem("old", c.item, c.checked, 5);
    const PastedListOutcome outcome = paste(c.text);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(names(), c.rows);
    EXPECT_EQ(outcome.added, c.added);
    EXPECT_EQ(outcome.merged, c.merged);
    // A merge rewrites the name and the aisle only.
    const QList<QVariantList> old = m_t.raw().rows(QStringLiteral(
        "SELECT quantity, unit, is_checked, sort_order FROM shopping_list_items WHERE id = 'old'"));
    // Stops the test here if the row is missing, because front() on an empty list is undefined.
    ASSERT_EQ(old.size(), 1);
    EXPECT_EQ(old.front(), (QVariantList{QStringLiteral("7"), QStringLiteral("jar"), c.checked ? 1 : 0, 5}));
}

INSTANTIATE_TEST_SUITE_P(PastedListImport, PastedOntoAnItem,
    ::testing::Values(PasteMergeCase{"unticked", false, "2 milk", "milk", texts({"3 milk"}), 0, 1},
        PasteMergeCase{"tickedIsNoTarget", true, "2 milk", "milk", texts({"milk", "2 milk"}), 1, 0},
        // Was "502 g flour": amounts were added whatever their units.
        PasteMergeCase{"unitsThatDoNotConvert", false, "500 g flour", "2 cups flour", texts({"2 cup flour", "500 g flour"}), 1, 0},
        PasteMergeCase{"unitsThatConvert", false, "500 g flour", "1 kg flour", texts({"1500 g flour"}), 0, 1},
        PasteMergeCase{"aBareItemCountsOne", false, "eggs", "2 eggs", texts({"3 eggs"}), 0, 1}),
    ParamName{});

// Three rows share the key "milk". The third is ticked and drops out, so the second is the last
// one open and goes from 1 to 2 while the first keeps its name.
TEST_F(PastedListImport, TheLastUntickedItemOfAKeyIsTheTargetAndNewRowsShareOneStamp)
{
    addItem("first", "milk", false, 1);
    addItem("second", "1 milk", false, 2);
    addItem("ticked", "4 milk", true, 3);
    const PastedListOutcome outcome = paste("milk\nbread\njam");
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.merged, 1);
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT name FROM shopping_list_items WHERE id = 'second'")).toString(),
        u"2 milk");
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT name FROM shopping_list_items WHERE id = 'first'")).toString(),
        u"milk");
    // Entries follow the pasted lines, with merged and new ones in one list, so entry 0 carries
    // the id of an existing item.
    ASSERT_EQ(outcome.entries.size(), 3);
    EXPECT_EQ(outcome.entries.at(0).itemId, u"second");
    const QString bread = outcome.entries.at(1).itemId;
    const QString jam = outcome.entries.at(2).itemId;
    EXPECT_TRUE(bread.startsWith(u"item_") && bread.endsWith(u"_0")) << bread.toStdString();
    // An id reads item_, a stamp, then a counter. The merged milk line uses up no number, so bread
    // ends in _0 and jam in _1. Swapping jam's last digit for 0 must give bread's id, which proves
    // that the stamps are equal.
    EXPECT_EQ(jam.chopped(1) + u'0', bread);
    EXPECT_TRUE(jam.endsWith(u"_1"));
    // A second import takes a stamp of its own.
    const PastedListOutcome again = paste("tea");
    ASSERT_EQ(again.entries.size(), 1);
    // Field 1 between underscores is the stamp. It has to differ, since the counter starts again
    // at 0 and the two imports would otherwise produce the same id.
    EXPECT_NE(again.entries.front().itemId.section(u'_', 1, 1), bread.section(u'_', 1, 1));
    EXPECT_TRUE(again.entries.front().itemId.endsWith(u"_0"));
}

TEST_F(PastedListImport, MappingsAreLearnedForKeysThePageLacksAndItsOwnAreUsed)
{
    // "frozen" is chosen because the built-in rules would put bread in the bakery, so finding it
    // in the row shows that the page's mapping was used.
    const IngredientCategoryMappings mine{{QStringLiteral("bread"), QStringLiteral("frozen")}};
    const PastedListOutcome outcome = paste("bread\nmilk", mine);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT shopping_category_id FROM shopping_list_items WHERE name = 'bread'"))
                  .toString(), u"frozen");
    const QList<QVariantList> learned = m_t.raw().rows(QStringLiteral(
        "SELECT ingredient, shopping_category_id FROM user_ingredient_mappings"));
    // Only milk is learned. Bread already had a mapping from the page, so nothing is stored for
    // it.
    ASSERT_EQ(learned.size(), 1);
    EXPECT_EQ(learned.front().at(0).toString(), u"milk");
    EXPECT_EQ(learned.front().at(1).toString(), u"dairy");
}

// Milk merges and bread is a plain insert; only jam is refused. An import that is not one
// transaction would leave "3 milk", bread or a learned mapping behind.
TEST_F(PastedListImport, ARefusedWriteAnywhereLeavesTheListAndMappingsAsTheyWere)
{
    addItem("old", "2 milk", false, 1);
    // The trigger fires on inserts whose name contains "jam", so neither the update that merges
    // milk nor the insert of bread sets it off.
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON shopping_list_items "
                                  "WHEN NEW.name LIKE '%jam%' BEGIN SELECT RAISE(ABORT, 'disk refused'); END"));
    const PastedListOutcome outcome = paste("milk\nbread\njam");
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.contains(u"disk refused")) << outcome.error.toStdString();
    EXPECT_EQ(names(), texts({"2 milk"}));
    EXPECT_EQ(m_t.raw().count(QStringLiteral("user_ingredient_mappings")), 0);
}

} // namespace
