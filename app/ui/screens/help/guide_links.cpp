/*
 * Builds the addresses of the guides' pages and opens one as a coroutine, falling back from the
 * external browser to an in-app view. The launcher is held by reference across both waits, so it
 * must outlive the launch.
 */
#include "ui/screens/help/guide_links.h"

#include "platform/url_launcher_client.h"
#include "utils/diagnostics.h"

namespace quillmere {

namespace {

QString withoutTrailingSlash(QString text)
{
    // A site setting that ends in one or more slashes would otherwise put a double slash before
    // "guides".
    while (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

void logCouldNotLaunch(const QString& shown)
{
    logLine(u"Guides", QStringLiteral("Could not launch ") + shown);
}

} // namespace

QUrl guidesPageUrl(const QString& webSiteUrl)
{
    return QUrl(withoutTrailingSlash(webSiteUrl) + QStringLiteral("/guides"));
}

QUrl guidePageUrl(const QString& webSiteUrl, const QString& webSlug)
{
    return QUrl(withoutTrailingSlash(webSiteUrl) + QStringLiteral("/guides/") + webSlug);
}

QCoro::Task<> launchGuideUrl(const UrlLauncherClient& launcher, QUrl url)
{
    const QString shown = url.toString();
    auto inBrowser = launcher.launch(url, UrlLaunchMode::externalApplication);
    const UrlLaunchResult browser = co_await inBrowser;
    // Only an outright failure goes on to the web view; every other outcome ends here without a
    // log line.
    if (browser.outcome != UrlLaunchResult::Outcome::failed)
        co_return;
    auto inApp = launcher.launch(url, UrlLaunchMode::inAppWebView);
    const UrlLaunchResult webView = co_await inApp;
    if (webView.outcome == UrlLaunchResult::Outcome::failed)
        logCouldNotLaunch(shown);
}

} // namespace quillmere
