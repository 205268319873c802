/*
 * Hangs a Navigator on a widget as a dynamic property and finds it again by walking up the
 * parents.
 */
#include "router/navigator_scope.h"

#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/page_factory.h"

#include <QVariant>
#include <QWidget>

namespace quillmere {

namespace {

constexpr char kNavigatorProperty[] = "quillmereNavigator";

} // namespace

bool Navigator::hasPage(Route route) const
{
    return pages && pages->hasPage(route);
}

void Navigator::attach(QWidget* host, AppRouter& router, NavigationGuard& guard, const PageFactory* pages)
{
    if (host)
        host->setProperty(kNavigatorProperty, QVariant::fromValue(Navigator{&router, &guard, pages}));
}

std::optional<Navigator> Navigator::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(kNavigatorProperty);
        // An unset property gives an invalid QVariant, which cannot convert, so the walk goes on
        // to the parent.
        if (!value.canConvert<Navigator>())
            continue;
        const Navigator navigator = value.value<Navigator>();
        if (navigator.router && navigator.guard)
            return navigator;
        // The nearest carrier decides even when its router or guard is gone; no outer carrier is
        // tried.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace quillmere
