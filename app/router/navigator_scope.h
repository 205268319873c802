#pragma once

#include "router/app_router.h"
#include "router/navigation_guard.h"

#include <QMetaType>
#include <QPointer>

#include <optional>

class QWidget;

namespace quillmere {

// How a control that navigates (a back button, the search button) finds the navigation of
// the window it is in: the nearest ancestor that carries it. The root view attaches its
// router and editor guard; a control outside any carrier navigates nowhere.
struct Navigator {
    QPointer<AppRouter> router;
    QPointer<NavigationGuard> guard;

    static void attach(QWidget* host, AppRouter& router, NavigationGuard& guard);
    // The navigation of the nearest carrier, or none when there is none or it is gone.
    static std::optional<Navigator> of(const QWidget* widget);
};

} // namespace quillmere

Q_DECLARE_METATYPE(quillmere::Navigator)
