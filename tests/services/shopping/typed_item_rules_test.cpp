// Adding one typed item: what a chosen suggestion keeps of the typed amount, the emoji of a
// suggestion row, the marked part of its name, and the one-item write with its learned mapping
// over a real file.
#include <gtest/gtest.h>

#include "database/shopping_dao.h"
#include "database/user_ingredient_mappings_dao.h"
#include "services/shopping/shopping_add_writer.h"
#include "services/shopping/typed_item_rules.h"
#include "support/param_name.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

struct KeptCase {
    const char* name;
    const char* typed;
    const char* suggestion;
    const char* added;
};

class AddItemPageKept : public ::testing::TestWithParam<KeptCase> {};

// The rows hold UTF-8 bytes, so fromUtf8 is needed on both sides: read as Latin-1, "½ cup bu"
// would no longer start with a fraction.
TEST_P(AddItemPageKept, ChoosingASuggestionKeepsTheTypedAmount)
{
    const KeptCase& c = GetParam();
    EXPECT_EQ(TypedItemRules::chosenText(QString::fromUtf8(c.typed), QString::fromUtf8(c.suggestion)),
        QString::fromUtf8(c.added));
}

// The kept part is the number, a unit if a known one follows, and "of": "2 cans of toma" keeps "2
// cans of ", while "2 lemo" keeps just "2 " because "lemo" is no unit. A number must come first,
// so "cup of te" keeps nothing and becomes "tea". A lone "3" gets a space before the name.
INSTANTIATE_TEST_SUITE_P(AddItemPage, AddItemPageKept,
    ::testing::Values(KeptCase{"cups", "2 cups flo", "flour", "2 cups flour"},
        KeptCase{"mixedNumber", "1 1/2 cups sug", "sugar", "1 1/2 cups sugar"},
        KeptCase{"decimal", "1.5 kg pot", "potato", "1.5 kg potato"},
        KeptCase{"unitAgainstTheNumber", "10g sal", "salt", "10g salt"},
        KeptCase{"canOf", "2 cans of toma", "tomatoes", "2 cans of tomatoes"},
        KeptCase{"aWordThatStartsLikeAUnit", "2 lemo", "lemon", "2 lemon"},
        KeptCase{"noAmount", "mil", "milk", "milk"},
        KeptCase{"vulgarFraction", "½ cup bu", "butter", "½ cup butter"},
        KeptCase{"digitsAndVulgar", "1 ¼ Tbsp oli", "olive oil", "1 ¼ Tbsp olive oil"},
        KeptCase{"bareAmount", "3", "eggs", "3 eggs"},
        KeptCase{"unitNeedsAnAmount", "cup of te", "tea", "tea"}),
    ParamName{});

// An empty category stands for a suggestion without one; then the name alone decides, with 🛒 when
// no name rule holds.
struct EmojiCase {
    const char* name;
    const char* suggestion;
    const char* category;
    const char* emoji;
};

class AddItemPageEmoji : public ::testing::TestWithParam<EmojiCase> {};

TEST_P(AddItemPageEmoji, TheFirstRuleThatHoldsGivesTheEmoji)
{
    const EmojiCase& c = GetParam();
    EXPECT_EQ(TypedItemRules::suggestionEmoji(QString::fromUtf8(c.suggestion), QString::fromUtf8(c.category)),
        QString::fromUtf8(c.emoji));
}

// The name is judged before the category: "Eggplant" meets the egg rule although it comes with
// "Vegetables". Where a name is exempt from a rule, judging goes on: "Pineapple" is passed over by
// the apple rule, gets 🍎 from its fruit category and 🛒 without one. "Black peppercorns" passes
// pepper, then meets corn before its spice category is asked.
INSTANTIATE_TEST_SUITE_P(AddItemPage, AddItemPageEmoji,
    ::testing::Values(EmojiCase{"eggplantIsAnEgg", "Eggplant", "Vegetables", "🥚"},
        EmojiCase{"peanutButterLegume", "Peanut Butter", "Legumes and Legume Products", "🥬"},
        EmojiCase{"peanutButterNut", "peanut butter", "Nut and Seed Products", "🌰"},
        EmojiCase{"butter", "Butter", "Dairy", "🧈"},
        EmojiCase{"pineappleIsNoApple", "Pineapple", "Fruits and Fruit Juices", "🍎"},
        EmojiCase{"pineappleWithoutCategory", "Pineapple", "", "🛒"},
        EmojiCase{"peppercornPassesPepperAndMeetsCorn", "Black peppercorns", "Spices and Herbs", "🌽"},
        EmojiCase{"sweetPotato", "Sweet potato", "", "🛒"},
        EmojiCase{"foilIsNoOil", "Aluminium foil", "", "🛒"},
        EmojiCase{"cornedBeef", "Corned beef", "", "🥩"},
        EmojiCase{"categoryOnly", "Quinoa", "Cereal Grains and Pasta", "🌾"},
        EmojiCase{"nothing", "Paper towels", "Household", "🛒"}),
    ParamName{});

