/*
 * Checks how a community recipe is copied into the local database, both from a feed item and from
 * a publication's page. The fixture joins a fake server, a test database and an image folder, and
 * the tests inspect all three after a save. A feed save writes rows without pictures and then
 * reports one download in the background; a page save fetches pictures first and reports none.
 * Because that report is not awaited, tests have to let the event loop run before they count it.
 */
#include "services/community/community_recipe_saver.h"

#include "database/app_database.h"
#include "services/community/community_service.h"
#include "support/await_task.h"
#include "support/image_bytes.h"
#include "support/share_harness.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;
using test::FakeFault;

namespace community_recipe_saver_test {

// The test database's clock: 2024-03-01 12:00:00 UTC.
constexpr qint64 kNowMs = 1'709'294'400'000;

// Turns JSON text into a record for use as test input. A failed read is reported but does not stop
// the test, since a fatal assertion cannot be used in a function that returns a value; the caller
// then goes on with a default record.
template <typename T>
T record(const char* json)
{
    CommunityRead<T> read = T::fromJson(Json::parse(json));
    EXPECT_TRUE(read.record) << read.error.toStdString();
    return read.record.value_or(T{});
}

// A feed recipe of three ingredients (the middle one a heading) and two steps, the second with
// a picture, whose sort orders are not their positions.
const char* const kFeedSoup = R"({"id":"r1","title":"Soup","description":"Warm","servings":"4","prepTimeMinutes":10,
  "cookTimeMinutes":20,"courseId":"dinner","tags":["soup"],"imagePath":"cover.jpg","cookCount":3,
  "ingredients":[{"sortOrder":5,"amount":"2","unit":"cups","name":"stock"},{"sortOrder":6,"name":"To finish","notes":"__header__"},
                 {"sortOrder":7,"name":"salt","notes":"to taste"}],
  "steps":[{"sortOrder":3,"instruction":"Boil","durationMinutes":10},{"sortOrder":4,"instruction":"Serve","imagePath":"s.jpg"}],
  "cookbook":{"id":"p1","title":"Soups"}})";

// The members are built in order, each from those above it: community needs the account and clock
// in h as well as preferences, and saver needs the database, the images and community. Moving
// saver up would hand it members that are not yet constructed.
struct CommunityRecipeCopy : ::testing::Test {
    CommunityRecipeCopy()
    {
        // The ids p1 and r1 are the ones kFeedSoup carries, so its download report finds a recipe
        // on the fake.
        test::FakePublication publication;
        publication.id = QStringLiteral("p1");
        publication.ownerId = QStringLiteral("u2");
        publication.title = QStringLiteral("Soups");
        publication.recipes = QJsonArray{QJsonObject{{"id", "r1"}, {"title", "Soup"}}};
        h.account.fake.community().add(publication);
    }

    qint64 count(const QString& table) { return h.db.raw().count(table); }
    // Counts by route pattern, so a report for whichever recipe id is included.
    int downloadPosts() { return h.account.fake.callCount("POST", u"/v1/community/recipes/:id/download"); }
    QStringList communityFiles() { return QDir(h.images.communityFolder()).entryList(QDir::Files, QDir::Name); }
    void putPicture(const QString& path)
    {
        // Stores real JPEG data under p1, at the same relative path that a recipe gives in its
        // imagePath.
        h.account.fake.community().putPicture(QStringLiteral("p1"), path, test::encodedImage(QImage(8, 8, QImage::Format_RGB32), "JPEG"));
    }
    // Lets the download count, which the save does not wait for, reach the fake.
    void settle()
    {
        // Stops at the first report, or after 50 waits of 10 ms, about half a second. It does not
        // fail by itself when nothing arrives; the caller's own count has to show that.
        for (int i = 0; i < 50 && downloadPosts() == 0; ++i)
            QTest::qWait(10);
    }

    test::ShareHarness h;
    QTemporaryDir dir;
    PreferenceStore preferences{dir.filePath(QStringLiteral("preferences.ini"))};
    CommunityService community{*h.account.auth, h.db.clock(), preferences};
    CommunityRecipeSaver saver{h.db.db(), h.images, community};
};


