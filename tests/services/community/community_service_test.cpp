/*
 * Checks how the community client reads a user's own publications and a creator's profile, and
 * what it gives when the service refuses, drops the connection or sends something unreadable.
 * CommunityOverFake builds the client over the fake service; a test seeds records or a fault
 * there, calls the client, awaits the task and compares the result with what was seeded. The log
 * is read only after the await, when the call has finished. The two parameterised suites leave the
 * service out and feed JSON text straight to the record readers, with one table of accepted and
 * rejected texts for each.
 */
#include "services/community/community_service.h"

#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/param_name.h"
#include "utils/clock.h"

#include <QJsonDocument>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillmere {

using test::AccountHarness;
using test::await;
using test::FakeFault;

namespace community_service_test {

constexpr qint64 kNowMs = 1'765'800'000'000;

// Text that does not parse, or whose root is no object, gives an empty object here and no error,
// so a typo in a seeded literal shows up only later as missing fields.
QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The community client over the fake service, signed out until a test signs Ann in.
struct CommunityOverFake {
    bool signInAnn()
    {
        auto restoring = account.auth->restoreFromTransfer(Secret(account.fake.mintToken(QStringLiteral("u1"))));
        return await(std::move(restoring)).isSignedIn();
    }

    // Members are built in this order: the preferences need a path inside dir, and the client
    // takes the account's auth, the clock and the preferences, so it comes last and is destroyed
    // first.
    AccountHarness account;
    ManualClock clock{kNowMs};
    QTemporaryDir dir;
    PreferenceStore preferences{dir.filePath(QStringLiteral("preferences.ini"))};
    CommunityService community{*account.auth, clock, preferences};
};

struct RecordCase {
    const char* name;
    const char* json;
    bool reads;
};

// Two fixtures over one parameter type keep the tables apart, because gtest instantiates a table
// by fixture name and a shared one would run every row against both readers.
class MyPublicationRecord : public testing::TestWithParam<RecordCase> {};
class CreatorProfileRecord : public testing::TestWithParam<RecordCase> {};

} // namespace community_service_test

using namespace community_service_test;

TEST(CommunityService, ListsTheSignedInUsersPublicationsWithTheirFallbacks)
{
    CommunityOverFake s;
    ASSERT_TRUE(s.signInAnn());
    s.account.fake.addPublication(QStringLiteral("u1"),
        object(R"({"id":"p1","title":"Soups","downloadCount":12,"recipeCount":6,"averageRating":4,"createdAt":"2025-03-07T10:00:00Z",
                   "kind":"recipe","status":"pending_review","tags":"soup,winter","imageCount":2,"isRemoved":false})"));
    // p2 has only an id, a title and a date that does not parse, so the values checked for it
    // below are the reader's fallbacks.
    s.account.fake.addPublication(QStringLiteral("u1"), object(R"({"id":"p2","title":"Bakes","createdAt":"not a date"})"));
    auto listing = s.community.getMyPublications();
    const QList<MyPublication> list = await(std::move(listing));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].downloadCount, 12);
    EXPECT_DOUBLE_EQ(list[0].averageRating, 4.0);
    EXPECT_TRUE(list[0].isSingleRecipe());
    EXPECT_EQ(list[0].status, QStringLiteral("pending_review"));
    EXPECT_EQ(list[0].createdAt.toMSecsSinceEpoch(), 1'741'341'600'000);
    EXPECT_EQ(list[1].kind, QStringLiteral("cookbook"));
    EXPECT_EQ(list[1].status, QStringLiteral("published"));
    EXPECT_EQ(list[1].downloadCount, 0);
    EXPECT_EQ(list[1].createdAt.toMSecsSinceEpoch(), kNowMs); // unparsable: now
    const QList<test::HttpRequest> requests = s.account.fake.requests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_TRUE(requests.last().header("Authorization").startsWith("Bearer "));
}

