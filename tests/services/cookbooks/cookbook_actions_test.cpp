/*
 * Runs merging, deleting, link sharing and publishing of cookbooks against a working SQLite
 * database and a fake account server. The fixture builds an application context over a temporary
 * folder and hands its database and services to the object under test. Tests seed rows through the
 * DAOs, await an action, then read back the tables or the request that the fake server recorded.
 * Failures come from two places: SQL triggers abort a statement inside the database, and faults
 * added to the fake server spoil a request. A cookbook with the id "starter" is there from the
 * start, and tests that expect a request to go out must call signIn() first.
 */
#include "services/cookbooks/cookbook_actions.h"

#include "database/app_database.h"
#include "database/cookbook_dao.h"
#include "database/recipe_dao.h"
#include "database/tags_dao.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "services/collab/collab_service.h"
#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace cookbook_actions_test {

// The fixed moment given to the context, in milliseconds since the epoch. Tests reuse it as the
// deletion time of trashed recipes, so no row depends on the wall clock.
constexpr qint64 kNowMs = 1'765'800'000'000;

class CookbookActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The context has to exist before the next statement, because db() and the service getters
        // all go through this pointer.
        m_context = test::makeTestContext(m_dir, kNowMs, m_account);
        // The actions object needs the context's database and services when it is constructed, so
        // it sits in an optional and is filled here and not in a constructor.
        m_actions.emplace(db().database(), m_context->authService(), m_context->family(), m_context->community(),
            m_context->collab());
    }

    DatabaseProviders& db() { return m_context->database(); }

    // Restores a session from a freshly minted token for user u1. ASSERT_TRUE returns from this
    // helper only, so a test that calls it carries on after a failed sign-in and then fails at its
    // own checks.
    void signIn()
    {
        auto restoring = m_context->auth().restoreFromTransfer(Secret(m_account.fake.mintToken(QStringLiteral("u1"))));
        ASSERT_TRUE(await(std::move(restoring)));
    }

    void addCookbook(const QString& id, const QString& name, std::optional<QString> cover = std::nullopt)
    {
        // The factory takes the columns a row must have; optional ones, such as the cover path,
        // are set on the companion before it is inserted.
        auto row = CookbooksCompanion::insert(id, name);
        row.imagePath = std::move(cover);
        static_cast<void>(await(db().cookbookDao().insertCookbook(row)));
    }

    // Inserts one recipe. The callback edits the row before it is written, so a test can set a
    // favorite flag, a deletion time or image paths without a second statement.
    void addRecipe(const QString& id, const QString& cookbook, const QString& title,
        const std::function<void(RecipesCompanion&)>& more = {})
    {
        auto row = RecipesCompanion::insert(id, cookbook, title);
        // Calling an empty std::function throws, and empty is the default here.
        if (more)
            more(row);
        static_cast<void>(await(db().recipeDao().insertRecipe(row)));
    }

    // Lists a cookbook's live recipes: rows with a deletion time are not in the result, so tests
    // that look for trashed rows query the table directly.
    QList<Recipe> recipesIn(const QString& cookbook) { return await(db().recipeDao().getRecipesForCookbook(cookbook)); }
    QStringList cookbookIds()
    {
        QStringList ids;
        for (const Cookbook& cookbook : await(db().cookbookDao().getAllCookbooks()))
            ids.append(cookbook.id);
        return ids;
    }

    // Runs raw SQL on the connection the actions use, which is how the tests install their
    // temporary triggers.
    void sql(const QString& statement) { static_cast<void>(await(db().database().customStatement(statement))); }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // actions go before the context whose services they were given, and the context goes before
    // the fake account and the folder it was built on.
    test::TempDir m_dir;
    test::AccountHarness m_account;
    std::unique_ptr<AppContext> m_context;
    std::optional<CookbookActions> m_actions;
};

// Parses the body of the latest request to the path, searching from the newest backwards. The
// result is an empty object when no request matches, and also when the body is not a JSON object,
// so callers should check for fields they expect and not only for absent ones.
QJsonObject lastBody(const test::FakeServiceServer& fake, QStringView path)
{
    // Kept in a local because the reverse iterators below point into this list.
    const auto requests = fake.requests();
    for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
        if (it->path == path)
            return QJsonDocument::fromJson(it->body).object();
    }
    return {};
}

