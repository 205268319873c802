#pragma once

#include "database/schema_rows.h"
#include "services/shopping/shopping_categories.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace quillmere {

// Ticked lines whose ingredient names share one key and whose units add up: the longest name
// met, the summed amount and the first line's unit.
struct BulkItem {
    QString key;
    QString name;
    double quantity = 0;
    std::optional<QString> unit;
};

// One write of an import: a new row, or the new name of the unchecked item it merges into.
struct PastedWrite {
    BulkItem group;
    QString category;
    // The item merged into; none for a new row.
    std::optional<QString> targetId;
    QString name;
};

// The rules of a pasted list: its lines, their groups and what each group writes over the
// list's items. Amounts add up only where their units do (both none, the same word, or two
// volumes or two weights); a line in another unit is a group and a row of its own. Pure; any
// thread.
class PastedListPlan {
public:
    // One piece per line with its bullet, list number and check mark taken off; pieces of one
    // character or none dropped.
    static QStringList parseTextToLines(QStringView text);
    // Groups in the order their keys first appear.
    static QList<BulkItem> group(const QStringList& lines);
    // A whole number as such, else one decimal, a tie rounding up.
    static QString amountText(double amount);
    // "3 cup flour", "2 eggs", or the bare name for one without a unit.
    static QString nameWith(double amount, const std::optional<QString>& unit, const QString& name);
    // The writes for the groups over the list's items (by sort order): a group merges into the
    // last unchecked item of its key whose unit adds up with its own, else it is a new row.
    static QList<PastedWrite> plan(const QList<BulkItem>& groups, const QList<ShoppingListItem>& items,
        const IngredientCategoryMappings& userMappings);
};

} // namespace quillmere
