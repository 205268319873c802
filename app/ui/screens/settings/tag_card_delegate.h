#pragma once

#include <QStyledItemDelegate>

namespace quillmere {

// Draws a card of the tag page: a rounded square in the tag's colour at 20 % with its icon (or
// a label glyph in its colour), the name elided, then the edit and delete buttons, whose clicks
// it reports, and the drag handle. Owned by the tag page; UI thread.
class TagCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TagCardDelegate)

public:
    static constexpr int kRowHeight = 64;

    explicit TagCardDelegate(QObject* parent = nullptr);

    static QRect handleRect(const QRect& rowRect);
    static QRect deleteButtonRect(const QRect& rowRect);
    static QRect editButtonRect(const QRect& rowRect);
    // The colour a card draws a stored colour text in: "#RRGGBB" read by the tag rule, else
    // the fallback (the theme's primary).
    static QColor cardColor(const QVariant& stored, const QColor& fallback);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    void editClicked(int row);
    void deleteClicked(int row);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
};

} // namespace quillmere
