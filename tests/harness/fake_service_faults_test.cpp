/*
 * Checks how the fake service picks the calls that a registered fault spoils. A fault names a
 * method, a path or pattern and the number of the matching call to hit, where 0 hits them all. The
 * tests register faults, send plain requests through call and compare statuses, with a status
 * chosen so that a normal answer can't be mistaken for the fault.
 */
#include <gtest/gtest.h>

#include "support/fake_service/fake_service_server.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

using namespace quillmere::test;

namespace {

struct FaultAnswer {
    int status = 0;
    QByteArray body;
};

// Returns the body as raw bytes, because the size itself is under test. Without an HTTP answer the
// status is 0.
FaultAnswer call(QNetworkAccessManager& manager, const QUrl& url, const QByteArray& verb)
{
    std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(QNetworkRequest(url), verb));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // If the reply is already finished, its signal has passed and waiting would never end.
    if (!reply->isFinished())
        loop.exec();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

class FakeServiceFaults : public ::testing::Test {
protected:
    FakeServiceServer fake;
    QNetworkAccessManager manager;
};

TEST_F(FakeServiceFaults, HugeBodyIsValidJsonAboveTheClientCap)
{
    fake.addFault("POST", QStringLiteral("/v1/feedback"), 0, FakeFault{.hugeBody = true});
    const FaultAnswer answer = call(manager, fake.url(u"/v1/feedback"), "POST");
    EXPECT_EQ(answer.status, 200);
    // 4 * 1024 * 1024 is 4,194,304 bytes, and the body must exceed it. It must parse as well, so
    // that a client refusing it does so for its size.
    EXPECT_GT(answer.body.size(), 4 * 1024 * 1024);
    QJsonParseError error;
    EXPECT_TRUE(QJsonDocument::fromJson(answer.body, &error).isObject()) << error.errorString().toStdString();
}

TEST_F(FakeServiceFaults, PatternSegmentsMatchExactlyOneSegment)
{
    fake.addFault("DELETE", QStringLiteral("/v1/family/members/:uid"), 0, FakeFault{.status = 418});
    const struct {
        const char* path;
        bool faulted;
    } cases[] = {
        {"/v1/family/members/u2", true},
        {"/v1/family/members/a%2Fb", true},
        {"/v1/family/members", false},
        {"/v1/family/members/", false},
        {"/v1/family/members/u2/extra", false},
        {"/v1/family/memberz/u2", false},
    };
    for (const auto& c : cases) {
        const FaultAnswer answer = call(manager, fake.url(QString::fromLatin1(c.path)), "DELETE");
        // Compares with 418 alone, so the unspoiled paths may answer whatever the service normally
        // gives.
        EXPECT_EQ(answer.status == 418, c.faulted) << c.path << " answered " << answer.status;
    }
    EXPECT_NE(call(manager, fake.url(u"/v1/family/members/u2"), "GET").status, 418) << "another method";
}

TEST_F(FakeServiceFaults, PatternCallsAreCountedOverEveryMatchingPath)
{
    // Hits just the second matching call. u1 is call 1 and passes, u2 is call 2 and gets 503, u2
    // again is call 3 and passes.
    fake.addFault("DELETE", QStringLiteral("/v1/family/members/:uid"), 2, FakeFault{.status = 503});
    EXPECT_NE(call(manager, fake.url(u"/v1/family/members/u1"), "DELETE").status, 503);
    EXPECT_EQ(call(manager, fake.url(u"/v1/family/members/u2"), "DELETE").status, 503);
    EXPECT_NE(call(manager, fake.url(u"/v1/family/members/u2"), "DELETE").status, 503);
    // A pattern sums the calls over the paths it matches, 1 for u1 and 2 for u2, while the literal
    // path counts its own 2.
    EXPECT_EQ(fake.callCount("DELETE", u"/v1/family/members/:uid"), 3);
    EXPECT_EQ(fake.callCount("DELETE", u"/v1/family/members/u2"), 2);
}

TEST_F(FakeServiceFaults, TheEarliestMatchingFaultWins)
{
    // Registered first, so it wins with 502 although the second fault names the path exactly. A
    // test that needs a special case must add it before the general one.
    fake.addFault("GET", QStringLiteral("/v1/family/invite/:code"), 0, FakeFault{.status = 502});
    fake.addFault("GET", QStringLiteral("/v1/family/invite/ab12cd34"), 0, FakeFault{.status = 504});
    EXPECT_EQ(call(manager, fake.url(u"/v1/family/invite/ab12cd34"), "GET").status, 502);
}

} // namespace
