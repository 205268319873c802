/*
 * Answers two lookups from fixed tables: a category id's place in the walk through the shop, and
 * its emoji. Both scan from the top and return at the first row naming the id exactly, case
 * included, so row order decides where an id appears twice. Older ids are not converted first; the
 * rows carry both spellings.
 */
#include "services/shopping/shopping_aisle_order.h"

#include <array>
#include <utility>

namespace quillmere {

namespace {

// Each place stands for its own id and for the current id it was renamed to.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 24> k_aisles{{
    {u"produce", u""},
    {u"dairy", u""},
    {u"meat", u""},
    {u"seafood", u""},
    {u"bakery", u""},
    {u"deli", u""},
    {u"frozen", u""},
    {u"breakfast", u"breakfastCereal"},
    {u"canned", u"cannedGoods"},
    {u"pasta", u"grainsAndPasta"},
    {u"grains", u"grainsAndPasta"},
    {u"baking", u"cookingAndBaking"},
    {u"condiments", u""},
    {u"oil", u"cookingAndBaking"},
    {u"spices", u""},
    {u"snacks", u""},
    {u"beverages", u""},
    {u"alcohol", u"beerWineSpirits"},
    {u"baby", u""},
    {u"beauty", u"personalCare"},
    {u"household", u""},
    {u"pet", u""},
    {u"international", u""},
    {u"other", u""},
}};

struct EmojiRow {
    std::u16string_view emoji;
    std::array<std::u16string_view, 3> ids;
};

const std::array<EmojiRow, 21> k_emoji{{
    {u"🥬", {u"produce"}},
    {u"🥛", {u"dairy"}},
    {u"🥩", {u"meat"}},
    {u"🐟", {u"seafood"}},
    {u"🍞", {u"bakery"}},
    {u"🧊", {u"frozen"}},
    {u"🥫", {u"pantry", u"canned", u"cannedGoods"}},
    {u"🧂", {u"spices"}},
    {u"🥤", {u"beverages"}},
    {u"🍿", {u"snacks"}},
    {u"🌍", {u"international"}},
    {u"🥓", {u"deli"}},
    {u"🥣", {u"breakfast", u"breakfastCereal"}},
    {u"🍯", {u"condiments"}},
    {u"🌾", {u"grains", u"grainsAndPasta"}},
    {u"🧁", {u"baking", u"cookingAndBaking"}},
    {u"👶", {u"baby"}},
    {u"🐕", {u"pet"}},
    {u"🧹", {u"household"}},
    {u"🧴", {u"personal", u"personalCare"}},
    {u"🍷", {u"alcohol", u"beerWineSpirits"}},
}};

QString text(std::u16string_view view)
{
    // The size counts UTF-16 units, not characters: 🥬 is a surrogate pair, so two units are
    // copied.
    return QString(reinterpret_cast<const QChar*>(view.data()), qsizetype(view.size()));
}

} // namespace

int ShoppingAisleOrder::rank(QStringView categoryId)
{
    if (categoryId.isEmpty())
        return kUnranked;
    // The slot index is the rank, so moving a row reorders the aisles. "grainsAndPasta" is named
    // by slots 9 and 10 and ranks 9, while "grains" ranks 10.
    for (std::size_t slot = 0; slot < k_aisles.size(); ++slot) {
        const auto& [own, alias] = k_aisles[slot];
        if (categoryId == QStringView(own) || (!alias.empty() && categoryId == QStringView(alias)))
            return int(slot);
    }
    return kUnranked;
}

QString ShoppingAisleOrder::categoryEmoji(QStringView categoryId)
{
    for (const EmojiRow& row : k_emoji) {
        for (std::u16string_view id : row.ids) {
            // Unfilled places of the array are empty views; without the test an empty id would
            // match the first row's padding and show 🥬.
            if (!id.empty() && categoryId == QStringView(id))
                return text(row.emoji);
        }
    }
    return QStringLiteral("📦");
}

} // namespace quillmere
