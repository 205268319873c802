#pragma once

#include <QStyledItemDelegate>

namespace quillmere {

// Draws a row of the category or course page: the emoji in a round badge, the name elided,
// "Built-in" or "Custom" under it, and at the end a lock (built-in) or the edit and delete
// buttons (custom), whose clicks it reports. Owned by the page; UI thread.
class TaxonomyEntryDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaxonomyEntryDelegate)

public:
    static constexpr int kRowHeight = 68;
    static constexpr int kBottomSpace = 80;

    explicit TaxonomyEntryDelegate(QObject* parent = nullptr);

    static QRect editButtonRect(const QRect& rowRect);
    static QRect deleteButtonRect(const QRect& rowRect);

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
