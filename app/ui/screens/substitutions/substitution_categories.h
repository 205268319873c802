#pragma once

#include "data/ingredient_substitutions.h"

#include <QList>
#include <QString>

#include <span>

namespace quillmere {

// One group of the substitution table as the page shows it: its name, as the table spells it
// (English in every language), and the glyph of its chip row entry and cards.
struct SubstitutionCategory {
    const char16_t* name;
    const char* icon; // ":/icons/NAME.svg"
};

// The twelve groups in the order of the chip row.
std::span<const SubstitutionCategory> substitutionCategories();

// The glyph of a group, matched by exact text; the restaurant glyph for any other group.
QString substitutionCategoryIcon(const QString& category);

// The table's entries whose group is exactly `category`, in table order.
QList<IngredientSubEntry> substitutionsInCategory(const QString& category);

} // namespace quillmere
