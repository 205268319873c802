#pragma once

#include "ui/screens/shopping/shopping_item_row.h"

#include <QHash>
#include <QRect>
#include <QStyledItemDelegate>

namespace quillmere {

class ShoppingItemModel;

// Paints the rows of the wide shopping view's item list: group headers (the aisle's emoji or a
// cutlery mark, the label in capitals, the count, a recipe's open button), the checked section's
// line with its Delete checked button, and item rows with their selected, cursor and hover
// looks, the check circle, the selection box, the emoji, a name of up to two lines, the
// contributing recipes, and Edit and Delete while hovered or under the cursor. Rows keep 20 px
// on the left and are never wider than 760. The same geometry answers the hit tests. Owned by
// the item list; GUI thread.
class ShoppingDesktopItemDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingDesktopItemDelegate)

public:
    static constexpr int kLeft = 20;
    static constexpr int kMaxRowWidth = 760;
    static constexpr int kMinItemHeight = 38;
    static constexpr int kHeaderHeight = 40;
    static constexpr int kCheckedHeadingHeight = 60;
    static constexpr int kCheckCircle = 19;
    static constexpr int kButton = 28;
    static constexpr int kEndSpace = 96;

    struct Hit {
        enum class Zone { none, row, tick, edit, remove, openRecipe, deleteChecked };
        Zone zone = Zone::none;
    };

    explicit ShoppingDesktopItemDelegate(QObject* parent = nullptr);

    // The item under the keyboard cursor, drawn with the cursor look and its buttons.
    void setCursorKey(const QString& key) { m_cursor = key; }
    const QString& cursorKey() const { return m_cursor; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    Hit hitTest(const QWidget* view, const QRect& rowRect, const QModelIndex& index, const QPoint& point,
        bool hovered) const;
    // The text under an item's name: the names of the recipes it came from, joined by " · ".
    static QString sourceNames(const ShoppingItemRow& row);
    // The horizontal span rows take in a view that wide.
    static std::pair<int, int> span(int viewWidth);

private:
    struct Geometry {
        QRect card;
        QRect selectBox;
        QRect tick;
        QRect emoji;
        QRect name;
        QRect sources;
        QRect edit;
        QRect remove;
        QRect trailing; // headers: the open button or Delete checked
    };
    Geometry geometry(const QWidget* view, const QRect& rowRect, const ShoppingItemRow& row,
        const ShoppingItemModel& model) const;
    void paintHeader(QPainter& painter, const QWidget* view, const QRect& rect, const ShoppingItemRow& row,
        const ShoppingItemModel& model) const;
    void paintItem(QPainter& painter, const QWidget* view, const QRect& rect, const ShoppingItemRow& row,
        const ShoppingItemModel& model, bool hovered) const;

    QString m_cursor;
    struct KnownHeight {
        int width = 0;
        QString name;
        bool withSources = false;
        int height = 0;
    };
    mutable QHash<QString, KnownHeight> m_heights;
};

} // namespace quillmere