// Gives the suite its name. It hides the service class of the same name from here on, so it has to
// come after the fixture, whose optional member must still mean the service class.
class CookbookActions : public CookbookActionsTest {};


// Gathering follows the order of the ids passed in and sorts by title inside each cookbook. With
// cb_b first the result is Bread, Zucchini, then Yam from cb_a, although Yam sorts before
// Zucchini.
TEST_F(CookbookActions, MergeGathersEachCookbookByTitleAndCopiesIntoANewCookbook)
{
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"));
    addCookbook(QStringLiteral("cb_b"), QStringLiteral("Beta"));
    addRecipe(QStringLiteral("r_z"), QStringLiteral("cb_b"), QStringLiteral("Zucchini"));
    addRecipe(QStringLiteral("r_y"), QStringLiteral("cb_a"), QStringLiteral("Yam"));
    // Marked as a favorite so that the check on the copies means something: the flag must not be
    // carried over.
    addRecipe(QStringLiteral("r_b"), QStringLiteral("cb_b"), QStringLiteral("Bread"), [](RecipesCompanion& r) {
        r.isFavorite = true;
    });
    // A trashed recipe in a gathered cookbook; it must appear neither in the gathered list nor
    // among the copies.
    addRecipe(QStringLiteral("r_gone"), QStringLiteral("cb_a"), QStringLiteral("Gone"), [](RecipesCompanion& r) {
        r.deletedAt = std::optional(QDateTime::fromMSecsSinceEpoch(kNowMs));
    });

    const QList<Recipe> gathered = await(m_actions->gatherForMerge({QStringLiteral("cb_b"), QStringLiteral("cb_a")}));
    QStringList order;
    for (const Recipe& r : gathered)
        order.append(r.id);
    EXPECT_EQ(order, (QStringList{QStringLiteral("r_b"), QStringLiteral("r_z"), QStringLiteral("r_y")}));

    const CookbookMergeResult result = await(m_actions->merge(gathered, QStringLiteral("Together")));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.cookbookId.startsWith(u"cookbook_"));
    const std::optional<Cookbook> merged = await(db().cookbookDao().getCookbookById(result.cookbookId));
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->name, "Together");
    // Both are optionals, so this fails if either one is set. The new cookbook takes nothing but
    // its name from the call.
    EXPECT_FALSE(merged->description || merged->imagePath);
    QList<Recipe> copies = recipesIn(result.cookbookId);
    ASSERT_EQ(copies.size(), 3);
    // Each copy's id ends in its position in the gathered list, so sorting by id brings back that
    // order. Comparing as text is enough for the single digits 0 to 2; with more than ten copies
    // "_10" would come before "_2".
    std::sort(copies.begin(), copies.end(), [](const Recipe& a, const Recipe& b) { return a.id < b.id; });
    const QStringList titles{QStringLiteral("Bread"), QStringLiteral("Zucchini"), QStringLiteral("Yam")};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(copies[i].id.startsWith(u"recipe_"));
        EXPECT_TRUE(copies[i].id.endsWith(QStringLiteral("_%1").arg(i)));
        EXPECT_EQ(copies[i].title, titles[i]); // no " (Copy)"
        EXPECT_FALSE(copies[i].isFavorite);
    }
    // The sources keep their recipes, since a merge copies and does not move. cb_a counts 1 and
    // not 2 because r_gone is in the trash.
    EXPECT_EQ(recipesIn(QStringLiteral("cb_a")).size(), 1);
    EXPECT_EQ(recipesIn(QStringLiteral("cb_b")).size(), 2);
}

