/*
 * Builds the account services on a fake server and plays the browser's part in a sign-in. A launch
 * through the plugin channel is recorded in visits and starts a coroutine, which by default opens
 * the authorize page, reads its redirect and calls the app's listener. Those coroutines are kept
 * in m_browsing and use the harness itself, so finishBrowsing must run before its members go. A
 * saved session can also be written straight to the store, without any browser.
 */
#include "support/account_harness.h"

#include "support/await_task.h"

#include <QVariantMap>

namespace quillmere::test {

AccountHarness::AccountHarness(std::optional<QUrl> apiBaseUrl, std::chrono::milliseconds redirectWait)
{
    const QUrl base = apiBaseUrl.value_or(fake.baseUrl());
    caller = std::make_unique<ServiceCaller>(http, base);
    // The origin is set only for a base URL the caller accepts, so a refused one never becomes the
    // client's service origin.
    if (caller->refusal().isEmpty())
        http.setServiceOrigin(base);

    browser = [this](QUrl url, BrowserVisit& visit) { return followRedirect(std::move(url), visit); };
    plugins.ensureChannel(QStringLiteral("quillmere/url_launcher"))
        .setHandler([this](const QString& method, const QVariant& arguments) {
            if (method != u"launch")
                return ChannelReply::notImplemented(method);
            visits.push_back(BrowserVisit{QUrl(arguments.toMap().value(QStringLiteral("url")).toString())});
            // The browser runs beside the app, as a real one does: the launch answers at once.
            const std::size_t index = visits.size() - 1;
            // The harness and index are parameters, not captures: a coroutine keeps its parameters
            // in its own frame, while captures would vanish with this temporary lambda.
            m_browsing.push_back([](AccountHarness* self, std::size_t at) -> QCoro::Task<void> {
                co_await self->browser(self->visits[at].launched, self->visits[at]);
            }(this, index));
            return ChannelReply::success(true);
        });
    plugins.ensureChannel(QStringLiteral("quillmere/apple_sign_in"))
        .setHandler([this](const QString&, const QVariant&) {
            // Read at the time of the call, so a test can set or change appleReply after the
            // harness is built.
            return appleReply.value_or(ChannelReply::unavailable());
        });
    // Running visits hold references into this vector, and growing it would move the elements. The
    // reserve keeps them in place for up to 16 launches.
    visits.reserve(16);

    // Built in order of need: google takes the launcher, and auth takes the caller, store, google
    // and apple by reference.
    launcher = std::make_unique<UrlLauncherClient>(&plugins);
    apple = std::make_unique<AppleSignInClient>(&plugins);
    google = std::make_unique<DesktopGoogleAuth>(*launcher,
        DesktopGoogleAuth::Settings{fake.authorizeUrl(), QStringLiteral("desktop-client"), redirectWait});
    auth = std::make_unique<AuthService>(AuthService::Parts{*caller, store, *google, *apple});
}

AccountHarness::~AccountHarness()
{
    finishBrowsing();
}

void AccountHarness::finishBrowsing()
{
    // Moved out first because await runs a nested event loop, in which a new launch may append to
    // m_browsing while this loop goes over the tasks.
    std::vector<QCoro::Task<void>> running = std::move(m_browsing);
    m_browsing.clear();
    for (QCoro::Task<void>& task : running)
        await(std::move(task));
}

QCoro::Task<HttpResult> AccountHarness::browse(QUrl url)
{
    // The redirect names "localhost"; the listener is on the IPv4 loopback address.
    url.setHost(QStringLiteral("127.0.0.1"));
    HttpAddressPolicy policy;
    policy.allowLoopbackPort(quint16(url.port()));
    HttpClient client(std::move(policy));
    // Qualified because test::HttpRequest, the fake's record of a request, has the same short
    // name.
    quillmere::HttpRequest request = quillmere::HttpRequest::get(url);
    request.redirects = HttpRedirectMode::Manual;
    request.deadline = std::chrono::seconds(15);
    co_return co_await client.send(std::move(request));
}

QCoro::Task<void> AccountHarness::followRedirect(QUrl url, BrowserVisit& visit, bool askFavicon)
{
    quillmere::HttpRequest authorize = quillmere::HttpRequest::get(url);
    // The redirect is not followed automatically, so its target can be recorded and the favicon
    // asked for before the page.
    authorize.redirects = HttpRedirectMode::Manual;
    const HttpResult answer = co_await http.sendToService(std::move(authorize));
    visit.authorizeStatus = answer.status;
    visit.redirectedTo = QUrl(QString::fromUtf8(answer.header("location")));
    if (!visit.redirectedTo.isValid() || visit.redirectedTo.isEmpty())
        co_return;
    if (askFavicon) {
        QUrl favicon = visit.redirectedTo;
        favicon.setPath(QStringLiteral("/favicon.ico"));
        // Dropping the query keeps the sign-in answer out of the favicon request; host and port
        // stay those of the listener.
        favicon.setQuery(QString());
        visit.faviconStatus = (co_await browse(favicon)).status;
    }
    const HttpResult page = co_await browse(visit.redirectedTo);
    visit.pageStatus = page.status;
    visit.page = page.body;
}

// Call it before auth->initialize(), as the transfer fixture does. The provider is always stored
// as "google".
void AccountHarness::saveSession(const QString& token, const QByteArray& userJson)
{
    (void)await(store.write(AuthService::kTokenKey, token));
    (void)await(store.write(AuthService::kUserKey, QString::fromUtf8(userJson)));
    (void)await(store.write(AuthService::kProviderKey, QStringLiteral("google")));
}

} // namespace quillmere::test
