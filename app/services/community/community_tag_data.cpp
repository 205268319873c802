/*
 * Holds the fixed table of curated tags and answers lookups on it by key. The table is built on
 * first use and shared by reference, find scans it and copies out a match, and labelOf relies on
 * find to turn a key into display text. Nothing changes the table afterwards, so the calls need no
 * particular order.
 */
#include "services/community/community_tag_data.h"

namespace quillmere {

const QList<CommunityTagData>& CommunityTagData::all()
{
    // Initialisation of a local static is thread-safe, so concurrent first callers see one
    // complete list. Keys must stay unique: find stops at the first match and would hide a later
    // duplicate.
    static const QList<CommunityTagData> tags{
        {QStringLiteral("vegan"), QStringLiteral("Vegan"), QStringLiteral("🌱")},
        {QStringLiteral("vegetarian"), QStringLiteral("Vegetarian"), QStringLiteral("🥬")},
        {QStringLiteral("gluten-free"), QStringLiteral("Gluten Free"), QStringLiteral("🌾")},
        {QStringLiteral("dairy-free"), QStringLiteral("Dairy Free"), QStringLiteral("🥛")},
        {QStringLiteral("desserts"), QStringLiteral("Desserts"), QStringLiteral("🍰")},
        {QStringLiteral("sauces"), QStringLiteral("Sauces"), QStringLiteral("🫙")},
        {QStringLiteral("quick-meals"), QStringLiteral("Quick Meals"), QStringLiteral("⚡")},
        {QStringLiteral("healthy"), QStringLiteral("Healthy"), QStringLiteral("💚")},
        {QStringLiteral("comfort-food"), QStringLiteral("Comfort Food"), QStringLiteral("🍲")},
        {QStringLiteral("international"), QStringLiteral("International"), QStringLiteral("🌍")},
        {QStringLiteral("baking"), QStringLiteral("Baking"), QStringLiteral("🍞")},
        {QStringLiteral("grilling"), QStringLiteral("Grilling"), QStringLiteral("🔥")},
        {QStringLiteral("meal-prep"), QStringLiteral("Meal Prep"), QStringLiteral("📦")},
        {QStringLiteral("budget"), QStringLiteral("Budget Friendly"), QStringLiteral("💰")},
        {QStringLiteral("keto"), QStringLiteral("Keto"), QStringLiteral("🥑")},
        {QStringLiteral("breakfast"), QStringLiteral("Breakfast"), QStringLiteral("🥞")},
        {QStringLiteral("soups"), QStringLiteral("Soups"), QStringLiteral("🍜")},
        {QStringLiteral("salads"), QStringLiteral("Salads"), QStringLiteral("🥗")},
        {QStringLiteral("snacks"), QStringLiteral("Snacks"), QStringLiteral("🍿")},
        {QStringLiteral("drinks"), QStringLiteral("Drinks"), QStringLiteral("🥤")},
    };
    return tags;
}

std::optional<CommunityTagData> CommunityTagData::find(const QString& key)
{
    // The comparison is exact and case-sensitive: "vegan" matches, "Vegan" does not.
    for (const CommunityTagData& tag : all()) {
        if (tag.key == key)
            return tag;
    }
    return std::nullopt;
}

QString CommunityTagData::labelOf(const QString& key)
{
    // "budget" gives "💰 Budget Friendly", while "bbq-", which is not in the table, comes back as
    // "bbq-".
    const std::optional<CommunityTagData> tag = find(key);
    return tag ? tag->emoji + u' ' + tag->displayName : key;
}

} // namespace quillmere
