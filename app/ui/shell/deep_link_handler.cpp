/*
 * Turns an incoming link into a router location and pushes it, or holds it while the splash shows.
 * handle drops quick repeats, asks routeFor for the location, then pushes or stores it;
 * takeHeldRoute later hands over the stored one and empties the slot.
 */
#include "ui/shell/deep_link_handler.h"

#include "router/app_router.h"
#include "services/links/invite_link_parser.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"

#include <QUrl>

namespace quillmere {

DeepLinkHandler::DeepLinkHandler(AppRouter& router, const InviteLinkParser& parser, const Clock& clock,
    QObject* parent)
    : QObject(parent), m_router(router), m_parser(parser), m_clock(clock)
{
}

void DeepLinkHandler::handle(const QString& link)
{
    const qint64 now = m_clock.nowMs();
    // A dropped repeat leaves the stored time alone: with the first at 0 ms, one at 2900 is
    // dropped and one at 3000 opens.
    if (link == m_lastLink && m_lastAtMs && now - *m_lastAtMs < kDuplicateWindowMs)
        return;
    m_lastLink = link;
    m_lastAtMs = now;

    const auto route = routeFor(link);
    if (!route) {
        logLine(u"DeepLink", QStringLiteral("ignored ") + link);
        return;
    }
    if (m_splashShowing) {
        m_heldRoute = route; // a later link replaces an earlier one
        return;
    }
    m_router.push(*route);
}

std::optional<QString> DeepLinkHandler::routeFor(const QString& link) const
{
    const QUrl uri(link, QUrl::StrictMode);
    if (!uri.isValid())
        return std::nullopt;
    if (uri.scheme().toLower() == QLatin1String(InviteLinkParser::kScheme)
        && uri.host().toLower() == QLatin1String("kroger-callback")) {
        // The query stays percent-encoded, so an escaped & inside a value does not split it in the
        // new location.
        const QString query = uri.query(QUrl::FullyEncoded);
        const QString location = routeLocation(Route::KrogerCallback);
        return query.isEmpty() ? location : location + QLatin1Char('?') + query;
    }
    if (const auto target = m_parser.parseUri(uri))
        return target->route();
    return std::nullopt;
}

std::optional<QString> DeepLinkHandler::takeHeldRoute()
{
    return std::exchange(m_heldRoute, std::nullopt);
}

} // namespace quillmere

#include "moc_deep_link_handler.cpp"
