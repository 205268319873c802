#pragma once

#include "router/route.h"
#include "router/router_location.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

enum class PageTransition { Default, None };

// One entry of the route table: a pattern whose ":x" segments are path parameters.
struct RouteDefinition {
    QString pattern;
    Route id = Route::Home;
    bool inShell = false;
    PageTransition transition = PageTransition::Default;
};

// A location matched against the table: the route, its decoded path parameters and the query.
struct RouteMatch {
    const RouteDefinition* route = nullptr;
    RouterLocation location;
    QHash<QString, QString> params;

    std::optional<Route> id() const { return route ? std::optional(route->id) : std::nullopt; }
    QString param(const QString& key) const { return params.value(key); }
    std::optional<QString> query(const QString& key) const { return location.queryValue(key); }
};

// The app's single route table, in matching order (first match wins): six root-level routes,
// then the shell routes. Built once, immutable.
const QList<RouteDefinition>& routeTable();
// The table's entry of the route.
const RouteDefinition& routeDefinition(Route route);

// The location of a route: its pattern with each ":x" segment replaced, in order, by the next
// of `params` (percent-encoded, so an id with '/' stays one segment), plus the query. Giving
// more or fewer params than the pattern has is a programming error (asserted); the result is
// then empty, which the router shows as its not-found page.
QString routeLocation(Route route, const QStringList& params = {},
    const QList<QPair<QString, QString>>& query = {});

// Home, inside the shell: where a router starts unless told otherwise. A run of the app starts
// on the splash, which goes home when it ends.
constexpr auto kInitialLocation = "/";

// None when the text is no location or no route matches (the not-found page).
std::optional<RouteMatch> matchLocation(const QString& location);

} // namespace quillmere
