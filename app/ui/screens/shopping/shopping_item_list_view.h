#pragma once

#include <QListView>
#include <QPoint>
#include <QString>
#include <QTimer>

namespace quillmere {

class ShoppingItemDelegate;
class ShoppingItemModel;

// The scrolling list of the shopping screen: one painted row per model row, no widget per row.
// It turns presses into the row gestures (a tap on the tick, the selection box, a source line
// or a label's button; a tap on the row; a long press; a swipe towards the leading edge) and
// reports them by key; the screen decides what each one does under the list's permissions.
// Owned by the screen; GUI thread.
class ShoppingItemListView final : public QListView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingItemListView)

public:
    static constexpr int kLongPressMs = 500;
    static constexpr int kSwipeStart = 12;

    explicit ShoppingItemListView(ShoppingItemModel& model, QWidget* parent = nullptr);

    ShoppingItemModel& itemModel() const { return m_model; }
    ShoppingItemDelegate* itemDelegate() const { return m_delegate; }
    // The drawn rectangle of the row with that key, in viewport coordinates (empty when not
    // shown); the last row's end space is left out.
    QRect rowRect(const QString& key) const;

signals:
    void tickTapped(const QString& itemId);
    void rowTapped(const QString& itemId);
    void selectToggled(const QString& itemId);
    void longPressed(const QString& itemId);
    void swipedAway(const QString& itemId);
    void recipeOpened(const QString& recipeId);
    void deleteCheckedTapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void tapAt(const QPoint& point);
    void endSwipe(bool commit);

    ShoppingItemModel& m_model;
    ShoppingItemDelegate* m_delegate = nullptr;
    QTimer m_longPress;
    QPoint m_pressAt;
    QString m_pressKey;
    bool m_pressed = false;
    bool m_longPressed = false;
    bool m_swiping = false;
    int m_swipeOffset = 0;
};

} // namespace quillmere
