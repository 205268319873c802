#pragma once

#include "database/schema_rows.h"
#include "database/shopping_source_tracker.h"

#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

// One row of the shopping item list: a group's label, an item, or the checked section's
// heading. Rows are values keyed by `key` (the item id for items), so the model can tell an
// edited row from a moved one. What the row says is data; the delegate turns it into texts.
struct ShoppingItemRow {
    enum class Kind { groupLabel, item, checkedHeading };

    Kind kind = Kind::item;
    QString key;

    // Labels: the section's category name, or for a recipe group the recipe (none for the
    // group of items added by hand, and while the title is unknown).
    QString label;
    std::optional<QString> recipeId; // a recipe group whose recipe exists: the View button
    int count = 0;

    // Items.
    ShoppingListItem item;
    bool pending = false;
    bool firstInGroup = false;
    bool lastInGroup = false;
    QString emoji;
    // Shown under the name: the note's sources, or a recipe title for a row without them.
    QList<SourceBreakdownEntry> sources;
    int sourceCount = 0; // the badge counts sources even when their lines are not shown
    QString recipeTitle;

    bool isLabel() const { return kind != Kind::item; }
    bool operator==(const ShoppingItemRow&) const = default;
};

} // namespace quillmere

// Every member moves as plain memory (Qt's shared types and values of them), so inserting a
// group label into a long list moves bytes, not 400 rows one by one.
Q_DECLARE_TYPEINFO(quillmere::ShoppingItemRow, Q_RELOCATABLE_TYPE);
