#pragma once

#include <QStyledItemDelegate>

namespace quillmere {

// Paints one tag row of the tag sheet in the theme's colours: the tag's colour as a small
// rounded square, its icon and name, and a check box ticked for the chosen tags. Owned by its
// list; GUI thread.
class TagRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TagRowDelegate)

public:
    static constexpr int kRowHeight = 48;

    explicit TagRowDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace quillmere
