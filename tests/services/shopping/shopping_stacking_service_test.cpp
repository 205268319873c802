// Stacking a recipe's ingredients into a shopping list over a real file: merging within one
// call, stacking onto unchecked items with per-recipe sources, the display name of a stacked
// item, ids and sort orders of new items, and a call that fails half-way.
#include <gtest/gtest.h>

#include "database/shopping_dao.h"
#include "services/ingredients/ingredient_parser.h"
#include "services/shopping/shopping_stacking_service.h"
#include "support/journal_rows.h"
#include "support/param_name.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// A null pointer becomes an empty optional while "" stays a present but empty string, so the cases
// can tell a missing name or amount from a blank one.
StackingIngredient ingredient(const char* name, const char* amount = nullptr, const char* unit = nullptr,
    const char* category = nullptr)
{
    auto text = [](const char* value) {
        return value ? std::optional(QString::fromUtf8(value)) : std::nullopt;
    };
    return {text(name), text(amount), text(unit), text(category)};
}

// The recipe name is left empty because the display name cases depend only on amount, unit and
// ingredient name. A missing amount is written as "" here, not as null.
ShoppingSource source(const char* recipeId, const char* amount, const char* unit, const char* name)
{
    return ShoppingSource::make(QString::fromLatin1(recipeId), QString(), QString::fromUtf8(amount),
        QString::fromUtf8(unit), QString::fromUtf8(name));
}

class ShoppingStackingTest : public ::testing::Test {
protected:
    // GoogleTest builds the fixture's members before it calls SetUp, so m_dao and m_stacking have
    // already taken m_t.db() by the time open() runs.
    void SetUp() override { m_t.open(); }
    // The recipe name is derived from the id, so "r1" is stored as "Recipe r1" in the note.
    // Calling this twice with the same id plays the same recipe being added again.
    StackingResult add(const char* recipeId, QList<StackingIngredient> items, const char* list = "list_default")
    {
        const QString id = QString::fromLatin1(recipeId);
        return await(m_stacking.addItemsFromRecipeWithStacking(items, QString::fromLatin1(list), id,
            QStringLiteral("Recipe ") + id));
    }
    // name | recipe id | each source as "recipe:amount unit"
    QStringList items(const char* list = "list_default")
    {
        // The rows keep the order getItemsForList returns, and the tests compare whole lists, so a
        // change of order fails them too. A row without a recipe id shows "-".
        QStringList out;
        for (const ShoppingListItem& item : await(m_dao.getItemsForList(QString::fromLatin1(list)))) {
            QStringList sources;
            // Trimming drops the space left when the amount or the unit is empty: a source with
            // neither prints as "B:", not "B: ".
            for (const ShoppingSource& s : ShoppingSourceTracker::parseSources(item.note))
                sources.append(s.value(u"recipeId") + u':' + (s.value(u"amount") + u' ' + s.value(u"unit")).trimmed());
            out.append(item.name + QStringLiteral(" | ") + item.recipeId.value_or(QStringLiteral("-")) + QStringLiteral(" | ")
                + sources.join(QStringLiteral(", ")));
        }
        return out;
    }
    // Writes the row through the DAO, past the stacking service, to set up states such as a
    // checked item or one whose note holds no sources. The id is "old_" plus the name, so a test
    // can find the row again with SQL.
    void addItem(const QString& name, std::optional<QString> recipeId, std::optional<QString> note, bool checked = false)
    {
        auto item = ShoppingListItemsCompanion::insert(QStringLiteral("old_") + name, QStringLiteral("list_default"), name);
        item.recipeId = recipeId;
        item.note = note;
        item.isChecked = checked;
        item.shoppingCategoryId = std::optional(QStringLiteral("pantry"));
        await(m_dao.insertItem(item));
    }

    // Must stay declared before the DAO and the service: members are initialised in order of
    // declaration, and both take their database from it. It is also destroyed after them.
    TestDatabase m_t;
    ShoppingDao m_dao{m_t.db()};
    ShoppingStackingService m_stacking{m_t.db()};
};

struct MergeCase {
    const char* name;
    QList<StackingIngredient> incoming;
    QStringList expected;
};

