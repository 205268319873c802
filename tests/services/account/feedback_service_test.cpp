/*
 * Sends bug reports and suggestions through FeedbackService to a fake server and checks both
 * sides: the JSON the server received and the FeedbackResult the user is told about. An answer in
 * the 200 range counts as sent; a refusal, an unreachable server and a timeout each have their own
 * text. The fake's faults are added before the call, because they decide how it answers. The
 * service borrows the harness's caller and can be told through a callback whether the sender is
 * signed in.
 */
#include "services/account/feedback_service.h"

#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/log_capture.h"

#include <QJsonDocument>
#include <QSysInfo>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace quillmere {

using test::AccountHarness;
using test::await;

namespace feedback_test {

quint16 unusedPort()
{
    // Port 0 lets the system choose a free port. The server closes when the function returns, so a
    // connection to that port finds nobody listening.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace feedback_test

TEST(FeedbackService, ABugReportReachesTheServerWithoutATokenAndWithTheDeviceLine)
{
    AccountHarness h;
    // The callback reports a signed-in sender, and still no Authorization header may be sent.
    // Being signed in affects the device line alone.
    const FeedbackService feedback(*h.caller, [] { return true; });
    const FeedbackResult result = await(feedback.sendBugReport(QStringLiteral("ann@example.org"),
        QStringLiteral("Crashes"), QStringLiteral("1. Open\n2. Close"), QStringLiteral("Crash on close")));
    EXPECT_TRUE(result.sent);
    EXPECT_FALSE(result.error);
    ASSERT_EQ(h.fake.feedback().size(), 1);
    const test::HttpRequest seen = h.fake.requests().constLast();
    EXPECT_TRUE(seen.header("Authorization").isEmpty());
    // Keys in the order the server's readers expect.
    EXPECT_TRUE(seen.body.startsWith(R"({"type":"bug","title":"Crash on close","description":"Crashes\n\nSteps to reproduce:\n1. Open\n2. Close\n\nDevice: )"))
        << seen.body.toStdString();
    EXPECT_TRUE(seen.body.endsWith(R"(","email":"ann@example.org","platform":"macos"})")) << seen.body.toStdString();
    EXPECT_TRUE(h.fake.feedback().front().value(QStringLiteral("description")).toString().endsWith(FeedbackService::deviceLine(true)));
}

TEST(FeedbackService, ABugReportNamesTheComputerOnlyForASignedInSender)
{
    // The host name can identify a person, so it goes out for a signed-in sender and is left out
    // otherwise. The system version and the platform are sent in both cases.
    for (const bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn ? "signed in" : "signed out");
        AccountHarness h;
        const FeedbackService feedback(*h.caller, [signedIn] { return signedIn; });
        ASSERT_TRUE(await(feedback.sendBugReport(QString(), QStringLiteral("Broken"), QString(), QStringLiteral("Bug"))).sent);
        const QString description = h.fake.feedback().front().value(QStringLiteral("description")).toString();
        EXPECT_EQ(description.contains(QSysInfo::machineHostName()), signedIn) << description.toStdString();
        // With empty steps, the device line follows the description directly, without a "Steps to
        // reproduce" heading.
        EXPECT_TRUE(description.startsWith(QStringLiteral("Broken\n\nDevice: "))) << description.toStdString();
        EXPECT_TRUE(description.contains(QStringLiteral("macOS ") + QSysInfo::productVersion()));
        EXPECT_EQ(h.fake.feedback().front().value(QStringLiteral("platform")).toString(), QStringLiteral("macos"));
    }
}

TEST(FeedbackService, ASuggestionWithoutEmailSendsNoEmailKey)
{
    AccountHarness h;
    const FeedbackService feedback(*h.caller);
    EXPECT_TRUE(await(feedback.sendSuggestion(QString(), QStringLiteral("Dark mode for print"), QStringLiteral("Idea"))).sent);
    // Comparing the whole body fixes the order of the keys, and shows that an empty email drops
    // its key and that a suggestion carries no device line.
    EXPECT_EQ(h.fake.requests().constLast().body,
              QByteArray(R"({"type":"suggestion","title":"Idea","description":"Dark mode for print","platform":"macos"})"));
}

TEST(FeedbackService, ABugDescriptionWithoutStepsHasNoStepsSection)
{
    EXPECT_EQ(FeedbackService::bugDescription(QStringLiteral("Broken"), QString(), QStringLiteral("mac · macOS 14")),
              QStringLiteral("Broken\n\nDevice: mac · macOS 14"));
}

TEST(FeedbackService, TheAnswerGivesTheUserText)
{
    // error is what the user reads, with nullptr for none. It names the status alone; the server's
    // own body goes to the log.
    const struct {
        const char* name;
        int status;
        bool sent;
        const char* error;
    } cases[] = {
        {"created", 201, true, nullptr},
        {"no content", 204, true, nullptr},
        {"too large", 413, false, "Server error (413). Please try again later."},
        {"server error", 500, false, "Server error (500). Please try again later."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountHarness h;
        h.fake.addFault("POST", QStringLiteral("/v1/feedback"), 0, test::FakeFault{c.status, R"({"error":"x"})"});
        const test::LogCapture log;
        // The temporary service lives until the end of this full expression, and await returns the
        // finished result within it, so the running task does not outlast the service.
        const FeedbackResult result = await(FeedbackService(*h.caller).sendSuggestion(QString(), QStringLiteral("d"), QStringLiteral("t")));
        EXPECT_EQ(result.sent, c.sent);
        EXPECT_EQ(result.error, c.error ? std::optional<QString>(QString::fromUtf8(c.error)) : std::nullopt);
        if (!c.sent)
            EXPECT_TRUE(log.contains(QStringLiteral("HTTP %1 — {\"error\":\"x\"}").arg(c.status)));
    }
}

TEST(FeedbackService, AReportOverTheServersLimitIsRefusedWith413)
{
    AccountHarness h;
    // No fault is set here: the fake server refuses the 70,000 characters by its own limit and
    // stores nothing.
    const FeedbackResult result = await(FeedbackService(*h.caller).sendSuggestion(QString(), QString(70'000, u'x'), QStringLiteral("Long")));
    EXPECT_EQ(result.error, std::optional<QString>(QStringLiteral("Server error (413). Please try again later.")));
    EXPECT_TRUE(h.fake.feedback().isEmpty());
}

TEST(FeedbackService, NoServerReadsAsNoConnection)
{
    // The harness is pointed at a port that was just released, so the connection itself fails and
    // there is no HTTP status to report.
    AccountHarness h{QUrl(QStringLiteral("http://127.0.0.1:%1").arg(feedback_test::unusedPort()))};
    const FeedbackResult result = await(FeedbackService(*h.caller).sendSuggestion(QString(), QStringLiteral("d"), QStringLiteral("t")));
    EXPECT_FALSE(result.sent);
    EXPECT_EQ(result.error, std::optional<QString>(QStringLiteral("Could not reach server. Check your internet connection.")));
}

TEST(FeedbackService, AConnectionDroppedAfterTheServerTookItIsStillAFailureForTheUser)
{
    AccountHarness h;
    test::FakeFault drop;
    // The server handles the report and then closes the connection without answering. The client
    // can't tell this from a report that did not arrive, so it shows the same text as for no
    // connection.
    drop.drop = test::FakeFault::Drop::afterProcessing;
    // On every call: the network layer sends a request again once when its connection closes unanswered.
    h.fake.addFault("POST", QStringLiteral("/v1/feedback"), 0, drop);
    const FeedbackResult result = await(FeedbackService(*h.caller).sendSuggestion(QString(), QStringLiteral("d"), QStringLiteral("t")));
    EXPECT_FALSE(result.sent);
    EXPECT_EQ(result.error, std::optional<QString>(QStringLiteral("Could not reach server. Check your internet connection.")));
    // Checked for not being empty and not for a count of one, since the repeated request may be
    // stored as well.
    EXPECT_FALSE(h.fake.feedback().isEmpty()); // the server has it; the user may send it again
}

TEST(FeedbackService, AServerThatDoesNotAnswerInTimeIsSomethingWentWrong)
{
    AccountHarness h;
    test::FakeFault slow;
    // The answer takes 1500 ms and the service waits 300 ms, so the timeout comes first by a wide
    // margin. It gets a different text from a failed connection, because the server was reached.
    slow.delayMs = 1'500;
    h.fake.addFault("POST", QStringLiteral("/v1/feedback"), 0, slow);
    const test::LogCapture log;
    // The empty second argument leaves out the signed-in callback, which this suggestion does not
    // need.
    const FeedbackService feedback(*h.caller, {}, std::chrono::milliseconds(300));
    const FeedbackResult result = await(feedback.sendSuggestion(QString(), QStringLiteral("d"), QStringLiteral("t")));
    EXPECT_FALSE(result.sent);
    EXPECT_EQ(result.error, std::optional<QString>(QStringLiteral("Something went wrong. Please try again later.")));
    EXPECT_TRUE(log.contains(QStringLiteral("[Feedback] error: ")));
}

TEST(FeedbackService, AnyTwoHundredAnswerIsSentWhateverItsBody)
{
    AccountHarness h;
    test::FakeFault garbage;
    // An unreadable body must not turn a delivered report into a failure, or the user would send
    // it again.
    garbage.badBody = true;
    h.fake.addFault("POST", QStringLiteral("/v1/feedback"), 0, garbage);
    const FeedbackResult result = await(FeedbackService(*h.caller).sendSuggestion(QString(), QStringLiteral("d"), QStringLiteral("t")));
    EXPECT_TRUE(result.sent);
    EXPECT_FALSE(result.error);
}

} // namespace quillmere
