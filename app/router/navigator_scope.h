#pragma once

#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/route.h"

#include <QMetaType>
#include <QPointer>

#include <optional>

class QWidget;

namespace quillmere {

class PageFactory;

// How a control that navigates (a back button, the search button) finds the navigation of
// the window it is in: the nearest ancestor that carries it. The root view attaches its
// router, editor guard and page table; a control outside any carrier navigates nowhere.
struct Navigator {
    QPointer<AppRouter> router;
    QPointer<NavigationGuard> guard;
    // The pages the window's router can show; it lives as long as the router.
    const PageFactory* pages = nullptr;

    // Whether the window has a screen for the route, so a control can say "not available" up
    // front instead of opening the "not built yet" page. False without a page table.
    bool hasPage(Route route) const;

    static void attach(QWidget* host, AppRouter& router, NavigationGuard& guard, const PageFactory* pages = nullptr);
    // The navigation of the nearest carrier, or none when there is none or it is gone.
    static std::optional<Navigator> of(const QWidget* widget);
};

} // namespace quillmere

Q_DECLARE_METATYPE(quillmere::Navigator)
