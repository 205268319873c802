#pragma once

#include "router/app_router.h"

#include <QString>

#include <functional>
#include <unordered_map>

class QWidget;

namespace quillmere {

// Builds the page widget of a router entry. Each screen's builder is registered for its route
// in one place, ui/screens/screen_registry; a route without one gets an honest "not built
// yet" page, and a location that matches no route gets the not-found page. Owned by the root
// view; UI thread only.
class PageFactory {
public:
    using Builder = std::function<QWidget*(const RouteMatch& match, const QVariant& extra, QWidget* parent)>;

    void registerPage(Route route, Builder builder);
    bool hasPage(Route route) const { return m_builders.contains(route); }
    QWidget* build(const RouterEntry& entry, QWidget* parent) const;

private:
    std::unordered_map<Route, Builder> m_builders;
};

// The page shown for a location that matches no route.
QWidget* makeNotFoundPage(const QString& location, QWidget* parent);
// The page shown for a route whose screen is not part of the app yet. Away from "/" it offers
// the way home, since a page outside the shell has no sidebar.
QWidget* makeNotBuiltPage(const RouteMatch& match, QWidget* parent);

} // namespace quillmere
