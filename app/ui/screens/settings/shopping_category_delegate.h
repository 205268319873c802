#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace quillmere {

// Paints a row of the categories tab: the tinted badge with the category's emoji, its title
// with "Priority: n" under it, a delete button for a user's own category and the drag
// handle; answers clicks on the row (rename) and on the delete button. Reads the categories
// model's roles. Owned by the categories tab; GUI thread.
class ShoppingCategoryDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingCategoryDelegate)

public:
    static constexpr int kRowHeight = 64;
    static constexpr int kBadge = 40;

    struct Texts {
        std::function<QString(int position)> priority;
    };

    explicit ShoppingCategoryDelegate(Texts texts, QObject* parent = nullptr);

    static QRect badgeRect(const QRect& rowRect);
    static QRect handleRect(const QRect& rowRect);
    static QRect deleteButtonRect(const QRect& rowRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

signals:
    void renameClicked(int row);
    void deleteClicked(int row);

private:
    Texts m_texts;
};

} // namespace quillmere
