#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

// The allergens and food sensitivities a user can choose to avoid, in their fixed order. Lists of
// allergens are stored and compared by each value's key ("tree_nuts"), never by its position, so
// the order may grow without breaking stored preferences. Plain constants, any thread.
enum class Allergen {
    milk,
    eggs,
    fish,
    shellfish,
    treeNuts,
    peanuts,
    wheat,
    soy,
    sesame,
    mustard,
    celery,
    lupin,
    mollusks,
    sulfites,
    gluten,
    corn,
    nightshades,
    chocolate,
    caffeine,
    alcohol,
    citrus,
    stoneFruits,
    coconut,
    garlic,
    onion,
    mushrooms,
    avocado,
    banana,
    kiwi,
    latexFoods,
    fodmap,
    histamine,
    salicylates,
    msg,
    redMeat,
    gelatin,
};

// Every value in declaration order.
const QList<Allergen>& allAllergens();
// The storage key of an allergen, for example "tree_nuts".
QString allergenKey(Allergen allergen);
// The allergen whose key equals the text exactly, or none.
std::optional<Allergen> allergenFromKey(const QString& key);
// The value's own name, for example "treeNuts"; records that store allergens by value name
// (rather than by key) use these.
QString allergenValueName(Allergen allergen);
// The allergen whose value name equals the text exactly (case-sensitive, untrimmed), or none.
std::optional<Allergen> allergenFromValueName(QStringView name);
// The emoji shown beside the allergen's name in lists and chips.
QString allergenEmoji(Allergen allergen);
// The English label; screens show the localised name instead.
QString allergenLabel(Allergen allergen);

} // namespace quillmere
