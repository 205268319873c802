/*
 * Builds whole application contexts in a temporary folder and checks how the API base URL decides
 * which addresses count as the service, and that text recognition is one shared object. contextOn
 * supplies the platform parts, with a manual clock and a secure store in memory, so that the tests
 * differ in the URL they pass. The start-up test writes a session to the secure store before it
 * initializes the account, because that is where the session is restored from.
 */
#include "providers/app_context.h"

#include "platform/memory_secure_store.h"
#include "services/account/auth_service.h"
#include "services/net/http_client.h"
#include "support/await_task.h"
#include "support/fake_service/fake_service_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace quillmere {

namespace app_context_service_test {

std::unique_ptr<AppContext> contextOn(const test::TempDir& dir, const QString& apiBaseUrl)
{
    AppContext::Platform platform{std::make_unique<ManualClock>(1'717'000'000'000),
        std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
        std::make_unique<MemorySecureStore>(), dir.filePath(QStringLiteral("quillmere.sqlite"))};
    // Set before the context is built, since the platform parts are moved into its constructor.
    platform.buildSettings.apiBaseUrl = apiBaseUrl;
    return std::make_unique<AppContext>(std::move(platform));
}

} // namespace app_context_service_test

TEST(AppContextService, TheServiceChannelIsTheApiBaseUrlAndStartUpRestoresThroughIt)
{
    test::FakeServiceServer fake;
    const test::TempDir dir;
    const auto context = app_context_service_test::contextOn(dir, fake.baseUrl().toString());
    EXPECT_TRUE(context->http().isServiceUrl(fake.url(u"/v1/auth/me")));
    const QString token = fake.mintToken(QStringLiteral("u1"));
    ASSERT_TRUE(test::await(context->secureStore().write(AuthService::kTokenKey, token)).ok);
    // The saved user has an id but no name, so the Ann expected below cannot come from this
    // record.
    ASSERT_TRUE(test::await(context->secureStore().write(AuthService::kUserKey, QStringLiteral(R"({"id":"u1"})"))).ok);
    test::await(context->auth().initialize());
    ASSERT_TRUE(context->auth().value().isSignedIn());
    EXPECT_EQ(context->auth().value().user->name, std::optional<QString>(QStringLiteral("Ann")));
}

TEST(AppContextService, APlainHttpBaseUrlOffThisComputerGetsNoChannelAndOneLogLine)
{
    const test::TempDir dir;
    // Capturing starts before the context is built, so that a line logged during construction is
    // counted too.
    const test::LogCapture log;
    const auto context = app_context_service_test::contextOn(dir, QStringLiteral("http://api.example.org"));
    EXPECT_FALSE(context->http().isServiceUrl(QUrl(QStringLiteral("http://api.example.org/v1/auth/me"))));
    EXPECT_EQ(log.lines().filter(u"[Auth] Nothing is sent to the service: ").size(), 1);
}

} // namespace quillmere

namespace quillmere {

TEST(AppContextService, DocumentTextRecognitionIsOneLongLivedService)
{
    const test::TempDir dir;
    const auto context = app_context_service_test::contextOn(dir, QStringLiteral("http://127.0.0.1:9"));
    const OcrService& first = context->ocr();
    EXPECT_EQ(&first, &context->ocr());
    // Neither PDF exists in the folder, so this compares the results for two missing files, not
    // recognised text.
    EXPECT_EQ(test::await(first.processPdf(dir.filePath(QStringLiteral("a.pdf")), {})),
              test::await(context->ocr().processPdf(dir.filePath(QStringLiteral("b.pdf")), {})));
}

} // namespace quillmere
