/*
 * Runs CommunityService against a fake community server and checks both directions: the requests
 * it sends and what it makes of the answers. One table lists the operations as functions giving
 * text, and one test puts each through the same set of good and bad answers. Further tests cover
 * query encoding, ids in paths, the device id, downloads, picture and avatar addresses and stored
 * publish sources. The signed-in user and her publication come from a common setup, so tests can
 * rely on the ids p1, r1, u1 and u2.
 */
#include "services/community/avatar_url.h"
#include "services/community/community_service.h"

#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "utils/clock.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace quillmere {

using test::AccountHarness;
using test::await;
using test::FakeFault;

namespace community_client_test {

// The fixed present of the ManualClock, so that times taken from the clock can be compared
// exactly.
constexpr qint64 kClockMs = 1'765'800'000'000;

// The ids matter: the cooked operations address r1. The link in r1 points to index 1, the second
// recipe, so the two have to stay together and in this order.
QJsonArray twoRecipes()
{
    return QJsonDocument::fromJson(R"([
        {"id":"r1","title":"Leek soup","servings":"4","ingredients":[{"name":"leeks","amount":"3"}],"steps":[{"instruction":"Chop."}],
         "recipeLinks":[{"ingredientIndex":0,"linkedRecipeIndex":1}],"imagePath":"r1/leek.jpg"},
        {"id":"r2","title":"Stock","ingredients":[],"steps":[]}])").array();
}

// The client over the fake community, with Ann (u1) signed in and one publication of hers.
struct Community {
    // The time-out can be shortened for tests that wait for it to pass. The service is initialised
    // from account, clock and preferences, which is why those are declared before it.
    explicit Community(std::chrono::milliseconds timeout = std::chrono::seconds(15)) : community(*account.auth, clock, preferences, timeout)
    {
        auto restoring = account.auth->restoreFromTransfer(Secret(account.fake.mintToken(QStringLiteral("u1"))));
        // Kept in a member because ASSERT macros cannot be used in a constructor.
        signedIn = await(std::move(restoring)).isSignedIn();
        test::FakePublication soups;
        soups.id = QStringLiteral("p1");
        soups.ownerId = QStringLiteral("u1");
        soups.title = QStringLiteral("Soups");
        soups.tags = QStringLiteral("soup,winter");
        // One hour before the clock's present.
        soups.createdAtMs = kClockMs - 3'600'000;
        soups.imagePath = QStringLiteral("cover.jpg");
        soups.recipes = twoRecipes();
        account.fake.community().add(soups);
        // Ann follows u2, whose name on the server is Ben. The follows operation expects that
        // name.
        account.fake.community().follow(QStringLiteral("u1"), QStringLiteral("u2"));
    }

    // Takes the task as a temporary, so a call can be written inside an expression and its result
    // used at once.
    template <typename T>
    T run(QCoro::Task<T>&& task)
    {
        return await(std::move(task));
    }

    AccountHarness account;
    ManualClock clock{kClockMs};
    // Every Community has its own directory and so its own preferences file, which makes it a
    // separate installation with a separate device id.
    QTemporaryDir dir;
    PreferenceStore preferences{dir.filePath(QStringLiteral("preferences.ini"))};
    CommunityService community;
    bool signedIn = false;
};

// Puts both fields into one text, such as "1/1" for cooked with a count of 1, or "none" without a
// state.
QString cooked(const std::optional<CookedState>& state)
{
    return state ? QStringLiteral("%1/%2").arg(state->cooked).arg(state->cookCount) : QStringLiteral("none");
}

// One operation of the client: how to call it, the route it takes, and what it gives when the
// fake accepts and when anything else happens.
struct Operation {
    const char* name;
    QByteArray method;
    QString path;
    // Results of different types are reduced to text here, which lets one loop compare them all.
    std::function<QString(Community&)> call;
    // The text expected from the untouched setup, so a change to Ann's publication or follows has
    // to be repeated here.
    QString accepted;
    // What the caller gets on any failure: "none", "false" or an empty list, depending on the
    // operation.
    QString neutral;
    // False for report alone, whose failures leave no log line.
    bool logs = true;
    bool readsBody = true; // false: a 200 is enough, whatever its body
};

