#pragma once

#include "database/schema_rows.h"
#include "services/cookbooks/cookbook_members.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

// What one tile of the cookbooks grid shows.
struct CookbookTile {
    Cookbook cookbook;
    std::optional<qint64> recipeCount; // none until the counts are known
    QList<CookbookMember> members;
    bool selected = false;
};

// The cookbooks the grid shows, one row each, with their counts, members and the selected
// mark. A new list is taken by comparing: removals and insertions in runs, edits as
// dataChanged; only a reorder resets. Owned by the cookbooks screen; UI thread.
class CookbookGridModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookGridModel)

public:
    enum Role { IdRole = Qt::UserRole + 1, CountRole, MemberCountRole, SelectedRole };

    explicit CookbookGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const CookbookTile& tile(int row) const { return m_rows.at(row); }
    int rowOf(const QString& cookbookId) const;

    void setCookbooks(const QList<Cookbook>& shown);
    // Every cookbook without an entry has none.
    void setCounts(const QHash<QString, qint64>& counts);
    void setMembers(const CookbookMembersMap& members);
    void setSelectedId(const std::optional<QString>& id);

private:
    CookbookTile made(const Cookbook& cookbook) const;
    void changedRow(int row);

    QList<CookbookTile> m_rows;
    std::optional<QHash<QString, qint64>> m_counts;
    CookbookMembersMap m_members;
    std::optional<QString> m_selectedId;
};

} // namespace quillmere
