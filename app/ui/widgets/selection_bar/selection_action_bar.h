#pragma once

#include "ui/widgets/selection_bar/selection_action.h"

#include <QList>

#include <functional>
#include <optional>

class QWidget;

namespace quillmere {

// What the touch bar shows in its row and what it folds behind "More".
struct SelectionBarSplit {
    QList<SelectionAction> visible;
    QList<SelectionAction> folded;
};

// The multi-selection bar a screen publishes into ShellState::selectionBar: primary actions,
// the destructive action drawn last after a divider, the overflow actions, and on the desktop
// toolbar the selected count and a clear button. A value; build() makes the widget, which
// switches between the touch bar and the desktop toolbar itself when the window crosses 900.
struct SelectionActionBar {
    static constexpr int kDefaultVisibleLimit = 4;

    QList<SelectionAction> primaryActions;
    SelectionAction destructiveAction;
    int visibleLimit = kDefaultVisibleLimit;
    QList<SelectionAction> overflowActions;
    std::optional<int> selectedCount;
    std::function<void()> onClear; // none: no clear button

    // More primary actions than the limit: the first limit - 1 show and the rest fold, ahead
    // of the overflow actions; otherwise every primary shows and only the overflow folds.
    // The destructive action never folds.
    SelectionBarSplit touchSplit() const;
    // The desktop toolbar's actions: every primary, then every overflow action.
    QList<SelectionAction> desktopActions() const;

    // The bar's widget, owned by parent (the shell takes it over when it is published).
    QWidget* build(QWidget* parent = nullptr) const;
};

} // namespace quillmere
