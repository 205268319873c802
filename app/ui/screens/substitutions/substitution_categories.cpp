/*
 * Supplies the page's fixed groups and picks out the data belonging to one of them. The table
 * drives both the chips and the glyph lookup, while the entries come from the separate
 * substitution data, so the two meet purely by the group's text.
 */
#include "ui/screens/substitutions/substitution_categories.h"

#include <array>

namespace quillmere {

namespace {

constexpr std::array<SubstitutionCategory, 12> kCategories{{
    {u"Dairy & Eggs", ":/icons/egg_outlined.svg"},
    {u"Fats & Oils", ":/icons/water_drop_outlined.svg"},
    {u"Sweeteners", ":/icons/cake_outlined.svg"},
    {u"Flour & Grains", ":/icons/grass.svg"},
    {u"Leavening", ":/icons/bubble_chart_outlined.svg"},
    {u"Proteins", ":/icons/set_meal_outlined.svg"},
    {u"Vegetables", ":/icons/eco_outlined.svg"},
    {u"Herbs & Spices", ":/icons/spa_outlined.svg"},
    {u"Sauces & Condiments", ":/icons/dining.svg"},
    {u"Liquids", ":/icons/local_drink_outlined.svg"},
    {u"Nuts & Seeds", ":/icons/forest_outlined.svg"},
    {u"Thickeners", ":/icons/science_outlined.svg"},
}};

} // namespace

std::span<const SubstitutionCategory> substitutionCategories()
{
    return kCategories;
}

QString substitutionCategoryIcon(const QString& category)
{
    // The comparison is case-sensitive: "Leavening" finds its glyph, "leavening" falls through to
    // the restaurant one.
    for (const SubstitutionCategory& entry : kCategories) {
        if (category == QStringView(entry.name))
            return QString::fromLatin1(entry.icon);
    }
    return QStringLiteral(":/icons/restaurant_outlined.svg");
}

QList<IngredientSubEntry> substitutionsInCategory(const QString& category)
{
    // Stays empty for a group no entry carries; matches are copied, so the caller's list is its
    // own.
    QList<IngredientSubEntry> entries;
    for (const IngredientSubEntry& entry : ingredientSubstitutions()) {
        if (entry.category == category)
            entries.append(entry);
    }
    return entries;
}

} // namespace quillmere
