#pragma once

#include "models/open_source_notices.h"

#include <QAbstractListModel>

namespace quillmere {

// The licence page's list: one row per bundled component, its name as the display text and its
// version and licence under it. Read-only; the list is fixed when made. UI thread.
class LicenceListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LicenceListModel)

public:
    enum Role { VersionRole = Qt::UserRole + 1, LicenceRole, NoticeRole };

    explicit LicenceListModel(QList<OpenSourceComponent> components, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const OpenSourceComponent& component(int row) const { return m_components.at(row); }

private:
    QList<OpenSourceComponent> m_components;
};

} // namespace quillmere
