/*
 * Holds one tile per cookbook and turns each new list, count map, member map or selection into the
 * smallest signals a view needs. The setters can be called in any order: counts, members and the
 * selected id are stored as well as applied, so a row that made() builds later starts with them.
 * Rows are matched by cookbook id through rowOf(), and a row whose values did not change emits
 * nothing.
 */
#include "ui/screens/cookbooks/cookbook_grid_model.h"

#include <QSet>

namespace quillmere {

CookbookGridModel::CookbookGridModel(QObject* parent) : QAbstractListModel(parent) {}

int CookbookGridModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent, which would be a row, has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CookbookGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const CookbookTile& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return row.cookbook.name;
    case IdRole: return row.cookbook.id;
    // An invalid QVariant means the counts have not arrived, which a reader can tell from a real
    // 0.
    case CountRole: return row.recipeCount ? QVariant(*row.recipeCount) : QVariant();
    case MemberCountRole: return int(row.members.size());
    case SelectedRole: return row.selected;
    default: return {};
    }
}

QHash<int, QByteArray> CookbookGridModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IdRole, "cookbookId");
    names.insert(CountRole, "recipeCount");
    names.insert(MemberCountRole, "memberCount");
    names.insert(SelectedRole, "selected");
    return names;
}

// A linear search that returns the first match, or -1 when the id has no row.
int CookbookGridModel::rowOf(const QString& cookbookId) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].cookbook.id == cookbookId)
            return i;
    }
    return -1;
}

CookbookTile CookbookGridModel::made(const Cookbook& cookbook) const
{
    // An empty m_selectedId compares unequal to every id, so nothing is marked without a
    // selection.
    CookbookTile tile{cookbook, std::nullopt, m_members.value(cookbook.id), m_selectedId == cookbook.id};
    // Once counts are known, a missing entry means 0; before that the count stays empty.
    if (m_counts)
        tile.recipeCount = m_counts->value(cookbook.id, 0);
    return tile;
}

void CookbookGridModel::changedRow(int row)
{
    const QModelIndex at = index(row);
    // Without a list of roles, dataChanged tells views that every role may have changed.
    emit dataChanged(at, at);
}

void CookbookGridModel::setCookbooks(const QList<Cookbook>& shown)
{
    QSet<QString> next;
    for (const Cookbook& cookbook : shown)
        next.insert(cookbook.id);
    // Removals, from the end, one run at a time.
    for (int end = int(m_rows.size()) - 1; end >= 0;) {
        if (next.contains(m_rows[end].cookbook.id)) {
            --end;
            continue;
        }
        // With rows A B C D and only A and D staying, end stops at C, first walks back to B, and
        // rows 1 to 2 go in one removal. Working from the end keeps the lower indices valid.
        int first = end;
        while (first > 0 && !next.contains(m_rows[first - 1].cookbook.id))
            --first;
        beginRemoveRows({}, first, end);
        m_rows.remove(first, end - first + 1);
        endRemoveRows();
        end = first - 1;
    }
    // What stayed must keep its order for insertions alone to reach the new list.
    QList<QString> kept;
    for (const Cookbook& cookbook : shown) {
        if (rowOf(cookbook.id) >= 0)
            kept.append(cookbook.id);
    }
    bool sameOrder = kept.size() == m_rows.size();
    for (int i = 0; sameOrder && i < kept.size(); ++i)
        sameOrder = m_rows[i].cookbook.id == kept[i];
    // Rows A B against a new list B A cannot be reached by insertions, so everything is rebuilt.
    if (!sameOrder) {
        beginResetModel();
        m_rows.clear();
        for (const Cookbook& cookbook : shown)
            m_rows.append(made(cookbook));
        endResetModel();
        return;
    }
    for (int i = 0; i < shown.size(); ++i) {
        if (i < m_rows.size() && m_rows[i].cookbook.id == shown[i].id) {
            if (!(m_rows[i].cookbook == shown[i])) {
                m_rows[i].cookbook = shown[i];
                changedRow(i);
            }
            continue;
        }
        // With rows A D and a new list A B C D, the run at i = 1 grows to 2 and stops at D, which
        // already has a row. B and C then go in together and the loop resumes at D.
        int last = i;
        while (last + 1 < shown.size() && rowOf(shown[last + 1].id) < 0)
            ++last;
        beginInsertRows({}, i, last);
        for (int j = i; j <= last; ++j)
            m_rows.insert(j, made(shown[j]));
        endInsertRows();
        i = last;
    }
}

void CookbookGridModel::setCounts(const QHash<QString, qint64>& counts)
{
    m_counts = counts;
    for (int i = 0; i < m_rows.size(); ++i) {
        const qint64 count = counts.value(m_rows[i].cookbook.id, 0);
        // An empty count differs from 0, so the first counts also update cookbooks without
        // recipes.
        if (m_rows[i].recipeCount != count) {
            m_rows[i].recipeCount = count;
            changedRow(i);
        }
    }
}

void CookbookGridModel::setMembers(const CookbookMembersMap& members)
{
    m_members = members;
    for (int i = 0; i < m_rows.size(); ++i) {
        QList<CookbookMember> next = members.value(m_rows[i].cookbook.id);
        if (m_rows[i].members != next) {
            m_rows[i].members = std::move(next);
            changedRow(i);
        }
    }
}

void CookbookGridModel::setSelectedId(const std::optional<QString>& id)
{
    m_selectedId = id;
    for (int i = 0; i < m_rows.size(); ++i) {
        // An empty id equals no row, so passing one clears the mark.
        const bool selected = id == m_rows[i].cookbook.id;
        if (m_rows[i].selected != selected) {
            m_rows[i].selected = selected;
            changedRow(i);
        }
    }
}

} // namespace quillmere

#include "moc_cookbook_grid_model.cpp"
