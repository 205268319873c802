#include "services/ingredients/localized_units.h"

#include "l10n/context_catalogue.h"

#include <array>

namespace quillmere {
namespace {

using Getter = QString (AppLocalizations::*)() const;

struct UnitWord {
    const char16_t* word;
    Getter singular;
    // Set only for the words with a plural key of their own.
    Getter plural = nullptr;
};

using L = AppLocalizations;

constexpr std::array kUnitWords{
    UnitWord{u"cup", &L::unitCup, &L::unitCups},
    UnitWord{u"cups", &L::unitCups},
    UnitWord{u"tablespoon", &L::unitTablespoonAbbrev},
    UnitWord{u"tbsp", &L::unitTablespoonAbbrev},
    UnitWord{u"teaspoon", &L::unitTeaspoonAbbrev},
    UnitWord{u"tsp", &L::unitTeaspoonAbbrev},
    UnitWord{u"fluid ounce", &L::unitFluidOunceAbbrev},
    UnitWord{u"fl oz", &L::unitFluidOunceAbbrev},
    UnitWord{u"pint", &L::unitPint},
    UnitWord{u"pt", &L::unitPint},
    UnitWord{u"quart", &L::unitQuart},
    UnitWord{u"qt", &L::unitQuart},
    UnitWord{u"gallon", &L::unitGallon},
    UnitWord{u"gal", &L::unitGallon},
    UnitWord{u"milliliter", &L::unitMilliliterAbbrev},
    UnitWord{u"ml", &L::unitMilliliterAbbrev},
    UnitWord{u"liter", &L::unitLiterAbbrev},
    UnitWord{u"l", &L::unitLiterAbbrev},
    UnitWord{u"ounce", &L::unitOunceAbbrev},
    UnitWord{u"oz", &L::unitOunceAbbrev},
    UnitWord{u"pound", &L::unitPoundAbbrev},
    UnitWord{u"lb", &L::unitPoundAbbrev},
    UnitWord{u"lbs", &L::unitPoundAbbrev},
    UnitWord{u"gram", &L::unitGramAbbrev},
    UnitWord{u"g", &L::unitGramAbbrev},
    UnitWord{u"kilogram", &L::unitKilogramAbbrev},
    UnitWord{u"kg", &L::unitKilogramAbbrev},
    UnitWord{u"inch", &L::unitInch, &L::unitInches},
    UnitWord{u"in", &L::unitInch, &L::unitInches},
    UnitWord{u"inches", &L::unitInches},
    UnitWord{u"centimeter", &L::unitCentimeterAbbrev},
    UnitWord{u"cm", &L::unitCentimeterAbbrev},
    UnitWord{u"millimeter", &L::unitMillimeterAbbrev},
    UnitWord{u"mm", &L::unitMillimeterAbbrev},
    UnitWord{u"pinch", &L::unitPinch},
    UnitWord{u"dash", &L::unitDash},
    UnitWord{u"clove", &L::unitClove, &L::unitCloves},
    UnitWord{u"cloves", &L::unitCloves},
    UnitWord{u"head", &L::unitHead},
    UnitWord{u"bunch", &L::unitBunch},
    UnitWord{u"can", &L::unitCan},
    UnitWord{u"package", &L::unitPackage},
    UnitWord{u"pkg", &L::unitPackage},
    UnitWord{u"slice", &L::unitSlice, &L::unitSlices},
    UnitWord{u"slices", &L::unitSlices},
    UnitWord{u"piece", &L::unitPiece, &L::unitPieces},
    UnitWord{u"pieces", &L::unitPieces},
    UnitWord{u"whole", &L::unitWhole},
    UnitWord{u"large", &L::unitLarge},
    UnitWord{u"medium", &L::unitMedium},
    UnitWord{u"small", &L::unitSmall},
};

} // namespace

LocalizedUnits::LocalizedUnits(std::shared_ptr<const AppLocalizations> catalogue)
    : m_catalogue(std::move(catalogue))
{
}

LocalizedUnits LocalizedUnits::of(const QObject* context)
{
    return LocalizedUnits(contextCatalogue(context));
}

QString LocalizedUnits::localizeUnit(const QString& unit, double amount) const
{
    const QString word = unit.trimmed().toLower();
    const bool plural = amount != 1.0;
    for (const auto& entry : kUnitWords) {
        if (word != QStringView(entry.word))
            continue;
        const Getter getter = plural && entry.plural ? entry.plural : entry.singular;
        return (m_catalogue.get()->*getter)();
    }
    return unit;
}

} // namespace quillmere
