#include "platform/url_launcher_client.h"

#include "platform/launchable_url.h"
#include "platform/plugin_registry.h"

#include <QVariantMap>

namespace quillmere {

namespace {

// Built outside the coroutine: GCC 12 cannot keep QStringLiteral temporaries in a coroutine frame.
QVariantMap launchArguments(const QUrl& url, UrlLaunchMode mode)
{
    QVariantMap arguments{{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)}};
    if (mode == UrlLaunchMode::inAppWebView)
        arguments.insert(QStringLiteral("mode"), QStringLiteral("inAppWebView"));
    return arguments;
}

} // namespace

UrlLauncherClient::UrlLauncherClient(const PluginRegistry* registry)
    : m_channel(registry ? registry->channel(QStringLiteral("quillmere/url_launcher")) : nullptr)
{
}

QCoro::Task<UrlLaunchResult> UrlLauncherClient::launch(QUrl url, UrlLaunchMode mode) const
{
    using Outcome = UrlLaunchResult::Outcome;
    // Checked here too, so no plugin ever sees a link the app would not open.
    if (!isLaunchableUrl(url))
        co_return UrlLaunchResult{Outcome::failed, refusedText()};
    const bool webView = mode == UrlLaunchMode::inAppWebView;
    // A web view that nothing provides is an error, as the caller asked for that form only.
    if (!m_channel)
        co_return webView ? UrlLaunchResult{Outcome::failed, noWebViewText()} : UrlLaunchResult{Outcome::notOpened, {}};
    const QString method = QStringLiteral("launch");
    const ChannelReply reply = co_await m_channel->invoke(method, launchArguments(url, mode));
    switch (reply.status) {
    case ChannelReply::Status::Ok:
        co_return UrlLaunchResult{reply.value.toBool() ? Outcome::opened : Outcome::notOpened, {}};
    case ChannelReply::Status::Unavailable:
    case ChannelReply::Status::NotImplemented:
        if (webView)
            co_return UrlLaunchResult{Outcome::failed, noWebViewText()};
        co_return UrlLaunchResult{Outcome::notOpened, {}};
    case ChannelReply::Status::Error:
        break;
    }
    co_return UrlLaunchResult{Outcome::failed,
        reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorMessage};
}

} // namespace quillmere