// The names double as the method names in the expected log lines, and method and path are used to
// place the fault and to count the calls.
QList<Operation> operations()
{
    const QString none = QStringLiteral("none");
    return {
        {"browse", "GET", QStringLiteral("/v1/community"),
            [](Community& s) {
                // The size of the page and the total are both shown, so "1 of 1" checks the two
                // separately.
                const auto page = s.run(s.community.browse({}));
                return page ? QStringLiteral("%1 of %2").arg(page->publications.size()).arg(page->total) : QStringLiteral("none");
            },
            QStringLiteral("1 of 1"), none},
        {"browseRecipes", "GET", QStringLiteral("/v1/community/recipes"),
            [](Community& s) {
                // value(0) gives a default recipe when the page is empty, so a wrong answer shows
                // up as different text instead of an access out of range.
                const auto page = s.run(s.community.browseRecipes({}));
                return page ? QStringLiteral("%1 %2").arg(page->recipes.size()).arg(page->recipes.value(0).cookbook.title) : QStringLiteral("none");
            },
            QStringLiteral("2 Soups"), none},
        {"getPublication", "GET", QStringLiteral("/v1/community/p1"),
            [](Community& s) {
                const auto detail = s.run(s.community.getPublication(QStringLiteral("p1")));
                return detail ? QStringLiteral("%1 %2").arg(detail->title).arg(detail->recipes.size()) : QStringLiteral("none");
            },
            QStringLiteral("Soups 2"), none},
        {"getMyRating", "GET", QStringLiteral("/v1/community/p1/my-rating"),
            [](Community& s) {
                // The expected 3 is not part of the setup. The test rates p1 before it calls this
                // operation.
                const auto rating = s.run(s.community.getMyRating(QStringLiteral("p1")));
                return rating ? QString::number(*rating) : QStringLiteral("none");
            },
            QStringLiteral("3"), none},
        {"rate", "POST", QStringLiteral("/v1/community/p1/rate"),
            [](Community& s) {
                // The publication has no ratings yet, so a rating of 5 gives an average of 5, a
                // count of 1 and 5 as one's own: "5 1 5".
                const auto rating = s.run(s.community.rate(QStringLiteral("p1"), 5));
                return rating ? QStringLiteral("%1 %2 %3").arg(rating->averageRating).arg(rating->ratingCount).arg(rating->yourRating)
                              : QStringLiteral("none");
            },
            QStringLiteral("5 1 5"), none},
        {"report", "POST", QStringLiteral("/v1/community/p1/report"),
            [](Community& s) { return s.run(s.community.report(QStringLiteral("p1"), QStringLiteral("spam"))) ? QStringLiteral("true") : QStringLiteral("false"); },
            QStringLiteral("true"), QStringLiteral("false"), false, false},
        {"updatePublication", "PATCH", QStringLiteral("/v1/community/p1"),
            [](Community& s) {
                // The arguments after the id are description, tags and title. The title is absent
                // here.
                const bool done = s.run(s.community.updatePublication(QStringLiteral("p1"), QStringLiteral("Warm"), QStringLiteral("soup"), std::nullopt));
                return done ? QStringLiteral("true") : QStringLiteral("false");
            },
            QStringLiteral("true"), QStringLiteral("false"), true, false},
        {"getCreatorProfile", "GET", QStringLiteral("/v1/community/creator/u1"),
            [](Community& s) {
                const auto profile = s.run(s.community.getCreatorProfile(QStringLiteral("u1")));
                return profile ? QStringLiteral("%1 %2").arg(profile->name).arg(profile->publications.size()) : QStringLiteral("none");
            },
            QStringLiteral("Ann 1"), none},
        {"getMyPublications", "GET", QStringLiteral("/v1/community/me/publications"),
            [](Community& s) { return QString::number(s.run(s.community.getMyPublications()).size()); }, QStringLiteral("1"),
            QStringLiteral("0")},
        {"getMyFollows", "GET", QStringLiteral("/v1/community/me/follows"),
            [](Community& s) {
                // An empty list gives "0", which is also the neutral value, so a failure cannot be
                // told from following nobody.
                const QList<FollowedCreator> follows = s.run(s.community.getMyFollows());
                return follows.isEmpty() ? QStringLiteral("0") : follows[0].name;
            },
            QStringLiteral("Ben"), QStringLiteral("0")},
        {"download", "POST", QStringLiteral("/v1/community/p1/download"),
            [](Community& s) {
                // The server was given no recipe count, only two recipes, and the detail must
                // still say 2.
                const auto detail = s.run(s.community.download(QStringLiteral("p1")));
                return detail ? QStringLiteral("%1 %2").arg(detail->title).arg(detail->recipeCount) : QStringLiteral("none");
            },
            QStringLiteral("Soups 2"), none},
        {"getRecipeCookedState", "GET", QStringLiteral("/v1/community/recipes/r1/cooked"),
            [](Community& s) { return cooked(s.run(s.community.getRecipeCookedState(QStringLiteral("r1")))); }, QStringLiteral("0/0"), none},
        {"setRecipeCooked", "POST", QStringLiteral("/v1/community/recipes/r1/cooked"),
            [](Community& s) { return cooked(s.run(s.community.setRecipeCooked(QStringLiteral("r1"), true))); }, QStringLiteral("1/1"), none},
    };
}


