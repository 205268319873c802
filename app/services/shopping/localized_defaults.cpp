/*
 * Names the default shopping categories in the user's language and puts them in display order. A
 * name is found by walking a constant table from category id to catalogue getter, then calling
 * that getter on the catalogue bound in the constructor. The text is fetched anew at each call and
 * not kept here. Sorting uses no catalogue, so it works without an instance.
 */
#include "services/shopping/localized_defaults.h"

#include "l10n/app_localizations.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quillmere {

namespace {

using Getter = QString (AppLocalizations::*)() const;

struct NamedCategory {
    std::u16string_view id;
    Getter text;
};

// The array size must equal the number of entries. One entry too many does not compile, but one
// too few leaves an empty id with a null getter at the end, which a lookup of an empty id would
// match and call.
constexpr std::array<NamedCategory, 23> kCatalogueNames = {{
    {u"produce", &AppLocalizations::shoppingProduce},
    {u"dairy", &AppLocalizations::shoppingDairy},
    {u"meat", &AppLocalizations::shoppingMeat},
    {u"seafood", &AppLocalizations::shoppingSeafood},
    {u"deli", &AppLocalizations::shoppingDeli},
    {u"bakery", &AppLocalizations::shoppingBakery},
    {u"frozen", &AppLocalizations::shoppingFrozen},
    {u"pantry", &AppLocalizations::shoppingPantry},
    {u"cannedGoods", &AppLocalizations::shoppingCannedGoods},
    {u"condiments", &AppLocalizations::shoppingCondiments},
    {u"spices", &AppLocalizations::shoppingSpices},
    {u"grainsAndPasta", &AppLocalizations::shoppingGrainsAndPasta},
    {u"cookingAndBaking", &AppLocalizations::shoppingCookingAndBaking},
    {u"breakfastCereal", &AppLocalizations::shoppingBreakfastCereal},
    {u"snacks", &AppLocalizations::shoppingSnacks},
    {u"beverages", &AppLocalizations::shoppingBeverages},
    {u"beerWineSpirits", &AppLocalizations::shoppingBeerWineSpirits},
    {u"international", &AppLocalizations::shoppingInternational},
    {u"baby", &AppLocalizations::shoppingBaby},
    {u"pet", &AppLocalizations::shoppingPet},
    {u"household", &AppLocalizations::shoppingHousehold},
    {u"personalCare", &AppLocalizations::shoppingPersonalCare},
    {u"other", &AppLocalizations::shoppingOther},
}};

} // namespace

LocalizedDefaults::LocalizedDefaults(const AppLocalizations& catalogue)
    : m_catalogue(&catalogue)
{
}

QString LocalizedDefaults::getShoppingCategoryDisplayName(QStringView id) const
{
    for (const NamedCategory& named : kCatalogueNames) {
        if (id == QStringView(named.id))
            return (m_catalogue->*named.text)();
    }
    // An id outside the table is no error: "myAisle" comes back as "myAisle".
    return id.toString();
}

QList<ShoppingCategoryData> LocalizedDefaults::sortedShoppingCategories()
{
    QList<ShoppingCategoryData> sorted = defaultShoppingCategories();
    // Stable, so categories that share a sortOrder stay in the order of
    // defaultShoppingCategories().
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const ShoppingCategoryData& a, const ShoppingCategoryData& b) { return a.sortOrder < b.sortOrder; });
    return sorted;
}

} // namespace quillmere
