#pragma once

#include "router/app_router.h"

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace quillmere {

// Builds the page widget of a router entry. Screens register a builder per route name;
// a route without one gets an honest "not built yet" page, and a location that matches no
// route gets the not-found page. Owned by the application context; UI thread only.
class PageFactory {
public:
    using Builder = std::function<QWidget*(const RouteMatch& match, const QVariant& extra, QWidget* parent)>;

    void registerPage(const QString& routeName, Builder builder);
    bool hasPage(const QString& routeName) const { return m_builders.contains(routeName); }
    QWidget* build(const RouterEntry& entry, QWidget* parent) const;

private:
    QHash<QString, Builder> m_builders;
};

// The page shown for a location that matches no route.
QWidget* makeNotFoundPage(const QString& location, QWidget* parent);
// The page shown for a route whose screen is not part of the app yet.
QWidget* makeNotBuiltPage(const RouteMatch& match, QWidget* parent);

} // namespace quillmere
