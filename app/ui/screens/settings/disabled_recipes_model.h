#pragma once

#include "database/schema_rows.h"
#include "providers/dismissed_allergy_warnings_record.h"

#include <QAbstractListModel>
#include <QHash>

#include <optional>

namespace quillmere {

// The rows of the Disabled tab: one per recipe whose allergy warning was switched off, in the
// record's order, each with its recipe once it has been read (none while reading, or when the
// recipe is gone or in the trash). A new record is mapped onto removals, inserts and edits, so
// the view keeps its place. Owned by the Disabled tab; GUI thread.
class DisabledRecipesModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DisabledRecipesModel)

public:
    enum Role {
        RecipeIdRole = Qt::UserRole + 1,
        AllergensRole, // QList<int> of Allergen values, in the record's order
        FoundRole,     // whether the recipe was read
    };

    explicit DisabledRecipesModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void setEntries(const DismissedAllergyWarningsMap& entries);
    // The recipes read for the current ids; an id without one shows as missing.
    void setRecipes(const QList<Recipe>& recipes);

    const DismissedAllergyEntry& entry(int row) const { return m_entries.at(row); }
    const Recipe* recipe(int row) const;

private:
    DismissedAllergyWarningsMap m_entries;
    QHash<QString, Recipe> m_recipes;
};

} // namespace quillmere
