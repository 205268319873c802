/*
 * Checks which links UrlLauncherClient passes on to its plugin and how it turns the plugin's reply
 * into an outcome. The plugin is a handler set on a channel of a PluginRegistry; it notes the
 * arguments it receives and gives a fixed reply. Comparing these notes with the result of launch
 * separates a link refused by the client from one the plugin could not open.
 */
#include "platform/plugin_registry.h"
#include "platform/url_launcher_client.h"
#include "support/await_task.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace url_launcher_client_test {

// A launcher plugin that records what it was asked to open and says it opened it.
struct RecordingLauncher {
    PluginRegistry plugins;
    QStringList opened;

    RecordingLauncher()
    {
        // The handler captures this and writes to the object's own list, so a launcher must stay
        // where it was built and must outlive its use by a client.
        plugins.ensureChannel(QStringLiteral("quillmere/url_launcher")).setHandler([this](const QString&, const QVariant& arguments) {
            opened.append(arguments.toMap().value(QStringLiteral("url")).toString());
            return ChannelReply::success(true);
        });
    }
};

} // namespace url_launcher_client_test

TEST(UrlLauncherClient, RefusesEveryLinkButWebAndMailBeforeThePluginSeesIt)
{
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/help", true},
        {"http://example.org", true},
        {"mailto:support@example.org?subject=Hi", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"quillmere://settings/allergies", false},
        {"smb://server/share", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A new launcher for each row, so the count below belongs to this link alone.
        url_launcher_client_test::RecordingLauncher launcher;
        const UrlLauncherClient client(&launcher.plugins);
        const UrlLaunchResult result = await(client.launch(QUrl(QString::fromUtf8(c.url))));
        EXPECT_EQ(result.opened(), c.opens);
        // For a refused link the count must be 0. This shows that the client stopped it before the
        // plugin was asked, which the outcome alone would not prove.
        EXPECT_EQ(launcher.opened.size(), c.opens ? 1 : 0);
        if (!c.opens) {
            EXPECT_EQ(result.outcome, UrlLaunchResult::Outcome::failed);
            EXPECT_EQ(result.error, UrlLauncherClient::refusedText());
        }
    }
}

TEST(UrlLauncherClient, WithoutAPluginAWebLinkIsNotOpened)
{
    // Without a registry a normal launch ends as notOpened, while the same situation in the web
    // view mode is a failure, as the next test shows.
    const UrlLauncherClient client(nullptr);
    EXPECT_EQ(await(client.launch(QUrl(QStringLiteral("https://example.org")))).outcome, UrlLaunchResult::Outcome::notOpened);
}

TEST(UrlLauncherClient, AnInAppWebViewNothingProvidesIsAFailure)
{
    const struct {
        const char* name;
        ChannelReply reply;
        UrlLaunchResult::Outcome outcome;
    } cases[] = {
        {"plugin has no web view", ChannelReply::unavailable(), UrlLaunchResult::Outcome::failed},
        {"plugin does not know the mode", ChannelReply::notImplemented(QStringLiteral("launch")), UrlLaunchResult::Outcome::failed},
        {"plugin opens it", ChannelReply::success(true), UrlLaunchResult::Outcome::opened},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PluginRegistry plugins;
        QVariantMap asked;
        // Copied so that the handler owns its reply. The map of arguments is captured by reference
        // instead, because the test reads it after the launch.
        const ChannelReply reply = c.reply;
        plugins.ensureChannel(QStringLiteral("quillmere/url_launcher")).setHandler([&asked, reply](const QString&, const QVariant& arguments) {
            asked = arguments.toMap();
            return reply;
        });
        const UrlLauncherClient client(&plugins);
        const UrlLaunchResult result = await(client.launch(QUrl(QStringLiteral("https://example.org/guides")), UrlLaunchMode::inAppWebView));
        EXPECT_EQ(result.outcome, c.outcome);
        // The mode travels to the plugin as text. It is checked in the failing rows too, which
        // proves that the plugin was asked and its reply was what decided the outcome.
        EXPECT_EQ(asked.value(QStringLiteral("mode")).toString(), QStringLiteral("inAppWebView"));
    }
    EXPECT_EQ(await(UrlLauncherClient(nullptr).launch(QUrl(QStringLiteral("https://example.org")), UrlLaunchMode::inAppWebView)).outcome,
        UrlLaunchResult::Outcome::failed);
}

} // namespace quillmere
