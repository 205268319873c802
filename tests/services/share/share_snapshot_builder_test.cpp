/*
 * Checks the JSON snapshot made from a recipe in the local database, and the link share that sends
 * it. The harness writes recipes, lines, steps and links; ShareSnapshotBuilder::build reads them,
 * uploads local photos to the fake server and puts the returned keys in the result.
 * RecipeLinkShare uses the builder: signed in, it posts the snapshot and gives a text with the
 * link, or a text without one if that fails. Uploads and link requests have time limits, and a
 * request that overruns its limit may still be running when the call returns, which is why some
 * tests end with drain.
 */
#include "services/share/share_snapshot_builder.h"
#include "services/share/recipe_link_share.h"

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/share_harness.h"

#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace share_snapshot_test {

// Gives the keys in the order they are stored. Comparing them as a vector, not as a set, makes a
// member written in the wrong place fail too.
std::vector<std::string> keysOf(const Json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

class ShareSnapshot : public ::testing::Test {
protected:
    ShareSnapshot() : builder(h.db.db(), h.images, h.db.clock()) {}

    // The result is dereferenced unchecked, so the recipe must have been added before.
    Recipe recipe(const QString& id) { return *await(h.db.db().recipeDao().getRecipeById(id)); }
    Json build(const QString& id) { return await(builder.build(recipe(id))); }
    // Counts what the fake server has received, not what ended up in the snapshot; the two differ
    // when an answer comes too late.
    int uploads() { return int(h.account.fake.shares().communityUploads().size()); }
    // Lets work that a limit cut short run to its end before the harness goes.
    static void drain(int ms)
    {
        // Runs for a fixed time and does not notice when the work is done, so ms has to cover the
        // delay given to the fault.
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // A main recipe whose line i links to sub-recipe "sub<i>".
    void mainWithSubs(int count)
    {
        h.addRecipe(QStringLiteral("main"), QStringLiteral("Main"));
        for (int i = 0; i < count; ++i) {
            const QString sub = QStringLiteral("sub%1").arg(i);
            h.addRecipe(sub, QStringLiteral("Sub %1").arg(i));
            // i is also the sort order, so the links are met as sub0, sub1 and so on. The test of
            // the six-recipe limit depends on that order.
            h.addIngredient(QStringLiteral("main"), QStringLiteral("line%1").arg(i), i, QStringLiteral("part %1").arg(i));
            h.link(QStringLiteral("main"), QStringLiteral("line%1").arg(i), sub);
        }
    }

    test::ShareHarness h;
    ShareSnapshotBuilder builder;
};

TEST_F(ShareSnapshot, EveryMemberIsWrittenInOrderWithNullsAndNoUploadWithoutPhotoFiles)
{
    // Signed in, so that the absence of uploads comes from the pictures and not from the account.
    h.signIn();
    h.addRecipe(QStringLiteral("r"), QStringLiteral("Soup"), [](RecipesCompanion& r) {
        r.servings = std::optional<QString>(QStringLiteral("4-6"));
        r.imagePath = std::optional<QString>(QStringLiteral("u1/cover.jpg")); // a server key, no local file
    });
    h.addIngredient(QStringLiteral("r"), QStringLiteral("i0"), 0, QStringLiteral("Base"), [](IngredientsCompanion& i) {
        i.notes = std::optional<QString>(QStringLiteral("__header__"));
    });
    h.addStep(QStringLiteral("r"), QStringLiteral("s0"), 0, QStringLiteral("Boil."), [](StepsCompanion& s) {
        // An assets path is not uploaded either and must come out as null, like the cover's server
        // key.
        s.imagePath = std::optional<QString>(QStringLiteral("assets/images/soup.jpg"));
    });

    const Json snap = build(QStringLiteral("r"));
    // Unset fields stay in the object as null. The two link members are the exception: without
    // links they do not appear.
    EXPECT_EQ(keysOf(snap), (std::vector<std::string>{"id", "title", "description", "servings", "prepTimeMinutes",
        "cookTimeMinutes", "sourceUrl", "imagePath", "courseId", "categoryId", "rating", "notes", "nutritionJson",
        "ingredients", "steps"}));
    EXPECT_EQ(snap["servings"], "4-6");
    EXPECT_TRUE(snap["imagePath"].is_null());
    EXPECT_TRUE(snap["description"].is_null());
    EXPECT_EQ(keysOf(snap["ingredients"][0]), (std::vector<std::string>{"sortOrder", "amount", "unit", "name", "notes"}));
    EXPECT_EQ(snap["ingredients"][0]["notes"], "__header__");
    EXPECT_EQ(keysOf(snap["steps"][0]), (std::vector<std::string>{"sortOrder", "instruction", "durationMinutes", "notes", "imagePath"}));
    EXPECT_TRUE(snap["steps"][0]["imagePath"].is_null());
    EXPECT_EQ(uploads(), 0);
}

TEST_F(ShareSnapshot, PhotosAreUploadedOneAfterAnotherRecipeFirst)
{
    h.signIn();
    const QString cover = h.photo(QStringLiteral("cover.jpg"), 40, 30);
    const QString first = h.photo(QStringLiteral("first.jpg"), 20, 10);
    h.addRecipe(QStringLiteral("r"), QStringLiteral("Soup"), [&](RecipesCompanion& r) { r.imagePath = std::optional<QString>(cover); });
    h.addStep(QStringLiteral("r"), QStringLiteral("s0"), 0, QStringLiteral("Chop."), [&](StepsCompanion& s) {
        s.imagePath = std::optional<QString>(first);
    });
    h.addStep(QStringLiteral("r"), QStringLiteral("s1"), 1, QStringLiteral("Boil."));

    const Json snap = build(QStringLiteral("r"));
    ASSERT_EQ(uploads(), 2);
    // The keys are numbered as the uploads arrive, so c1 for the cover and c2 for the step prove
    // the order. The second step has no picture and uses up no number.
    EXPECT_EQ(snap["imagePath"], "u1/c1.jpg");
    EXPECT_EQ(snap["steps"][0]["imagePath"], "u1/c2.jpg");
    EXPECT_TRUE(snap["steps"][1]["imagePath"].is_null());
    // The second upload has the 20 by 10 size of the step's photo, which shows that picture and
    // key were not swapped.
    EXPECT_EQ(QImage::fromData(h.account.fake.shares().communityUploads().at(1)).size(), QSize(20, 10));
}

TEST_F(ShareSnapshot, AnUploadThatStallsLeavesItsPictureOutAndTheNextOneStillGoes)
{
    h.signIn();
    const QString cover = h.photo(QStringLiteral("cover.jpg"));
    const QString step = h.photo(QStringLiteral("step.jpg"));
    h.addRecipe(QStringLiteral("r"), QStringLiteral("Soup"), [&](RecipesCompanion& r) { r.imagePath = std::optional<QString>(cover); });
    h.addStep(QStringLiteral("r"), QStringLiteral("s0"), 0, QStringLiteral("Boil."), [&](StepsCompanion& s) {
        s.imagePath = std::optional<QString>(step);
    });
    // Only the first upload is held, for 1,500 ms against the 300 ms limit set below. The cover is
    // given up and logged, while the step's upload is call 2 and gets a normal answer.
    h.account.fake.addFault("POST", QStringLiteral("/v1/images/community-upload"), 1, {0, {}, 1'500});
    builder.setUploadLimit(std::chrono::milliseconds(300));
    test::LogCapture log;

    const Json snap = build(QStringLiteral("r"));
    EXPECT_TRUE(snap["imagePath"].is_null());
    EXPECT_FALSE(snap["steps"][0]["imagePath"].is_null());
    EXPECT_TRUE(log.contains(u"[Share] image upload skipped: "));
    drain(1'500);
}

TEST_F(ShareSnapshot, AnAnswerThatComesAfterTheLimitOnTheAppsClockIsDroppedButTheUploadIsDone)
{
    h.signIn();
    const QString cover = h.photo(QStringLiteral("cover.jpg"));
    h.addRecipe(QStringLiteral("r"), QStringLiteral("Soup"), [&](RecipesCompanion& r) { r.imagePath = std::optional<QString>(cover); });
    h.account.fake.addFault("POST", QStringLiteral("/v1/images/community-upload"), 1, {0, {}, 400});
    // Fires while await runs the event loop, after the request has gone out and before its answer
    // at 400 ms. Little real time has passed, but on the app's clock 21 seconds have, which is
    // beyond the default upload limit.
    QTimer::singleShot(100, [this] { h.db.clock().advanceMs(21'000); });

    const Json snap = build(QStringLiteral("r"));
    // The picture did reach the server, hence the count of 1 below, but its key arrived too late
    // and must not be used.
    EXPECT_TRUE(snap["imagePath"].is_null());
    EXPECT_EQ(uploads(), 1);
}

TEST_F(ShareSnapshot, OnlyTheFirstSixSubRecipesMetAndTheirLinksAreCarried)
{
    // Of sub0 to sub7, the first six are carried. The links of sub6 and sub7 have to go with them,
    // or they would point at recipes the snapshot does not hold.
    mainWithSubs(8);
    const Json snap = build(QStringLiteral("main"));
    ASSERT_EQ(snap["linkedRecipes"].size(), 6u);
    ASSERT_EQ(snap["links"].size(), 6u);
    EXPECT_EQ(snap["linkedRecipes"][5]["id"], "sub5");
    EXPECT_FALSE(snap["linkedRecipes"][0].contains("linkedRecipes"));
    // dump() compares the order of the members as well as their values.
    EXPECT_EQ(snap["links"][5].dump(), R"({"ingredientName":"part 5","title":"Sub 5","subId":"sub5"})");
    EXPECT_EQ(keysOf(snap).back(), "links");
}

TEST_F(ShareSnapshot, TwoLinesToOneSubRecipeGiveOneEntryAndTwoLinksAndATrashedOneNothing)
{
    mainWithSubs(2);
    // The lines now lead to sub0, sub1 and sub0 again. With sub1 in the trash, one sub-recipe is
    // left with two links to it, and the link from "more" moves up to index 1.
    h.addIngredient(QStringLiteral("main"), QStringLiteral("line9"), 9, QStringLiteral("more"));
    h.link(QStringLiteral("main"), QStringLiteral("line9"), QStringLiteral("sub0"));
    await(h.db.db().recipeDao().moveToTrash(QStringLiteral("sub1")));

    const Json snap = build(QStringLiteral("main"));
    ASSERT_EQ(snap["linkedRecipes"].size(), 1u);
    EXPECT_EQ(snap["links"].size(), 2u);
    EXPECT_EQ(snap["links"][1]["ingredientName"], "more");
    EXPECT_EQ(snap["links"][1]["subId"], "sub0");
}

TEST_F(ShareSnapshot, ARecipeWithoutLinksHasNeitherLinkMember)
{
    h.addRecipe(QStringLiteral("r"), QStringLiteral("Plain"));
    const Json snap = build(QStringLiteral("r"));
    // These two are left out altogether, unlike plain fields, which are written as null. So the
    // test asks whether they exist, not whether they are empty.
    EXPECT_FALSE(snap.contains("linkedRecipes"));
    EXPECT_FALSE(snap.contains("links"));
}

TEST_F(ShareSnapshot, ALinkShareSignedOutAsksForSignInAndSendsNothing)
{
    const RecipeLinkShare share(*h.account.auth, h.family, builder, h.db.clock(), QStringLiteral("Shared from Quillmere"));
    h.addRecipe(QStringLiteral("r"), QStringLiteral("Soup"));
    const RecipeLinkShareResult result = await(share.share(recipe(QStringLiteral("r"))));
    EXPECT_TRUE(result.needsSignIn);
    // No path is named here: when signed out, not a single request of any kind may reach the
    // server.
    EXPECT_TRUE(h.account.fake.requests().isEmpty());
}

TEST_F(ShareSnapshot, ALinkShareSendsTheSnapshotAndFallsBackToAPlainShareWithoutALink)
{
    h.signIn();
    RecipeLinkShare share(*h.account.auth, h.family, builder, h.db.clock(), QStringLiteral("Shared from Quillmere"));
    // The second limit is the one the link request runs into below: 400 ms against an answer held
    // for 2,000 ms. Under the five-second limit that answer would still have been in time.
    share.setLimits(std::chrono::seconds(5), std::chrono::milliseconds(400));
    // One recipe has a source address and the other has none, because the text used without a link
    // differs between them.
    h.addRecipe(QStringLiteral("web"), QStringLiteral("Soup"), [](RecipesCompanion& r) {
        r.sourceUrl = std::optional<QString>(QStringLiteral("https://example.org/soup"));
    });
    h.addRecipe(QStringLiteral("own"), QStringLiteral("Stew"));

    const RecipeLinkShareResult made = await(share.share(recipe(QStringLiteral("web"))));
    ASSERT_TRUE(made.link);
    EXPECT_EQ(made.text, QStringLiteral("Soup\n") + made.link->url);
    EXPECT_EQ(made.subject, "Soup");
    const QJsonObject body = h.account.fake.shares().createBodies().constLast();
    EXPECT_EQ(body.value(u"resourceId").toString(), "web");
    EXPECT_EQ(body.value(u"snapshot").toObject().value(u"title").toString(), "Soup");

    test::LogCapture log;
    // The numbers count the share requests of this test: call 1 succeeded above, call 2 is refused
    // and call 3 is held.
    h.account.fake.addFault("POST", QStringLiteral("/v1/share"), 2, {500, R"({"error":"boom"})"});
    // Without a link, the title is followed by the recipe's own source address. A recipe with no
    // source gets a blank line and the app line given to the constructor, as the "Stew" check
    // shows.
    EXPECT_EQ(await(share.share(recipe(QStringLiteral("web")))).text, "Soup\nhttps://example.org/soup");
    h.account.fake.addFault("POST", QStringLiteral("/v1/share"), 3, {0, {}, 2'000});
    const RecipeLinkShareResult stalled = await(share.share(recipe(QStringLiteral("own"))));
    EXPECT_FALSE(stalled.link);
    EXPECT_EQ(stalled.text, "Stew\n\nShared from Quillmere");
    EXPECT_TRUE(log.contains(u"[Share] link generation failed: "));
    drain(2'000);
}

} // namespace share_snapshot_test

} // namespace quillmere
