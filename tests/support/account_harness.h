#pragma once

#include "platform/apple_sign_in_client.h"
#include "platform/memory_secure_store.h"
#include "platform/plugin_registry.h"
#include "platform/url_launcher_client.h"
#include "services/account/auth_service.h"
#include "services/account/desktop_google_auth.h"
#include "services/account/service_caller.h"
#include "services/net/http_client.h"
#include "support/fake_service/fake_service_server.h"

#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace quillmere::test {

// What the test browser saw of one sign-in page.
struct BrowserVisit {
    QUrl launched;
    int authorizeStatus = 0;
    QUrl redirectedTo;
    int faviconStatus = 0;
    int pageStatus = 0;
    QByteArray page;
};

// The account stack of the app over a FakeServiceServer: the HTTP client with its service
// channel on the fake, the secure store in memory, and plugins for the browser and Sign in
// with Apple that tests script. The default browser does what a real one does with the
// sign-in link: it opens the fake's authorize page, asks the listener for a favicon, and follows
// the 302 back to the listener. One test owns it; UI thread.
class AccountHarness {
public:
    using Browser = std::function<QCoro::Task<void>(QUrl url, BrowserVisit& visit)>;

    // The API base URL is the fake's unless another is given.
    explicit AccountHarness(std::optional<QUrl> apiBaseUrl = std::nullopt,
                            std::chrono::milliseconds redirectWait = std::chrono::seconds(10));
    // Lets every browser visit end first: they point into this harness.
    ~AccountHarness();
    AccountHarness(const AccountHarness&) = delete;
    AccountHarness& operator=(const AccountHarness&) = delete;

    FakeServiceServer fake;
    HttpClient http;
    MemorySecureStore store;
    PluginRegistry plugins;
    std::unique_ptr<ServiceCaller> caller;
    std::unique_ptr<UrlLauncherClient> launcher;
    std::unique_ptr<AppleSignInClient> apple;
    std::unique_ptr<DesktopGoogleAuth> google;
    std::unique_ptr<AuthService> auth;

    // What a launch does; the default follows the sign-in as a browser would.
    Browser browser;
    // What the Apple plugin answers; unset, the channel answers "unavailable".
    std::optional<ChannelReply> appleReply;
    std::vector<BrowserVisit> visits;

    // Browses the link: GET it on the fake, optionally hit /favicon.ico on the listener, then
    // follow the redirect to the listener and keep the page.
    QCoro::Task<void> followRedirect(QUrl url, BrowserVisit& visit, bool askFavicon = true);
    // GET on the listener's port as a browser would, for tests of the listener itself.
    QCoro::Task<HttpResult> browse(QUrl url);

    // Waits until every browser visit so far has ended (the app answers the page before the
    // browser has read it).
    void finishBrowsing();

    // Writes a saved session into the store as a previous run left it.
    void saveSession(const QString& token, const QByteArray& userJson);

private:
    std::vector<QCoro::Task<void>> m_browsing;
};

} // namespace quillmere::test
