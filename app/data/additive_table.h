#pragma once

#include <span>

namespace quillmere {

// How much attention an additive deserves on the product screen, mildest first.
enum class AdditiveConcernLevel { safe, moderate, caution };

// One row of the constant additive table behind lookupAdditive.
struct AdditiveRow {
    const char16_t* tag; // "en:e330"
    const char16_t* name; // "Citric Acid (E330)"
    AdditiveConcernLevel level;
    const char16_t* description;
};

std::span<const AdditiveRow> additiveRows();

} // namespace quillmere
