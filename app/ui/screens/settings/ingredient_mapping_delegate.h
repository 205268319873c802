#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace quillmere {

// Paints a row of the Ingredient Mappings tab: the category's emoji, the ingredient with a
// "Custom" mark under it for the user's own mapping, and at the end a pill in the category's
// colour holding its readable name and a drop-down arrow; answers clicks on the pill. Owned by
// the mappings tab; GUI thread.
class IngredientMappingDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IngredientMappingDelegate)

public:
    static constexpr int kRowHeight = 56;

    struct Texts {
        std::function<QString(const QString& categoryId)> displayName;
        QString customMark;
    };

    explicit IngredientMappingDelegate(Texts texts, QObject* parent = nullptr);

    // Where the pill of a row stands, for the category it names.
    QRect pillRect(const QWidget* view, const QRect& rowRect, const QString& categoryId) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

signals:
    void pillClicked(int row);

private:
    Texts m_texts;
};

} // namespace quillmere