// Position and sort order are kept apart: the first ingredient gets the id suffix _ing_0 but keeps
// its sort order 5. The feed item's cover and tag are not stored, so image_path is NULL and
// recipe_tags stays empty.
TEST_F(CommunityRecipeCopy, AFeedRecipeBecomesOneRecipeWithRowsByPositionAndCountsOneDownload)
{
    const auto item = record<CommunityRecipeFeedItem>(kFeedSoup);
    const CommunityRecipeSave saved = await(saver.saveFeedRecipe(item, QStringLiteral("starter")));
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    const QString id = QStringLiteral("cr_%1").arg(kNowMs);
    EXPECT_EQ(saved.recipeId, id);

    const auto recipe = h.db.raw().rows(QStringLiteral(
        "SELECT cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes, course_id, image_path, "
        "category_id, last_viewed_at IS NOT NULL FROM recipes"));
    ASSERT_EQ(recipe.size(), 1);
    // The closing 1 is the result of IS NOT NULL: the copy already counts as viewed.
    EXPECT_EQ(recipe[0], (QVariantList{"starter", "Soup", "Warm", "4", 10, 20, "dinner", QVariant(), QVariant(), 1}));
    const auto ingredients = h.db.raw().rows(QStringLiteral(
        "SELECT id, recipe_id, sort_order, amount, unit, name, notes FROM ingredients ORDER BY id"));
    ASSERT_EQ(ingredients.size(), 3);
    EXPECT_EQ(ingredients[0], (QVariantList{id + "_ing_0", id, 5, "2", "cups", "stock", QVariant()}));
    // A heading is an ordinary ingredient row marked by its notes; amount and unit are missing in
    // the JSON and become NULL.
    EXPECT_EQ(ingredients[1], (QVariantList{id + "_ing_1", id, 6, QVariant(), QVariant(), "To finish", "__header__"}));
    EXPECT_EQ(ingredients[2], (QVariantList{id + "_ing_2", id, 7, QVariant(), QVariant(), "salt", "to taste"}));
    const auto steps = h.db.raw().rows(QStringLiteral(
        "SELECT id, sort_order, instruction, duration_minutes, image_path FROM steps ORDER BY id"));
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0], (QVariantList{id + "_step_0", 3, "Boil", 10, QVariant()}));
    EXPECT_EQ(steps[1], (QVariantList{id + "_step_1", 4, "Serve", QVariant(), QVariant()}));
    EXPECT_EQ(count(QStringLiteral("recipe_tags")), 0);
    EXPECT_EQ(count(QStringLiteral("recipe_links")), 0);

    settle();
    EXPECT_EQ(h.account.fake.community().recipeDownloads(QStringLiteral("r1")), 1);
    // The feed's copy fetches no picture.
    EXPECT_EQ(h.account.fake.callCount("GET", u"/v1/web/images/community/p1/s.jpg"), 0);
    EXPECT_TRUE(communityFiles().isEmpty());
}

TEST_F(CommunityRecipeCopy, TwoSavesInOneMillisecondGiveTwoRecipes)
{
    // Regression: the id was "cr_" and the clock's milliseconds, so the second save collided.
    const auto item = record<CommunityRecipeFeedItem>(kFeedSoup);
    // Both saves are started before either is awaited, so they overlap at the same clock reading.
    // The second has to move on to the next free number, kNowMs + 1.
    auto first = saver.saveFeedRecipe(item, QStringLiteral("starter"));
    auto second = saver.saveFeedRecipe(item, QStringLiteral("starter"));
    const CommunityRecipeSave a = await(std::move(first));
    const CommunityRecipeSave b = await(std::move(second));
    ASSERT_TRUE(a.ok() && b.ok()) << a.error.toStdString() << b.error.toStdString();
    EXPECT_EQ(a.recipeId, QStringLiteral("cr_%1").arg(kNowMs));
    EXPECT_EQ(b.recipeId, QStringLiteral("cr_%1").arg(kNowMs + 1));
    EXPECT_EQ(count(QStringLiteral("recipes")), 2);
    // Three ingredients for each copy: the child ids follow the recipe id, so they do not collide
    // either.
    EXPECT_EQ(count(QStringLiteral("ingredients")), 6);
}

