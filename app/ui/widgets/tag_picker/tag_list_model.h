#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

#include "database/schema_rows.h"

namespace quillmere {

// The tag rows of the tag sheet: the shown tags in sort order, each ticked when its id is in
// the sheet's own copy of the selection. Owned by its sheet; GUI thread.
class TagListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TagListModel)

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, IconRole, ColorTextRole, TickedRole };

    explicit TagListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The same ids in the same order only repaint what changed, so the list keeps its place.
    void setTags(const QList<Tag>& tags);
    void setTickedIds(const QStringList& ids);
    const QList<Tag>& tags() const { return m_tags; }

private:
    QList<Tag> m_tags;
    QStringList m_ticked;
};

} // namespace quillmere