TEST(CommunityClient, EachOperationGivesItsResultOrItsNeutralValueWithTheRightLogLine)
{
    // Set by field name, while the other faults below list their values in order.
    FakeFault huge;
    huge.hugeBody = true;
    const struct {
        const char* name;
        std::optional<FakeFault> fault;
        bool accepted;
        bool logged;
        // Marks the malformed body, which goes unnoticed by an operation that looks only at the
        // status.
        bool bodyRead = false; // only an operation that reads the body sees it
    } answers[] = {
        {"accepted", std::nullopt, true, false},
        {"another status", FakeFault{500, "{\"error\":\"boom\"}"}, false, false},
        {"a time-out", FakeFault{0, {}, 800}, false, true},
        {"malformed JSON", FakeFault{0, {}, 0, true}, false, true, true},
        {"a huge answer", huge, false, true},
    };
    for (const Operation& op : operations()) {
        // Every operation meets every answer on a new server, so ratings, cooked marks and faults
        // do not add up across rounds.
        for (const auto& answer : answers) {
            SCOPED_TRACE(std::string(op.name) + ", " + answer.name);
            // The delayed answer takes 800 against this limit of 250 ms, so it is certain to come
            // too late.
            Community s(std::chrono::milliseconds(250));
            ASSERT_TRUE(s.signedIn);
            // Rates first, so that there is something to read. This happens before the fault and
            // the log capture, and on another route, so it affects neither the log check nor the
            // call count.
            if (op.name == std::string_view("getMyRating")) {
                auto rating = s.community.rate(QStringLiteral("p1"), 3);
                ASSERT_TRUE(await(std::move(rating)));
            }
            if (answer.fault)
                s.account.fake.addFault(op.method, op.path, 0, *answer.fault);
            test::LogCapture log;
            // True for report and updatePublication with malformed JSON. They count as accepted
            // and nothing is logged. The huge answer does not have bodyRead set, so it fails for
            // them as well.
            const bool unread = answer.bodyRead && !op.readsBody;
            // The condition groups as accepted or unread, and then picks one of the two texts.
            EXPECT_EQ(op.call(s), answer.accepted || unread ? op.accepted : op.neutral);
            EXPECT_EQ(log.contains(QStringLiteral("[Community] %1: ").arg(QLatin1String(op.name))), answer.logged && op.logs && !unread);
            // Exactly one request even on failure: the client does not try again by itself.
            EXPECT_EQ(s.account.fake.callCount(op.method, op.path), 1);
        }
    }
}

