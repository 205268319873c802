#pragma once

#include "ui/screens/settings/taxonomy_page_kind.h"

#include <QAbstractListModel>
#include <QList>

namespace quillmere {

// The rows of the category or course page: built-in ones in table order, then the custom ones
// as the database lists them. Each load replaces the whole list. Owned by the page; UI thread.
class TaxonomyEntryModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaxonomyEntryModel)

public:
    enum Role { IdRole = Qt::UserRole + 1, EmojiRole, BuiltInRole };

    explicit TaxonomyEntryModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(QList<TaxonomyEntryRow> rows);
    const QList<TaxonomyEntryRow>& rows() const { return m_rows; }

private:
    QList<TaxonomyEntryRow> m_rows;
};

} // namespace quillmere
