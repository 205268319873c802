#pragma once

#include <QStyledItemDelegate>

namespace quillmere {

// Paints a sheet row: the emoji at 22 px, the name, a "Custom" badge on custom items and, on
// marked rows, the tinted background, a semi-bold name and a check mark. GUI thread.
class TaxonomyRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaxonomyRowDelegate)

public:
    TaxonomyRowDelegate(QString customBadge, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QString m_customBadge;
};

} // namespace quillmere