TEST(CommunityClient, FeedQueriesAreSentInOrderWithEncodedValues)
{
    using Query = CommunityService::FeedQuery;
    // An empty search text and an empty tag list are left out like absent ones. Tags are joined
    // with a comma that is itself encoded, so "a b" and "c" become a%20b%2Cc. Spaces turn into %20
    // and not a plus sign, while ' ( ) ! ~ and * stay as they are.
    const struct {
        Query query;
        const char* sent;
    } cases[] = {
        {Query{QStringLiteral("popular"), 2, 20, QStringLiteral("pad thai"), QStringList{QStringLiteral("dinner"), QStringLiteral("thai")}, true},
            "sort=popular&page=2&limit=20&q=pad%20thai&tags=dinner%2Cthai&hasImages=1"},
        {Query{QStringLiteral("recent"), 1, 20, QString(), QStringList{}, false}, "sort=recent&page=1&limit=20"},
        {Query{QStringLiteral("recent"), 1, 20, std::nullopt, QStringList{QStringLiteral("a b"), QStringLiteral("c")}, false},
            "sort=recent&page=1&limit=20&tags=a%20b%2Cc"},
        {Query{QStringLiteral("random"), 1, 50}, "sort=random&page=1&limit=50"},
        {Query{QStringLiteral("recent"), 1, 20, QStringLiteral("it's (50%) & more!~*")}, "sort=recent&page=1&limit=20&q=it's%20(50%25)%20%26%20more!~*"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommunityService::feedQuery(c.query), QString::fromUtf8(c.sent));

    // browse always asks for 20; browseRecipes sends the caller's limit.
    Community s;
    // The limit of 50 differs from the 20 that browse uses, so the two requests can be told apart
    // below.
    Query random{QStringLiteral("random"), 1, 50};
    ASSERT_TRUE(s.run(s.community.browse(random)));
    ASSERT_TRUE(s.run(s.community.browseRecipes(random)));
    const QList<test::HttpRequest> requests = s.account.fake.requests();
    // At least two, because other requests may have gone before. The checks therefore count from
    // the end.
    ASSERT_GE(requests.size(), 2);
    EXPECT_EQ(requests[requests.size() - 2].query, QStringLiteral("sort=random&page=1&limit=20"));
    EXPECT_EQ(requests.last().query, QStringLiteral("sort=random&page=1&limit=50"));
}

TEST(CommunityClient, AnIdGoesIntoThePathAsOneSegmentAndAPathNamingIdSendsNothing)
{
    Community s;
    test::FakePublication odd;
    // An id with a slash that really exists, so the first case shows that the encoded form also
    // finds its publication.
    odd.id = QStringLiteral("a/b");
    odd.ownerId = QStringLiteral("u2");
    odd.title = QStringLiteral("Slashed");
    s.account.fake.community().add(odd);
    const struct {
        const char* id;
        std::optional<QString> path; // none: nothing is sent
        bool found;
    } cases[] = {
        {"a/b", QStringLiteral("/v1/community/a%2Fb"), true},
        {"x?y", QStringLiteral("/v1/community/x%3Fy"), false},
        {"..", std::nullopt, false},
        {".", std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Emptied for each case, so that the sizes checked below count this case alone.
        s.account.fake.clearRequests();
        const auto detail = s.run(s.community.getPublication(QString::fromUtf8(c.id)));
        EXPECT_EQ(detail.has_value(), c.found);
        const QList<test::HttpRequest> requests = s.account.fake.requests();
        if (!c.path) {
            EXPECT_TRUE(requests.isEmpty());
            // A posting operation follows the same rule as the read above.
            EXPECT_FALSE(s.run(s.community.report(QString::fromUtf8(c.id), QStringLiteral("spam"))));
            EXPECT_TRUE(s.account.fake.requests().isEmpty());
            continue;
        }
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0].path, *c.path);
        // The question mark in "x?y" stayed in the path and did not start a query.
        EXPECT_TRUE(requests[0].query.isEmpty());
    }
    // The creator page's id is one segment too.
    s.account.fake.clearRequests();
    // Dots inside a longer id are harmless once the slashes are encoded, so this one is sent,
    // unlike a bare "..". No creator has this id, so the result is none.
    EXPECT_FALSE(s.run(s.community.getCreatorProfile(QStringLiteral("u1/../u2"))));
    ASSERT_EQ(s.account.fake.requests().size(), 1);
    EXPECT_EQ(s.account.fake.requests()[0].path, QStringLiteral("/v1/community/creator/u1%2F..%2Fu2"));
}

