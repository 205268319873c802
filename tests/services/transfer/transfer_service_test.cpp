/*
 * Checks creating and claiming transfers against a fake HTTP service, mostly through one fixture.
 * A test sets the next code or adds a fault on a route, runs the service call to its end with
 * test::await, then compares the result or the TransferFailure with what the fake recorded.
 * Refusals are also judged by what did not happen, such as no request counted on the route or no
 * change in the number of recipes. The last two tests stand outside the fixture: one uses a sync
 * device with its own server, the other feeds error bodies straight to the parser.
 */
#include <gtest/gtest.h>

#include "database/app_database.h"
#include "platform/preference_store.h"
#include "services/images/file_exists_cache.h"
#include "services/sync/sync_service.h"
#include "services/transfer/transfer_error.h"
#include "services/transfer/transfer_service.h"
#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/sync_device.h"
#include "support/transfer_test_library.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace quillmere;
using test::FakeFault;
using test::TransferTestLibrary;

namespace transfer_service_test {

// The sending library over the fake service, with a short time-out and a small byte cap.
class TransferServiceTest : public ::testing::Test {
protected:
    // 6,291,456 bytes, applied both ways: a bundle above it is not sent, and an answer above it
    // fails the claim.
    static constexpr qint64 kCap = 6 * 1024 * 1024;

    // The order of these members matters. The preferences path comes from m_library, and m_service
    // is handed the members above it, so it has to be built last and destroyed first.
    TransferTestLibrary m_library;
    test::AccountHarness m_account;
    PreferenceStore m_preferences{QDir(m_library.documents()).filePath(QStringLiteral("preferences.ini"))};
    SyncService m_sync{m_preferences, *m_account.auth, m_library.clock()};
    FileExistsCache m_fileExists;
    TransferService m_service{{m_library.db(), *m_account.auth, m_sync, m_fileExists, m_library.documents(),
        std::chrono::milliseconds(1500), kCap}};

    // The session must be in the store before initialize() runs, or the service would not come up
    // signed in. The return type has to stay void because ASSERT_TRUE leaves the function with a
    // plain return.
    void signIn(const QString& userId, const QByteArray& userJson)
    {
        m_account.saveSession(m_account.fake.mintToken(userId), userJson);
        static_cast<void>(test::await(m_account.auth->initialize()));
        ASSERT_TRUE(m_account.auth->isSignedIn());
    }

