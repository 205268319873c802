/*
 * Checks the search over the ingredient substitution table and the contents of the table itself.
 * The search tests look at which entries a query returns and in what order, while the table test
 * walks all entries once and collects groups, ingredients and substitutes to compare with fixed
 * totals. A few entries are then compared word for word, one of them reached through the search.
 */
#include "data/ingredient_substitutions.h"

#include <gtest/gtest.h>

#include <QSet>

namespace quillmere {
namespace {

// Reduces entries to their names but keeps their order, so one list comparison checks both which
// entries were found and how they are sorted.
QStringList ingredientsOf(const QList<IngredientSubEntry>& entries)
{
    QStringList names;
    for (const auto& entry : entries)
        names.append(entry.ingredient);
    return names;
}

TEST(SubstitutionSearch, MatchesIngredientOrSubstituteNamesInTableOrder)
{
    // "yogurt" lists Butter first and Yogurt third: results are not ranked, and an entry found
    // through a substitute counts as much as one found by its own name. "GELATIN" shows that case
    // is ignored.
    const struct {
        const char* query;
        QStringList expected;
    } cases[] = {
        {"yogurt", {"Butter", "Sour cream", "Yogurt", "Buttermilk", "Mayonnaise"}},
        // Untrimmed: the leading space must precede "milk" in a name.
        {" milk", {"Milk", "Heavy cream", "Buttermilk"}},
        {"GELATIN", {"Gelatin"}},
        {"agar", {"Gelatin"}},
        {"durian", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(ingredientsOf(searchSubstitutions(QString::fromUtf8(c.query))), c.expected);
    }
}

TEST(SubstitutionSearch, BlankQueryReturnsTheWholeTable)
{
    // Spaces or a tab alone count as blank, although a query with other text keeps its leading
    // space.
    for (const char* query : {"", "   ", "\t"}) {
        SCOPED_TRACE(query);
        EXPECT_EQ(searchSubstitutions(QString::fromUtf8(query)), ingredientSubstitutions());
    }
}

TEST(SubstitutionTable, HoldsFortyFiveEntriesInTwelveGroupsWithCompleteSubstitutes)
{
    const auto& table = ingredientSubstitutions();
    ASSERT_EQ(table.size(), 45);
    const QStringList expectedGroups{"Dairy & Eggs", "Fats & Oils", "Sweeteners", "Flour & Grains",
        "Leavening", "Proteins", "Vegetables", "Herbs & Spices", "Sauces & Condiments", "Liquids",
        "Nuts & Seeds", "Thickeners"};
    QStringList groups;
    QSet<QString> ingredients;
    qsizetype substituteCount = 0;
    for (const auto& entry : table) {
        SCOPED_TRACE(entry.ingredient.toStdString());
        // A category is added whenever it differs from the previous entry's, so a group split into
        // two runs would appear twice and fail the comparison below.
        if (groups.isEmpty() || groups.last() != entry.category)
            groups.append(entry.category);
        EXPECT_FALSE(ingredients.contains(entry.ingredient));
        ingredients.insert(entry.ingredient);
        EXPECT_GE(entry.substitutes.size(), 2);
        QSet<QString> names;
        for (const auto& sub : entry.substitutes) {
            SCOPED_TRACE(sub.name.toStdString());
            EXPECT_FALSE(sub.name.trimmed().isEmpty());
            EXPECT_FALSE(sub.ratio.trimmed().isEmpty());
            EXPECT_TRUE(sub.note.endsWith(u'.'));
            EXPECT_FALSE(names.contains(sub.name));
            names.insert(sub.name);
        }
        substituteCount += entry.substitutes.size();
    }
    // Each group is one run, in this order.
    EXPECT_EQ(groups, expectedGroups);
    // Catches a substitute lost from an entry that still has the required two.
    EXPECT_EQ(substituteCount, 152);

    const auto& butter = table.at(0);
    EXPECT_EQ(butter.substitutes.at(0),
        (IngredientSub{"Coconut oil", "1:1", "Best for baking. Adds slight coconut flavor."}));
    EXPECT_EQ(butter.substitutes.at(1), (IngredientSub{"Olive oil", "3/4 cup per 1 cup",
                                            "Good for savory dishes. Don't use for delicate baked goods."}));
    // Aquafaba is only a substitute, yet the entry comes back whole: the flax substitute is still
    // at index 0 and aquafaba at index 4.
    const auto eggs = searchSubstitutions(QStringLiteral("aquafaba"));
    ASSERT_EQ(eggs.size(), 1);
    EXPECT_EQ(eggs.at(0).substitutes.at(0).ratio, QStringLiteral("1 tbsp ground flax + 3 tbsp water per egg"));
    EXPECT_EQ(eggs.at(0).substitutes.at(4),
        (IngredientSub{"Aquafaba", "3 tbsp per egg", "Chickpea liquid. Whips like egg whites. Great for meringues."}));
}

} // namespace
} // namespace quillmere
