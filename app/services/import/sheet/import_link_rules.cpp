/*
 * Sorts the text of the link field and turns a usable link into the URL to fetch. classify relies
 * on normalizeAndValidateUrl, which parses the text and hands the host to isBlockedHost; where
 * cases overlap, the order of the tests decides. Hosts are judged by their spelling, without a
 * name lookup. friendlyImportError stands apart and maps an engine failure to a sentence.
 */
#include "services/import/sheet/import_link_rules.h"

#include "l10n/app_localizations.h"
#include "services/import/recipe_import_engine.h"
#include "services/net/http_address_policy.h"
#include "utils/unicode_trim.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>

namespace quillmere {

namespace {

// "mailto:x" matches, while "example.com/a:b" does not, because the slash ends the run of allowed
// characters before the colon.
bool startsWithScheme(QStringView text)
{
    static const QRegularExpression scheme(QStringLiteral("^[a-zA-Z][a-zA-Z0-9+.\\-]*:"));
    return scheme.match(text).hasMatch();
}

bool blockedDottedAddress(const QString& host)
{
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch match = dotted.match(host);
    if (!match.hasMatch())
        return false;
    const int a = match.capturedView(1).toInt();
    const int b = match.capturedView(2).toInt();
    return a == 0 || a == 10 || a == 127 || (a == 192 && b == 168) || (a == 169 && b == 254)
        || (a == 172 && b >= 16 && b <= 31);
}

} // namespace

LinkFieldKind ImportLinkRules::classify(QStringView fieldText)
{
    const QString text = unicodeTrim(fieldText);
    if (text.isEmpty())
        return LinkFieldKind::empty;
    if (text.startsWith(u'{') || text.startsWith(u'[') || text.startsWith(u"```"))
        return LinkFieldKind::recipeData;
    if (normalizeAndValidateUrl(text))
        return LinkFieldKind::link;
    // Reached only when the text is no link. Exactly 40 units is still too short, and long text
    // without a space stays unusable.
    if (text.size() > kTextThreshold && text.contains(u' '))
        return LinkFieldKind::recipeText;
    return LinkFieldKind::unusable;
}

std::optional<QString> ImportLinkRules::normalizeAndValidateUrl(QStringView input)
{
    QString text = unicodeTrim(input);
    if (text.isEmpty())
        return std::nullopt;
    if (!text.startsWith(u"http://") && !text.startsWith(u"https://")) {
        if (startsWithScheme(text))
            return std::nullopt;
        text.prepend(QStringLiteral("https://"));
    }
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return std::nullopt;
    const QString host = url.host();
    if (host.isEmpty() || (url.scheme() != u"http" && url.scheme() != u"https") || !host.contains(u'.')
        || isBlockedHost(host))
        return std::nullopt;
    return url.toString(QUrl::FullyEncoded);
}

bool ImportLinkRules::isBlockedHost(const QString& rawHost)
{
    const QString host = rawHost.toLower();
    if (host == u"localhost" || host.endsWith(u".local") || host.endsWith(u".internal") || host == u"::1"
        || host.startsWith(u'['))
        return true;
    if (blockedDottedAddress(host))
        return true;
    // Any literal address the HTTP client's guard would refuse (mapped IPv6, shared, multicast,
    // broadcast): refused here too, so the user reads why instead of a failed fetch.
    const QHostAddress address(host);
    // QHostAddress reads literal addresses only, so a host name gives a null address and is not
    // blocked here.
    return !address.isNull() && HttpAddressPolicy::isRefusedAddress(address);
}

QString ImportLinkRules::friendlyImportError(const WebImportResult& failed, const AppLocalizations& l10n)
{
    using Failure = WebImportResult::Failure;
    switch (failed.failure) {
    case Failure::unreachable:
        return l10n.importLinkUnreachable();
    case Failure::timedOut:
        return l10n.importLinkTimedOut();
    case Failure::needsLogin:
        return l10n.importLinkNeedsLogin();
    case Failure::blocked:
        return l10n.importLinkBlocked();
    case Failure::notFound:
        return l10n.importLinkNotFound();
    case Failure::rateLimited:
        return l10n.importLinkRateLimited();
    case Failure::siteTrouble:
        return l10n.importLinkSiteTrouble(failed.status);
    case Failure::noRecipe:
        return l10n.importLinkNoRecipe();
    // These share the general sentence below, as would a new failure value without a case of its
    // own.
    case Failure::none:
    case Failure::unreadable:
        break;
    }
    return l10n.importLinkUnreadable();
}

} // namespace quillmere
