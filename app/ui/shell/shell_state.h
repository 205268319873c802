#pragma once

#include "providers/observable.h"
#include "ui/shell/shell_navigation.h"

#include <QPointer>
#include <QWidget>

namespace quillmere {

// The navigation state the shell keeps across pages: the selected phone tab, the last sidebar
// destination, and the multi-selection bar the current screen publishes (none when nothing is
// selected). Screens find it through AppShell::of. Owned by the shell; UI thread.
struct ShellState {
    Observable<int> currentNavIndex{0};
    Observable<ShellDestination> lastShellDestination{ShellDestination::Home};
    Observable<QPointer<QWidget>> selectionBar;
};

} // namespace quillmere