// Regression: a failure part-way once left a half-filled cookbook behind.
TEST_F(CookbookActions, AMergeThatFailsOnTheThirdCopyLeavesNothingBehind)
{
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"));
    // Titles are gathered alphabetically as Four, One, Three, Two, so the copy with index 2 is the
    // one of Three.
    for (const char* title : {"One", "Three", "Two", "Four"})
        addRecipe(QStringLiteral("r_") + QLatin1String(title), QStringLiteral("cb_a"), QLatin1String(title));
    // Aborts the insert of any recipe whose id ends in "_2", which is the third copy counting from
    // zero. An underscore in LIKE matches any character, so it is escaped to stand for itself. The
    // seeded ids end in words and are inserted before the trigger exists, so they are not
    // affected.
    sql(QStringLiteral("CREATE TEMP TRIGGER fail_third BEFORE INSERT ON recipes WHEN NEW.id LIKE '%\\_2' ESCAPE '\\' "
                       "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
    // Taken before the merge, so the later comparison shows that the new cookbook's own row was
    // undone along with the copies.
    const QStringList before = cookbookIds();

    const CookbookMergeResult result =
        await(m_actions->merge(await(m_actions->gatherForMerge({QStringLiteral("cb_a")})), QStringLiteral("Merged")));

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(u"disk is full")) << result.error.toStdString();
    EXPECT_EQ(cookbookIds(), before);
    EXPECT_TRUE(recipesIn(result.cookbookId).isEmpty());
    // Searches the whole table and not just the cookbook named in the result, so a copy left under
    // any other cookbook would be found too. The seeded ids begin with "r_" and do not match the
    // pattern.
    const ResultSet copies = await(db().database().customSelect(QStringLiteral("SELECT id FROM recipes WHERE id LIKE 'recipe_%'")));
    EXPECT_TRUE(copies.isEmpty());
    EXPECT_EQ(recipesIn(QStringLiteral("cb_a")).size(), 4);
}

// Deleting the last cookbook is refused with its own status, not reported as a failure, and the
// recipe inside stays live.
TEST_F(CookbookActions, TheOnlyCookbookIsNeverDeleted)
{
    ASSERT_EQ(cookbookIds(), QStringList{QStringLiteral("starter")});
    addRecipe(QStringLiteral("r1"), QStringLiteral("starter"), QStringLiteral("Soup"));
    const CookbookDeleteResult result = await(m_actions->deleteCookbook(QStringLiteral("starter")));
    EXPECT_EQ(result.status, CookbookDeleteResult::Status::onlyCookbook);
    EXPECT_EQ(cookbookIds(), QStringList{QStringLiteral("starter")});
    EXPECT_EQ(recipesIn(QStringLiteral("starter")).size(), 1);
}

TEST_F(CookbookActions, DeletingTrashesTheRecipesAndNamesTheFirstRemainingCookbookByName)
{
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"));
    addCookbook(QStringLiteral("cb_z"), QStringLiteral("Zest"));
    addRecipe(QStringLiteral("r1"), QStringLiteral("cb_a"), QStringLiteral("Soup"));
    // The pairs share one database, so their order counts. Removing Alpha leaves "My Recipes" and
    // "Zest", and the next selection is starter; removing starter then leaves only cb_z.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("cb_a"), QStringLiteral("starter")}, // "My Recipes" sorts before "Zest"
        {QStringLiteral("starter"), QStringLiteral("cb_z")},
    };
    for (const auto& [deleted, next] : cases) {
        SCOPED_TRACE(deleted.toStdString());
        const CookbookDeleteResult result = await(m_actions->deleteCookbook(deleted));
        EXPECT_EQ(result.status, CookbookDeleteResult::Status::deleted);
        EXPECT_EQ(result.nextSelection, next);
        EXPECT_FALSE(cookbookIds().contains(deleted));
    }
    // The recipe's row outlives its cookbook and only gains a deletion time. It takes a direct
    // query to see that, as the recipe list leaves such rows out.
    const ResultSet trashed = await(db().database().customSelect(
        QStringLiteral("SELECT id FROM recipes WHERE id = 'r1' AND deleted_at IS NOT NULL")));
    EXPECT_EQ(trashed.size(), 1);
    // Two deletions have left cb_z as the sole cookbook, so the same call now meets the refusal.
    EXPECT_EQ(await(m_actions->deleteCookbook(QStringLiteral("cb_z"))).status, CookbookDeleteResult::Status::onlyCookbook);
}