TEST(CommunityClient, TheDeviceIdIsMadeOnceAndKeptAcrossAReopenAndAccounts)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("preferences.ini"));
    Community s;
    // Declared outside the two blocks, because the second one compares its own id with it.
    QString first;
    {
        // Store and service live only in this block. The second block must find the id in the
        // file.
        PreferenceStore preferences(file);
        CommunityService community(*s.account.auth, s.clock, preferences);
        // The download sends the device id, so it is already in use before getDeviceId() is asked
        // for it.
        ASSERT_TRUE(s.run(community.download(QStringLiteral("p1"))));
        const PreferenceRead<QString> id = community.getDeviceId();
        ASSERT_TRUE(id.value);
        first = *id.value;
        // The shape of a random UUID of version 4: lower case, no braces, a 4 at the start of the
        // third group and 8, 9, a or b at the start of the fourth.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                        .match(first).hasMatch()) << first.toStdString();
    }
    {
        // A reopen, signed in as someone else: the same device.
        PreferenceStore preferences(file);
        auto restoring = s.account.auth->restoreFromTransfer(Secret(s.account.fake.mintToken(QStringLiteral("u2"))));
        ASSERT_TRUE(await(std::move(restoring)).isSignedIn());
        CommunityService community(*s.account.auth, s.clock, preferences);
        ASSERT_TRUE(s.run(community.download(QStringLiteral("p1"))));
        EXPECT_EQ(community.getDeviceId().value, first);
        // The id is stored as plain text under its own key, in the form in which it is sent.
        EXPECT_EQ(preferences.readString(QLatin1String(CommunityService::kDeviceIdKey)).value, first);
    }
    // Two accounts downloaded p1 from this file's device, and the server still saw a single
    // device.
    EXPECT_EQ(s.account.fake.community().downloadDevices(QStringLiteral("p1")), QSet<QString>({first}));
    // Another installation is another device.
    ASSERT_TRUE(s.run(s.community.download(QStringLiteral("p1"))));
    // The setup's own service keeps its preferences in another directory, so it made a second id.
    EXPECT_EQ(s.account.fake.community().downloadDevices(QStringLiteral("p1")).size(), 2);
}

TEST(CommunityClient, ADownloadIsNormalisedAsANewCopy)
{
    Community s;
    // The answer contradicts itself on purpose: it claims 99 recipes but carries three, gives an
    // old creation date and names no publisher.
    s.account.fake.addFault("POST", QStringLiteral("/v1/community/p1/download"), 0,
        FakeFault{200, R"({"id":"p1","title":"Soups","recipeCount":99,"downloadCount":7,"createdAt":"2020-01-01T00:00:00Z",
                       "recipes":[{"title":"A"},{"title":"B"},{"title":"C"}]})"});
    const auto detail = s.run(s.community.download(QStringLiteral("p1")));
    ASSERT_TRUE(detail);
    // Counted from the recipes received, not taken from the stated 99.
    EXPECT_EQ(detail->recipeCount, 3);
    // The copy is dated by the client's clock, and the date from 2020 is dropped.
    EXPECT_EQ(detail->createdAt.toMSecsSinceEpoch(), kClockMs);
    // Without a publisher in the answer the id is empty, the name is "Unknown" and there is no
    // avatar.
    EXPECT_EQ(detail->publisher, (CommunityPublisher{QString(), QStringLiteral("Unknown"), std::nullopt}));
    // Looks the request up by path, so the check does not depend on its position. No matching
    // request gives none, which the assertion below reports.
    const std::optional<QJsonObject> sent = [&]() -> std::optional<QJsonObject> {
        for (const test::HttpRequest& request : s.account.fake.requests()) {
            if (request.path == u"/v1/community/p1/download")
                return QJsonDocument::fromJson(request.body).object();
        }
        return std::nullopt;
    }();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->value(QStringLiteral("deviceId")).toString(), s.community.getDeviceId().value);
}