// Takes WithParamInterface rather than TestWithParam because the fixture already derives from
// ::testing::Test, and TestWithParam would bring in a second copy of that base.
class ShoppingStackingMerge : public ShoppingStackingTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(ShoppingStackingMerge, MergesLikeIngredientsOfOneCall)
{
    const StackingResult result = add("r1", GetParam().incoming);
    EXPECT_EQ(items(), GetParam().expected);
    // Ingredients merged within one call count as one added row, so the total equals the number of
    // expected rows, and 0 when every name is empty. The combined count is for stacking onto rows
    // that were already in the list.
    EXPECT_EQ(result.added, GetParam().expected.size());
    EXPECT_EQ(result.combined, 0);
}

// The sums behind the cases: 1 tsp + 2 tsp = 3 tsp, which is 1 tbsp; 4 tbsp is a quarter of a 16
// tbsp cup, so 1 cup of milk becomes 1 ¼. The displayed name takes the plural "cups" while the
// source keeps the singular "cup".
INSTANTIATE_TEST_SUITE_P(Cases, ShoppingStackingMerge,
    ::testing::Values(
        MergeCase{"CaseOfTheNameDoesNotMatter", {ingredient("flour", "1", "cup"), ingredient("Flour", "2", "cup")},
            {"3 cups flour | r1 | r1:3 cup"}},
        MergeCase{"SumsArePromotedToALargerUnit", {ingredient("salt", "1", "tsp"), ingredient("salt", "2", "tsp")},
            {"1 tbsp salt | r1 | r1:1 tbsp"}},
        MergeCase{"AnAmountReplacesNone", {ingredient("salt"), ingredient("salt", "1", "tsp")},
            {"1 tsp salt | r1 | r1:1 tsp"}},
        MergeCase{"NoAmountIsIgnored", {ingredient("salt", "1", "tsp"), ingredient("salt")},
            {"1 tsp salt | r1 | r1:1 tsp"}},
        MergeCase{"VolumesConvert", {ingredient("milk", "1", "cup"), ingredient("milk", "4", "tbsp")},
            {QString::fromUtf8("1 ¼ cups milk | r1 | r1:1 ¼ cup")}},
        // The amount that cannot be added is kept as a second source rather than dropped.
        MergeCase{"IncompatibleUnitsKeepBothAmounts", {ingredient("flour", "2", "cup"), ingredient("flour", "100", "g")},
            {"2 cups flour | r1 | r1:2 cup, r1:100 g"}},
        MergeCase{"EmptyNamesAreDropped", {ingredient(""), ingredient(nullptr, "2", "cup")}, {}}),
    ParamName());

TEST_F(ShoppingStackingTest, NewItemsGetSortOrdersIdsAndOneSourceNote)
{
    const StackingResult result =
        add("r1", {ingredient("flour", "2", "cup", "bakery"), ingredient("eggs", "3"), ingredient("salt")});
    EXPECT_EQ(result, (StackingResult{3, 0}));
    const QList<QVariantList> rows = m_t.raw().rows(
        QStringLiteral("SELECT id, name, sort_order, shopping_category_id, quantity, unit, note FROM shopping_list_items "
                       "ORDER BY sort_order"));
    ASSERT_EQ(rows.size(), 3);
    // Takes the middle part of "item_<stamp>_0". Reading it from the first row keeps the test
    // independent of the clock, and the other two ids must then carry the same stamp with suffixes
    // 1 and 2.
    const QString stamp = rows[0][0].toString().section(u'_', 1, 1);
    // The quantity and unit columns stay NULL: the amount lives in the name and in the note. The
    // note is compared as text, so the order of its JSON keys matters as well.
    EXPECT_EQ(rows[0], (QVariantList{"item_" + stamp + "_0", "2 cups flour", 0, "bakery", QVariant(), QVariant(),
                           "[{\"recipeId\":\"r1\",\"recipeName\":\"Recipe r1\",\"amount\":\"2\",\"unit\":\"cup\","
                           "\"ingredientName\":\"flour\"}]"}));
    EXPECT_EQ(rows[1][0], QVariant("item_" + stamp + "_1"));
    EXPECT_EQ(rows[1][1], QVariant("3 eggs"));
    EXPECT_EQ(rows[2][0], QVariant("item_" + stamp + "_2"));
    EXPECT_EQ(rows[2][1], QVariant("salt"));
    // An ingredient passed without a category is filed under "other".
    EXPECT_EQ(rows[2][3], QVariant("other"));
}

