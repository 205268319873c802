/*
 * Checks the way from an ingredient to an aisle id and from the id to the name shown for it. The
 * user's own mappings come first, then the built-in rules, and older ids are turned into current
 * ones along the way. Names have two sources that differ: the plain function translates older ids
 * before it looks up an English name, while LocalizedDefaults takes the name from the language
 * catalogue and knows current ids only. The last test fixes the order and size of the category
 * table behind both.
 */
#include "services/shopping/localized_defaults.h"
#include "services/shopping/shopping_categories.h"

#include "l10n/app_localizations_delegate.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

#include <QSet>

namespace quillmere {
namespace {

struct CategoryCase {
    const char* name;
    const char* ingredient;
    const char* expected;
};

class ShoppingCategoryRules : public testing::TestWithParam<CategoryCase> {};

TEST_P(ShoppingCategoryRules, PutsTheIngredientInItsAisle)
{
    EXPECT_EQ(getShoppingCategory(QString::fromUtf8(GetParam().ingredient)).toStdString(), GetParam().expected);
}

// How the rule steps decide between them: frozen first, then exact names, phrases, keywords.
const CategoryCase kRuleCases[] = {
    {"FrozenAnywhere", "Frozen peas", "frozen"},
    {"BeginsWithIce", "ice cubes", "frozen"},
    {"ExactName", "Milk", "dairy"},
    {"PhraseBeforeKeyword", "peanut butter", "condiments"},
    {"OlderPhraseCategoryIsCanonicalised", "chicken broth", "cannedGoods"},
    {"PastaPhrase", "mac and cheese", "grainsAndPasta"},
    {"CondimentsBeforeOtherSauces", "pasta sauce", "condiments"},
    {"KeywordContained", "salmon fillet", "seafood"},
    {"ShortKeywordAsWholeWord", "cod", "seafood"},
    {"LongerKeywordInsideAWord", "codfish cakes", "seafood"},
    {"ExactByNormalisedName", "ground beef", "meat"},
    {"BellPepperIsProduce", "bell pepper", "produce"},
    {"PepperIsProduce", "pepper", "produce"},
    {"LemonJuiceThroughLemon", "lemon juice", "produce"},
    {"EvaporatedMilkThroughMilk", "evaporated milk", "dairy"},
    {"ChickenStockThroughChicken", "chicken stock", "meat"},
    {"ShortKeywordNotInsideAWord", "codex", "other"},
    {"ShortKeywordWithAPluralS", "yams", "produce"},
    {"ShortKeywordBesidePunctuation", "ham, diced", "meat"},
    {"KeywordHiddenInAnotherWordIsNotAMatch", "ground nutmeg", "spices"},
    {"KeywordHiddenInChocolateIsNotAMatch", "chocolate syrup", "cookingAndBaking"},
    {"WholeWordKeywordStillMatchesItself", "eye of round roasts", "meat"},
    {"LongerKeywordRefinesTheFirstFound", "cream of tartar", "cookingAndBaking"},
    {"LongestRefinementWins", "cranberry juice", "beverages"},
    {"RefinementInsideAWord", "peppercorns", "spices"},
    {"FallbackWordsOnlyReplaceOther", "chocolate milk", "dairy"},
    {"FallbackWordAsWholeWord", "ginger root", "produce"},
    {"Unknown", "xyz", "other"},
    {"Empty", "", "other"},
    {"Blank", "   ", "other"},
};

// The name of each row becomes part of a test name, so it must be unique within the table and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rules, ShoppingCategoryRules, testing::ValuesIn(kRuleCases), test::ParamName{});

// The name is tried in normalised form first. "2 large eggs" becomes "2 eggs" and finds "canned",
// so the entry under the full text, "myAisle", is not reached. The mapped id is then made current,
// giving "cannedGoods".
TEST(ShoppingCategoryMappings, TheUsersMappingWinsByNormalisedNameThenPlainText)
{
    const IngredientCategoryMappings mappings = {
        {QStringLiteral("basil"), QStringLiteral("shop_produce")},
        {QStringLiteral("2 large eggs"), QStringLiteral("myAisle")},
        {QStringLiteral("2 eggs"), QStringLiteral("canned")},
        {QStringLiteral("frozen peas"), QStringLiteral("produce")},
    };
    EXPECT_EQ(getShoppingCategory(u"Fresh Basil", mappings), "produce");
    EXPECT_EQ(getShoppingCategory(u"2 large eggs", mappings), "cannedGoods");
    EXPECT_EQ(getShoppingCategory(u"peas", mappings), "produce");
    // Without the mapping the word "frozen" would decide and give "frozen". The user's choice is
    // looked up before that rule.
    EXPECT_EQ(getShoppingCategory(u"frozen peas", mappings), "produce");
    EXPECT_EQ(getShoppingCategory(u"Frozen Peas", mappings), "produce");
    EXPECT_EQ(getShoppingCategory(u"tofu", mappings), "international");
}

// The match is exact and case-sensitive: "shop_meat" becomes "meat", but "Shop_meat" stays as it
// is. An id that is not an older one, even an empty one, comes back unchanged, so the user's own
// aisles survive.
TEST(ShoppingCategoryIds, OlderIdsMapToCurrentOnes)
{
    const struct {
        const char* id;
        const char* expected;
    } cases[] = {
        {"shop_meat", "meat"}, {"canned", "cannedGoods"}, {"produce", "produce"}, {"myAisle", "myAisle"},
        {"grains", "grainsAndPasta"}, {"beauty", "personalCare"}, {"Shop_meat", "Shop_meat"}, {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(canonicalCategoryId(QString::fromUtf8(c.id)), QString::fromUtf8(c.expected));
    }
}

TEST(ShoppingCategoryNames, EnglishNamesGoThroughTheCurrentId)
{
    EXPECT_EQ(getShoppingCategoryDisplayName(u"shop_dairy"), "Dairy & Eggs");
    EXPECT_EQ(getShoppingCategoryDisplayName(u"canned"), "Canned Goods");
    EXPECT_EQ(getShoppingCategoryDisplayName(u"pet"), "Pet Supplies");
    EXPECT_EQ(getShoppingCategoryDisplayName(u"myAisle"), "myAisle");
    for (const ShoppingCategoryData& category : defaultShoppingCategories()) {
        SCOPED_TRACE(category.id.toStdString());
        // An id without a name is returned as it stands, as with "myAisle", so a result equal to
        // the id reveals a default category whose name is missing.
        EXPECT_NE(getShoppingCategoryDisplayName(category.id), category.id);
    }
}

// The wording differs from the plain function for the same id: "pet" is "Pet" here and "Pet
// Supplies" there, so the two cannot be swapped without changing what is shown.
TEST(ShoppingCategoryNames, CatalogueNamesMatchDefaultIdsExactly)
{
    const auto en = lookupAppLocalizations(AppLocale::fromName(QStringLiteral("en")));
    const LocalizedDefaults defaults(*en);
    EXPECT_EQ(defaults.getShoppingCategoryDisplayName(u"cannedGoods"), "Canned Goods & Soups");
    EXPECT_EQ(defaults.getShoppingCategoryDisplayName(u"pet"), "Pet");
    EXPECT_EQ(defaults.getShoppingCategoryDisplayName(u"dairy"), "Dairy & Eggs");
    // Older ids are not mapped here: the category screen words them itself.
    EXPECT_EQ(defaults.getShoppingCategoryDisplayName(u"shop_dairy"), "shop_dairy");
    EXPECT_EQ(defaults.getShoppingCategoryDisplayName(u"myAisle"), "myAisle");

    const auto de = lookupAppLocalizations(AppLocale::fromName(QStringLiteral("de")));
    const LocalizedDefaults german(*de);
    QSet<QString> names;
    for (const ShoppingCategoryData& category : defaultShoppingCategories()) {
        SCOPED_TRACE(category.id.toStdString());
        const QString name = german.getShoppingCategoryDisplayName(category.id);
        EXPECT_NE(name, category.id);
        names.insert(name);
    }
    // Two categories with the same German name would collapse into one set entry and leave 22, so
    // this also proves that the names are distinct.
    EXPECT_EQ(names.size(), 23);
}

TEST(ShoppingCategoryTable, SortedListRunsFromProduceToOtherAndIsANewListEachTime)
{
    QList<ShoppingCategoryData> sorted = LocalizedDefaults::sortedShoppingCategories();
    // Has to stop the test on a wrong size, since the fixed index 21 below would run past the end
    // of a shorter list.
    ASSERT_EQ(sorted.size(), 23);
    EXPECT_EQ(sorted.first().id, "produce");
    EXPECT_EQ(sorted.at(21).id, "pantry");
    EXPECT_EQ(sorted.last().id, "other");
    EXPECT_EQ(sorted.last().sortOrder, 99);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(),
        [](const auto& a, const auto& b) { return a.sortOrder < b.sortOrder; }));
    // Emptying the returned list must not reach the table behind it, so the next call still gives
    // 23 entries.
    sorted.clear();
    EXPECT_EQ(LocalizedDefaults::sortedShoppingCategories().size(), 23);
    // Two default categories share an emoji, so an emoji cannot serve to identify a category.
    EXPECT_EQ(defaultShoppingCategories().at(21).emoji, defaultShoppingCategories().at(9).emoji);
}

} // namespace
} // namespace quillmere
