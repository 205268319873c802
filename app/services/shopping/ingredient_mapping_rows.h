#pragma once

#include "services/shopping/shopping_categories.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace quillmere {

// One row of the ingredient mappings list: an ingredient and the aisle it goes to, either from
// the built-in keyword table (default) or by the user's own choice.
struct IngredientMappingRow {
    QString ingredient;
    QString categoryId;
    bool isDefault = true;

    bool operator==(const IngredientMappingRow&) const = default;
};

// The rows of the mappings list, worked out from the built-in keyword table and the user's
// overrides (ingredient key -> category id). Pure functions over constant tables; any thread.
class IngredientMappingRows {
public:
    // The category ids of the keyword table in its order: the only ones the pickers offer.
    static const QStringList& pickerCategoryIds();

    // Every keyword under each id of the table (a keyword under two ids twice), overridden where
    // the user chose otherwise, then every override that is no keyword; sorted by code unit.
    static QList<IngredientMappingRow> build(const IngredientCategoryMappings& overrides);

    // The rows whose ingredient or category id contains the query, both lower-cased; all for an
    // empty query.
    static QList<IngredientMappingRow> filter(const QList<IngredientMappingRow>& rows, QStringView query);
};

} // namespace quillmere
