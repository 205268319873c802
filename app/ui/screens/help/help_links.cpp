#include "ui/screens/help/help_links.h"

#include "platform/url_launcher_client.h"
#include "ui/widgets/app_snackbar.h"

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
    const QString shown = url.toDisplayString();
    const UrlLaunchResult result = co_await launcher.launch(std::move(url));
    if (result.opened() || !view)
        co_return;
    if (result.outcome == UrlLaunchResult::Outcome::failed)
        AppSnackbar::error(view, QStringLiteral("Could not open link: ") + result.error);
    else
        AppSnackbar::error(view, QStringLiteral("Could not open ") + shown);
}

QCoro::Task<> launchSupportEmail(QPointer<QWidget> view, const UrlLauncherClient& launcher, QString address)
{
    const UrlLaunchResult result = co_await launcher.launch(supportMailUrl(address));
    if (result.opened() || !view)
        co_return;
    if (result.outcome == UrlLaunchResult::Outcome::failed)
        AppSnackbar::error(view, QStringLiteral("Could not open email: ") + result.error);
    else
        AppSnackbar::error(view, QStringLiteral("Could not open email client"));
}

} // namespace quillmere
