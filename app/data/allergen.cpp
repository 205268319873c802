#include "data/allergen.h"

#include <array>

namespace quillmere {
namespace {

struct AllergenEntry {
    Allergen value;
    const char16_t* key;
};

constexpr std::array kAllergens{
    AllergenEntry{Allergen::milk, u"milk"},
    AllergenEntry{Allergen::eggs, u"eggs"},
    AllergenEntry{Allergen::fish, u"fish"},
    AllergenEntry{Allergen::shellfish, u"shellfish"},
    AllergenEntry{Allergen::treeNuts, u"tree_nuts"},
    AllergenEntry{Allergen::peanuts, u"peanuts"},
    AllergenEntry{Allergen::wheat, u"wheat"},
    AllergenEntry{Allergen::soy, u"soy"},
    AllergenEntry{Allergen::sesame, u"sesame"},
    AllergenEntry{Allergen::mustard, u"mustard"},
    AllergenEntry{Allergen::celery, u"celery"},
    AllergenEntry{Allergen::lupin, u"lupin"},
    AllergenEntry{Allergen::mollusks, u"mollusks"},
    AllergenEntry{Allergen::sulfites, u"sulfites"},
    AllergenEntry{Allergen::gluten, u"gluten"},
    AllergenEntry{Allergen::corn, u"corn"},
    AllergenEntry{Allergen::nightshades, u"nightshades"},
    AllergenEntry{Allergen::chocolate, u"chocolate"},
    AllergenEntry{Allergen::caffeine, u"caffeine"},
    AllergenEntry{Allergen::alcohol, u"alcohol"},
    AllergenEntry{Allergen::citrus, u"citrus"},
    AllergenEntry{Allergen::stoneFruits, u"stone_fruits"},
    AllergenEntry{Allergen::coconut, u"coconut"},
    AllergenEntry{Allergen::garlic, u"garlic"},
    AllergenEntry{Allergen::onion, u"onion"},
    AllergenEntry{Allergen::mushrooms, u"mushrooms"},
    AllergenEntry{Allergen::avocado, u"avocado"},
    AllergenEntry{Allergen::banana, u"banana"},
    AllergenEntry{Allergen::kiwi, u"kiwi"},
    AllergenEntry{Allergen::latexFoods, u"latex_foods"},
    AllergenEntry{Allergen::fodmap, u"fodmap"},
    AllergenEntry{Allergen::histamine, u"histamine"},
    AllergenEntry{Allergen::salicylates, u"salicylates"},
    AllergenEntry{Allergen::msg, u"msg"},
    AllergenEntry{Allergen::redMeat, u"red_meat"},
    AllergenEntry{Allergen::gelatin, u"gelatin"},
};

} // namespace

const QList<Allergen>& allAllergens()
{
    static const QList<Allergen> all = [] {
        QList<Allergen> values;
        for (const auto& entry : kAllergens)
            values.append(entry.value);
        return values;
    }();
    return all;
}

QString allergenKey(Allergen allergen)
{
    for (const auto& entry : kAllergens) {
        if (entry.value == allergen)
            return QString::fromUtf16(entry.key);
    }
    return {};
}

std::optional<Allergen> allergenFromKey(const QString& key)
{
    for (const auto& entry : kAllergens) {
        if (key == QStringView(entry.key))
            return entry.value;
    }
    return std::nullopt;
}

} // namespace quillmere
