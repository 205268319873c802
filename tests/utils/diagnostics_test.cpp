#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "utils/diagnostics.h"
#include "utils/secret.h"

#include <QThread>

#include <memory>
#include <vector>

using namespace quillmere;

namespace {

TEST(DiagnosticsLog, WritesOneTaggedLinePerCall)
{
    const struct {
        const char* name;
        QString tag;
        QString detail;
        QString line;
    } cases[] = {
        {"plain", QStringLiteral("Sync"), QStringLiteral("push failed"), QStringLiteral("[Sync] push failed")},
        {"empty detail", QStringLiteral("Init"), QString(), QStringLiteral("[Init] ")},
        {"line feeds", QStringLiteral("Uncaught"), QStringLiteral("boom\n#0 main\n#1 start"),
         QStringLiteral("[Uncaught] boom | #0 main | #1 start")},
        {"crlf counts once", QStringLiteral("Import"), QStringLiteral("a\r\nb\rc"),
         QStringLiteral("[Import] a | b | c")},
        {"unicode separators", QStringLiteral("Share"), QString::fromUtf16(u"a\u2028b\u2029c\u0085d"),
         QStringLiteral("[Share] a | b | c | d")},
    };
    test::LogCapture capture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLine(c.tag, c.detail);
        ASSERT_FALSE(capture.lines().isEmpty());
        EXPECT_EQ(capture.lines().constLast(), c.line);
        EXPECT_FALSE(capture.lines().constLast().contains(QLatin1Char('\n')));
    }
    EXPECT_EQ(capture.lines().size(), qsizetype(std::size(cases)));
}

TEST(DiagnosticsLog, RedactsTokensPasswordsAndSecrets)
{
    const struct {
        const char* name;
        const char* text;
        const char* redacted;
    } cases[] = {
        {"bearer header", "Authorization: Bearer eyJhbGci.eyJzdWIi.sig", "Authorization: Bearer [redacted]"},
        {"oauth callback", "GET /cb?code=4/0AbC&state=xyz", "GET /cb?code=[redacted]&state=xyz"},
        {"form fields", "grant_type=refresh&refresh_token=r1-x&client_secret=s3",
         "grant_type=refresh&refresh_token=[redacted]&client_secret=[redacted]"},
        {"field at start", "password=hunter2", "password=[redacted]"},
        {"json members", R"({"accessToken":"a\"b","name":"x","Password" : "p"})",
         R"({"accessToken":"[redacted]","name":"x","Password" : "[redacted]"})"},
        {"harmless words", "token count is 3, zipcode=12345, secrets: none",
         "token count is 3, zipcode=12345, secrets: none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(redactSecrets(QString::fromUtf8(c.text)), QString::fromUtf8(c.redacted));
    }
    test::LogCapture capture;
    logLine(u"Auth", u"refresh failed for Bearer abc123");
    EXPECT_EQ(capture.lines(), QStringList{QStringLiteral("[Auth] refresh failed for Bearer [redacted]")});
}

TEST(DiagnosticsLog, SecretPrintsRedactedButKeepsItsValue)
{
    const Secret token(QStringLiteral("tok-123"));
    QString printed;
    QDebug(&printed) << "token" << token;
    EXPECT_EQ(printed.trimmed(), QStringLiteral("token [redacted]"));
    EXPECT_EQ(token.reveal(), QStringLiteral("tok-123"));
    EXPECT_FALSE(token.isEmpty());
    EXPECT_TRUE(Secret().isEmpty());
}

TEST(DiagnosticsLog, GoesToTheQtCategory)
{
    static QStringList received;
    received.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext& context, const QString& message) {
            if (QLatin1String(context.category) == QLatin1String("quillmere.diagnostics"))
                received.append(message);
        });
    logLine(u"Kroger", u"cart sync failed");
    qInstallMessageHandler(previous);
    EXPECT_EQ(received, QStringList{QStringLiteral("[Kroger] cart sync failed")});
}

TEST(DiagnosticsLog, KeepsEveryLineWholeWhenThreadsLogAtOnce)
{
    constexpr int kThreads = 4;
    constexpr int kLines = 400;
    test::LogCapture capture;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back(QThread::create([t] {
            for (int i = 0; i < kLines; ++i)
                logLine(u"Worker", QStringLiteral("thread %1 line %2").arg(t).arg(i));
        }));
        threads.back()->start();
    }
    for (auto& thread : threads)
        ASSERT_TRUE(thread->wait(30'000));
    const QStringList lines = capture.lines();
    ASSERT_EQ(lines.size(), kThreads * kLines);
    for (int t = 0; t < kThreads; ++t) {
        for (int i : {0, kLines / 2, kLines - 1})
            EXPECT_TRUE(lines.contains(QStringLiteral("[Worker] thread %1 line %2").arg(t).arg(i)));
    }
}

TEST(DiagnosticsLog, RemovedSinkHearsNothingMore)
{
    int calls = 0;
    {
        DiagnosticsSinkGuard guard([&calls](const QString&) { ++calls; });
        logLine(u"Test", u"one");
    }
    logLine(u"Test", u"two");
    EXPECT_EQ(calls, 1);
}

} // namespace
