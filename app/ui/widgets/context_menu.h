#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace quillmere {

// One entry of a desktop context menu. Actions that delete or remove are destructive.
struct ContextMenuItem {
    QString icon; // a short glyph drawn before the label
    QString label;
    std::function<void()> action;
    bool destructive = false;
};

class AppContextMenu;

// Shows the menu for the items at a point in global coordinates, kept inside the window of
// context. Returns at once; each item's action does its own work, after the menu has closed.
// The menu is an in-window overlay owned by that window. Returns it, or null without a window.
AppContextMenu* showAppContextMenu(QWidget* context, const QPoint& globalPos,
    const std::vector<ContextMenuItem>& items);

// The compact pop-up list itself, over a transparent backdrop that closes it on a click
// outside or Escape. Owned by the window it covers; deletes itself when closed. GUI thread.
class AppContextMenu final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppContextMenu)

public:
    AppContextMenu(QWidget* window, const QPoint& localPos, std::vector<ContextMenuItem> items);

    // The panel holding the entries, in window coordinates through its geometry.
    QWidget* panel() const { return m_panel; }
    std::vector<QWidget*> entries() const { return m_entries; }
    // Chooses entry index as a click would: closes, then runs the action.
    void choose(int index);

    static constexpr int kEntryHeight = 34;
    static constexpr int kMinWidth = 200;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void close();

    std::vector<ContextMenuItem> m_items;
    QWidget* m_panel = nullptr;
    std::vector<QWidget*> m_entries;
};

// Wraps a view so that a secondary-button press on it opens the menu of its items. With no
// items it adds nothing and reacts to nothing. Owned by its parent; GUI thread.
class ContextMenuRegion final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ContextMenuRegion)

public:
    ContextMenuRegion(QWidget* child, std::vector<ContextMenuItem> items, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_child = nullptr;
    std::vector<ContextMenuItem> m_items;
};

} // namespace quillmere
