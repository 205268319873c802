/*
 * Checks that getAllShares turns the answer of one endpoint into a granted and a received list,
 * and that the failures tried here give two empty lists. The good answer is stored on the fake
 * server for a user, while the bad ones are set as faults on the request. The log tells the
 * failures apart: a refusal by status stays quiet, but an unreadable body or a missing answer
 * leaves a line.
 */
#include "services/family/family_service.h"

#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/share_harness.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace family_shares_test {

// QJsonDocument gives an empty array for text that does not parse, so a typo in a literal shows up
// as a wrong list size and not as a parse error.
QJsonArray array(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).array();
}

class FamilyServiceShares : public ::testing::Test {
protected:
    test::ShareHarness h;
};

TEST_F(FamilyServiceShares, ReadsGrantedAndReceivedSharesInServerOrderWithTheBearer)
{
    h.signIn();
    // The first array is what u1 has granted, the second what u1 has received.
    h.account.fake.setFamilyShares(QStringLiteral("u1"),
        array(R"([{"id":"s1","resourceType":"cookbook","resourceId":"cb_1","permission":"edit",
                   "owner":{"name":"Ann","avatarUrl":"https://pics.example/ann.png"},
                   "sharedWith":{"name":"Ben","email":"ben@example.org","avatarUrl":null}},
                  {"id":"s2","resourceType":"shopping_list","resourceId":"l_1","permission":"check"}])"),
        array(R"([{"id":"s3","resourceType":"cookbook","resourceId":"cb_9","permission":"read","owner":{}}])"));

    const FamilyShares shares = await(h.family.getAllShares());

    // The sizes are fatal checks because the lists are indexed below.
    ASSERT_EQ(shares.granted.size(), 2);
    ASSERT_EQ(shares.received.size(), 1);
    const FamilyShareInfo& first = shares.granted[0];
    EXPECT_EQ(first.id, "s1");
    EXPECT_TRUE(first.isCookbook());
    EXPECT_EQ(first.permission, "edit");
    EXPECT_EQ(first.ownerName, QStringLiteral("Ann"));
    EXPECT_EQ(first.ownerAvatarUrl, QStringLiteral("https://pics.example/ann.png"));
    EXPECT_EQ(first.sharedWithName, QStringLiteral("Ben"));
    EXPECT_EQ(first.sharedWithEmail, QStringLiteral("ben@example.org"));
    // The address was sent as a JSON null, which reads as none, not as an empty text.
    EXPECT_EQ(first.sharedWithAvatarUrl, std::nullopt);
    // A share without the person objects reads with all five person fields none.
    const FamilyShareInfo& list = shares.granted[1];
    EXPECT_FALSE(list.isCookbook());
    EXPECT_FALSE(list.ownerName || list.ownerAvatarUrl || list.sharedWithName || list.sharedWithEmail
        || list.sharedWithAvatarUrl);
    // This share came with an empty owner object, which is accepted just like a missing one.
    EXPECT_EQ(shares.received[0].resourceId, "cb_9");
    const auto requests = h.account.fake.requests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.last().path, u"/v1/family/shares");
    EXPECT_TRUE(requests.last().header("Authorization").startsWith("Bearer fake-u1-"));
}

TEST_F(FamilyServiceShares, ARefusalGivesNoSharesWithoutALogLine)
{
    h.signIn();
    // The body holds a granted entry, yet nothing of it may be read: the status alone settles the
    // result.
    h.account.fake.addFault("GET", QStringLiteral("/v1/family/shares"), 0, {500, R"({"granted":[{"id":"x"}]})"});
    test::LogCapture log;
    const FamilyShares shares = await(h.family.getAllShares());
    EXPECT_TRUE(shares.granted.isEmpty());
    EXPECT_TRUE(shares.received.isEmpty());
    EXPECT_FALSE(log.contains(u"[Family]"));
}

TEST_F(FamilyServiceShares, AnAnswerThatDoesNotReadGivesNoSharesAndOneLine)
{
    h.signIn();
    // Each body comes with status 200, so the reading alone is at fault. One bad entry spoils the
    // whole answer: a number as the name in sharedWith empties both lists, not just that field or
    // that share. A missing list is not taken for an empty one, as the row without granted shows.
    const QList<std::pair<const char*, QByteArray>> cases = {
        {"not json", "<html>oops"},
        {"granted missing", R"({"received":[]})"},
        {"received not a list", R"({"granted":[],"received":{}})"},
        {"owner not an object", R"({"granted":[{"id":"s","resourceType":"cookbook","resourceId":"c","permission":"edit","owner":"Ann"}],"received":[]})"},
        {"permission not text", R"({"granted":[{"id":"s","resourceType":"cookbook","resourceId":"c","permission":2}],"received":[]})"},
        {"id missing", R"({"granted":[],"received":[{"resourceType":"cookbook","resourceId":"c","permission":"read"}]})"},
        {"a name of the wrong kind", R"({"granted":[{"id":"s","resourceType":"cookbook","resourceId":"c","permission":"edit","sharedWith":{"name":5}}],"received":[]})"},
    };
    // Each fault answers the call with its number, so a round must ask exactly once for the cases
    // and the faults to stay in step.
    int call = 0;
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        h.account.fake.addFault("GET", QStringLiteral("/v1/family/shares"), ++call, {200, body});
        // A new capture for each case, so a line from an earlier one cannot satisfy the check.
        test::LogCapture log;
        const FamilyShares shares = await(h.family.getAllShares());
        EXPECT_TRUE(shares.granted.isEmpty());
        EXPECT_TRUE(shares.received.isEmpty());
        EXPECT_TRUE(log.contains(u"[Family] getAllShares: "));
    }
}

TEST_F(FamilyServiceShares, NoAnswerGivesNoSharesAndOneLine)
{
    h.signIn();
    // Number 0 covers every call from here on, so a request that is sent again after the drop is
    // dropped as well.
    h.account.fake.addFault("GET", QStringLiteral("/v1/family/shares"), 0,
        {0, {}, 0, false, test::FakeFault::Drop::beforeProcessing});
    test::LogCapture log;
    const FamilyShares shares = await(h.family.getAllShares());
    EXPECT_TRUE(shares.granted.isEmpty() && shares.received.isEmpty());
    EXPECT_TRUE(log.contains(u"[Family] getAllShares: "));
}

} // namespace family_shares_test

} // namespace quillmere
