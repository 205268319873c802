/*
 * Drives the community client against a fake HTTP service to check unpublishing, the locally
 * stored publish sources and tag lookups. Each test, or each case of a table, builds its own
 * client, seeds the fake with publications or prepared faults, awaits the call, and then looks at
 * the result, the request sent or the log. A fault has to be registered before the call it is
 * meant to answer. Failures come back as false or an empty list, so the log is what tells some of
 * them apart.
 */
#include "services/community/community_service.h"

#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "utils/clock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillmere {

using test::AccountHarness;
using test::await;
using test::FakeFault;
using test::FakePublication;

namespace community_owner_tags_test {

// The community client over the fake service with Ann (u1) signed in.
struct SignedInCommunity {
    // ASSERT macros cannot be used in a constructor, so the outcome of signing in is kept in
    // signedIn for a test to assert.
    SignedInCommunity()
    {
        auto restoring = account.auth->restoreFromTransfer(Secret(account.fake.mintToken(QStringLiteral("u1"))));
        signedIn = await(std::move(restoring)).isSignedIn();
    }

    // Returns the id the fake gives the new publication. The tags are one comma-separated string,
    // so "miso,soup" makes two tags.
    QString add(const QString& owner, const QString& title, const QString& tags = {})
    {
        FakePublication p;
        p.ownerId = owner;
        p.title = title;
        p.tags = tags;
        return account.fake.community().add(p);
    }

    const test::HttpRequest& lastRequest() const
    {
        static test::HttpRequest none;
        const QList<test::HttpRequest> all = account.fake.requests();
        // The list is local, so a reference into it would dangle on return; the request is copied
        // into a member instead. The next call overwrites that member, so a reference kept from an
        // earlier call then shows the newer request.
        last = all.isEmpty() ? none : all.last();
        return last;
    }

    // Must stay above community, which is built from its auth object together with clock and
    // preferences; preferences in turn needs the path from dir.
    AccountHarness account;
    bool signedIn = false;
    ManualClock clock{1'765'800'000'000};
    QTemporaryDir dir;
    PreferenceStore preferences{dir.filePath(QStringLiteral("preferences.ini"))};
    CommunityService community{*account.auth, clock, preferences};
    // Mutable because lastRequest() is const but stores its result here.
    mutable test::HttpRequest last;
};

} // namespace community_owner_tags_test

using namespace community_owner_tags_test;

TEST(CommunityUnpublish, RemovesOnlyTheOwnersPublicationAndSendsTheIdAsOneSegment)
{
    SignedInCommunity s;
    ASSERT_TRUE(s.signedIn);
    const QString mine = s.add(QStringLiteral("u1"), QStringLiteral("Soups"));
    const QString theirs = s.add(QStringLiteral("u2"), QStringLiteral("Bakes"));

    // Ann is u1, so removing a publication of u2 is refused, and the fake must still hold it
    // afterwards.
    auto refused = s.community.unpublish(theirs);
    EXPECT_FALSE(await(std::move(refused))); // 403
    EXPECT_TRUE(s.account.fake.community().publication(theirs));

    auto removing = s.community.unpublish(mine);
    EXPECT_TRUE(await(std::move(removing)));
    EXPECT_FALSE(s.account.fake.community().publication(mine));
    EXPECT_EQ(s.lastRequest().method, "DELETE");

    // Left as they are, the slash would start another path segment and the question mark would
    // start the query. Encoded as %2F and %3F, they keep the id in one segment.
    auto odd = s.community.unpublish(QStringLiteral("a/b?c"));
    EXPECT_FALSE(await(std::move(odd)));
    EXPECT_EQ(s.lastRequest().path, QStringLiteral("/v1/community/a%2Fb%3Fc"));

    // Capture starts here, so the final check covers just the dropped request and the empty id.
    // Both must give false without a log line from the community client.
    test::LogCapture log;
    s.account.fake.addFault("DELETE", QStringLiteral("/v1/community/x"), 0, FakeFault{0, {}, 0, false, FakeFault::Drop::beforeProcessing});
    auto dropped = s.community.unpublish(QStringLiteral("x"));
    EXPECT_FALSE(await(std::move(dropped)));
    auto empty = s.community.unpublish(QString());
    EXPECT_FALSE(await(std::move(empty)));
    EXPECT_FALSE(log.contains(u"[Community]"));
}

