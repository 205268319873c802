#pragma once

#include "ui/screens/shopping/shopping_item_row.h"

#include <QHash>
#include <QRect>
#include <QStyledItemDelegate>

#include <optional>

namespace quillmere {

class ShoppingItemModel;

// Paints the rows of the shopping item list: group labels with their count and trailing
// button, the checked section's heading, and item rows inside their group's rounded card with
// the tick, the emoji and its source badge, the name and the source lines. The same geometry
// answers the view's hit tests, so what is drawn is what reacts. Owned by the item list view;
// GUI thread.
class ShoppingItemDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingItemDelegate)

public:
    static constexpr int kSideMargin = 16;
    static constexpr int kLabelHeight = 40;
    static constexpr int kMinItemHeight = 54;
    static constexpr int kTickTarget = 44;
    static constexpr int kTickMark = 23;
    static constexpr int kDividerIndent = 82;
    static constexpr int kSelectBox = 36;
    static constexpr int kSourceLine = 18;
    // The space after the last row, so the list never ends against the window's edge. It is part
    // of the last row's height, which keeps the scroll range the view's own to compute.
    static constexpr int kEndSpace = 32;

    // What a point of a row stands on.
    struct Hit {
        enum class Zone { none, row, tick, selectBox, source, viewRecipe, deleteChecked };
        Zone zone = Zone::none;
        int source = -1; // the source line, for Zone::source
    };

    explicit ShoppingItemDelegate(QObject* parent = nullptr);

    // The row being swiped and how far (negative: towards the leading edge).
    void setSwipe(const QString& key, int offset);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    Hit hitTest(const QWidget* view, const QRect& rowRect, const QModelIndex& index, const QPoint& point) const;
    // The part of a row's rectangle that is drawn and reacts: all of it but the last row's end space.
    static QRect drawnRect(const QRect& rowRect, const QModelIndex& index);
    // The text of a row's source line as drawn, in the view's language.
    QString sourceLine(const QWidget* view, const ShoppingItemRow& row, qsizetype line) const;

private:
    QSize drawnSize(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    struct Geometry {
        QRect card;
        QRect selectBox;
        QRect tick;
        QRect emoji;
        QRect name;
        QList<QRect> sources;
        QRect trailing; // labels: the View or Delete checked button
    };

    Geometry geometry(const QWidget* view, const QRect& rowRect, const ShoppingItemRow& row, bool selectionMode,
        bool canEdit) const;
    void paintLabel(QPainter& painter, const QWidget* view, const QRect& rect, const ShoppingItemRow& row,
        const ShoppingItemModel& model) const;
    void paintItem(QPainter& painter, const QWidget* view, const QRect& rect, const ShoppingItemRow& row,
        const ShoppingItemModel& model, bool hovered) const;

    // Heights by row key, for as long as the row, the width and the mode stay as they were: a
    // relayout after a tick or a grouping switch asks every row again.
    struct KnownHeight {
        int width = 0;
        bool selectionMode = false;
        QString name;
        int lines = 0;
        int height = 0;
    };
    mutable QHash<QString, KnownHeight> m_heights;
    QString m_swipeKey;
    int m_swipeOffset = 0;
};

} // namespace quillmere