TEST_F(ShoppingStackingTest, TwoCallsWithinOneMillisecondGetDistinctIds)
{
    // Scenario: the wizard adds a recipe and its sub-recipe back to back while the clock shows
    // the same millisecond; the second call's ids used to repeat the first's.
    add("r1", {ingredient("flour", "2", "cup")});
    const StackingResult second = add("r2", {ingredient("sugar", "1", "cup")});
    EXPECT_EQ(second, (StackingResult{1, 0}));
    // Counting the rows as well shows that the second insert did not take the place of the first.
    EXPECT_EQ(m_t.raw().count(QStringLiteral("shopping_list_items")), 2);
}

TEST_F(ShoppingStackingTest, AnotherRecipeStacksOntoTheUncheckedItemAndTheSameRecipeReplacesItsShare)
{
    add("A", {ingredient("flour", "2", "cup", "bakery")});
    // The match ignores case, and the row takes over the recipe id and category of the latest
    // call, so "bakery" turns into "pantry".
    EXPECT_EQ(add("B", {ingredient("Flour", "1", "cup", "pantry")}), (StackingResult{0, 1}));
    EXPECT_EQ(items(), QStringList{"3 cups flour | B | A:2 cup, B:1 cup"});
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT shopping_category_id FROM shopping_list_items")), QVariant("pantry"));

    // Recipe A's share is replaced, not increased: 3 + 1 = 4 cups, where adding to the old share
    // would give 6. A also keeps its place ahead of B in the sources.
    add("A", {ingredient("flour", "3", "cup")});
    EXPECT_EQ(items(), QStringList{"4 cups flour | A | A:3 cup, B:1 cup"});
    EXPECT_EQ(m_t.raw().count(QStringLiteral("shopping_list_items")), 1);
}

// The same 3 tsp that becomes 1 tbsp when merged within one call stays in teaspoons when it is
// summed from the sources of two recipes.
TEST_F(ShoppingStackingTest, StackedNamesAreNotPromotedToALargerUnit)
{
    add("A", {ingredient("salt", "2", "tsp")});
    add("B", {ingredient("salt", "1", "tsp")});
    EXPECT_EQ(items(), QStringList{"3 tsp salt | B | A:2 tsp, B:1 tsp"});
}

TEST_F(ShoppingStackingTest, AnItemWithoutSourcesKeepsItsOwnAmountOnlyWhenItCameFromARecipe)
{
    // With no sources in the note, the name is the only place that records the 2 cups. Because the
    // row has a recipe id, that amount becomes A's source and the total is 2 + 1 = 3.
    addItem(QStringLiteral("2 cup flour"), QStringLiteral("A"), QString());
    // This row has no recipe, so it is matched by name but contributes no source of its own, and
    // its free-text note does not survive the stacking.
    addItem(QStringLiteral("milk"), std::nullopt, QStringLiteral("the oat one"));
    add("B", {ingredient("flour", "1", "cup"), ingredient("milk", "1", "cup")});
    EXPECT_EQ(items(), (QStringList{"3 cups flour | B | A:2 cup, B:1 cup", "1 cup milk | B | B:1 cup"}));
    // Reads the note back from the original row, found by the id addItem gave it, which also
    // proves that the row was updated in place.
    const auto breakdown = ShoppingSourceTracker::getSourceBreakdown(
        m_t.raw().scalar(QStringLiteral("SELECT note FROM shopping_list_items WHERE id = 'old_2 cup flour'")).toString());
    ASSERT_EQ(breakdown.size(), 2);
    EXPECT_EQ(breakdown[0], (SourceBreakdownEntry{"2 cup", "A", ""}));
}

TEST_F(ShoppingStackingTest, CheckedItemsAreNeverStackedOnto)
{
    addItem(QStringLiteral("2 cup flour"), QStringLiteral("A"), QString(), true);
    EXPECT_EQ(add("B", {ingredient("flour", "1", "cup")}), (StackingResult{1, 0}));
    // One unchecked row out of two in total means the old row is still there and still checked,
    // and the new amount got a row of its own.
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM shopping_list_items WHERE is_checked = 0")),
        QVariant(1));
    EXPECT_EQ(m_t.raw().count(QStringLiteral("shopping_list_items")), 2);
}

