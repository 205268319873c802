/*
 * Adds and converts ingredient amounts by way of two factor tables, one in millilitres and one in
 * grams. An amount is multiplied into the base unit of a table that knows both units, and
 * combineAmounts then writes the sum in the largest fitting kitchen unit. Unit words are compared
 * exactly, so callers must pass the tables' own spellings: "cups" or "Cup" is not found. Units
 * that share no table are never forced together; they come back as a separate amount or as none.
 */
#include "services/ingredients/amount_combiner.h"

#include <QStringView>

#include <array>

namespace quillmere {

namespace {

struct UnitFactor {
    QStringView unit;
    double perUnit;
};

// Millilitres per unit; "oz" is here as well, so with another volume unit it adds as fluid ounces.
constexpr std::array kMillilitres {
    UnitFactor {u"cup", 236.588},   UnitFactor {u"tbsp", 14.787},   UnitFactor {u"tsp", 4.929},
    UnitFactor {u"ml", 1.0},        UnitFactor {u"l", 1000.0},      UnitFactor {u"pint", 473.176},
    UnitFactor {u"quart", 946.353}, UnitFactor {u"gallon", 3785.41}, UnitFactor {u"oz", 29.5735},
    UnitFactor {u"fl oz", 29.5735}, UnitFactor {u"cl", 10.0},       UnitFactor {u"dl", 100.0},
    UnitFactor {u"dessertspoon", 10.0},
};

// Grams per unit.
constexpr std::array kGrams {
    UnitFactor {u"g", 1.0},
    UnitFactor {u"kg", 1000.0},
    UnitFactor {u"lb", 453.592},
    UnitFactor {u"oz", 28.3495},
};

// A total is written in the first unit whose threshold it reaches. The first volume thresholds
// sit just below the factors, so a total a hair under a cup is already "a little under 1 cup".
struct Threshold {
    double atLeast;
    double divisor;
    QStringView unit;
};

// Must run from the largest unit to the smallest, since expressTotal stops at the first threshold
// reached; with "tsp" first, a gallon would be written in teaspoons.
constexpr std::array kVolumeSteps {
    Threshold {3785, 3785.41, u"gallon"},
    Threshold {946, 946.353, u"quart"},
    Threshold {236, 236.588, u"cup"},
    Threshold {14.787, 14.787, u"tbsp"},
    Threshold {4.929, 4.929, u"tsp"},
};
constexpr QStringView kVolumeFallback = u"ml";

constexpr std::array kWeightSteps {
    Threshold {453.592, 453.592, u"lb"},
    Threshold {28.3495, 28.3495, u"oz"},
};
constexpr QStringView kWeightFallback = u"g";

template <std::size_t N>
std::optional<double> factorOf(const std::array<UnitFactor, N>& table, QStringView unit)
{
    for (const UnitFactor& entry : table) {
        if (entry.unit == unit)
            return entry.perUnit;
    }
    return std::nullopt;
}

template <std::size_t N>
UnitAmount expressTotal(double total, const std::array<Threshold, N>& steps, QStringView fallback)
{
    // Three teaspoons and a tablespoon make 29.574 ml, which misses the cup at 236 but reaches
    // 14.787, giving 2 tbsp. A total under the last threshold, zero included, stays in the
    // fallback unit.
    for (const Threshold& step : steps) {
        if (total >= step.atLeast)
            return {total / step.divisor, step.unit.toString()};
    }
    return {total, fallback.toString()};
}

template <std::size_t N, std::size_t M>
std::optional<UnitAmount> addIn(const std::array<UnitFactor, N>& table,
    const std::array<Threshold, M>& steps, QStringView fallback, double amountA, QStringView unitA,
    double amountB, QStringView unitB)
{
    const auto factorA = factorOf(table, unitA);
    const auto factorB = factorOf(table, unitB);
    // Both units must be in the same table; one unknown word gives none and lets the caller try
    // the other table.
    if (!factorA || !factorB)
        return std::nullopt;
    return expressTotal(amountA * *factorA + amountB * *factorB, steps, fallback);
}

bool isVolumeUnit(QStringView unit)
{
    return factorOf(kMillilitres, unit).has_value();
}

bool isWeightUnit(QStringView unit)
{
    return factorOf(kGrams, unit).has_value();
}

} // namespace

bool areUnitsCompatible(const std::optional<QString>& unitA, const std::optional<QString>& unitB)
{
    // Two bare counts add up, but a bare count and a measure do not.
    if (!unitA || !unitB)
        return !unitA && !unitB;
    if (*unitA == *unitB)
        return true;
    if (isVolumeUnit(*unitA) && isVolumeUnit(*unitB))
        return true;
    return isWeightUnit(*unitA) && isWeightUnit(*unitB);
}

std::optional<double> convertAmount(double amount, const std::optional<QString>& from,
    const std::optional<QString>& to)
{
    if (!from || !to)
        return !from && !to ? std::optional(amount) : std::nullopt;
    // Equal words come before the tables, so a word neither table knows, such as "pinch", still
    // converts to itself.
    if (*from == *to)
        return amount;
    const auto fromVolume = factorOf(kMillilitres, *from);
    const auto toVolume = factorOf(kMillilitres, *to);
    // "oz" is in both tables, and the other unit settles its meaning: 1 oz to "ml" gives 29.5735
    // here, while 1 oz to "g" fails this test and gives 28.3495 by weight below.
    if (fromVolume && toVolume)
        return amount * *fromVolume / *toVolume;
    const auto fromWeight = factorOf(kGrams, *from);
    const auto toWeight = factorOf(kGrams, *to);
    if (fromWeight && toWeight)
        return amount * *fromWeight / *toWeight;
    return std::nullopt;
}

CombinedAmount combineAmounts(double amountA, const std::optional<QString>& unitA, double amountB,
    const std::optional<QString>& unitB)
{
    if (!unitA && !unitB)
        return {{amountA + amountB, std::nullopt}, std::nullopt};
    // A bare count beside a measure: the measured amount leads, as it is the one that converts.
    if (!unitA)
        return {{amountB, unitB}, UnitAmount {amountA, std::nullopt}};
    if (!unitB)
        return {{amountA, unitA}, UnitAmount {amountB, std::nullopt}};
    // Equal units keep their word and are not rescaled: 8 oz and 8 oz give 16 oz, not 1 lb. This
    // also settles "oz" with "oz", the one pair that both tables could add.
    if (*unitA == *unitB)
        return {{amountA + amountB, unitA}, std::nullopt};
    if (auto volume = addIn(kMillilitres, kVolumeSteps, kVolumeFallback, amountA, *unitA, amountB,
            *unitB))
        return {*volume, std::nullopt};
    // 1 lb and 8 oz come to 680.388 g, which is written as 1.5 lb.
    if (auto weight = addIn(kGrams, kWeightSteps, kWeightFallback, amountA, *unitA, amountB, *unitB))
        return {*weight, std::nullopt};
    // Two measures of different kinds, or words that neither table knows.
    return {{amountA, unitA}, UnitAmount {amountB, unitB}};
}

} // namespace quillmere
