/*
 * Opens web addresses and the mail program for help pages, as coroutines that wait for the
 * launcher and then report trouble in a toast. The widget is held in a QPointer because it may be
 * destroyed during the wait; the launcher is a plain reference and must last until the answer
 * arrives.
 */
#include "ui/screens/help/help_links.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/url_launcher_client.h"
#include "ui/widgets/app_snackbar.h"
#include "utils/diagnostics.h"

#include <QUrlQuery>

namespace quillmere {

QUrl supportMailUrl(const QString& address)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Quillmere — Support Request"));
    url.setQuery(query);
    return url;
}

QCoro::Task<> launchExternalUrl(QPointer<QWidget> view, const UrlLauncherClient& launcher, QUrl url)
{
    // Taken before the move below, after which url can no longer be relied on for the messages.
    const QString shown = url.toDisplayString();
    const UrlLaunchResult result = co_await launcher.launch(std::move(url));
    // Tested after the wait, since the view may have gone during it; the toast and its catalogue
    // both need it.
    if (result.opened() || !view)
        co_return;
    // The launcher's own words go to the log only: they are the platform's, not ours.
    if (result.outcome == UrlLaunchResult::Outcome::failed)
        logLine(u"Help", QStringLiteral("Opening %1 failed: %2").arg(shown, result.error));
    AppSnackbar::error(view, contextCatalogue(view)->couldNotOpenUrl(shown));
}

QCoro::Task<> launchSupportEmail(QPointer<QWidget> view, const UrlLauncherClient& launcher, QString address)
{
    const UrlLaunchResult result = co_await launcher.launch(supportMailUrl(address));
    if (result.opened() || !view)
        co_return;
    // A launcher that merely did not open the program still leads to the toast; only a failure has
    // an error text worth logging.
    if (result.outcome == UrlLaunchResult::Outcome::failed)
        logLine(u"Help", QStringLiteral("Opening the mail program failed: ") + result.error);
    AppSnackbar::error(view, contextCatalogue(view)->couldNotOpenEmailClient());
}

} // namespace quillmere