// The query loses its outer spaces, amount and capitals, yet still matches "Flo" in "Whole Flour".
// The three pieces keep the suggestion's own spelling, so joined together they give the full name
// again.
TEST(AddItemPageRules, TheMarkIsTheTypedWordWithoutItsAmount)
{
    const QString query = TypedItemRules::highlightQuery(u"  2 cups FLO ");
    EXPECT_EQ(query, u"flo");
    const auto marked = TypedItemRules::highlight(QStringLiteral("Whole Flour"), query);
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->before, u"Whole ");
    EXPECT_EQ(marked->match, u"Flo");
    EXPECT_EQ(marked->after, u"ur");
    EXPECT_FALSE(TypedItemRules::highlight(QStringLiteral("Sugar"), query));
    // An empty query has to give no mark; a plain substring search would find it at position 0 and
    // return an empty match.
    EXPECT_FALSE(TypedItemRules::highlight(QStringLiteral("Sugar"), QString()));
}

// m_t must stay declared before m_writer, because members are built in declaration order and the
// writer's initializer calls m_t.db(). SetUp opens the database after both exist.
class AddItemPage : public ::testing::Test {
protected:
    void SetUp() override { m_t.open(); }
    // The tests read columns by position: 1 is the name, 2 the sort order, 4 the quantity, 5 the
    // unit. A change to the SELECT list must be carried over to them.
    QList<QVariantList> rows()
    {
        return m_t.raw().rows(QStringLiteral("SELECT id, name, sort_order, shopping_category_id, quantity, unit "
                                             "FROM shopping_list_items ORDER BY id"));
    }

    TestDatabase m_t;
    ShoppingAddWriter m_writer{m_t.db()};
};

// Both items are prepared before either is written, so the second id can't be told apart by
// looking at stored rows. Rows come back ordered by id, and "milk" is expected first, so the ids
// must also sort in the order they were prepared.
TEST_F(AddItemPage, TwoAddsInOneMillisecondGetTwoIdsAndTheWholeTextIsTheName)
{
    const IngredientCategoryMappings none;
    const auto first = m_writer.prepareTyped(QStringLiteral("list_default"), QStringLiteral(" milk "), none);
    const auto second = m_writer.prepareTyped(QStringLiteral("list_default"), QStringLiteral("2 cups flour"), none);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->id, second->id);
    EXPECT_TRUE(first->id.startsWith(u"item_"));
    EXPECT_TRUE(await(m_writer.addTyped(*first)));
    EXPECT_TRUE(await(m_writer.addTyped(*second)));
    const QList<QVariantList> written = rows();
    ASSERT_EQ(written.size(), 2);
    for (const QVariantList& row : written) {
        EXPECT_EQ(row.at(2).toLongLong(), 0);
        EXPECT_FALSE(row.at(4).isValid()); // amount and unit stay in the name
        EXPECT_FALSE(row.at(5).isValid());
    }
    EXPECT_EQ(written.at(0).at(1).toString(), u"milk");
    EXPECT_EQ(written.at(1).at(1).toString(), u"2 cups flour");
    // Text that is empty after trimming yields no item at all, so there is nothing to hand to
    // addTyped.
    EXPECT_FALSE(m_writer.prepareTyped(QStringLiteral("list_default"), QStringLiteral("   "), none));
}

// The key is the lowercased name: "Oat milk" is stored under 'oat milk', and the later "oat milk"
// finds it in the handed mappings. What counts as known is decided by the mappings passed in, not
// by a look at the table.
TEST_F(AddItemPage, AMappingIsLearnedOnlyForAKeyTheHandedMappingsLack)
{
    const auto fresh = m_writer.prepareTyped(QStringLiteral("list_default"), QStringLiteral("Oat milk"), {});
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->learnsMapping);
    EXPECT_TRUE(await(m_writer.addTyped(*fresh)));
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT shopping_category_id FROM user_ingredient_mappings "
                                              "WHERE ingredient = 'oat milk'")).toString(), fresh->category);
    // Known to the page: the user's aisle is used and nothing is learned again.
    const IngredientCategoryMappings mine{{QStringLiteral("oat milk"), QStringLiteral("beverages")}};
    // The stored row is moved to the same aisle as the handed mapping, so table and page agree
    // before the second add.
    m_t.raw().exec(QStringLiteral("UPDATE user_ingredient_mappings SET shopping_category_id = 'beverages'"));
    const auto known = m_writer.prepareTyped(QStringLiteral("list_default"), QStringLiteral("oat milk"), mine);
    ASSERT_TRUE(known);
    EXPECT_FALSE(known->learnsMapping);
    EXPECT_EQ(known->category, u"beverages");
    EXPECT_TRUE(await(m_writer.addTyped(*known)));
    EXPECT_EQ(m_t.raw().count(QStringLiteral("user_ingredient_mappings")), 1);
}

// In SQLite, RAISE(ABORT) undoes just the failing statement and leaves an open transaction
// standing. The item row is therefore gone only if the writer puts both writes in one transaction
// and rolls it back. The empty mappings matter: with "milk" already known no mapping would be
// inserted and the trigger would not fire.
TEST_F(AddItemPage, ARefusedMappingWriteTakesTheRowBackWithIt)
{
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON user_ingredient_mappings "
                                  "BEGIN SELECT RAISE(ABORT, 'disk refused'); END"));
    const auto add = m_writer.prepareTyped(QStringLiteral("list_default"), QStringLiteral("milk"), {});
    ASSERT_TRUE(add);
    EXPECT_FALSE(await(m_writer.addTyped(*add)));
    EXPECT_TRUE(rows().isEmpty());
}

} // namespace
