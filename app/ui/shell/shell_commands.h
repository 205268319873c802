#pragma once

#include "ui/shell/shell_navigation.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace quillmere {

class AppContext;
class AppRouter;
class NavigationGuard;
class ShellOverlays;
struct ShellState;

// What the keyboard shortcuts and the command palette do, in one place so both do the same.
// Each command reads the state it needs when it runs (the current cookbook, the theme), never
// when a binding or a row was made. Owned by the root view; UI thread.
class ShellCommands final {
public:
    ShellCommands(AppContext& context, AppRouter& router, NavigationGuard& guard, ShellOverlays& overlays,
        ShellState& shellState);
    ShellCommands(const ShellCommands&) = delete;
    ShellCommands& operator=(const ShellCommands&) = delete;

    ShellOverlays& overlays() { return m_overlays; }

    // The selected cookbook's id, or "starter" when none is selected.
    QString cookbookId() const;

    void openCommandPalette();
    void toggleShortcutsCheatSheet();
    // The new-recipe chooser for the current cookbook, over the sheet host's window.
    void newRecipe();
    // The import sheet for the current cookbook, over the sheet host's window.
    void importRecipe();
    // The assistant import page, importing into the selected cookbook.
    void importFromAssistant();
    // The join-with-link dialog for any invitation, over the sheet host's window.
    void joinWithLink();
    // The widget whose window the commands' sheets open over.
    void setSheetHost(QWidget* host) { m_sheetHost = host; }
    // The search screen, with the query when there is one; asks the editor guard first.
    void openSearch(const QString& query = {});
    void toggleSidebar();
    // Sets the phone tab the destination belongs to, then goes there through the editor guard.
    void goTo(ShellDestination destination);
    // Pops the current page through the editor guard; nothing on a root page.
    void back();
    void push(const QString& location);
    void go(const QString& location);
    // Light when the window shows dark (by setting or by the desktop), else dark; never system.
    void toggleTheme(const QWidget* window);

private:
    AppContext& m_context;
    QPointer<AppRouter> m_router;
    QPointer<NavigationGuard> m_guard;
    ShellOverlays& m_overlays;
    ShellState& m_shellState;
    QPointer<QWidget> m_sheetHost;
};

} // namespace quillmere
