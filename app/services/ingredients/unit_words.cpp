#include "services/ingredients/unit_words.h"

#include "utils/js_regexp.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>

namespace quillmere {

namespace {

using L = AppLocalizations;

// The units that amounts are combined and converted in come first; counts and containers are
// carried through as text, in their singular, so that "2 pinches" and "1 pinch" add up.
const std::array kUnitWords{
    UnitWord{u"cup", u"cup|c", u"cups", &L::unitCup, &L::unitCups, UnitPromotion{4, 4, u"quart"}},
    UnitWord{u"tbsp", u"tbsp|tablespoon|tbs|tb", u"tbsps|tablespoons", &L::unitTablespoonAbbrev,
        nullptr, UnitPromotion{4, 16, u"cup"}},
    UnitWord{u"tsp", u"tsp|teaspoon", u"tsps|teaspoons", &L::unitTeaspoonAbbrev, nullptr,
        UnitPromotion{3, 3, u"tbsp"}},
    UnitWord{u"fl oz", u"fl oz|fluid ounce", u"fluid ounces", &L::unitFluidOunceAbbrev, nullptr,
        UnitPromotion{8, 8, u"cup"}},
    UnitWord{u"oz", u"oz|ounce", u"ozs|ounces", &L::unitOunceAbbrev, nullptr,
        UnitPromotion{16, 16, u"lb"}},
    UnitWord{u"lb", u"lb|pound", u"lbs|pounds", &L::unitPoundAbbrev},
    UnitWord{u"g", u"g|gram|gramme", u"grams|grammes", &L::unitGramAbbrev, nullptr,
        UnitPromotion{1000, 1000, u"kg"}},
    UnitWord{u"kg", u"kg|kilogram|kilogramme", u"kilograms|kilogrammes", &L::unitKilogramAbbrev},
    UnitWord{u"ml", u"ml|milliliter|millilitre", u"milliliters|millilitres",
        &L::unitMilliliterAbbrev, nullptr, UnitPromotion{1000, 1000, u"l"}},
    UnitWord{u"cl", u"cl|centiliter|centilitre", u"centiliters|centilitres", &L::unitCentiliterAbbrev, nullptr,
        UnitPromotion{100, 100, u"l"}},
    UnitWord{u"l", u"l|liter|litre", u"liters|litres", &L::unitLiterAbbrev},
    UnitWord{u"pint", u"pint|pt", u"pints|pts", &L::unitPint},
    UnitWord{u"quart", u"quart|qt", u"quarts|qts", &L::unitQuart},
    UnitWord{u"gallon", u"gallon|gal", u"gallons", &L::unitGallon},

    UnitWord{u"inch", u"inch", u"inches", &L::unitInch, &L::unitInches},
    UnitWord{u"in", u"in", u"", &L::unitInch, &L::unitInches, std::nullopt, false},
    UnitWord{u"cm", u"cm|centimeter|centimetre", u"centimeters|centimetres",
        &L::unitCentimeterAbbrev},
    UnitWord{u"mm", u"mm|millimeter", u"", &L::unitMillimeterAbbrev, nullptr, std::nullopt, false},

    UnitWord{u"pinch", u"pinch", u"pinches", &L::unitPinch},
    UnitWord{u"dash", u"dash", u"dashes", &L::unitDash},
    UnitWord{u"clove", u"clove", u"cloves", &L::unitClove, &L::unitCloves},
    UnitWord{u"head", u"head", u"heads", &L::unitHead},
    UnitWord{u"bunch", u"bunch", u"bunches", &L::unitBunch},
    UnitWord{u"can", u"can", u"cans", &L::unitCan},
    UnitWord{u"package", u"package|pkg", u"packages|pkgs", &L::unitPackage},
    UnitWord{u"slice", u"slice", u"slices", &L::unitSlice, &L::unitSlices},
    UnitWord{u"piece", u"piece", u"pieces", &L::unitPiece, &L::unitPieces},
    UnitWord{u"box", u"box", u"boxes", &L::unitBox, &L::unitBoxes},
    UnitWord{u"bag", u"bag", u"bags", &L::unitBag, &L::unitBags},
    UnitWord{u"jar", u"jar", u"jars", &L::unitJar, &L::unitJars},
    UnitWord{u"bottle", u"bottle", u"bottles", &L::unitBottle, &L::unitBottles},
    UnitWord{u"stalk", u"stalk", u"stalks", &L::unitStalk, &L::unitStalks},
    UnitWord{u"sprig", u"sprig", u"sprigs", &L::unitSprig, &L::unitSprigs},
    UnitWord{u"leaf", u"leaf", u"leaves", &L::unitLeaf, &L::unitLeaves},
    UnitWord{u"handful", u"handful", u"handfuls", &L::unitHandful, &L::unitHandfuls},
    UnitWord{u"stick", u"stick", u"sticks", &L::unitStick, &L::unitSticks},
    UnitWord{u"sheet", u"sheet", u"sheets", &L::unitSheet, &L::unitSheets},
    UnitWord{u"rasher", u"rasher", u"rashers", &L::unitRasher, &L::unitRashers},
    UnitWord{u"splash", u"splash", u"splashes", &L::unitSplash, &L::unitSplashes},
    UnitWord{u"bulb", u"bulb", u"bulbs", &L::unitBulb, &L::unitBulbs},
    UnitWord{u"punnet", u"punnet", u"punnets", &L::unitPunnet, &L::unitPunnets},
    UnitWord{u"tin", u"tin", u"tins", &L::unitTin, &L::unitTins},
    UnitWord{u"packet", u"packet", u"packets", &L::unitPacket, &L::unitPackets},
    UnitWord{u"ear", u"ear", u"ears", &L::unitEar, &L::unitEars},
    UnitWord{u"rib", u"rib", u"ribs", &L::unitRib, &L::unitRibs},
    UnitWord{u"strip", u"strip", u"strips", &L::unitStrip, &L::unitStrips},
    UnitWord{u"loaf", u"loaf", u"loaves", &L::unitLoaf, &L::unitLoaves},
    UnitWord{u"drop", u"drop", u"drops", &L::unitDrop, &L::unitDrops},

    UnitWord{u"whole", u"whole", u"", &L::unitWhole, nullptr, std::nullopt, false},
    UnitWord{u"large", u"large", u"", &L::unitLarge, nullptr, std::nullopt, false},
    UnitWord{u"medium", u"medium", u"", &L::unitMedium, nullptr, std::nullopt, false},
    UnitWord{u"small", u"small", u"", &L::unitSmall, nullptr, std::nullopt, false},

    // Spanish and German: read, and kept as written.
    UnitWord{u"", u"taza|tazas|cucharada|cucharadas|cda|cdta|cucharadita|cucharaditas|pizca", u""},
    UnitWord{u"", u"diente|dientes|cabeza|cabezas|manojo|manojos|lata|latas|paquete|paquetes", u""},
    UnitWord{u"", u"rebanada|rebanadas|pieza|piezas|entero", u""},
    UnitWord{u"", u"tasse|tassen|esslöffel|el|teelöffel|tl|prise|spritzer|zehe|zehen", u""},
    UnitWord{u"", u"köpf|köpfe|bund|dose|dosen|packung|packungen|scheibe|scheiben|stück|ganz", u""},
};

QStringList spellingsOf(std::u16string_view list)
{
    if (list.empty())
        return {};
    return QStringView(list).toString().split(u'|');
}

QString lookupKey(QStringView word)
{
    QString key = word.toString();
    key.removeIf([](QChar c) { return c.isSpace(); });
    return key;
}

const QHash<QString, UnitSpelling>& spellings()
{
    static const QHash<QString, UnitSpelling> table = [] {
        QHash<QString, UnitSpelling> out;
        for (const UnitWord& unit : kUnitWords) {
            const QString canonical = QStringView(unit.canonical).toString();
            for (const QString& word : spellingsOf(unit.singular))
                out.insert(lookupKey(word), {&unit, false, canonical});
            for (const QString& word : spellingsOf(unit.plural))
                out.insert(lookupKey(word), {&unit, true, canonical});
        }
        return out;
    }();
    return table;
}

} // namespace

std::span<const UnitWord> unitWords()
{
    return kUnitWords;
}

UnitSpelling findUnitSpelling(const QString& cleanedWord)
{
    const auto& table = spellings();
    auto found = table.constFind(cleanedWord);
    if (found == table.cend() && cleanedWord.contains(u' '))
        found = table.constFind(lookupKey(cleanedWord));
    return found == table.cend() ? UnitSpelling{} : *found;
}

QString unitAlternativesPatternText()
{
    QStringList words;
    for (const UnitWord& unit : kUnitWords) {
        if (!unit.readFromLines)
            continue;
        words += spellingsOf(unit.singular);
        words += spellingsOf(unit.plural);
    }
    // Longest first, so that a spelling is never cut short by one that begins it ("fl oz", "fl").
    std::stable_sort(words.begin(), words.end(),
        [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QStringList alternatives;
    for (const QString& word : words)
        alternatives.append(JsRegExp::escape(word).replace(u' ', QStringLiteral(R"(\.?\s*)")));
    return alternatives.join(u'|');
}

} // namespace quillmere