TEST(CommunityClient, AnswersReadByTheirOwnRules)
{
    Community s;
    // The edit body: no title, the empty description kept, the tags always.
    ASSERT_TRUE(s.run(s.community.updatePublication(QStringLiteral("p1"), QString(), QStringLiteral("a,b"), std::nullopt)));
    // The absent title is missing from the body while the empty description is sent as an empty
    // text, so a description can be cleared.
    const QJsonObject edit = QJsonDocument::fromJson(s.account.fake.requests().last().body).object();
    EXPECT_EQ(edit, (QJsonObject{{QStringLiteral("description"), QString()}, {QStringLiteral("tags"), QStringLiteral("a,b")}}));
    EXPECT_EQ(s.account.fake.community().publication(QStringLiteral("p1"))->tags, QStringLiteral("a,b"));

    // Someone else's publication is not theirs to edit.
    s.account.fake.community().add({QStringLiteral("p2"), QStringLiteral("u2"), QStringLiteral("Ben's")});
    // The server knows u2 as the owner of p2 and Ann is signed in, so the edit is refused.
    EXPECT_FALSE(s.run(s.community.updatePublication(QStringLiteral("p2"), std::nullopt, QString(), QStringLiteral("Mine"))));

    // An answer without fields falls back to the state asked for and a count of 0, hence "1/0".
    s.account.fake.addFault("POST", QStringLiteral("/v1/community/recipes/r1/cooked"), 0, FakeFault{200, "{}"});
    EXPECT_EQ(cooked(s.run(s.community.setRecipeCooked(QStringLiteral("r1"), true))), QStringLiteral("1/0"));
    // One's own rating is missing here, and the whole result becomes none. Nothing is filled in,
    // unlike the cooked state above.
    s.account.fake.addFault("POST", QStringLiteral("/v1/community/p1/rate"), 0, FakeFault{200, R"({"averageRating":4,"ratingCount":2})"});
    EXPECT_FALSE(s.run(s.community.rate(QStringLiteral("p1"), 4)));
    // Only a 200 counts as success for a report, so a 201 gives false.
    s.account.fake.addFault("POST", QStringLiteral("/v1/community/p1/report"), 0, FakeFault{201, "{}"});
    EXPECT_FALSE(s.run(s.community.report(QStringLiteral("p1"), QStringLiteral("spam"))));
    // No rating of one's own reads as none.
    EXPECT_FALSE(s.run(s.community.getMyRating(QStringLiteral("p1"))));

    // Signed out, the own lists are empty.
    s.account.fake.clearFaults();
    auto signingOut = s.account.auth->signOut();
    await(std::move(signingOut));
    // Ann follows Ben while signed in, so the empty list is due to signing out.
    EXPECT_TRUE(s.run(s.community.getMyFollows()).isEmpty());
}

