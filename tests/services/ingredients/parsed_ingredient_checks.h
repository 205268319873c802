#pragma once

#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "services/ingredients/ingredient_parser.h"

#include <optional>

namespace quillmere::test {

// Parses one line and checks each part, so a table row reads as line -> amount, unit, name.
inline void expectLineSplitsInto(const char* line, std::optional<double> amount,
    const std::optional<QString>& unit, const char* ingredientName)
{
    const ParsedIngredient parsed = parseIngredient(QString::fromUtf8(line));
    if (amount) {
        ASSERT_TRUE(parsed.amount.has_value());
        EXPECT_DOUBLE_EQ(*parsed.amount, *amount);
    } else {
        EXPECT_FALSE(parsed.amount.has_value()) << *parsed.amount;
    }
    EXPECT_EQ(parsed.unit, unit);
    EXPECT_EQ(parsed.ingredientName, QString::fromUtf8(ingredientName));
}

} // namespace quillmere::test
