#pragma once

#include <QListView>
#include <QString>

#include <functional>

namespace quillmere {

class ShoppingDesktopItemDelegate;
class ShoppingItemModel;

// The item list of the wide shopping view: painted rows over the shopping item model, reporting
// clicks by zone (check circle, row with its modifiers, Edit, Delete, a recipe's open button,
// Delete checked), double-clicks, secondary clicks and the check circle's tooltip. Its keyboard
// is only the key handler it is given: the item view's own type-ahead, Home, End and page keys
// are off, and a key the handler does not take goes on to the parent. Owned by the wide view;
// GUI thread.
class ShoppingDesktopItemList final : public QListView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingDesktopItemList)

public:
    // True when the key was handled.
    using KeyHandler = std::function<bool(QKeyEvent* event)>;

    explicit ShoppingDesktopItemList(ShoppingItemModel& model, QWidget* parent = nullptr);

    void setKeyHandler(KeyHandler handler) { m_keyHandler = std::move(handler); }
    ShoppingItemModel& itemModel() const { return m_model; }
    ShoppingDesktopItemDelegate* itemDelegate() const { return m_delegate; }
    // Moves the cursor look, repainting the two rows it concerns.
    void setCursorKey(const QString& key);
    // The row rectangle of a key in viewport coordinates; empty when the row is not there.
    QRect rowRect(const QString& key) const;
    void keyboardSearch(const QString&) override {}

signals:
    void tickClicked(const QString& itemId);
    void rowClicked(const QString& itemId, Qt::KeyboardModifiers modifiers);
    void editClicked(const QString& itemId);
    void deleteClicked(const QString& itemId);
    void menuRequested(const QString& itemId, const QPoint& globalPos);
    void recipeOpened(const QString& recipeId);
    void deleteCheckedClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    ShoppingItemModel& m_model;
    ShoppingDesktopItemDelegate* m_delegate = nullptr;
    KeyHandler m_keyHandler;
};

} // namespace quillmere
