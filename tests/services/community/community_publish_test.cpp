/*
 * Checks how CommunityService publishes, with a fake server standing in for the network. A fixture
 * signs in, sends a request built by a shared helper and waits for the result; the tests then read
 * that result or the request the fake recorded. Bodies are compared as whole strings, so key order
 * and left-out keys both count. Refusals come from faults planted on the fake before publishing.
 */
#include "services/community/community_service.h"

#include "support/account_harness.h"
#include "support/await_task.h"
#include "utils/clock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;
using test::FakeFault;

namespace community_publish_test {

// Declaration order matters: preferences takes its path from dir, and community is built from
// account, clock and preferences, so it comes last and is destroyed first.
struct PublisherOverFake {
    // Restores a session from a token the fake mints for u1; it has to run before publish so that
    // there is a bearer to send.
    bool signInAnn()
    {
        auto restoring = account.auth->restoreFromTransfer(Secret(account.fake.mintToken(QStringLiteral("u1"))));
        return await(std::move(restoring)).isSignedIn();
    }

    CommunityPublishResult publish(CommunityPublishRequest request)
    {
        auto publishing = community.publish(std::move(request));
        return await(std::move(publishing));
    }

    test::AccountHarness account;
    ManualClock clock{1'765'800'000'000};
    QTemporaryDir dir;
    PreferenceStore preferences{dir.filePath(QStringLiteral("preferences.ini"))};
    CommunityService community{*account.auth, clock, preferences};
};

// Sets no description, image path, tags or kind, so the tests can tell what the service omits from
// what it fills in.
CommunityPublishRequest soups()
{
    CommunityPublishRequest request;
    request.title = QStringLiteral("Soups");
    Json recipe = Json::object();
    recipe["title"] = "Leek soup";
    request.recipes.push_back(recipe);
    return request;
}

struct RefusalCase {
    const char* name;
    FakeFault fault;
    const char* error;
};


TEST(CommunityPublish, SendsTheBodyInItsKeyOrderWithTheBearerAndReadsTheCreatedPublication)
{
    PublisherOverFake s;
    ASSERT_TRUE(s.signInAnn());
    CommunityPublishRequest request = soups();
    request.description = QStringLiteral("Warm bowls");
    request.imagePath = QStringLiteral("u1/cover.jpg");

    const CommunityPublishResult result = s.publish(request);

    EXPECT_TRUE(result.success);
    EXPECT_TRUE(result.id.startsWith(u"pub_"));
    EXPECT_EQ(result.status, "pending_review");
    const auto requests = s.account.fake.requests();
    ASSERT_FALSE(requests.isEmpty());
    const auto& sent = requests.last();
    EXPECT_EQ(sent.path, u"/v1/community");
    EXPECT_TRUE(sent.header("Authorization").startsWith("Bearer "));
    // Both image figures go out as 0 and kind as cookbook although the request set none of them,
    // while the unset tags get no key.
    EXPECT_EQ(sent.body, R"({"title":"Soups","description":"Warm bowls","imagePath":"u1/cover.jpg",)"
                         R"("recipes":[{"title":"Leek soup"}],"imageCount":0,"totalImageBytes":0,"kind":"cookbook"})");
}

TEST(CommunityPublish, LeavesOutWhatIsAbsentAndSendsTagsOnlyWhenGiven)
{
    PublisherOverFake s;
    ASSERT_TRUE(s.signInAnn());
    ASSERT_TRUE(s.publish(soups()).success);
    EXPECT_EQ(s.account.fake.requests().last().body,
        R"({"title":"Soups","recipes":[{"title":"Leek soup"}],"imageCount":0,"totalImageBytes":0,"kind":"cookbook"})");

    CommunityPublishRequest tagged = soups();
    tagged.tags = QStringList{QStringLiteral("soup"), QStringLiteral("winter")};
    tagged.kind = QStringLiteral("recipe");
    ASSERT_TRUE(s.publish(tagged).success);
    // The list is joined with commas into one string, and its key stands before kind.
    EXPECT_EQ(s.account.fake.requests().last().body,
        R"({"title":"Soups","recipes":[{"title":"Leek soup"}],"imageCount":0,"totalImageBytes":0,"tags":"soup,winter","kind":"recipe"})");
}

TEST(CommunityPublish, ARefusalOrNoAnswerGivesTheTextToShow)
{
    // JSON without an error field gives a different text from a body that is not JSON. The 200
    // answer carries an id and a status and is still a failure.
    const QList<RefusalCase> cases = {
        {"server error text", {403, R"({"error":"Too many publications today"})"}, "Too many publications today"},
        {"no error field", {422, R"({"message":"nope"})"}, "Unknown error"},
        {"body not json", {400, "<html>bad gateway</html>"}, "Request failed"},
        {"created is the only success", {200, R"({"id":"p","status":"published"})"}, "Unknown error"},
        {"no answer", {0, {}, 0, false, FakeFault::Drop::beforeProcessing}, "Connection error"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps one fault from reaching the next.
        PublisherOverFake s;
        ASSERT_TRUE(s.signInAnn());
        s.account.fake.addFault("POST", QStringLiteral("/v1/community"), 0, c.fault);
        const CommunityPublishResult result = s.publish(soups());
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.error, QString::fromUtf8(c.error));
    }
}

} // namespace community_publish_test

} // namespace quillmere
