#pragma once

#include "ui/shell/shell_navigation.h"

#include "ui/shell/sidebar_button.h"
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QVariantAnimation;

namespace quillmere {

class AccountRow;
class AppContextMenu;
class AppContext;
class CookbookSwitcher;
class NavRow;
class SidebarSearchButton;
class ToolbarIconButton;

// The left column of the desktop layout: cookbook switcher and collapse toggle, the search
// button, the destinations with their counts, help and settings, and the account row. 244 px
// wide, 60 collapsed (remembered in the preferences). Everything it shows is read from the
// context's watched values; the shell hands it the current destination and the shopping count.
// Owned by the shell; GUI thread.
class DesktopSidebar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopSidebar)

public:
    static constexpr int kExpandedWidth = 244;
    static constexpr int kCollapsedWidth = 60;
    static constexpr int kAnimationMs = 260;
    static constexpr int kCookbookMenuGap = 4;
    static constexpr int kCookbookMenuMinWidth = 236;
    static constexpr int kMenuThumbEdge = 22;
    static constexpr int kMenuNameMaxWidth = 180;

    // What the sidebar opens that lives elsewhere; an absent action does nothing.
    struct Actions {
        std::function<void()> openCommandPalette;
        std::function<void()> joinWithLink;
        std::function<void()> inviteFriends;
    };

    DesktopSidebar(AppContext& context, Actions actions, QWidget* parent = nullptr);

    // The root view fills these in once the platform parts exist.
    // Controls whose action is missing are shown disabled with the reason.
    void setActions(Actions actions);
    const Actions& actions() const { return m_actions; }
    void setCurrent(ShellDestination destination);
    void setShoppingCount(int count);

    ShellDestination current() const { return m_current; }
    bool isCollapsed() const { return m_collapsed; }
    NavRow* row(ShellDestination destination) const { return m_rows.value(destination); }
    NavRow* joinRow() const { return m_joinRow; }
    QList<QWidget*> groupLabels() const { return m_groupLabels; }
    QList<QWidget*> groupDividers() const { return m_groupDividers; }
    CookbookSwitcher* cookbookSwitcher() const { return m_switcher; }
    ToolbarIconButton* collapseToggle() const { return m_toggle; }
    SidebarSearchButton* searchButton() const { return m_search; }
    AccountRow* accountRow() const { return m_account; }
    QVariantAnimation* widthAnimation() const { return m_widthAnimation; }
    // The open cookbook and account menus, or null.
    AppContextMenu* cookbookMenu() const;
    AppContextMenu* accountMenu() const;

    // Re-reads every watched value; the watches call it on each change.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void applyCollapsed(bool collapsed, bool animate);
    void refreshLibrary();
    void applyActionStates();
    void refreshAccount();
    void go(ShellDestination destination);
    void goTo(const QString& location);
    // A press on a menu's anchor closes the menu when it is open; true when it did.
    static bool closeIfOpen(QPointer<AppContextMenu>& menu);
    void toggleCookbookMenu(QWidget* anchor);
    void toggleAccountMenu(QWidget* anchor);
    NavRow* addDestinationRow(QBoxLayout* layout, ShellDestination destination, bool emphasizeCount = false);
    void addGroup(QBoxLayout* layout, const QString& label);

    AppContext& m_context;
    Actions m_actions;
    ShellDestination m_current = ShellDestination::Home;
    int m_shoppingCount = 0;
    bool m_collapsed = false;
    QWidget* m_content = nullptr;
    QBoxLayout* m_header = nullptr;
    CookbookSwitcher* m_switcher = nullptr;
    ToolbarIconButton* m_toggle = nullptr;
    SidebarSearchButton* m_search = nullptr;
    QHash<ShellDestination, NavRow*> m_rows;
    NavRow* m_joinRow = nullptr;
    QList<QWidget*> m_groupLabels;
    QList<QWidget*> m_groupDividers;
    AccountRow* m_account = nullptr;
    QVariantAnimation* m_widthAnimation = nullptr;
    QPointer<AppContextMenu> m_cookbookMenu;
    QPointer<AppContextMenu> m_accountMenu;
};

// The search button under the header: a field-like button with the shortcut's key cap when
// expanded, a toolbar icon when collapsed; either opens the command palette. Owned by the
// sidebar; GUI thread.
class SidebarSearchButton final : public SidebarButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SidebarSearchButton)

public:
    static constexpr int kTooltipWaitMs = 800;

    explicit SidebarSearchButton(QWidget* parent = nullptr);
    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void placeKeycap();

    bool m_collapsed = false;
    QWidget* m_keycap = nullptr;
};

} // namespace quillmere