TEST(CommunityPublishSources, RemovingForgetsOnlyThatEntryAndWritesOnlyWhenOneWentAway)
{
    const QString key = QLatin1String(CommunityService::kPublishSourcesKey);
    // This text has spaces that a rewrite does not keep: removing p1 leaves compact JSON. Getting
    // exactly this text back for p9 therefore shows that the preference was not written again.
    const QString stored = QStringLiteral(R"({ "p1": {"kind": "cookbook", "sourceId": "c1"}, "p2": {"kind": "recipe", "sourceId": "r2"} })");
    const struct {
        const char* name;
        std::optional<QString> before;
        QString id;
        std::optional<QString> after; // none: the preference stays absent
        bool logged;
    } cases[] = {
        {"one of two", stored, QStringLiteral("p1"), QStringLiteral(R"({"p2":{"kind":"recipe","sourceId":"r2"}})"), false},
        {"an id it does not hold: untouched, spacing and all", stored, QStringLiteral("p9"), stored, false},
        {"no preference", std::nullopt, QStringLiteral("p1"), std::nullopt, false},
        {"unreadable text", QStringLiteral("{not json"), QStringLiteral("p1"), QStringLiteral("{not json"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new client for each case brings its own temporary folder, so no preference carries
        // over.
        SignedInCommunity s;
        if (c.before)
            ASSERT_TRUE(s.preferences.write(PreferenceChange::set(key, *c.before)).ok);
        test::LogCapture log;
        s.community.removePublishSource(c.id);
        // Both sides are optional, so the case without a preference passes only if the key is
        // still absent; an empty string would not do. Unreadable text must stay as it was, and it
        // is the one case that logs.
        EXPECT_EQ(s.preferences.readString(key).value, c.after);
        EXPECT_EQ(log.contains(u"[Community] removePublishSource: "), c.logged);
    }
}

TEST(CommunityTags, TrendingReadsTheServersOrderWithItsFallbacksAndEncodesTheContext)
{
    SignedInCommunity s;
    // The fault serves as a prepared 200 answer, which fixes the order and lets the second tag
    // carry nothing but its name.
    s.account.fake.addFault("GET", QStringLiteral("/v1/community/tags/trending"), 0, FakeFault{200,
        R"({"tags":[{"tagName":"vegan","displayName":"Vegan","emoji":"🌱","isCurated":true,"useCount":9},{"tagName":"miso"}]})"});
    auto asking = s.community.getTrendingTags(QStringLiteral("recipes&x=1"));
    const QList<CommunityTagItem> tags = await(std::move(asking));
    ASSERT_EQ(tags.size(), 2);
    EXPECT_EQ(tags[0], (CommunityTagItem{QStringLiteral("vegan"), QStringLiteral("Vegan"), QStringLiteral("🌱"), 9}));
    // With only tagName sent, the display name falls back to it, the emoji stays unset and the use
    // count is 0.
    EXPECT_EQ(tags[1], (CommunityTagItem{QStringLiteral("miso"), QStringLiteral("miso"), std::nullopt, 0}));
    // The ampersand becomes %26 and the equals sign %3D, so the context stays one value and cannot
    // add a parameter x.
    EXPECT_EQ(s.lastRequest().query, QStringLiteral("limit=12&context=recipes%26x%3D1"));
}

TEST(CommunityTags, SearchEncodesTheQueryAndCountsFromTheFake)
{
    SignedInCommunity s;
    s.add(QStringLiteral("u2"), QStringLiteral("A"), QStringLiteral("miso,soup"));
    s.add(QStringLiteral("u2"), QStringLiteral("B"), QStringLiteral("miso"));
    auto asking = s.community.searchTags(QStringLiteral("mi so&"));
    // No tag matches, but the request is still sent, so its encoding can be checked: the space
    // becomes %20 and the ampersand %26.
    EXPECT_TRUE(await(std::move(asking)).isEmpty());
    EXPECT_EQ(s.lastRequest().query, QStringLiteral("q=mi%20so%26&limit=15"));
    auto finding = s.community.searchTags(QStringLiteral("mis"));
    const QList<CommunityTagItem> found = await(std::move(finding));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].tagName, QStringLiteral("miso"));
    // Both publications carry miso, so it comes back once with a count of 2; soup does not match
    // "mis".
    EXPECT_EQ(found[0].useCount, 2);
}

TEST(CommunityTags, OneMalformedTagOrAFailureGivesAnEmptyListLoggedOnlyForFailures)
{
    // One bad element empties the whole list: a valid tag a next to a tag b whose display name is
    // the number 3 gives nothing, not just a. The 500 is turned down although its body would
    // parse, and it leaves no log line.
    const struct {
        const char* name;
        // Without a fault the fake builds the answer itself, and malformed decides whether that
        // answer holds a bad tag.
        std::optional<FakeFault> fault;
        bool malformed;
        bool logged;
    } cases[] = {
        {"one element with a numeric name", std::nullopt, true, true},
        {"a display name of another kind", FakeFault{200, R"({"tags":[{"tagName":"a"},{"tagName":"b","displayName":3}]})"}, false, true},
        {"a use count that is text", FakeFault{200, R"({"tags":[{"tagName":"a","useCount":"3"}]})"}, false, true},
        {"no tags array", FakeFault{200, R"({"tags":{}})"}, false, true},
        {"not JSON", FakeFault{0, {}, 0, true}, false, true},
        {"another status", FakeFault{500, R"({"tags":[{"tagName":"a"}]})"}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SignedInCommunity s;
        // Gives the fake a tag that both calls could find, so an empty list cannot simply come
        // from a lack of data.
        s.add(QStringLiteral("u2"), QStringLiteral("A"), QStringLiteral("miso"));
        s.account.fake.community().setMalformedTags(c.malformed);
        if (c.fault) {
            s.account.fake.addFault("GET", QStringLiteral("/v1/community/tags/trending"), 0, *c.fault);
            s.account.fake.addFault("GET", QStringLiteral("/v1/community/tags/search"), 0, *c.fault);
        }
        // One capture spans both calls. Each check looks for its own method name, so a line logged
        // by the trending call cannot satisfy the search check.
        test::LogCapture log;
        auto trending = s.community.getTrendingTags(QStringLiteral("cookbooks"));
        EXPECT_TRUE(await(std::move(trending)).isEmpty());
        EXPECT_EQ(log.contains(u"[Community] getTrendingTags: "), c.logged);
        auto searching = s.community.searchTags(QStringLiteral("mi"));
        EXPECT_TRUE(await(std::move(searching)).isEmpty());
        EXPECT_EQ(log.contains(u"[Community] searchTags: "), c.logged);
    }
}

} // namespace quillmere
