#pragma once

#include "router/router_location.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

enum class PageTransition { Default, None };

// One entry of the route table: a pattern whose ":x" segments are path parameters.
struct RouteDefinition {
    QString pattern;
    QString name;
    bool inShell = false;
    PageTransition transition = PageTransition::Default;
};

// A location matched against the table: the route, its decoded path parameters and the query.
struct RouteMatch {
    const RouteDefinition* route = nullptr;
    RouterLocation location;
    QHash<QString, QString> params;

    QString name() const { return route ? route->name : QString(); }
    QString param(const QString& key) const { return params.value(key); }
    std::optional<QString> query(const QString& key) const { return location.queryValue(key); }
};

// The app's single route table, in matching order (first match wins): six root-level routes,
// then the shell routes. Built once, immutable.
const QList<RouteDefinition>& routeTable();

// Home, inside the shell: the splash screen is not part of the app yet, and a start must never
// open on a page that is not built.
constexpr auto kInitialLocation = "/";

// None when the text is no location or no route matches (the not-found page).
std::optional<RouteMatch> matchLocation(const QString& location);

} // namespace quillmere
