#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include "services/editor/taxonomy_choices.h"

namespace quillmere {

// The rows of a course or category sheet: the shown items, with the marked ones (the current
// course, or the selected categories). Owned by its sheet; GUI thread.
class TaxonomyListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaxonomyListModel)

public:
    enum Role { IdRole = Qt::UserRole + 1, EmojiRole, NameRole, CustomRole, MarkedRole };

    explicit TaxonomyListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void setItems(const QList<TaxonomyItem>& items);
    void setMarkedIds(const QStringList& ids);
    const QList<TaxonomyItem>& items() const { return m_items; }

private:
    QList<TaxonomyItem> m_items;
    QStringList m_marked;
};

} // namespace quillmere
