/*
 * Translates between the dismissed-warnings map and its list of stored strings. Writing keeps the
 * order of recipes and allergens, which reading relies on to rebuild the same order.
 */
#include "providers/dismissed_allergy_warnings_record.h"

namespace quillmere {

DismissedAllergyWarningsMap DismissedAllergyWarningsRecord::read(const QStringList& strings)
{
    DismissedAllergyWarningsMap map;
    for (const QString& string : strings) {
        // Empty pieces are kept and counted: "r1|treeNuts" has two, "r1" has one and "a|b|c" has
        // three, so only the first is read.
        const QStringList pieces = string.split(u'|');
        if (pieces.size() != 2)
            continue;
        DismissedAllergyEntry entry{pieces.at(0), {}};
        for (const QString& name : pieces.at(1).split(u',')) {
            const Allergen allergen = allergenFromValueName(name).value_or(Allergen::milk);
            if (!entry.allergens.contains(allergen))
                entry.allergens.append(allergen);
        }
        auto existing = std::find_if(map.begin(), map.end(),
            [&](const DismissedAllergyEntry& held) { return held.recipeId == entry.recipeId; });
        // A later string replaces the allergens rather than merging them: strings for r1, r2, r1
        // give r1, r2, with r1 holding the third string's list.
        if (existing != map.end())
            existing->allergens = std::move(entry.allergens);
        else
            map.append(std::move(entry));
    }
    return map;
}

QStringList DismissedAllergyWarningsRecord::write(const DismissedAllergyWarningsMap& map)
{
    QStringList strings;
    strings.reserve(map.size());
    for (const DismissedAllergyEntry& entry : map) {
        QStringList names;
        for (Allergen allergen : entry.allergens)
            names.append(allergenValueName(allergen));
        strings.append(entry.recipeId + u'|' + names.join(u','));
    }
    return strings;
}

} // namespace quillmere
