// The ingredient mappings list: the keyword table with the user's overrides on top, and its search.
#include "services/shopping/ingredient_mapping_rows.h"

#include "data/shopping_category_words.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillmere {
namespace {

// Gives every row whose ingredient is exactly this text, case included, in the order of the list.
// It returns a list because a keyword can have several rows, and a comparison with it also catches
// a row too many.
QList<IngredientMappingRow> rowsOf(const QList<IngredientMappingRow>& rows, const QString& ingredient)
{
    QList<IngredientMappingRow> found;
    for (const IngredientMappingRow& row : rows) {
        if (row.ingredient == ingredient)
            found.append(row);
    }
    return found;
}

// Adds up the sizes of the groups, so a word listed in two of them counts twice. That matches the
// rows, of which such a word has two.
qsizetype keywordCount()
{
    qsizetype count = 0;
    for (const CategoryWords& group : shoppingKeywords())
        count += qsizetype(group.words.size());
    return count;
}

TEST(IngredientMappingRows, WithoutOverridesEveryKeywordIsADefaultRowSortedByCodeUnit)
{
    const QList<IngredientMappingRow> rows = IngredientMappingRows::build({});
    EXPECT_EQ(rows.size(), keywordCount());
    EXPECT_TRUE(std::all_of(rows.begin(), rows.end(), [](const IngredientMappingRow& row) { return row.isDefault; }));
    // Equal neighbours still count as sorted, which lets the two "chives" rows stand side by side.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
        [](const IngredientMappingRow& a, const IngredientMappingRow& b) { return a.ingredient < b.ingredient; }));
    // A keyword listed under two ids gives a row for each, in the table's order.
    EXPECT_EQ(rowsOf(rows, QStringLiteral("chives")),
        (QList<IngredientMappingRow>{{"chives", "produce", true}, {"chives", "spices", true}}));
}

TEST(IngredientMappingRows, AnOverrideReplacesTheKeywordsCategoryAndOneThatIsNoKeywordIsAdded)
{
    const IngredientCategoryMappings overrides{{QStringLiteral("milk"), QStringLiteral("beverages")},
        {QStringLiteral("chives"), QStringLiteral("other")}, {QStringLiteral("zz dragon fruit"), QStringLiteral("produce")}};
    const QList<IngredientMappingRow> rows = IngredientMappingRows::build(overrides);
    // Of the three overrides, "milk" and "chives" change rows that exist and only "zz dragon
    // fruit" adds one.
    EXPECT_EQ(rows.size(), keywordCount() + 1);
    EXPECT_EQ(rowsOf(rows, QStringLiteral("milk")), (QList<IngredientMappingRow>{{"milk", "beverages", false}}));
    // Both rows of a keyword under two ids take the override.
    EXPECT_EQ(rowsOf(rows, QStringLiteral("chives")),
        (QList<IngredientMappingRow>{{"chives", "other", false}, {"chives", "other", false}}));
    // The added row is sorted in with the others, and its "zz" puts it at the end.
    EXPECT_EQ(rows.last(), (IngredientMappingRow{"zz dragon fruit", "produce", false}));
}

TEST(IngredientMappingRows, SearchMatchesTheIngredientOrTheCategoryIdWithoutRegardToCase)
{
    // The first override must not be found by "DAIRY", as neither its name nor its new category
    // has the word. The second must be found by its name alone.
    const IngredientCategoryMappings overrides{{QStringLiteral("oat milk"), QStringLiteral("beverages")},
        {QStringLiteral("dairy-free spread"), QStringLiteral("condiments")}};
    const QList<IngredientMappingRow> rows = IngredientMappingRows::build(overrides);
    const QList<IngredientMappingRow> shown = IngredientMappingRows::filter(rows, u"DAIRY");
    // Stops the test on an empty result, over which the loop below would pass without checking a
    // row.
    ASSERT_FALSE(shown.isEmpty());
    qsizetype dairyRows = 0;
    for (const IngredientMappingRow& row : shown) {
        SCOPED_TRACE(row.ingredient.toStdString());
        EXPECT_TRUE(row.categoryId.contains(u"dairy") || row.ingredient.contains(u"dairy"));
        dairyRows += row.categoryId == u"dairy";
    }
    // The loop shows that no row is there wrongly; the equal counts show that no dairy row was
    // left out.
    EXPECT_EQ(dairyRows, std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.categoryId == u"dairy"; }));
    EXPECT_FALSE(rowsOf(shown, QStringLiteral("dairy-free spread")).isEmpty());
    EXPECT_TRUE(rowsOf(shown, QStringLiteral("oat milk")).isEmpty());
    // An empty search text hides nothing.
    EXPECT_EQ(IngredientMappingRows::filter(rows, u"").size(), rows.size());
}

TEST(IngredientMappingRows, ThePickersOfferTheKeywordTablesIdsInItsOrder)
{
    const QStringList& ids = IngredientMappingRows::pickerCategoryIds();
    // One id for each group of the table. The test stops here on a mismatch, before the first and
    // last ids are read.
    ASSERT_EQ(ids.size(), qsizetype(shoppingKeywords().size()));
    EXPECT_EQ(ids.first(), QStringLiteral("produce"));
    EXPECT_EQ(ids.last(), QStringLiteral("personalCare"));
    // An override can carry "other", as the one for "chives" does above, but the pickers don't
    // offer it.
    EXPECT_FALSE(ids.contains(QStringLiteral("other")));
}

} // namespace
} // namespace quillmere
