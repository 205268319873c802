/*
 * Keeps the curated community tags in one constant list and finds an entry by its key. tags() owns
 * the list, and find() scans it and hands back a pointer into it rather than a copy.
 */
#include "data/community_tag_data.h"

namespace quillmere {

const QList<CommunityTag>& CommunityTagData::tags()
{
    // Labels are written out because they can't be derived from the keys: "budget" is shown as
    // "Budget Friendly".
    static const QList<CommunityTag> list = {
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
    return list;
}

// The result points into the static list, so it stays valid until the program's static objects are
// destroyed and must not be deleted. Null means the tag is not curated, which includes an empty
// string.
const CommunityTag* CommunityTagData::find(const QString& tag)
{
    // The loop variable has to be a reference: with a copy, the address returned below would
    // dangle as soon as the function ends.
    for (const CommunityTag& entry : tags()) {
        if (entry.tag == tag)
            return &entry;
    }
    return nullptr;
}

} // namespace quillmere
