#pragma once

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace quillmere {

class AppRouter;
class NavigationGuard;

// The ten places of the desktop sidebar, in declaration order.
enum class ShellDestination { Home, AllRecipes, Favorites, Cookbooks, Planner, Shopping, Community, Help, Settings, Account };

// The five phone tabs, in tab-bar order (the order is the tab index).
enum class MobileTab { Home, Planner, Shopping, Community, More };

struct ShellDestinationInfo {
    QString path;
    QString labelKey;       // catalogue key of the label
    QString englishLabel;   // its English text
    std::optional<QString> shortcutLabel; // the key cap: "1".."7" or ","
    std::optional<int> mobileTabIndex;
};

struct MobileTabInfo {
    QString path;
    QString labelKey; // empty for More, whose label is the same in every language
    QString englishLabel;
};

const ShellDestinationInfo& destinationInfo(ShellDestination destination);
const MobileTabInfo& mobileTabInfo(MobileTab tab);
QList<ShellDestination> allShellDestinations();
// The destinations with a digit shortcut, in order: home .. community (settings left out).
QList<ShellDestination> numberedShellDestinations();

// The sidebar destination a location belongs to (by its path alone), or none.
std::optional<ShellDestination> destinationForLocation(const QString& location);
// The phone tab a location belongs to, or none (the selected tab then stays as it is).
std::optional<MobileTab> mobileTabForLocation(const QString& location);

// Guarded navigation: asks the unsaved-editor guard, then replaces the stack. Does nothing
// when the guard answers no or the router is gone by then.
QCoro::Task<> goToDestination(AppRouter& router, NavigationGuard& guard, ShellDestination destination);
QCoro::Task<> guardedGo(AppRouter& router, NavigationGuard& guard, QString location);
// Back for the app's own back controls: leaving an editor this way asks the guard too, so
// unsaved edits are never dropped without a question.
QCoro::Task<> guardedBack(AppRouter& router, NavigationGuard& guard);
// The same through the navigation of the window `from` is in: what the pages' header back
// buttons do. Outside any window navigation it does nothing.
void guardedBackFrom(const QWidget* from);

} // namespace quillmere