TEST_F(CookbookActions, AFailedDeleteReportsItsTextAndKeepsTheCookbook)
{
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"));
    // Stops the DELETE on the cookbook row itself. The abort text must come back in the result's
    // error, and the awaited call must return normally with the failed status.
    sql(QStringLiteral("CREATE TEMP TRIGGER no_delete BEFORE DELETE ON cookbooks BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    const CookbookDeleteResult result = await(m_actions->deleteCookbook(QStringLiteral("cb_a")));
    EXPECT_EQ(result.status, CookbookDeleteResult::Status::failed);
    EXPECT_TRUE(result.error.contains(u"locked"));
    EXPECT_TRUE(cookbookIds().contains(QStringLiteral("cb_a")));
}

// The answer depends on the permission marked for the id: view forbids changes, edit allows them,
// and a cookbook with no mark, like starter, may be changed. The two marked ids get no cookbook
// row here, so the check does not need one.
TEST_F(CookbookActions, ASharedCookbookToViewOnlyMayNotBeChanged)
{
    ASSERT_TRUE(m_context->collab().markCollabCookbook(QStringLiteral("cb_view"), QStringLiteral("view")).ok);
    ASSERT_TRUE(m_context->collab().markCollabCookbook(QStringLiteral("cb_edit"), QStringLiteral("edit")).ok);
    EXPECT_FALSE(m_actions->mayChange(QStringLiteral("cb_view")));
    EXPECT_TRUE(m_actions->mayChange(QStringLiteral("cb_edit")));
    EXPECT_TRUE(m_actions->mayChange(QStringLiteral("starter")));
}

TEST_F(CookbookActions, ALinkNeedsASignInAndSendsOnlyTheTypeAndId)
{
    EXPECT_EQ(await(m_actions->createOneTimeLink(QStringLiteral("starter"))).status, CookbookLinkResult::Status::signedOut);
    // The missing sign-in has to be noticed before anything is sent, so the fake server must have
    // seen no call at all.
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/share"), 0);

    signIn();
    const CookbookLinkResult created = await(m_actions->createOneTimeLink(QStringLiteral("starter")));
    ASSERT_EQ(created.status, CookbookLinkResult::Status::created);
    ASSERT_TRUE(created.link);
    EXPECT_FALSE(created.link->url.isEmpty());
    const auto requests = m_account.fake.requests();
    const auto sent = std::find_if(requests.crbegin(), requests.crend(), [](const auto& r) { return r.path == u"/v1/share"; });
    ASSERT_NE(sent, requests.crend());
    // Compared as raw text, so an added field, such as the cookbook's name, or a different key
    // order fails the test.
    EXPECT_EQ(sent->body, R"({"resourceType":"cookbook","resourceId":"starter"})");
    EXPECT_TRUE(sent->header("Authorization").startsWith("Bearer "));

    // Two ways to fail: the server answers with status 500, or the connection drops before the
    // request is processed. Both must end in the same failed status with no link.
    const QList<std::pair<const char*, test::FakeFault>> failures = {
        {"server error", {500, R"({"error":"boom"})"}},
        {"connection reset", {0, {}, 0, false, test::FakeFault::Drop::beforeProcessing}},
    };
    for (const auto& [name, fault] : failures) {
        SCOPED_TRACE(name);
        // Leaves only this pass's fault in place, so the second case is not answered by the first
        // one's error.
        m_account.fake.clearFaults();
        m_account.fake.addFault("POST", QStringLiteral("/v1/share"), 0, fault);
        const CookbookLinkResult failed = await(m_actions->createOneTimeLink(QStringLiteral("starter")));
        EXPECT_EQ(failed.status, CookbookLinkResult::Status::failed);
        EXPECT_FALSE(failed.link);
    }
}

// Of the twelve recipes, those numbered 9, 10 and 11 are trashed, which leaves 0 to 8, nine in
// all.
TEST_F(CookbookActions, CountsOnlyLiveRecipesForPublishing)
{
    addCookbook(QStringLiteral("cb"), QStringLiteral("Nine"));
    for (int i = 0; i < 12; ++i) {
        addRecipe(QStringLiteral("r%1").arg(i), QStringLiteral("cb"), QStringLiteral("R%1").arg(i), [i](RecipesCompanion& r) {
            if (i >= 9)
                r.deletedAt = std::optional(QDateTime::fromMSecsSinceEpoch(kNowMs));
        });
    }
    EXPECT_EQ(await(m_actions->liveRecipeCount(QStringLiteral("cb"))), 9);
}

TEST_F(CookbookActions, PublishingSignedOutSendsNothing)
{
    // Publishing takes a loaded cookbook and not an id, so the row is read first.
    const std::optional<Cookbook> starter = await(db().cookbookDao().getCookbookById(QStringLiteral("starter")));
    ASSERT_TRUE(starter);
    EXPECT_EQ(await(m_actions->publish(*starter)).status, CookbookPublishOutcome::Status::signedOut);
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/community"), 0);
}

// Publishes three recipes that differ in their image source, then checks the sent bytes and the
// parsed body. The raw text is needed for key order, because QJsonObject keeps its keys sorted and
// forgets the order they were sent in.
TEST_F(CookbookActions, PublishesEachRecipeMapInItsKeyOrderWithNoLocalPath)
{
    signIn();
    // Both local paths lie under the temporary folder, so one search of the body for that folder's
    // path catches a leak from any field.
    const QString localCover = m_dir.filePath(QStringLiteral("images/cookbook_1.jpg"));
    const QString localPhoto = m_dir.filePath(QStringLiteral("images/recipe_1.jpg"));
    addCookbook(QStringLiteral("cb"), QStringLiteral("Soups"), localCover);
    // Adds the description, which addCookbook() has no argument for. The name and cover are passed
    // again so that they stay as they were.
    static_cast<void>(await(db().cookbookDao().updateCookbook(QStringLiteral("cb"), QStringLiteral("Soups"), QStringLiteral("Warm"), localCover)));
    addRecipe(QStringLiteral("r_leek"), QStringLiteral("cb"), QStringLiteral("Leek"), [&](RecipesCompanion& r) {
        // Leek has both a local file and a server path; the server path is the one that must be
        // sent.
        r.imagePath = std::optional(localPhoto);
        r.imageServerPath = std::optional(QStringLiteral("u1/leek.jpg"));
        r.servings = std::optional(QStringLiteral("4"));
        r.prepTimeMinutes = std::optional<qint64>(10);
        r.rating = std::optional<qint64>(5);
        r.notes = std::optional(QStringLiteral("Salt late"));
        r.nutritionJson = std::optional(QStringLiteral(R"({"calories":200})"));
    });
    addRecipe(QStringLiteral("r_bean"), QStringLiteral("cb"), QStringLiteral("Bean"), [&](RecipesCompanion& r) {
        // With nothing but a local file there is no path another device could use, so Bean must be
        // sent with null.
        r.imagePath = std::optional(localPhoto);
    });
    addRecipe(QStringLiteral("r_kale"), QStringLiteral("cb"), QStringLiteral("Kale"), [](RecipesCompanion& r) {
        // A web address works anywhere and is sent as it is.
        r.imagePath = std::optional(QStringLiteral("https://pics.example/kale.jpg"));
    });
    auto heading = IngredientsCompanion::insert(QStringLiteral("i0"), QStringLiteral("r_leek"), 0, QStringLiteral("Base"));
    // A heading is stored as an ingredient row with this marker in its notes. It is published in
    // the same list, marker included, and keeps its place through sortOrder.
    heading.notes = std::optional(QStringLiteral("__header__"));
    static_cast<void>(await(db().database().insert(heading)));
    auto leek = IngredientsCompanion::insert(QStringLiteral("i1"), QStringLiteral("r_leek"), 1, QStringLiteral("leek"));
    leek.amount = std::optional(QStringLiteral("2"));
    static_cast<void>(await(db().database().insert(leek)));
    auto step = StepsCompanion::insert(QStringLiteral("s0"), QStringLiteral("r_leek"), 0, QStringLiteral("Chop"));
    // The step's picture is a local file too; the published step has no image key at all.
    step.imagePath = std::optional(localPhoto);
    step.durationMinutes = std::optional<qint64>(3);
    static_cast<void>(await(db().database().insert(step)));
    auto tag = TagsCompanion::insert(QStringLiteral("tag_w"), QStringLiteral("Winter"));
    static_cast<void>(await(db().tagsDao().insertTag(tag)));
    // The recipe is linked by tag id, while the published list must hold the tag's name, Winter.
    await(db().tagsDao().setTagsForRecipe(QStringLiteral("r_leek"), {QStringLiteral("tag_w")}));

    const std::optional<Cookbook> cookbook = await(db().cookbookDao().getCookbookById(QStringLiteral("cb")));
    ASSERT_TRUE(cookbook);
    ASSERT_EQ(await(m_actions->publish(*cookbook)).status, CookbookPublishOutcome::Status::published);

    const auto requests = m_account.fake.requests();
    const auto sent = std::find_if(requests.crbegin(), requests.crend(), [](const auto& r) { return r.path == u"/v1/community"; });
    ASSERT_NE(sent, requests.crend());
    EXPECT_TRUE(sent->header("Authorization").startsWith("Bearer "));
    EXPECT_FALSE(sent->body.contains(m_dir.path().toUtf8()));
    EXPECT_TRUE(sent->body.startsWith(R"({"title":"Soups","description":"Warm","recipes":[{"title":"Bean",)"));
    // The image totals stay at zero even though Kale and Leek carry image paths.
    EXPECT_TRUE(sent->body.endsWith(R"(],"imageCount":0,"totalImageBytes":0,"kind":"cookbook"})"));
    const QJsonObject body = lastBody(m_account.fake, u"/v1/community");
    // The cookbook's local cover is left out of the top level altogether, and tags are found only
    // inside each recipe.
    EXPECT_FALSE(body.contains(QStringLiteral("imagePath")));
    EXPECT_FALSE(body.contains(QStringLiteral("tags")));
    const QJsonArray recipes = body.value(QStringLiteral("recipes")).toArray();
    // Recipes are sent by title as Bean, Kale, Leek, not in the order they were added, and the
    // indexes below rely on that.
    ASSERT_EQ(recipes.size(), 3);
    const QJsonObject bean = recipes[0].toObject();
    const QJsonObject kale = recipes[1].toObject();
    const QJsonObject leekMap = recipes[2].toObject();
    // True only when the key is present with a null value; a missing key would give an undefined
    // value, for which isNull() is false.
    EXPECT_TRUE(bean.value(QStringLiteral("imagePath")).isNull());
    EXPECT_EQ(kale.value(QStringLiteral("imagePath")).toString(), "https://pics.example/kale.jpg");
    EXPECT_EQ(leekMap.value(QStringLiteral("imagePath")).toString(), "u1/leek.jpg");
    // The same thirteen keys that the text below spells out; fields without a value are sent as
    // null and not dropped.
    EXPECT_EQ(leekMap.keys().size(), 13);
    // Leek is the last recipe, so this slice also holds the end of the outer object, and the
    // comparison is therefore with its start only. The nutrition data is sent as a string with its
    // quotes escaped, not as a nested object.
    const QByteArray leekJson = sent->body.mid(sent->body.indexOf(R"({"title":"Leek")"));
    EXPECT_TRUE(leekJson.startsWith(
        R"({"title":"Leek","description":null,"servings":"4","prepTimeMinutes":10,"cookTimeMinutes":null,"sourceUrl":null,)"
        R"("imagePath":"u1/leek.jpg","rating":5,"notes":"Salt late","nutritionJson":"{\"calories\":200}",)"
        R"("ingredients":[{"sortOrder":0,"amount":null,"unit":null,"name":"Base","notes":"__header__"},)"
        R"({"sortOrder":1,"amount":"2","unit":null,"name":"leek","notes":null}],)"
        R"("steps":[{"sortOrder":0,"instruction":"Chop","durationMinutes":3}],"tags":["Winter"]})"))
        << leekJson.toStdString();
}

} // namespace cookbook_actions_test

} // namespace quillmere
