/*
 * Keeps one constant row per allergen and answers each conversion by scanning those rows from the
 * start. Going from a value to text passes through entryOf() and yields a null QString when no row
 * matches; going from text to a value compares the name or key column directly and yields nullopt.
 * allAllergens() copies the value column into a list once, so the order of the rows is also the
 * order in which other code, such as detectAllergens(), goes through the allergens.
 */
#include "data/allergen.h"

#include <array>

namespace quillmere {
namespace {

// Ties an enum value to its texts, so that both directions of a conversion read the same row and
// cannot disagree. The pointers refer to string literals and own nothing.
struct AllergenEntry {
    Allergen value;
    // Spelled like the enumerator. It differs from the key only for the four two-word values:
    // treeNuts, stoneFruits, latexFoods and redMeat.
    const char16_t* name;
    // Stored preferences contain this text, so changing it for an existing allergen would make
    // allergenFromKey() return none for what was saved earlier. Two-word values use an underscore,
    // as in "red_meat".
    const char16_t* key;
    // Most of these take two UTF-16 units (a surrogate pair), so the resulting QString usually has
    // size() 2 although it shows one symbol.
    const char16_t* emoji;
    const char16_t* label;
};

// The element type and count are deduced from the initialisers. Rows have to stay in the order of
// the enum, because allAllergens() promises declaration order but reads it from here, and the
// compiler does not compare the two. A new enumerator needs a row as well: without one it is
// missing from allAllergens() and its key, name, emoji and label come back as null strings. Names
// and keys must each be unique, since the text searches stop at the first match.
constexpr std::array kAllergens{
    AllergenEntry{Allergen::milk, u"milk", u"milk", u"🥛", u"Milk & Dairy"},
    AllergenEntry{Allergen::eggs, u"eggs", u"eggs", u"🥚", u"Eggs"},
    AllergenEntry{Allergen::fish, u"fish", u"fish", u"🐟", u"Fish"},
    AllergenEntry{Allergen::shellfish, u"shellfish", u"shellfish", u"🦐", u"Shellfish"},
    AllergenEntry{Allergen::treeNuts, u"treeNuts", u"tree_nuts", u"🌰", u"Tree Nuts"},
    AllergenEntry{Allergen::peanuts, u"peanuts", u"peanuts", u"🥜", u"Peanuts"},
    AllergenEntry{Allergen::wheat, u"wheat", u"wheat", u"🌾", u"Wheat"},
    AllergenEntry{Allergen::soy, u"soy", u"soy", u"🫘", u"Soy"},
    AllergenEntry{Allergen::sesame, u"sesame", u"sesame", u"⚪", u"Sesame"},
    AllergenEntry{Allergen::mustard, u"mustard", u"mustard", u"🟡", u"Mustard"},
    AllergenEntry{Allergen::celery, u"celery", u"celery", u"🥬", u"Celery"},
    AllergenEntry{Allergen::lupin, u"lupin", u"lupin", u"🌸", u"Lupin"},
    AllergenEntry{Allergen::mollusks, u"mollusks", u"mollusks", u"🦪", u"Mollusks"},
    AllergenEntry{Allergen::sulfites, u"sulfites", u"sulfites", u"🍷", u"Sulfites"},
    AllergenEntry{Allergen::gluten, u"gluten", u"gluten", u"🍞", u"Gluten"},
    AllergenEntry{Allergen::corn, u"corn", u"corn", u"🌽", u"Corn"},
    AllergenEntry{Allergen::nightshades, u"nightshades", u"nightshades", u"🍅", u"Nightshades"},
    AllergenEntry{Allergen::chocolate, u"chocolate", u"chocolate", u"🍫", u"Chocolate & Cocoa"},
    AllergenEntry{Allergen::caffeine, u"caffeine", u"caffeine", u"☕", u"Caffeine"},
    AllergenEntry{Allergen::alcohol, u"alcohol", u"alcohol", u"🍺", u"Alcohol"},
    AllergenEntry{Allergen::citrus, u"citrus", u"citrus", u"🍊", u"Citrus"},
    AllergenEntry{Allergen::stoneFruits, u"stoneFruits", u"stone_fruits", u"🍑", u"Stone Fruits"},
    AllergenEntry{Allergen::coconut, u"coconut", u"coconut", u"🥥", u"Coconut"},
    AllergenEntry{Allergen::garlic, u"garlic", u"garlic", u"🧄", u"Garlic"},
    AllergenEntry{Allergen::onion, u"onion", u"onion", u"🧅", u"Onion"},
    AllergenEntry{Allergen::mushrooms, u"mushrooms", u"mushrooms", u"🍄", u"Mushrooms"},
    AllergenEntry{Allergen::avocado, u"avocado", u"avocado", u"🥑", u"Avocado"},
    AllergenEntry{Allergen::banana, u"banana", u"banana", u"🍌", u"Banana"},
    AllergenEntry{Allergen::kiwi, u"kiwi", u"kiwi", u"🥝", u"Kiwi"},
    AllergenEntry{Allergen::latexFoods, u"latexFoods", u"latex_foods", u"🧤", u"Latex Cross-Reactive"},
    AllergenEntry{Allergen::fodmap, u"fodmap", u"fodmap", u"🫃", u"High FODMAP"},
    AllergenEntry{Allergen::histamine, u"histamine", u"histamine", u"🔴", u"High Histamine"},
    AllergenEntry{Allergen::salicylates, u"salicylates", u"salicylates", u"💊", u"Salicylates"},
    AllergenEntry{Allergen::msg, u"msg", u"msg", u"🧂", u"MSG"},
    AllergenEntry{Allergen::redMeat, u"redMeat", u"red_meat", u"🥩", u"Red Meat (Alpha-gal)"},
    AllergenEntry{Allergen::gelatin, u"gelatin", u"gelatin", u"🍮", u"Gelatin"},
};

// Finds the row by comparing values, not by using the enum value as an index, so a row out of
// place would still be found correctly. The pointer refers to the constant array: it stays valid
// for the whole run and is not to be freed.
const AllergenEntry* entryOf(Allergen allergen)
{
    for (const auto& entry : kAllergens) {
        if (entry.value == allergen)
            return &entry;
    }
    // Reached for a value without a row, for example an integer cast to Allergen that lies outside
    // the enumerators. The callers test for this null before reading a column.
    return nullptr;
}

} // namespace

// Returns the same list object on each call, so callers can iterate over it without a copy and may
// hold on to the reference.
const QList<Allergen>& allAllergens()
{
    // Filled within the initialiser, so the list is complete before the first caller receives it
    // and concurrent first calls wait for that one build.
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
    const AllergenEntry* entry = entryOf(allergen);
    // A null QString stands for "no such allergen"; no row has an empty key, so the two cases
    // cannot be confused. fromUtf16() reads up to the terminating zero and makes a new string.
    return entry ? QString::fromUtf16(entry->key) : QString();
}

QString allergenEmoji(Allergen allergen)
{
    const AllergenEntry* entry = entryOf(allergen);
    return entry ? QString::fromUtf16(entry->emoji) : QString();
}

QString allergenLabel(Allergen allergen)
{
    const AllergenEntry* entry = entryOf(allergen);
    return entry ? QString::fromUtf16(entry->label) : QString();
}

QString allergenValueName(Allergen allergen)
{
    const AllergenEntry* entry = entryOf(allergen);
    return entry ? QString::fromUtf16(entry->name) : QString();
}

// The inverse of allergenValueName(). "treeNuts" gives Allergen::treeNuts, while the storage key
// "tree_nuts" or the differently cased "treenuts" gives none. The view is only read during the
// call, and an empty or null one matches no row.
std::optional<Allergen> allergenFromValueName(QStringView name)
{
    for (const auto& entry : kAllergens) {
        if (name == QStringView(entry.name))
            return entry.value;
    }
    return std::nullopt;
}

// The inverse of allergenKey(), and as exact about case and spaces as the search by value name.
// "tree_nuts" gives Allergen::treeNuts but "treeNuts" gives none, so text from one format must not
// be passed to the other function; for one-word values such as "milk" both happen to agree.
std::optional<Allergen> allergenFromKey(const QString& key)
{
    for (const auto& entry : kAllergens) {
        if (key == QStringView(entry.key))
            return entry.value;
    }
    return std::nullopt;
}

} // namespace quillmere
