/*
 * Turns an allergen into the name shown to the user, taken from the localization catalogue passed
 * by the caller. The overload for storage keys resolves the key to an enum value and hands over to
 * the enum overload, so the mapping lives in one switch. Both overloads fall back to the key
 * itself, so a caller gets a text to show even for a value without a translation.
 */
#include "services/ingredients/allergen_names.h"

namespace quillmere {

QString localizedAllergenName(Allergen allergen, const AppLocalizations& catalogue)
{
    // There is no default label on purpose of the mapping's upkeep: compilers that check switches
    // over enums can then warn about an enumerator without a case, which a default would silence.
    switch (allergen) {
    case Allergen::milk:
        return catalogue.allergenMilk();
    case Allergen::eggs:
        return catalogue.allergenEggs();
    case Allergen::fish:
        return catalogue.allergenFish();
    case Allergen::shellfish:
        return catalogue.allergenShellfish();
    case Allergen::treeNuts:
        return catalogue.allergenTreeNuts();
    case Allergen::peanuts:
        return catalogue.allergenPeanuts();
    case Allergen::wheat:
        return catalogue.allergenWheat();
    case Allergen::soy:
        return catalogue.allergenSoy();
    case Allergen::sesame:
        return catalogue.allergenSesame();
    case Allergen::mustard:
        return catalogue.allergenMustard();
    case Allergen::celery:
        return catalogue.allergenCelery();
    case Allergen::lupin:
        return catalogue.allergenLupin();
    case Allergen::mollusks:
        return catalogue.allergenMollusks();
    case Allergen::sulfites:
        return catalogue.allergenSulfites();
    case Allergen::gluten:
        return catalogue.allergenGluten();
    case Allergen::corn:
        return catalogue.allergenCorn();
    case Allergen::nightshades:
        return catalogue.allergenNightshades();
    case Allergen::chocolate:
        return catalogue.allergenChocolate();
    case Allergen::caffeine:
        return catalogue.allergenCaffeine();
    case Allergen::alcohol:
        return catalogue.allergenAlcohol();
    case Allergen::citrus:
        return catalogue.allergenCitrus();
    case Allergen::stoneFruits:
        return catalogue.allergenStoneFruits();
    case Allergen::coconut:
        return catalogue.allergenCoconut();
    case Allergen::garlic:
        return catalogue.allergenGarlic();
    case Allergen::onion:
        return catalogue.allergenOnion();
    case Allergen::mushrooms:
        return catalogue.allergenMushrooms();
    case Allergen::avocado:
        return catalogue.allergenAvocado();
    case Allergen::banana:
        return catalogue.allergenBanana();
    case Allergen::kiwi:
        return catalogue.allergenKiwi();
    case Allergen::latexFoods:
        return catalogue.allergenLatexFoods();
    case Allergen::fodmap:
        return catalogue.allergenFodmap();
    case Allergen::histamine:
        return catalogue.allergenHistamine();
    case Allergen::salicylates:
        return catalogue.allergenSalicylates();
    case Allergen::msg:
        return catalogue.allergenMsg();
    case Allergen::redMeat:
        return catalogue.allergenRedMeat();
    case Allergen::gelatin:
        return catalogue.allergenGelatin();
    }
    // Reached by a value that no case above handles; without this return, control would run off
    // the end of a function that must return a text.
    return allergenKey(allergen);
}

QString localizedAllergenName(const QString& key, const AppLocalizations& catalogue)
{
    const auto allergen = allergenFromKey(key);
    // An unknown key is handed back as it came, so text stored under a name that is not in the
    // enum stays visible instead of vanishing from a list.
    return allergen ? localizedAllergenName(*allergen, catalogue) : key;
}

} // namespace quillmere
