#pragma once

#include "data/ingredient_substitutions.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>

namespace quillmere {

// The entries the substitutions page shows, one row per entry, and which of them are opened.
// Every search or group change replaces the whole list; an opened entry stays open, by its
// ingredient name, while the page lives. Owned by the page; UI thread.
class SubstitutionListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SubstitutionListModel)

public:
    enum Role { CategoryRole = Qt::UserRole + 1, SubstituteCountRole, ExpandedRole };

    explicit SubstitutionListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setEntries(QList<IngredientSubEntry> entries);
    const QList<IngredientSubEntry>& entries() const { return m_entries; }
    const IngredientSubEntry& entryAt(int row) const { return m_entries.at(row); }

    bool isExpanded(int row) const;
    void setExpanded(int row, bool expanded);
    void toggleExpanded(int row);

private:
    QList<IngredientSubEntry> m_entries;
    QSet<QString> m_expanded;
};

} // namespace quillmere
