/*
 * Serves a list of components, moved in at construction and never changed after, to Qt views as a
 * flat list whose roles each pick text from one row's component.
 */
#include "ui/screens/settings/licence_list_model.h"

namespace quillmere {

LicenceListModel::LicenceListModel(QList<OpenSourceComponent> components, QObject* parent)
    : QAbstractListModel(parent)
    , m_components(std::move(components))
{
}

int LicenceListModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows. A valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : int(m_components.size());
}

QVariant LicenceListModel::data(const QModelIndex& index, int role) const
{
    // An invalid or out-of-range index gets an empty QVariant here, before at(), which merely
    // asserts its bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OpenSourceComponent& component = m_components.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return component.name;
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: return component.version + QStringLiteral(" · ") + component.licence;
    case VersionRole: return component.version;
    case LicenceRole: return component.licence;
    case NoticeRole: return component.notice;
    default: return {};
    }
}

QHash<int, QByteArray> LicenceListModel::roleNames() const
{
    // Starting from the base names keeps built-in ones such as "display" usable.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(VersionRole, "version");
    names.insert(LicenceRole, "licence");
    names.insert(NoticeRole, "notice");
    return names;
}

} // namespace quillmere

#include "moc_licence_list_model.cpp"