    // The message of the error a call failed with; empty when it went through.
    template <typename T>
    QString failureOf(QCoro::Task<T>&& task, std::optional<TransferFailure>* kind = nullptr)
    {
        // Only a TransferError becomes text; any other exception passes through and fails the
        // test. The kind is written on failure alone, so an optional that is still empty
        // afterwards means the call went through.
        try {
            static_cast<void>(test::await(std::move(task)));
        } catch (const TransferError& error) {
            if (kind)
                *kind = error.failure();
            return error.text();
        }
        return {};
    }
};

TEST_F(TransferServiceTest, CreateReturnsTheCodeAndTheServersCounts)
{
    m_account.fake.setNextTransferCode(QStringLiteral("AB12C9"));
    const TransferCreateResult created = test::await(m_service.createTransfer());
    EXPECT_EQ(created.code, u"AB12C9");
    EXPECT_EQ(created.recipesCount, 3);
    EXPECT_EQ(created.cookbooksCount, 3);
    const QList<test::FakeTransfer> kept = m_account.fake.transfers();
    ASSERT_EQ(kept.size(), 1);
    // Nobody has signed in here, so the recorded transfer has no sender.
    EXPECT_FALSE(kept.front().senderId.has_value());
}

TEST_F(TransferServiceTest, ASignedOutCreateSendsTheBundleAloneWithoutABearer)
{
    static_cast<void>(test::await(m_service.createTransfer()));
    const QList<test::HttpRequest> requests = m_account.fake.requests();
    ASSERT_FALSE(requests.isEmpty());
    const test::HttpRequest& create = requests.back();
    EXPECT_TRUE(create.header("Authorization").isEmpty());
    const JsonParseResult body = parseJson(create.body);
    ASSERT_TRUE(body.ok());
    // Exactly one key proves that neither displayName nor email was added beside the data.
    EXPECT_EQ(body.value.size(), 1u);
    EXPECT_TRUE(body.value.contains("data"));
}

TEST_F(TransferServiceTest, ASignedInCreateSendsTheBearerAndTheProfile)
{
    signIn(QStringLiteral("u1"), R"({"id":"u1","email":"ann@example.org","name":"Ann"})");
    static_cast<void>(test::await(m_service.createTransfer()));
    // Held as a copy, so it does not depend on how long the list it came from lives.
    const test::HttpRequest create = m_account.fake.requests().back();
    EXPECT_TRUE(create.header("Authorization").startsWith("Bearer "));
    const JsonParseResult body = parseJson(create.body);
    EXPECT_EQ(jsonString(body.value, "displayName"), u"Ann");
    EXPECT_EQ(jsonString(body.value, "email"), u"ann@example.org");
    // The token was minted for u1 in signIn, so the transfer has to be recorded under that same
    // id.
    EXPECT_EQ(m_account.fake.transfers().back().senderId, std::optional<QString>(QStringLiteral("u1")));
}

TEST_F(TransferServiceTest, CreateAnswersOtherThanA200WithACodeFail)
{
    struct Case {
        const char* name;
        FakeFault fault;
        TransferFailure kind;
        QString message; // empty: only the kind is checked
    };
    // The body is complete, so the status alone makes this fail. It holds neither an error nor a
    // message, which is why the expected text ends in "Unknown error".
    FakeFault created201{201, R"({"code":"AB12C9","expiresAt":"2024-05-06T11:00:00.000Z"})"};
    // The opposite case: the status is right and a code is there, but the missing expiresAt is
    // enough to refuse the answer.
    FakeFault noExpiry{200, R"({"code":"AB12C9","recipesCount":3})"};
    FakeFault serverError{500, R"({"error":"Bundle store is down"})"};
    FakeFault malformed;
    malformed.badBody = true;
    FakeFault slow;
    // 4000 ms is well past the fixture's time-out of 1500 ms, so the client gives up before the
    // answer comes.
    slow.delayMs = 4000;
    const Case cases[] = {
        {"201", created201, TransferFailure::CreateRefused, QStringLiteral("Failed to create transfer: Unknown error")},
        {"no expiresAt", noExpiry, TransferFailure::CreateRefused, {}},
        {"500", serverError, TransferFailure::CreateRefused,
            QStringLiteral("Failed to create transfer: Bundle store is down")},
        {"malformed", malformed, TransferFailure::CreateRefused, {}},
        {"time-out", slow, TransferFailure::TimedOut, QStringLiteral("Connection timed out")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the previous one's fault, which could otherwise answer in its
        // place.
        m_account.fake.clearFaults();
        m_account.fake.addFault("POST", QStringLiteral("/v1/transfer/create"), 0, c.fault);
        // Declared anew in each round, because failureOf leaves it untouched on success and an old
        // value could hide a call that went through.
        std::optional<TransferFailure> kind;
        const QString message = failureOf(m_service.createTransfer(), &kind);
        EXPECT_EQ(kind, c.kind);
        if (!c.message.isEmpty())
            EXPECT_EQ(message, c.message);
    }
}

TEST_F(TransferServiceTest, ClaimAnswersOtherThanA200FailWithTheirOwnSentence)
{
    struct Case {
        const char* name;
        FakeFault fault;
        TransferFailure kind;
        QString message;
    };
    // For 404, 409 and 410 the body's own words must not show: "nope" is replaced by the fixed
    // sentence for the status.
    FakeFault notFound{404, R"({"error":"nope"})"};
    FakeFault used{409, R"({"error":"claimed"})"};
    FakeFault expired{410, R"({"error":"gone"})"};
    // The body is not JSON, so the message falls back to the status number, "HTTP 502".
    FakeFault gateway{502, "<html><body>Bad Gateway</body></html>"};
    FakeFault messageOnly{503, R"({"message":"Try later"})"};
    // A 200 is not enough either: an answer without a bundle has to fail as InvalidBundle before
    // anything is imported.
    FakeFault noData{200, R"({"authToken":null})"};
    FakeFault huge;
    // 1024 bytes above the cap, so the answer is refused for its size.
    huge.hugeBodyBytes = kCap + 1024;
    const Case cases[] = {
        {"404", notFound, TransferFailure::CodeNotFound, QStringLiteral("Transfer code not found. Check the code and try again.")},
        {"409", used, TransferFailure::CodeUsed, QStringLiteral("This transfer code has already been used.")},
        {"410", expired, TransferFailure::CodeExpired, QStringLiteral("This transfer code has expired. Generate a new one.")},
        {"502 HTML", gateway, TransferFailure::ClaimRefused, QStringLiteral("Transfer failed: HTTP 502")},
        {"message only", messageOnly, TransferFailure::ClaimRefused, QStringLiteral("Transfer failed: Try later")},
        {"no data", noData, TransferFailure::InvalidBundle,
            QStringLiteral("Invalid transfer bundle: missing \"cookbooks\" key.")},
        {"huge answer", huge, TransferFailure::TooLarge, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_account.fake.clearFaults();
        m_account.fake.addFault("GET", QStringLiteral("/v1/transfer/:code"), 0, c.fault);
        // The row count is taken before the claim and compared after it, so a failed claim that
        // still added or removed recipes would show.
        const qint64 before = test::await(m_library.db().customSelect(QStringLiteral("SELECT * FROM recipes"))).size();
        std::optional<TransferFailure> kind;
        const QString message = failureOf(m_service.claimTransfer(QStringLiteral("AB12C9")), &kind);
        EXPECT_EQ(kind, c.kind);
        if (!c.message.isEmpty())
            EXPECT_EQ(message, c.message);
        EXPECT_EQ(test::await(m_library.db().customSelect(QStringLiteral("SELECT * FROM recipes"))).size(), before);
    }
}

TEST_F(TransferServiceTest, AClaimWithADroppedConnectionSaysSo)
{
    FakeFault dropped;
    dropped.drop = FakeFault::Drop::beforeProcessing;
    m_account.fake.addFault("GET", QStringLiteral("/v1/transfer/:code"), 0, dropped);
    std::optional<TransferFailure> kind;
    EXPECT_EQ(failureOf(m_service.claimTransfer(QStringLiteral("AB12C9")), &kind), u"No internet connection");
    EXPECT_EQ(kind, TransferFailure::Offline);
}

// The code becomes a path segment: anything but six of A-Z and 0-9 is refused before sending.
TEST_F(TransferServiceTest, ACodeOfAnyOtherShapeIsNeverSent)
{
    // Five and seven characters test the length. "ab12c9", "AB 2C9" and "AB%2C9" do have six, so
    // only the check of the characters themselves can refuse them.
    for (const char* code : {"AB12C", "AB12C9X", "ab12c9", "../../x", "AB 2C9", "AB%2C9", ""}) {
        SCOPED_TRACE(code);
        std::optional<TransferFailure> kind;
        static_cast<void>(failureOf(m_service.claimTransfer(QString::fromLatin1(code)), &kind));
        EXPECT_EQ(kind, TransferFailure::BadCode);
    }
    // BadCode alone would not prove that the refusal came before the request; the count on the
    // route does.
    EXPECT_EQ(m_account.fake.callCount("GET", u"/v1/transfer/:code"), 0);
}

TEST_F(TransferServiceTest, ALibraryAboveTheCapIsNotSent)
{
    // Three covers of almost 5 MiB each make a bundle above the test's 6 MiB cap.
    for (const char* id : {"r01", "r02", "r_trash"}) {
        const QString path = m_library.writeFile(QStringLiteral("images/%1.png").arg(QLatin1String(id)),
            TransferTestLibrary::png(2'500'000));
        // Both values go into one arg() call, so a percent sequence inside the path is not taken
        // for the second placeholder.
        m_library.raw().exec(QStringLiteral("UPDATE recipes SET image_path = '%1' WHERE id = '%2'").arg(path, QLatin1String(id)));
    }
    std::optional<TransferFailure> kind;
    static_cast<void>(failureOf(m_service.createTransfer(), &kind));
    EXPECT_EQ(kind, TransferFailure::TooLarge);
    // With no call counted, the refusal must come from the client's own size check and not from an
    // answer of the service.
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/transfer/create"), 0);
}

TEST_F(TransferServiceTest, TheLogNamesNeitherTheCodeNorTheToken)
{
    // The create is made signed in and the claim signed out, so the claim brings an auth token
    // that the log could give away.
    signIn(QStringLiteral("u1"), R"({"id":"u1","email":"ann@example.org","name":"Ann"})");
    test::LogCapture log;
    // An unusual code, so finding it in a line cannot be a chance match with other text.
    m_account.fake.setNextTransferCode(QStringLiteral("ZQ7W3K"));
    const TransferCreateResult created = test::await(m_service.createTransfer());
    test::await(m_account.auth->signOut());
    const TransferClaimResult claimed = test::await(m_service.claimTransfer(created.code));
    ASSERT_TRUE(claimed.authToken.has_value());
    // These two lines prove that the capture saw both the upload and the import; without them the
    // loop below would also pass on an empty log.
    EXPECT_TRUE(log.contains(u"[Transfer] Uploading bundle..."));
    EXPECT_TRUE(log.contains(u"[Transfer] Imported "));
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains(u"ZQ7W3K")) << line.toStdString();
        EXPECT_FALSE(line.contains(claimed.authToken->reveal())) << line.toStdString();
    }
}

// A claim while a sync run goes is refused before the code is sent, so the code still works once
// the run is over.
TEST(TransferServiceSync, AClaimWhileASyncRunsIsRefusedAndTheCodeIsKept)
{
    test::FakeServiceServer server;
    // The division and multiplication drop the milliseconds: 1700000000789 becomes 1700000000000.
    test::SyncDevice device{server, QStringLiteral("u1"), QDateTime::currentMSecsSinceEpoch() / 1000 * 1000};
    FileExistsCache files;
    // No byte cap is given here, so the service's default applies, and the time-out is 3000 ms.
    TransferService service{{device.db(), device.auth(), device.sync(), files,
        QFileInfo(device.picturesDir()).path(), std::chrono::milliseconds(3000)}};
    // The code is made before the sync starts, so the refusal below can only concern the claim.
    const TransferCreateResult created = test::await(service.createTransfer());

    server.addFault("POST", QStringLiteral("/v1/sync/push"), 0, {0, {}, 400});
    auto running = device.sync().sync();
    // Turns the event loop so that the run gets going; the assertion then makes sure it has not
    // already ended, which would make the refusal below meaningless.
    QTest::qWait(50);
    ASSERT_TRUE(device.sync().isRunning());
    // Caught by hand because failureOf belongs to the fixture, which this test does not use.
    try {
        static_cast<void>(test::await(service.claimTransfer(created.code)));
        ADD_FAILURE() << "the claim went through while a sync ran";
    } catch (const TransferError& error) {
        EXPECT_EQ(error.failure(), TransferFailure::SyncRunning);
    }
    EXPECT_EQ(server.callCount("GET", u"/v1/transfer/:code"), 0);

    // The run has to end before the second claim. That claim uses the same code, and the count of
    // one below shows that only it reached the server.
    EXPECT_TRUE(test::await(std::move(running)).success);
    const TransferClaimResult claimed = test::await(service.claimTransfer(created.code));
    // Sync is still held after the claim has returned, while its result is in scope.
    EXPECT_TRUE(device.sync().isHeld());
    EXPECT_EQ(server.callCount("GET", u"/v1/transfer/:code"), 1);
    static_cast<void>(claimed);
}

// A string in "error" wins, and a null one gives way to "message". An object with neither gives
// "Unknown error". An error that is not a string, or a body that is not a JSON object, gives the
// status, here 418.
TEST(TransferParseError, ReadsErrorThenMessageElseSaysWhatItGot)
{
    struct Case {
        const char* body;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"error":"E","message":"M"})", "E"},
        {R"({"error":null,"message":"M"})", "M"},
        {R"({"other":1})", "Unknown error"},
        {R"({"error":42})", "HTTP 418"},
        {R"(["error"])", "HTTP 418"},
        {"<html>", "HTTP 418"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(TransferService::_parseError(ServiceResponse{418, c.body}), QString::fromUtf8(c.expected));
    }
}

} // namespace transfer_service_test
