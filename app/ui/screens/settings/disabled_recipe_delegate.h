#pragma once

#include "theme/placeholder_art.h"

#include <QStyledItemDelegate>

#include <functional>

namespace quillmere {

// Paints a row of the Disabled tab: the recipe's picture (56 × 56, rounded), its title on one
// line, the first four dismissed allergens as chips and a restore button at the end, which it
// also answers clicks and tooltips for. Reads everything from the model's roles. Owned by the
// Disabled tab; GUI thread.
class DisabledRecipeDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DisabledRecipeDelegate)

public:
    static constexpr int kRowHeight = 80;
    static constexpr int kPicture = 56;
    static constexpr int kShownChips = 4;

    struct Look {
        PlaceholderArt placeholder;
        std::function<QString(int allergen)> allergenName;
        QString restoreTooltip;
    };

    explicit DisabledRecipeDelegate(Look look, QObject* parent = nullptr);

    void setPlaceholder(const PlaceholderArt& placeholder) { m_look.placeholder = placeholder; }
    // Where the restore button of a row whose rectangle is rowRect stands.
    static QRect restoreButtonRect(const QRect& rowRect);
    static QRect pictureRect(const QRect& rowRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

signals:
    void restoreClicked(const QString& recipeId);

private:
    Look m_look;
};

} // namespace quillmere
