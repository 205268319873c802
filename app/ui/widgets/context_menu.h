#pragma once

#include "theme/app_colors.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace quillmere {

class ContextMenuEntry;

inline constexpr int kContextMenuMinWidth = 200;

// What a row of a menu is: something to choose, or a heading or divider that only groups.
enum class ContextMenuEntryKind { action, heading, divider };

// One entry of a desktop context menu. Actions that delete or remove are destructive.
struct ContextMenuItem {
    QString icon; // a short glyph drawn before the label
    QString label;
    std::function<void()> action;
    bool destructive = false;
    ContextMenuEntryKind kind = ContextMenuEntryKind::action;
    // Made for each showing and drawn in the icon's place, for pictures such as a cookbook's.
    std::function<QWidget*(QWidget* parent)> leading = {};
    bool checked = false;  // a check mark in accent at the end of the row
    int maxLabelWidth = 0; // 0: as wide as the label needs
    // Not empty: the entry is shown faded, cannot be chosen and says why in its tooltip.
    QString disabledReason = {};

    static ContextMenuItem heading(const QString& text);
    static ContextMenuItem divider();
};

// The look of one showing of a menu.
struct ContextMenuStyle {
    int minWidth = kContextMenuMinWidth;
    // The colour of the entries' glyphs; none: inkMuted (destructive entries keep the error colour).
    std::function<QColor(const AppColors&)> iconInk;
    int entryHeight = 0; // the height of each action entry; 0: the compact kEntryHeight
};

class AppContextMenu;

// Shows the menu for the items at a point in global coordinates, kept inside the window of
// context. Returns at once; each item's action does its own work, after the menu has closed.
// The menu is an in-window overlay owned by that window. Returns it, or null without a window.
AppContextMenu* showAppContextMenu(QWidget* context, const QPoint& globalPos,
    const std::vector<ContextMenuItem>& items);

// Shows the menu of a button: gap px below the anchor's bottom-left corner, or above the anchor
// when the window has no room below it.
AppContextMenu* showAnchoredMenu(QWidget* anchor, const std::vector<ContextMenuItem>& items,
    const ContextMenuStyle& style = {}, int gap = 0);

// The compact pop-up list itself, over a transparent backdrop that closes it on a click
// outside or Escape. Up and Down move between the entries that can be chosen, passing over
// headings and dividers; Enter or Space chooses. Focus goes back where it was when it closes.
// Owned by the window it covers; deletes itself when closed. GUI thread.
class AppContextMenu final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppContextMenu)

public:
    AppContextMenu(QWidget* window, std::vector<ContextMenuItem> items, ContextMenuStyle style = {});

    // Opens at a point in window coordinates, shifted left or up as far as needed to stay inside.
    void placeAt(const QPoint& localPos);
    // Opens under a rectangle in window coordinates, or above it when there is no room below.
    void placeBelow(const QRect& anchor, int gap);

    // The panel holding the entries, in window coordinates through its geometry.
    QWidget* panel() const { return m_panel; }
    const std::vector<ContextMenuEntry*>& entries() const { return m_entries; }
    // Chooses entry index as a click would: closes, then runs the action.
    void choose(int index);
    // Closes without running anything.
    void dismiss();
    // The entry the keyboard is on, or -1.
    int keyboardEntry() const { return m_keyboardEntry; }
    // Where focus goes back to once the menu closes.
    void setReturnFocus(QWidget* widget) { m_returnFocus = widget; }

    static constexpr int kEntryHeight = 34;
    static constexpr int kMinWidth = kContextMenuMinWidth;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void close();
    void moveKeyboard(int step);
    void setKeyboardEntry(int index);

    std::vector<ContextMenuItem> m_items;
    ContextMenuStyle m_style;
    QWidget* m_panel = nullptr;
    std::vector<ContextMenuEntry*> m_entries;
    int m_keyboardEntry = -1;
    QPointer<QWidget> m_returnFocus;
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
