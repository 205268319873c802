#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// An amount with its unit word; none means the amount is a bare count ("3 eggs").
struct UnitAmount {
    double amount = 0;
    std::optional<QString> unit;

    bool operator==(const UnitAmount&) const = default;
};

// The sum of two amounts. When their units cannot be added (a pinch and a clove, a cup and a
// bare count) the second amount is kept apart in `separate` rather than lost, so a shopping list
// built from it never under-counts.
struct CombinedAmount {
    UnitAmount total;
    std::optional<UnitAmount> separate;

    bool operator==(const CombinedAmount&) const = default;
};

// Whether two units can be added: both none, equal words, both volume units or both weight
// units ("oz" counts as either).
bool areUnitsCompatible(const std::optional<QString>& unitA, const std::optional<QString>& unitB);

// The amount in another unit that it adds to by areUnitsCompatible's rule (between volumes, or
// between weights, "oz" reading as the other unit's kind); none for units that do not add.
std::optional<double> convertAmount(double amount, const std::optional<QString>& from,
    const std::optional<QString>& to);

// Adds two amounts, converting between volume units or between weight units; the total comes out
// in US kitchen units (gallon, quart, cup, tbsp, tsp, ml; lb, oz, g). Callers pass none, not an
// empty text, for a missing unit.
CombinedAmount combineAmounts(double amountA, const std::optional<QString>& unitA, double amountB,
    const std::optional<QString>& unitB);

} // namespace quillmere
