#pragma once

#include <QStyledItemDelegate>

namespace quillmere {

struct IngredientSub;

// Draws an entry of the substitutions page as a card that opens: the group's glyph in a square,
// the ingredient in bold, "{count} substitutes • {group}" under it and a chevron; opened, one
// row per substitute with its name, its ratio in a pill and its note. Texts wrap to the width of
// the list, so the card's height follows the width. A click on the card's head reports a toggle;
// the page opens or closes the entry. Owned by the page; UI thread.
class SubstitutionCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SubstitutionCardDelegate)

public:
    static constexpr int kHeadHeight = 72;
    static constexpr int kMarginH = 16;
    static constexpr int kMarginV = 5;

    explicit SubstitutionCardDelegate(QObject* parent = nullptr);

    // The card's head inside the item's rectangle; a click there opens or closes the entry.
    static QRect headRect(const QRect& itemRect);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Tells the view that the item's height changed (after it was opened or closed).
    void sizeChanged(const QModelIndex& index) { emit sizeHintChanged(index); }

signals:
    void toggleClicked(int row);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
};

} // namespace quillmere
