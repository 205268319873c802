#pragma once

#include "services/shopping/shopping_categories.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;

// One typed item ready to write: its id is taken when it is made, so two adds within one
// millisecond still get two.
struct TypedItemAdd {
    QString id;
    QString listId;
    QString name;
    QString category;
    QString mappingKey;
    // The key is not among the mappings the page was handed: the add learns it.
    bool learnsMapping = false;
};

// What a pasted list wrote: one entry per group, in the groups' order, with the item it wrote
// or merged into.
struct PastedEntry {
    QString name;
    QString itemId;
};
struct [[nodiscard]] PastedListOutcome {
    bool ok = false;
    int added = 0;
    int merged = 0;
    QList<PastedEntry> entries;
    QString error;
};

// The writes of the shopping add page, each one job in one transaction on the database worker:
// a typed item with the mapping it learns, and a whole pasted list (its new rows, its merges and
// its mappings), read and planned against the list's items inside the same transaction. A
// failure writes nothing. Holds nothing but the database; UI thread.
class ShoppingAddWriter {
public:
    explicit ShoppingAddWriter(AppDatabase& database) : m_db(database) {}

    // None when the trimmed text is empty.
    std::optional<TypedItemAdd> prepareTyped(const QString& listId, const QString& text,
        const IngredientCategoryMappings& userMappings) const;
    // False (and nothing written) on a failure, which is logged.
    QCoro::Task<bool> addTyped(TypedItemAdd add) const;

    // Nothing is written for no lines. New rows share one id stamp and count up from "_0".
    QCoro::Task<PastedListOutcome> addPasted(QString listId, QStringList lines,
        IngredientCategoryMappings userMappings) const;

private:
    AppDatabase& m_db;
};

} // namespace quillmere