TEST(CommunityService, PublicationsAreEmptyOnARefusalQuietlyAndOnAFailureWithOneLine)
{
    // logged is true where the answer was unusable or never came, and false where the service
    // answered with an error status such as 401 or 500.
    const struct {
        const char* name;
        bool signedIn;
        std::optional<FakeFault> fault;
        bool logged;
    } cases[] = {
        {"signed out: 401", false, std::nullopt, false},
        {"server error", true, FakeFault{500, "{\"error\":\"boom\"}"}, false},
        {"connection dropped", true, FakeFault{0, {}, 0, false, FakeFault::Drop::beforeProcessing}, true},
        {"not JSON", true, FakeFault{0, {}, 0, true}, true},
        {"no list", true, FakeFault{200, "{\"items\":[]}"}, true},
        {"one element of the wrong kind", true, FakeFault{200, R"({"publications":[{"id":"p1","title":"A"},{"id":"p2","title":"B","downloadCount":"3"}]})"}, true},
        {"an element that is no object", true, FakeFault{200, R"({"publications":[{"id":"p1","title":"A"},7]})"}, true},
        {"an element without a title", true, FakeFault{200, R"({"publications":[{"id":"p1"}]})"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommunityOverFake s;
        if (c.signedIn)
            ASSERT_TRUE(s.signInAnn());
        AccountHarness& account = s.account;
        CommunityService& community = s.community;
        // A publication exists in every case, so an empty list can only come from the refusal or
        // failure under test. In the rows with one bad element the readable p1 is not returned
        // alone: one bad element empties the whole list.
        account.fake.addPublication(QStringLiteral("u1"), object(R"({"id":"p9","title":"Kept"})"));
        if (c.fault)
            account.fake.addFault("GET", QStringLiteral("/v1/community/me/publications"), 0, *c.fault);
        // Started after the sign-in and the seeding, so that only the call under test writes into
        // it.
        test::LogCapture log;
        auto listing = community.getMyPublications();
        EXPECT_TRUE(await(std::move(listing)).isEmpty());
        EXPECT_EQ(log.contains(u"[Community] getMyPublications: "), c.logged);
    }
}

TEST(CommunityService, ReadsACreatorsFiguresAndGivesNoneWhenThereIsNoProfile)
{
    CommunityOverFake s;
    // Nobody signs in here, so the profile is read without a session. The 5 downloads of this one
    // publication come back as totalDownloads.
    s.account.fake.addPublication(QStringLiteral("u1"), object(R"({"id":"p1","title":"Soups","downloadCount":5,"recipeCount":6})"));
    s.account.fake.setFollowCounts(QStringLiteral("u1"), 7, 3);
    auto asking = s.community.getCreatorProfile(QStringLiteral("u1"));
    const std::optional<CreatorProfile> profile = await(std::move(asking));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->id, QStringLiteral("u1"));
    EXPECT_EQ(profile->name, QStringLiteral("Ann"));
    EXPECT_EQ(profile->followerCount, 7);
    EXPECT_EQ(profile->followingCount, 3);
    EXPECT_EQ(profile->totalDownloads, 5);

    // One capture serves both calls below, so the check that the 404 logged nothing must run
    // before the unreadable answer adds its line.
    test::LogCapture log;
    auto unknown = s.community.getCreatorProfile(QStringLiteral("nobody"));
    EXPECT_FALSE(await(std::move(unknown))); // 404
    EXPECT_FALSE(log.contains(u"[Community]"));
    // Both required objects are there and only memberSince is bad. That rejects the whole profile,
    // unlike a publication's createdAt, which falls back to now.
    s.account.fake.addFault("GET", QStringLiteral("/v1/community/creator/u1"), 0,
        FakeFault{200, R"({"user":{"id":"u1","memberSince":"someday"},"stats":{}})"});
    auto unreadable = s.community.getCreatorProfile(QStringLiteral("u1"));
    EXPECT_FALSE(await(std::move(unreadable)));
    EXPECT_TRUE(log.contains(u"[Community] getCreatorProfile: "));
}

TEST_P(MyPublicationRecord, ReadsStrictly)
{
    // The reader is handed the time, so the createdAt fallback does not depend on when the test
    // runs.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(kNowMs);
    const CommunityRead<MyPublication> read = MyPublication::fromJson(Json::parse(GetParam().json), now);
    // Exactly one side is filled: a record with an empty error, or no record and an error text.
    EXPECT_EQ(read.record.has_value(), GetParam().reads) << read.error.toStdString();
    EXPECT_EQ(read.error.isEmpty(), GetParam().reads);
}

// Null counts as missing and takes the fallback, while a value of the wrong kind rejects the
// record. The number rule goes one way: the integer 4 is accepted for the real averageRating, but
// 4.0 is refused for the integer downloadCount although it is whole. A createdAt of 17 is refused
// too, whereas a string that is no date only falls back.
INSTANTIATE_TEST_SUITE_P(CommunityService, MyPublicationRecord,
    testing::Values(RecordCase{"Minimal", R"({"id":"p","title":"T"})", true},
        RecordCase{"NullsGiveFallbacks", R"({"id":"p","title":"T","downloadCount":null,"kind":null,"tags":null,"createdAt":null})", true},
        RecordCase{"RealRatingFromAnInteger", R"({"id":"p","title":"T","averageRating":4})", true},
        RecordCase{"NoId", R"({"title":"T"})", false},
        RecordCase{"NumericTitle", R"({"id":"p","title":3})", false},
        RecordCase{"WholeRealDownloads", R"({"id":"p","title":"T","downloadCount":4.0})", false},
        RecordCase{"TagsAsAList", R"({"id":"p","title":"T","tags":["a"]})", false},
        RecordCase{"NumericCreatedAt", R"({"id":"p","title":"T","createdAt":17})", false},
        RecordCase{"ImageCountOfTheWrongKind", R"({"id":"p","title":"T","imageCount":"2"})", false},
        RecordCase{"IsRemovedOfTheWrongKind", R"({"id":"p","title":"T","isRemoved":1})", false},
        RecordCase{"NotAnObject", R"("p")", false}),
    test::ParamName());

TEST_P(CreatorProfileRecord, ReadsStrictly)
{
    const CommunityRead<CreatorProfile> read = CreatorProfile::fromJson(Json::parse(GetParam().json));
    EXPECT_EQ(read.record.has_value(), GetParam().reads) << read.error.toStdString();
}

// stats must be present but may be empty, and memberSince must be present and parse, with or
// without a time of day. Nested publications follow their own rules, and one bad entry rejects the
// whole profile.
INSTANTIATE_TEST_SUITE_P(CommunityService, CreatorProfileRecord,
    testing::Values(RecordCase{"Minimal", R"({"user":{"id":"u","memberSince":"2025-01-01T00:00:00Z"},"stats":{}})", true},
        RecordCase{"WithPublications", R"({"user":{"id":"u","memberSince":"2025-01-01"},"stats":{"averageRating":4.5},"publications":[{"id":"p","title":"T"}]})", true},
        RecordCase{"PublicationWithoutATitle", R"({"user":{"id":"u","memberSince":"2025-01-01"},"stats":{},"publications":[{"id":"p"}]})", false},
        RecordCase{"NoStats", R"({"user":{"id":"u","memberSince":"2025-01-01T00:00:00Z"}})", false},
        RecordCase{"NoUser", R"({"stats":{}})", false},
        RecordCase{"NoMemberSince", R"({"user":{"id":"u"},"stats":{}})", false},
        RecordCase{"UnparsableMemberSince", R"({"user":{"id":"u","memberSince":"soon"},"stats":{}})", false},
        RecordCase{"RealFollowerCount", R"({"user":{"id":"u","memberSince":"2025-01-01"},"stats":{"followerCount":2.5}})", false},
        RecordCase{"TotalCookbooksOfTheWrongKind", R"({"user":{"id":"u","memberSince":"2025-01-01"},"stats":{"totalCookbooks":"1"}})", false},
        RecordCase{"PublicationThatIsNoObject", R"({"user":{"id":"u","memberSince":"2025-01-01"},"stats":{},"publications":[1]})", false},
        RecordCase{"IsFollowingOfTheWrongKind", R"({"user":{"id":"u","memberSince":"2025-01-01"},"stats":{},"isFollowing":"yes"})", false}),
    test::ParamName());

} // namespace quillmere
