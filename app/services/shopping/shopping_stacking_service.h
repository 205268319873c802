#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "database/db_context.h"
#include "database/shopping_source_tracker.h"

namespace quillmere {

class AppDatabase;
class SqliteConnection;

// One ingredient of a recipe as the shopping-list wizard hands it over, already scaled. A missing
// name, amount or unit counts as empty text; a missing category as "other".
struct StackingIngredient {
    std::optional<QString> name;
    std::optional<QString> amount;
    std::optional<QString> unit;
    std::optional<QString> categoryId;
};

struct StackingResult {
    int added = 0;
    int combined = 0;
    bool operator==(const StackingResult&) const = default;
};

// Adds a recipe's ingredients to a shopping list so that like ingredients never appear twice:
// ingredients are matched by normalised name, among themselves and against the list's unchecked
// items; amounts are added; every stacked item remembers in its note how much each recipe asked
// for. It lives here rather than in ShoppingDao because it needs the ingredient knowledge of this
// layer. Holds nothing but the database; the wizard makes one. Used from the UI thread; the whole
// call runs as one transaction on the database worker.
class ShoppingStackingService {
public:
    explicit ShoppingStackingService(AppDatabase& database) : m_db(database) {}

    // Inserts new items and stacks onto existing ones; a failure leaves the list as it was.
    QCoro::Task<StackingResult> addItemsFromRecipeWithStacking(QList<StackingIngredient> items, QString listId,
        QString recipeId, QString recipeName, DbContext context = {}) const;

    // The same on the worker inside a transaction the caller holds, for a job that writes several
    // recipes at once; `stamp` starts the new items' ids.
    static StackingResult addItemsOn(SqliteConnection& c, const QList<StackingIngredient>& items,
        const QString& listId, const QString& recipeId, const QString& recipeName, qint64 stamp, const QDateTime& now);

    // The item text for its sources: one source as written; several with their amounts added
    // where the units allow, else the first source's amount.
    static QString buildCombinedDisplayName(const QList<ShoppingSource>& sources);

private:
    AppDatabase& m_db;
};

} // namespace quillmere