TEST(CommunityClient, PictureAndAvatarAddressesJoinEncodedSegments)
{
    // Ends in a slash, yet the expected addresses have no doubled one. The avatar base further
    // down comes without it.
    const QUrl base(QStringLiteral("https://api.example/"));
    // The path is split at its slashes and each part is encoded, while the publication id is one
    // part, so its own slash becomes %2F. One unacceptable part rejects the whole address: an
    // empty one, "." or "..", a backslash, or a complete URL in place of a path.
    const struct {
        const char* publication;
        const char* path;
        const char* url; // empty: none
    } pictures[] = {
        {"p1", "cover.jpg", "https://api.example/v1/web/images/community/p1/cover.jpg"},
        {"p 1", "r1/step one.jpg", "https://api.example/v1/web/images/community/p%201/r1/step%20one.jpg"},
        {"a/b", "x?.jpg", "https://api.example/v1/web/images/community/a%2Fb/x%3F.jpg"},
        {"p1", "", ""},
        {"p1", "../secret.jpg", ""},
        {"p1", "a/./b.jpg", ""},
        {"p1", "a//b.jpg", ""},
        {"p1", "a\\b.jpg", ""},
        {"p1", "https://evil.example/x.jpg", ""},
        {"..", "cover.jpg", ""},
        {"", "cover.jpg", ""},
    };
    for (const auto& c : pictures) {
        SCOPED_TRACE(std::string(c.publication) + " " + c.path);
        const std::optional<QUrl> url = CommunityService::communityImageUrl(base, QString::fromUtf8(c.publication), QString::fromUtf8(c.path));
        // A missing address becomes an empty text, which equals the empty column of the table.
        EXPECT_EQ(url ? url->toString(QUrl::FullyEncoded) : QString(), QString::fromUtf8(c.url));
    }
    // A full https address is returned unchanged and an http one gives nothing. Any other value is
    // taken as a path below the avatar route, with the same encoding and the same refusal of ".."
    // as for pictures.
    const struct {
        const char* value;
        const char* url;
    } avatars[] = {
        {"https://cdn.example/a.png", "https://cdn.example/a.png"},
        {"http://cdn.example/a.png", ""},
        {"face.png", "https://api.example/v1/web/avatar/face.png"},
        {"u1/face 2.png", "https://api.example/v1/web/avatar/u1/face%202.png"},
        {"a?b#c", "https://api.example/v1/web/avatar/a%3Fb%23c"},
        {"../admin", ""},
        {"", ""},
    };
    for (const auto& c : avatars)
        EXPECT_EQ(resolveAvatarUrl(QString::fromUtf8(c.value), QStringLiteral("https://api.example")), QString::fromUtf8(c.url)) << c.value;
}

TEST(CommunityClient, APublishSourceIsReadOnlyWhenWhole)
{
    QTemporaryDir dir;
    PreferenceStore preferences(dir.filePath(QStringLiteral("preferences.ini")));
    const QString key = QLatin1String(CommunityService::kPublishSourcesKey);
    test::LogCapture log;
    // With nothing stored under the key the lookup gives none, and that is no reason for a log
    // line.
    EXPECT_FALSE(CommunityService::lookupPublishSource(preferences, QStringLiteral("p1")));
    EXPECT_FALSE(log.contains(u"[Community]"));
    // A source needs both a kind and a sourceId that is not empty. An incomplete entry, or none
    // for p1, gives none silently. A log line appears when the stored text as a whole is no JSON
    // object, as with an array or broken text.
    const struct {
        const char* stored;
        std::optional<CommunityPublishSource> source;
        bool logged;
    } cases[] = {
        {R"({"p1":{"kind":"cookbook","sourceId":"cb_1"}})", CommunityPublishSource{QStringLiteral("cookbook"), QStringLiteral("cb_1")}, false},
        {R"({"p1":{"kind":"recipe","sourceId":""}})", std::nullopt, false},
        {R"({"p1":{"kind":"recipe"}})", std::nullopt, false},
        {R"({"p2":{"kind":"recipe","sourceId":"r"}})", std::nullopt, false},
        {R"({"p1":"cb_1"})", std::nullopt, false},
        {R"([1])", std::nullopt, true},
        {R"(not json)", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(preferences.write(PreferenceChange::set(key, QString::fromUtf8(c.stored))).ok);
        // A new capture for each round, so a line logged for one stored text is not counted for
        // the next.
        test::LogCapture caseLog;
        EXPECT_EQ(CommunityService::lookupPublishSource(preferences, QStringLiteral("p1")), c.source);
        EXPECT_EQ(caseLog.contains(u"[Community] lookupPublishSource: "), c.logged);
    }
}

} // namespace community_client_test

} // namespace quillmere