TEST_F(CommunityRecipeCopy, AFeedRecipeWithoutAnIdIsSavedAndNothingIsCounted)
{
    auto item = record<CommunityRecipeFeedItem>(kFeedSoup);
    item.id.reset();
    const CommunityRecipeSave saved = await(saver.saveFeedRecipe(item, QStringLiteral("starter")));
    EXPECT_TRUE(saved.ok());
    // A short fixed wait, because settle would use up its whole half second when no report is
    // expected.
    QTest::qWait(20);
    EXPECT_EQ(downloadPosts(), 0);
}

// The report is sent after the rows are written, so a 500 answer cannot turn the result into a
// failure. The fake counts the call even though it answers with an error.
TEST_F(CommunityRecipeCopy, AFailingCountLeavesTheSaveStanding)
{
    h.account.fake.addFault("POST", QStringLiteral("/v1/community/recipes/r1/download"), 0, FakeFault{.status = 500});
    const CommunityRecipeSave saved = await(saver.saveFeedRecipe(record<CommunityRecipeFeedItem>(kFeedSoup), QStringLiteral("starter")));
    EXPECT_TRUE(saved.ok());
    settle();
    EXPECT_EQ(downloadPosts(), 1);
    EXPECT_EQ(count(QStringLiteral("recipes")), 1);
}

// Five steps cover the outcomes: a picture that arrives, one the server lacks, one with a 21 MiB
// body, one whose path climbs out of the publication, and a step with no picture. A failed picture
// costs the step its image but not the recipe its save.
TEST_F(CommunityRecipeCopy, APageRecipeFetchesItsPicturesAndLeavesOutThoseThatFail)
{
    putPicture(QStringLiteral("cover.jpg"));
    putPicture(QStringLiteral("steps/one.jpg"));
    putPicture(QStringLiteral("big.jpg"));
    h.account.fake.addFault("GET", QStringLiteral("/v1/web/images/community/p1/big.jpg"), 0,
        FakeFault{.hugeBodyBytes = 21LL * 1024 * 1024});
    const auto recipe = record<CommunityRecipe>(R"({"id":"r1","title":"Soup","imagePath":"cover.jpg","sourceUrl":"https://x.test/soup",
      "categoryId":"c1","rating":4,"notes":"Keeps","nutritionJson":"{}","tags":["soup"],
      "steps":[{"instruction":"Stock","notes":"__header__","imagePath":"steps/one.jpg"},{"instruction":"Boil","imagePath":"missing.jpg"},
               {"instruction":"Stir","imagePath":"big.jpg"},{"instruction":"Serve","imagePath":"../escape.jpg"},{"instruction":"Eat"}]})");
    const CommunityRecipeSave saved = await(saver.saveRecipe(recipe, QStringLiteral("p1"), QStringLiteral("starter")));
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    // Counts missing.jpg, big.jpg and ../escape.jpg; the last step names no picture, so it is not
    // counted.
    EXPECT_EQ(saved.missingPictures, 3);
    const QString id = *saved.recipeId;

    const auto row = h.db.raw().rows(QStringLiteral("SELECT image_path, source_url, category_id, rating, notes, nutrition_json FROM recipes"));
    ASSERT_EQ(row.size(), 1);
    // File names are built from the new recipe's id and not from the server's path, so
    // steps/one.jpg becomes a file ending in _step_0.jpg.
    EXPECT_TRUE(row[0][0].toString().endsWith(id + "_cover.jpg")) << row[0][0].toString().toStdString();
    EXPECT_EQ(row[0].mid(1), (QVariantList{"https://x.test/soup", "c1", 4, "Keeps", "{}"}));
    const auto steps = h.db.raw().rows(QStringLiteral("SELECT id, image_path, notes FROM steps ORDER BY id"));
    ASSERT_EQ(steps.size(), 5);
    EXPECT_TRUE(steps[0][1].toString().endsWith(id + "_step_0.jpg")); // headings count in the positions
    EXPECT_EQ(steps[0][2], "__header__");
    // Steps 1 to 3 lost their picture and step 4 had none; the rows look the same, so
    // missingPictures is what tells the user's loss apart.
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(steps[i][1].isNull()) << i;
    // The address is made of encoded segments: a path that climbs out is never asked for.
    EXPECT_EQ(h.account.fake.callCount("GET", u"/v1/web/images/community/escape.jpg"), 0);
    // The cover and the first step's picture; the oversized one leaves no file.
    EXPECT_EQ(communityFiles().size(), 2);
    EXPECT_EQ(count(QStringLiteral("recipe_tags")), 0);
    // Saving from the page reports no download, unlike saving from the feed.
    QTest::qWait(20);
    EXPECT_EQ(downloadPosts(), 0);
}

