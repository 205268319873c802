#include "support/test_context.h"

#include "platform/memory_secure_store.h"
#include "support/account_harness.h"
#include "platform/preference_store.h"
#include "support/temp_dir.h"
#include "utils/clock.h"

namespace quillmere::test {

namespace {

// A test library has been through its first run: the starter-recipe offer is answered, so the
// book introduction does not cover home. Tests of the offer remove the key.
std::unique_ptr<AppContext> pastFirstRun(std::unique_ptr<AppContext> context)
{
    const QString key = QStringLiteral("default_recipes_offered");
    if (!context->preferences().contains(key))
        static_cast<void>(context->preferences().write(PreferenceChange::set(key, true)));
    return context;
}

} // namespace

std::unique_ptr<AppContext> makeTestContext(const TempDir& dir, qint64 nowMs,
                                            const QList<quint16>& loopbackPorts)
{
    HttpAddressPolicy policy;
    for (const quint16 port : loopbackPorts)
        policy.allowLoopbackPort(port);
    // The service addresses as the app reads them, so a test points them at its loopback server
    // with the same QUILLMERE_ variables.
    AppContext::Platform platform{std::make_unique<ManualClock>(nowMs),
        std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
        std::make_unique<MemorySecureStore>(), dir.filePath(QStringLiteral("quillmere.sqlite")),
        std::move(policy), BuildSettings::fromEnvironment()};
    platform.picksFolder = dir.filePath(QStringLiteral("picks"));
    return pastFirstRun(std::make_unique<AppContext>(std::move(platform)));
}

std::unique_ptr<AppContext> makeTestContext(const TempDir& dir, qint64 nowMs, const AccountHarness& account)
{
    HttpAddressPolicy policy;
    policy.allowLoopbackPort(account.fake.port());
    BuildSettings settings;
    settings.apiBaseUrl = account.fake.baseUrl().toString();
    settings.googleAuthorizeUrl = account.fake.authorizeUrl().toString();
    settings.oauthClientId = QStringLiteral("desktop-client");
    return pastFirstRun(std::make_unique<AppContext>(AppContext::Platform{std::make_unique<ManualClock>(nowMs),
        std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
        std::make_unique<MemorySecureStore>(), dir.filePath(QStringLiteral("quillmere.sqlite")),
        std::move(policy), std::move(settings), &account.plugins}));
}

} // namespace quillmere::test
