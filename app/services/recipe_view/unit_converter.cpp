/*
 * Converts a written amount and unit to the other measuring system through two fixed tables, one
 * per direction. The mode picks the table, the unit's spelling picks the rule, and the parsed
 * amount is multiplied by the rule's factor; a step that finds nothing returns both texts as
 * written. The two functions at the end work out which mode the caller should hold, since none is
 * stored here.
 */
#include "services/recipe_view/unit_converter.h"

#include "services/ingredients/ingredient_parser.h"
#include "services/recipe_view/decimal_text.h"
#include "utils/js_number.h"
#include "utils/js_string.h"

#include <QHash>

#include <cmath>
#include <initializer_list>

namespace quillmere {
namespace {

// The unit to write and how much of it one source unit makes. A factor is enough because no listed
// unit needs an offset.
struct ConversionRule {
    QString target;
    double factor = 1.0;
};

using RuleTable = QHash<QString, ConversionRule>;

// The key list only refers to a temporary array, so a row may be read during the buildTable call
// but not kept after it.
struct RuleRow {
    std::initializer_list<const char16_t*> keys;
    const char16_t* target;
    double factor;
};

RuleTable buildTable(std::initializer_list<RuleRow> rows)
{
    RuleTable table;
    for (const RuleRow& row : rows) {
        // insert replaces an existing rule, so a spelling listed in two rows would follow the
        // later one.
        for (const char16_t* key : row.keys)
            table.insert(QString::fromUtf16(key), ConversionRule {QString::fromUtf16(row.target), row.factor});
    }
    return table;
}

const RuleTable& toImperialTable()
{
    // Keys must be in lower case, because convert lowers the unit before it looks it up.
    static const RuleTable table = buildTable({
        {{u"ml", u"milliliter", u"milliliters"}, u"fl oz", 0.033814},
        {{u"l", u"liter", u"liters"}, u"qt", 1.05669},
        {{u"g", u"gram", u"grams"}, u"oz", 0.035274},
        {{u"kg", u"kilogram", u"kilograms"}, u"lb", 2.20462},
        {{u"cm"}, u"in", 0.393701},
        {{u"mm"}, u"in", 0.0393701},
    });
    return table;
}

const RuleTable& toMetricTable()
{
    // Not the mirror of the other table: cups, spoons and pints all become ml here, while ml
    // becomes only fl oz there, so going back can end in another unit.
    static const RuleTable table = buildTable({
        {{u"oz", u"ounce", u"ounces"}, u"g", 28.3495},
        {{u"lb", u"lbs", u"pound", u"pounds"}, u"kg", 0.453592},
        {{u"cup", u"cups"}, u"ml", 236.588},
        {{u"fl oz"}, u"ml", 29.5735},
        {{u"qt", u"quart", u"quarts"}, u"l", 0.946353},
        {{u"gal", u"gallon", u"gallons"}, u"l", 3.78541},
        {{u"tsp", u"teaspoon", u"teaspoons"}, u"ml", 4.92892},
        {{u"tbsp", u"tablespoon", u"tablespoons"}, u"ml", 14.7868},
        {{u"in", u"inch", u"inches"}, u"cm", 2.54},
        {{u"pt", u"pint", u"pints"}, u"ml", 473.176},
    });
    return table;
}

} // namespace

ScaledQuantity UnitConverter::convert(QStringView amount, QStringView unit, UnitConversion mode)
{
    const ScaledQuantity unchanged {amount.toString(), unit.toString()};
    if (mode == UnitConversion::none || unit.isEmpty())
        return unchanged;
    const RuleTable& table = mode == UnitConversion::toImperial ? toImperialTable() : toMetricTable();
    // Each table lists only units of the system it converts from, so a line already in the wanted
    // system finds no rule and stays as it is.
    const auto rule = table.constFind(jsTrim(unit.toString().toLower()));
    if (rule == table.constEnd())
        return unchanged;
    const std::optional<double> value = parseAmount(amount);
    if (!value)
        return unchanged;
    // A converted amount is an approximation: decimals by size, never a fraction that reads exact.
    return {formatConverted(*value * rule->factor), rule->target};
}

QString UnitConverter::formatConverted(double value)
{
    if (value >= 10)
        return jsToFixed(std::round(value), 0);
    // Smaller values get more decimals so that they do not shrink to nothing: 1 ml is 0.033814 fl
    // oz and reads "0.034", where two decimals would leave "0.03".
    const int digits = value >= 1 ? 1 : value >= 0.1 ? 2 : value >= 0.01 ? 3 : 4;
    return fixedWithoutTrailingZeros(value, digits);
}

// Any system other than metric starts towards imperial.
UnitConversion initialUnitConversion(MeasurementSystem system)
{
    return system == MeasurementSystem::metric ? UnitConversion::toMetric : UnitConversion::toImperial;
}

UnitConversion chooseUnitConversion(UnitConversion current, UnitConversion chosen)
{
    return chosen == current ? UnitConversion::none : chosen;
}

} // namespace quillmere
