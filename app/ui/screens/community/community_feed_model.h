#pragma once

#include "services/community/community_records.h"

#include <QAbstractListModel>
#include <QList>

namespace quillmere {

// One feed of the community screen as a list model, one row per item in the server's order:
// a further page appends rows, a reload replaces them (the old rows removed, the new inserted),
// so a view showing the feed is never reset. Instantiated for the recipe feed and the cookbook
// feed. Owned by the feed controller; GUI thread.
template <typename Item>
class CommunityFeedModel final : public QAbstractListModel {
public:
    enum Role { IdRole = Qt::UserRole + 1 };

    explicit CommunityFeedModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const Item& item = m_items.at(index.row());
        if (role == Qt::DisplayRole)
            return item.title;
        if (role == IdRole)
            return idOf(item);
        return {};
    }

    const QList<Item>& items() const { return m_items; }
    const Item& at(int row) const { return m_items.at(row); }

    void replace(QList<Item> items)
    {
        if (!m_items.isEmpty()) {
            beginRemoveRows({}, 0, int(m_items.size()) - 1);
            m_items.clear();
            endRemoveRows();
        }
        append(std::move(items));
    }

    void append(QList<Item> items)
    {
        if (items.isEmpty())
            return;
        const int first = int(m_items.size());
        beginInsertRows({}, first, first + int(items.size()) - 1);
        m_items.append(std::move(items));
        endInsertRows();
    }

private:
    static QString idOf(const CommunityRecipeFeedItem& item) { return item.id.value_or(QString()); }
    static QString idOf(const CommunityListItem& item) { return item.id; }

    QList<Item> m_items;
};

using CommunityRecipeFeedModel = CommunityFeedModel<CommunityRecipeFeedItem>;
using CommunityCookbookFeedModel = CommunityFeedModel<CommunityListItem>;

} // namespace quillmere