TEST_F(ShoppingStackingTest, ItemsOfOtherListsAreLeftAlone)
{
    // Same ingredient and unit as the next call, so the list id is all that keeps the two apart.
    add("A", {ingredient("flour", "2", "cup")}, "list_2");
    EXPECT_EQ(add("B", {ingredient("flour", "1", "cup")}), (StackingResult{1, 0}));
    EXPECT_EQ(items("list_2"), QStringList{"2 cups flour | A | A:2 cup"});
}

TEST_F(ShoppingStackingTest, ACallThatFailsHalfWayLeavesTheListAsItWas)
{
    add("A", {ingredient("flour", "2", "cup")});
    const QStringList before = items();
    // ABORT undoes only the failing statement in SQLite, so the earlier writes of the call go away
    // only if one transaction encloses them all. Pepper comes last, after flour that would stack
    // onto A's row and salt that would be a new one.
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER fail_pepper BEFORE INSERT ON shopping_list_items "
                                  "WHEN NEW.name LIKE '%pepper%' BEGIN SELECT RAISE(ABORT, 'disk refused'); END"));
    const QString error = errorOf(m_stacking.addItemsFromRecipeWithStacking(
        {ingredient("flour", "1", "cup"), ingredient("salt", "1", "tsp"), ingredient("pepper", "1", "tsp")},
        QStringLiteral("list_default"), QStringLiteral("B"), QStringLiteral("Recipe B")));
    EXPECT_TRUE(error.contains(QStringLiteral("disk refused"))) << error.toStdString();
    EXPECT_EQ(items(), before);
}

// An ingredient as the wizard passes it after reading the recipe's line.
StackingIngredient fromLine(const char* line)
{
    const ParsedIngredient parsed = parseIngredient(QString::fromUtf8(line));
    // Only name, amount and unit are passed on, and the name may still carry preparation text such
    // as ", diced", so matching has to cope with that.
    return {parsed.ingredientName, parsed.amountText(), parsed.unit, std::nullopt};
}

TEST_F(ShoppingStackingTest, MetricAndImperialPairsOfTwoRecipesStackOnTheirFirstMeasure)
{
    // Scenario: two British recipes write "200g/7oz" and "100g/3½oz"; the second measure used to
    // stay in the name, so the two never met and the list showed "/7oz plain flour".
    add("A", {fromLine("200g/7oz plain flour")});
    // Only the gram values are summed, 200 + 100 = 300, and the ounce halves appear in neither the
    // name nor the sources.
    EXPECT_EQ(add("B", {fromLine("100g/3½oz plain flour")}), (StackingResult{0, 1}));
    EXPECT_EQ(items(), QStringList{"300 g plain flour | B | A:200 g, B:100 g"});
}

TEST_F(ShoppingStackingTest, PreparationNotesDoNotKeepLikeIngredientsApart)
{
    add("A", {fromLine("1 (15 oz) can black beans, drained and rinsed"), fromLine("2 cups (283g) plain flour")});
    // Plain "black beans" has no amount, so B is recorded as an empty source and the total stays
    // at 1 can. The flour adds up to 2 + 1 = 3 cups, with "sifted" ignored for the match.
    add("B", {fromLine("black beans"), fromLine("1 cup plain flour, sifted")});
    EXPECT_EQ(items(), (QStringList{"1 can (15 oz) black beans, drained and rinsed | B | A:1 can, B:",
                           "3 cups plain flour | B | A:2 cup, B:1 cup"}));
}

TEST_F(ShoppingStackingTest, LinesWrittenTheCookbookWayStackWithThePlainOnes)
{
    // Scenario: one recipe writes the piece after the food and the name first, the other the
    // plain way; both must land on the same rows.
    add("A", {fromLine("3 celery ribs, diced"), fromLine("Dark rum, 2 tablespoons"), fromLine("1⁄2 cup sugar")});
    add("B", {fromLine("2 ribs celery"), fromLine("1 tbsp dark rum"), fromLine("1/2 cup sugar")});
    EXPECT_EQ(items(), (QStringList{"5 ribs celery, diced | B | A:3 rib, B:2 rib", "3 tbsp Dark rum | B | A:2 tbsp, B:1 tbsp",
                           "1 cup sugar | B | A:½ cup, B:½ cup"}));
}

