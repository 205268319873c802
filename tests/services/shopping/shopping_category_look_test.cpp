// The emoji, colour and readable name the categories screen gives a category id or name.
#include "services/shopping/shopping_categories.h"

#include "data/material_palette.h"
#include "l10n/app_localizations_delegate.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

// Table-driven checks of how one category text becomes an emoji, a colour and a readable name. The
// first two groups run one test body per row of a parameter table; the third loops over its own
// small array. Emoji and colour depend on the text alone, while the name functions also take a
// catalogue looked up for the row's language, so one id can read differently in German and
// English. No state passes from one row to the next.
struct LookCase {
    const char* name;
    const char* text;
    const char* emoji;
    const char16_t* colour;
    int shade;
};

class ShoppingCategoryLook : public testing::TestWithParam<LookCase> {};

TEST_P(ShoppingCategoryLook, EmojiAndColourComeFromTheIdOrTheKeywordsOfTheText)
{
    const LookCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    // Emoji and colour are checked apart because they follow different rules: "cookingAndBaking"
    // and "CookingAndBaking" differ in emoji but share orange 800.
    EXPECT_EQ(getCategoryEmoji(text), QString::fromUtf8(c.emoji));
    // The shade is dereferenced unchecked, so a row has to name a colour and shade that the
    // palette holds.
    EXPECT_EQ(getCategoryColor(text), QColor::fromRgb(*materialShade(c.colour, c.shade)));
}

// Keywords match inside words, so "Carpet cleaner" gets the dog through "pet". A word may count
// for the emoji and not for the colour: "Fish & Chips" has a fish but stays grey. The box with
// grey 500 is the fallback, for empty text too.
INSTANTIATE_TEST_SUITE_P(Cases, ShoppingCategoryLook,
    testing::Values(
        // The table's emoji for an exact id; the colour always by keyword.
        LookCase{"CannedGoodsId", "cannedGoods", "🥫", u"brown", 500},
        LookCase{"CannedGoodsName", "Canned Goods", "🥫", u"brown", 500},
        LookCase{"UserCategoryId", "shop_123", "📦", u"grey", 500},
        LookCase{"FishInAName", "Fish & Chips", "🐟", u"grey", 500},
        LookCase{"EggBeforeAnyVegetable", "Eggplant", "🥛", u"grey", 500},
        LookCase{"DeliInDelicatessen", "Delicatessen", "🥓", u"deep-orange", 500},
        LookCase{"PetInCarpet", "Carpet cleaner", "🐕", u"brown", 400},
        // The id's cupcake comes before the keywords' butter.
        LookCase{"CookingAndBakingId", "cookingAndBaking", "🧁", u"orange", 800},
        LookCase{"CookingInAName", "Cooking oils", "🧈", u"orange", 800},
        LookCase{"IdsAreCaseSensitive", "CookingAndBaking", "🧈", u"orange", 800},
        LookCase{"Condiments", "condiments", "🍯", u"amber", 700},
        LookCase{"GrainsAndPasta", "grainsAndPasta", "🌾", u"lime", 700},
        LookCase{"BreakfastCereal", "breakfastCereal", "🥣", u"yellow", 800},
        LookCase{"Baby", "baby", "👶", u"pink", 200},
        LookCase{"Household", "household", "🧹", u"blue-grey", 500},
        LookCase{"PersonalCare", "personalCare", "🧴", u"indigo", 500},
        LookCase{"BeerWineSpirits", "beerWineSpirits", "🍷", u"deep-purple", 500},
        LookCase{"Frozen", "FROZEN FOODS", "🧊", u"light-blue", 500},
        LookCase{"Other", "other", "📦", u"grey", 500},
        LookCase{"Empty", "", "📦", u"grey", 500}),
    test::ParamName());

struct NameCase {
    const char* name;
    const char* language;
    const char* text;
    const char* shown;
};

class ShoppingCategoryLookNames : public testing::TestWithParam<NameCase> {};

TEST_P(ShoppingCategoryLookNames, DefaultIdsReadFromTheCatalogueAndOtherTextIsMadeReadable)
{
    const NameCase& c = GetParam();
    const auto catalogue = lookupAppLocalizations(AppLocale::fromName(QString::fromLatin1(c.language)));
    EXPECT_EQ(formatCategoryDisplayName(QString::fromUtf8(c.text), *catalogue).toStdString(), c.shown);
}

// "breakfast" reads the same in German, so it takes the route of ordinary text and not of a
// catalogue id. "cannedGoods" is such an id, but "Canned Goods" is not and stays as it is. A run
// of capitals is one word, hence "Bbq".
INSTANTIATE_TEST_SUITE_P(Cases, ShoppingCategoryLookNames,
    testing::Values(NameCase{"ProduceEnglish", "en", "produce", "Produce"},
        NameCase{"ProduceGerman", "de", "produce", "Obst & Gemüse"},
        NameCase{"BreakfastEnglish", "en", "breakfast", "Breakfast"},
        NameCase{"BreakfastGerman", "de", "breakfast", "Breakfast"},
        NameCase{"CannedGoodsId", "en", "cannedGoods", "Canned Goods & Soups"},
        NameCase{"CannedGoodsName", "en", "Canned Goods", "Canned Goods"},
        NameCase{"CamelCase", "en", "frozenFoods", "Frozen Foods"},
        NameCase{"AndBecomesAmpersand", "en", "fruits and veg", "Fruits & Veg"},
        NameCase{"AllCapitals", "en", "BBQ", "Bbq"},
        NameCase{"UserCategoryId", "en", "shop_123", "Shop 123"},
        NameCase{"StoredNameStays", "de", "Meat & Poultry", "Meat & Poultry"},
        NameCase{"DoubleBlankKeepsAnEmptyPiece", "en", "a  b", "A  B"},
        NameCase{"Empty", "en", "", ""}),
    test::ParamName());

TEST(ShoppingCategoryLookTitles, ASeededAisleUnderItsSeededNameReadsInTheLanguageAndARenamedOneAsTyped)
{
    struct Case {
        const char* language;
        const char* id;
        const char* name;
        const char* shown;
    };
    // The seeded id and the seeded name must both match for the catalogue's title; "fruit stand"
    // under "produce" is merely capitalised. The last row reaches the catalogue by another way:
    // its name "produce" is itself a default id.
    const Case cases[] = {
        {"de", "produce", "Produce", "Obst & Gemüse"},
        {"en", "pet", "Pet Supplies", "Pet"},
        {"de", "produce", "fruit stand", "Fruit Stand"},
        // A user's own aisle keeps its name, even one that reads like a seeded aisle.
        {"de", "shop_1", "Produce", "Produce"},
        {"de", "shop_1", "produce", "Obst & Gemüse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.id + " " + c.name);
        const auto catalogue = lookupAppLocalizations(AppLocale::fromName(QString::fromLatin1(c.language)));
        EXPECT_EQ(shoppingCategoryTitle(QString::fromUtf8(c.id), QString::fromUtf8(c.name), *catalogue).toStdString(), c.shown);
    }
}

} // namespace
} // namespace quillmere