TEST_F(CommunityRecipeCopy, AFailedWriteLeavesNoRowAndNoPictureBehind)
{
    // Regression: the pictures fetched for a copy that was never written stayed on disk.
    putPicture(QStringLiteral("cover.jpg"));
    putPicture(QStringLiteral("s.jpg"));
    // The trigger lets the recipe and ingredient tables accept rows and refuses the steps, so the
    // empty tables below show that the copy is written as a whole or not at all.
    h.db.raw().exec(QStringLiteral("CREATE TRIGGER refuse_steps BEFORE INSERT ON steps BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    const auto recipe = CommunityRecipeSaver::recipeOf(record<CommunityRecipeFeedItem>(kFeedSoup));
    const CommunityRecipeSave page = await(saver.saveRecipe(recipe, QStringLiteral("p1"), QStringLiteral("starter")));
    EXPECT_FALSE(page.ok());
    EXPECT_TRUE(page.error.contains(QStringLiteral("disk says no"))) << page.error.toStdString();
    EXPECT_EQ(count(QStringLiteral("recipes")), 0);
    EXPECT_EQ(count(QStringLiteral("ingredients")), 0);
    // Proves that the cover was really fetched; without this the empty folder could just mean that
    // no picture was requested.
    EXPECT_EQ(h.account.fake.callCount("GET", u"/v1/web/images/community/p1/cover.jpg"), 1);
    EXPECT_TRUE(communityFiles().isEmpty()) << communityFiles().join(u',').toStdString();

    // The trigger is still in place, so the feed save fails too, and a failed save must not be
    // reported as a download.
    const CommunityRecipeSave feed = await(saver.saveFeedRecipe(record<CommunityRecipeFeedItem>(kFeedSoup), QStringLiteral("starter")));
    EXPECT_FALSE(feed.ok());
    QTest::qWait(20);
    EXPECT_EQ(downloadPosts(), 0);
}

// The conversion keeps imagePath, although saveFeedRecipe itself stores no picture; this is what
// lets the converted recipe go through saveRecipe with its pictures. A feed item has no links to
// other recipes, so that list stays empty.
TEST(CommunityRecipeSaverForm, AFeedRecipeKeepsWhatThePageShows)
{
    const auto item = record<CommunityRecipeFeedItem>(kFeedSoup);
    const CommunityRecipe recipe = CommunityRecipeSaver::recipeOf(item);
    EXPECT_EQ(recipe.id, item.id);
    EXPECT_EQ(recipe.cookCount, 3);
    EXPECT_EQ(recipe.ingredients, item.ingredients);
    EXPECT_EQ(recipe.steps, item.steps);
    EXPECT_EQ(recipe.tags, item.tags);
    EXPECT_TRUE(recipe.recipeLinks.isEmpty());
    EXPECT_EQ(recipe.imagePath, item.imagePath);
}

} // namespace community_recipe_saver_test

} // namespace quillmere