TEST_F(ShoppingStackingTest, ALineLongerThanTheNameBoundIsCutAndTheRestOfTheRecipeIsAdded)
{
    // Scenario: a pasted recipe with a 199-character ingredient name; with its amount the line
    // passed the 200-unit bound and the whole recipe used to be refused.
    const QString longName = QString(199, u'a');
    const StackingResult result =
        add("r1", {{longName, QStringLiteral("2"), QStringLiteral("cup"), std::nullopt}, ingredient("salt", "1", "tsp")});
    EXPECT_EQ(result, (StackingResult{2, 0}));
    const QList<ShoppingListItem> stored = await(m_dao.getItemsForList(QStringLiteral("list_default")));
    ASSERT_EQ(stored.size(), 2);
    // "2 cups " takes 7 units, so the full text would be 206 long and 193 letters of the name
    // remain after the cut.
    EXPECT_EQ(stored[0].name, (QStringLiteral("2 cups ") + longName).left(200));
    // The note keeps the whole name.
    const QList<ShoppingSource> sources = ShoppingSourceTracker::parseSources(stored[0].note);
    ASSERT_EQ(sources.size(), 1);
    EXPECT_EQ(sources[0].ingredientName(), longName);
    EXPECT_EQ(stored[1].name, QStringLiteral("1 tsp salt"));
}

TEST_F(ShoppingStackingTest, TheCutNeverSplitsACharacterOutsideTheBasicPlane)
{
    // "2 " and 197 letters leave unit 200 to the first half of the carrot's surrogate pair.
    const QString name = QString(197, u'a') + QString::fromUtf8("🥕 sticks");
    add("r1", {{name, QStringLiteral("2"), std::nullopt, std::nullopt}});
    const QList<ShoppingListItem> stored = await(m_dao.getItemsForList(QStringLiteral("list_default")));
    ASSERT_EQ(stored.size(), 1);
    // The result is 199 units long, one short of the bound, because the whole carrot is left out
    // rather than half of it kept.
    EXPECT_EQ(stored[0].name, QStringLiteral("2 ") + QString(197, u'a'));
}

struct DisplayCase {
    const char* name;
    QList<ShoppingSource> sources;
    const char* expected;
};

// buildCombinedDisplayName is called without a service object and works on the sources alone, so
// these cases need no database fixture.
class ShoppingStackingDisplayName : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ShoppingStackingDisplayName, ReadsAsCooksWriteIt)
{
    EXPECT_EQ(ShoppingStackingService::buildCombinedDisplayName(GetParam().sources), QString::fromUtf8(GetParam().expected));
}

// Amounts are summed only if each one present can be read and converted; otherwise the first
// source is shown as it stands, as with "a few" eggs or 2 eggs beside 1 cup. Blank amounts are
// skipped and do not block the sum. For milk, 2 tbsp is an eighth of a cup, giving 1 ⅛.
INSTANTIATE_TEST_SUITE_P(Cases, ShoppingStackingDisplayName,
    ::testing::Values(DisplayCase{"NoSources", {}, ""},
        DisplayCase{"OneSourceAsWritten", {source("A", "2", "cup", "flour")}, "2 cups flour"},
        DisplayCase{"IncompatibleUnitsShowTheFirst", {source("A", "2", "cup", "flour"), source("B", "100", "g", "flour")},
            "2 cups flour"},
        DisplayCase{"CompatibleUnitsConvert", {source("A", "1", "cup", "milk"), source("B", "2", "tbsp", "milk")},
            "1 ⅛ cups milk"},
        DisplayCase{"SourcesWithoutAmountAreSkipped", {source("A", "", "", "eggs"), source("B", "2", "", "eggs")},
            "2 eggs"},
        DisplayCase{"AnUnreadableAmountShowsTheFirst", {source("A", "a few", "", "eggs"), source("B", "2", "", "eggs")},
            "a few eggs"},
        DisplayCase{"ACountBesideAMeasureShowsTheFirst", {source("A", "2", "", "eggs"), source("B", "1", "cup", "eggs")},
            "2 eggs"},
        DisplayCase{"NoAmountsShowTheName", {source("A", "", "", "salt"), source("B", "", "", "salt")}, "salt"}),
    ParamName());

} // namespace
