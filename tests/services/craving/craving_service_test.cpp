/*
 * Covers the craving search from its pure rules up to whole searches over a test database and a
 * fake community server. The static tests fix which recipes pass a mood or category and how two
 * result lists are mixed. The fixtures then run findRecipes, where library rows and feed recipes
 * are filtered by separate mood tests. Since results come back shuffled, each service gets a
 * seeded generator, and tests sort the ids or look a recipe up by id instead of relying on its
 * position.
 */
#include "services/craving/craving_service.h"

#include "database/database_error.h"
#include "support/account_harness.h"
#include "support/test_database.h"
#include "services/community/community_service.h"
#include "utils/clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillmere {

namespace craving_service_test {

QStringList ids(const QList<CravingCategoryOption>& options)
{
    QStringList out;
    for (const CravingCategoryOption& option : options)
        out.append(option.id);
    return out;
}

CravingResult named(const QString& id, bool local)
{
    CravingResult result;
    result.id = id;
    result.isLocal = local;
    return result;
}

// Ids count from 1, so the prefix "l" with count 3 gives l1, l2, l3 and an expected order can be
// written as plain numbers.
QList<CravingResult> results(const QString& prefix, int count, bool local)
{
    QList<CravingResult> out;
    for (int i = 1; i <= count; ++i)
        out.append(named(prefix + QString::number(i), local));
    return out;
}

QStringList resultIds(const QList<CravingResult>& list)
{
    QStringList out;
    for (const CravingResult& result : list)
        out.append(result.id);
    return out;
}

// An argument left as {} is a missing column, which is not the same as 0: without either time a
// recipe fails "__under20", while 0 and 19 pass as 19 minutes. The id and title are fixed because
// the mood and category checks here do not depend on them.
Recipe recipe(std::optional<QString> course, std::optional<QString> category, std::optional<qint64> prep = {},
    std::optional<qint64> cook = {}, std::optional<QString> servings = {}, std::optional<qint64> rating = {},
    bool favourite = false)
{
    Recipe out;
    out.id = QStringLiteral("r");
    out.title = QStringLiteral("R");
    out.courseId = std::move(course);
    out.categoryId = std::move(category);
    out.prepTimeMinutes = prep;
    out.cookTimeMinutes = cook;
    out.servings = std::move(servings);
    out.rating = rating;
    out.isFavorite = favourite;
    return out;
}

} // namespace craving_service_test

using namespace craving_service_test;

TEST(CravingService, CategoryOptionsFollowThePickedMoodsAndKeepTheFirstOfAnId)
{
    // Without moods the options of all moods are listed, each id once. The positions read below
    // follow from this list: 4 is "main" and 14 is "__under30".
    const QList<CravingCategoryOption> all = getCategoryOptionsForMoods({});
    EXPECT_EQ(ids(all),
        (QStringList{"dessert", "muffin", "bread", "breakfast", "main", "appetizer", "soup", "sauce", "salad", "snack",
            "pasta", "rice", "casserole", "__under20", "__under30", "__5ings", "__impressive", "__crowd",
            "__favorites"}));
    EXPECT_EQ(all.at(4).labelKey, QStringLiteral("dinner"));
    // U+FE0F after the stopwatch asks for the coloured emoji form, so the comparison fails if that
    // invisible character gets lost.
    EXPECT_EQ(all.at(14).emoji, QStringLiteral("⏱\uFE0F"));
    EXPECT_EQ(ids(getCategoryOptionsForMoods({CravingMood::Quick})), (QStringList{"__under20", "__under30", "__5ings"}));
    EXPECT_EQ(ids(getCategoryOptionsForMoods({CravingMood::Savory, CravingMood::Filling})),
        (QStringList{"main", "appetizer", "soup", "sauce", "pasta", "rice", "casserole"}));
    // Both moods offer "main", but under different labels. The entry of the mood picked first is
    // kept, so swapping the moods changes the label while the id stays in front.
    EXPECT_EQ(getCategoryOptionsForMoods({CravingMood::Savory, CravingMood::Filling}).front().labelKey,
        QStringLiteral("dinner"));
    EXPECT_EQ(getCategoryOptionsForMoods({CravingMood::Filling, CravingMood::Savory}).front().labelKey,
        QStringLiteral("main_dish"));
}

// Several moods widen the choice, since one match is enough, while moods and categories together
// narrow it. Each row gives a recipe, the picks and the ingredient count, which is passed in
// separately from the recipe.
TEST(CravingService, MoodAndCategoryTestsReadTheRecipeRow)
{
    struct Case {
        const char* name;
        Recipe recipe;
        QList<CravingMood> moods;
        QSet<QString> categories;
        int ingredients;
        bool accepted;
    };
    // Most rows sit on both sides of a limit. Quick adds the times, so 19 + 10 = 29 passes and 30
    // does not, and no times at all is refused. "4 people" is not read as a number: Filling lets
    // such a recipe through as if servings were missing, while "__crowd" refuses it. For
    // "__impressive" preparation does not help: 60 with 40 of cooking fails, 46 of cooking passes.
    const Case cases[] = {
        {"NoMoodNoCategory", recipe({}, {}), {}, {}, 0, true},
        {"SweetByCourseInAnyCase", recipe(QStringLiteral("Dessert"), {}), {CravingMood::Sweet}, {}, 0, true},
        {"SavoryByCategory", recipe({}, QStringLiteral("fish")), {CravingMood::Savory}, {}, 0, true},
        {"LightRefusesMain", recipe(QStringLiteral("main"), {}), {CravingMood::Light}, {}, 0, false},
        {"AnyMoodWidens", recipe(QStringLiteral("main"), {}), {CravingMood::Light, CravingMood::Savory}, {}, 0, true},
        {"FillingFourPeopleCountsAsNoServings", recipe(QStringLiteral("main"), {}, {}, {}, QStringLiteral("4 people")),
            {CravingMood::Filling}, {}, 0, true},
        {"FillingForTwoRefused", recipe(QStringLiteral("main"), {}, {}, {}, QStringLiteral("2")), {CravingMood::Filling},
            {}, 0, false},
        {"FillingForSix", recipe({}, QStringLiteral("pasta"), {}, {}, QStringLiteral("6")), {CravingMood::Filling}, {}, 0,
            true},
        {"Quick29", recipe({}, {}, 19, 10), {CravingMood::Quick}, {}, 0, true},
        {"Quick30Refused", recipe({}, {}, 30), {CravingMood::Quick}, {}, 0, false},
        {"QuickWithoutTimesRefused", recipe({}, {}), {CravingMood::Quick}, {}, 0, false},
        {"SpecialRating4", recipe({}, {}, {}, {}, {}, 4), {CravingMood::Special}, {}, 0, true},
        {"SpecialRating3Refused", recipe({}, {}, {}, {}, {}, 3), {CravingMood::Special}, {}, 0, false},
        {"SpecialFavourite", recipe({}, {}, {}, {}, {}, 3, true), {CravingMood::Special}, {}, 0, true},
        {"Under30At29", recipe({}, {}, 29), {}, {"__under30"}, 0, true},
        {"Under30At30Refused", recipe({}, {}, 30), {}, {"__under30"}, 0, false},
        {"Under20At19", recipe({}, {}, 0, 19), {}, {"__under20"}, 0, true},
        {"Under20WithoutTimesRefused", recipe({}, {}), {}, {"__under20"}, 0, false},
        {"ImpressiveCountsCookingOnly", recipe({}, {}, 60, 40), {}, {"__impressive"}, 0, false},
        {"Impressive46", recipe({}, {}, 0, 46), {}, {"__impressive"}, 0, true},
        {"CrowdRefusesFourPeople", recipe({}, {}, {}, {}, QStringLiteral("4 people")), {}, {"__crowd"}, 0, false},
        {"CrowdOfSix", recipe({}, {}, {}, {}, QStringLiteral("6")), {}, {"__crowd"}, 0, true},
        {"FavoritesRating4", recipe({}, {}, {}, {}, {}, 4), {}, {"__favorites"}, 0, true},
        {"FavoritesRating3Refused", recipe({}, {}, {}, {}, {}, 3), {}, {"__favorites"}, 0, false},
        {"FiveIngredients", recipe({}, {}), {}, {"__5ings"}, 5, true},
        {"SixIngredientsRefused", recipe({}, {}), {}, {"__5ings"}, 6, false},
        {"NoIngredientsRefused", recipe({}, {}), {}, {"__5ings"}, 0, false},
        {"IdAgainstCourseIgnoringCase", recipe(QStringLiteral("main"), {}), {}, {"Main"}, 0, true},
        {"IdAgainstCategory", recipe({}, QStringLiteral("Soup")), {}, {"soup"}, 0, true},
        {"MoodAndCategoryNarrow", recipe(QStringLiteral("dessert"), {}, 40), {CravingMood::Sweet}, {"__under30"}, 0,
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty selection accepts any recipe, as the first row shows, so where just one side is
        // filled a refusal comes from that side.
        EXPECT_EQ(CravingService::matchesMoods(c.recipe, c.moods)
                && CravingService::matchesSelectedCategories(c.recipe, c.categories, c.ingredients),
            c.accepted);
    }
}

// Feed recipes have rules of their own: Special goes by downloads instead of rating or favourite,
// and needs more than 10 of them.
TEST(CravingService, CommunityMoodsReadTheCourseTimesAndDownloads)
{
    struct Case {
        const char* name;
        std::optional<QString> course;
        std::optional<qint64> prep;
        qint64 downloads;
        CravingMood mood;
        bool accepted;
    };
    const Case cases[] = {
        {"FillingByCourseInAnyCase", QStringLiteral("Main"), {}, 0, CravingMood::Filling, true},
        {"SweetByCourse", QStringLiteral("breakfast"), {}, 0, CravingMood::Sweet, true},
        {"LightRefusesMain", QStringLiteral("main"), {}, 0, CravingMood::Light, false},
        {"Quick29", {}, 29, 0, CravingMood::Quick, true},
        {"Quick30Refused", {}, 30, 0, CravingMood::Quick, false},
        {"SpecialAtTenDownloadsRefused", {}, {}, 10, CravingMood::Special, false},
        {"SpecialAtElevenDownloads", {}, {}, 11, CravingMood::Special, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the fields under test are set, and an unset optional stays missing. A Special row
        // therefore has neither course nor time that could decide it.
        CommunityRecipeFeedItem item;
        item.courseId = c.course;
        item.prepTimeMinutes = c.prep;
        item.downloadCount = c.downloads;
        EXPECT_EQ(CravingService::communityMatchesMoods(item, {c.mood}), c.accepted);
    }
}

// The mix holds at most 50 results. With 10 local and 40 community results, ten pairs are followed
// by c11 to c40, so the shorter list's unused share goes to the longer one and all 50 fit.
TEST(CravingService, InterleavingAlternatesTwentyFiveOfEachThenTopsUpFromTheLonger)
{
    const auto local10 = results(QStringLiteral("l"), 10, true);
    const auto community40 = results(QStringLiteral("c"), 40, false);
    QStringList expected;
    for (int i = 1; i <= 10; ++i)
        expected << QStringLiteral("l%1").arg(i) << QStringLiteral("c%1").arg(i);
    for (int i = 11; i <= 40; ++i)
        expected << QStringLiteral("c%1").arg(i);
    EXPECT_EQ(resultIds(CravingService::interleave(local10, community40)), expected);

    // Now the local list is the longer one. Five pairs and then l6 to l30 make 35, so a total
    // under 50 is returned whole.
    expected.clear();
    for (int i = 1; i <= 5; ++i)
        expected << QStringLiteral("l%1").arg(i) << QStringLiteral("c%1").arg(i);
    for (int i = 6; i <= 30; ++i)
        expected << QStringLiteral("l%1").arg(i);
    EXPECT_EQ(resultIds(CravingService::interleave(results(QStringLiteral("l"), 30, true),
                  results(QStringLiteral("c"), 5, false))),
        expected);
    EXPECT_TRUE(CravingService::interleave({}, {}).isEmpty());
    // Both lists exceed their share here: 25 of each are taken, and the other 70 are dropped.
    EXPECT_EQ(CravingService::interleave(results(QStringLiteral("l"), 60, true), results(QStringLiteral("c"), 60, false))
                  .size(),
        50);
}

// Gives each search a library of known rows. Ids carry the recipe number, so tests can work out
// from the number alone whether a recipe is a dessert, is in the trash or has a time.
class CravingLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_database.open();
        QString sql = QStringLiteral("INSERT OR IGNORE INTO cookbooks (id, name) VALUES ('cb', 'Book');");
        // 40 recipes: r1..r40; every fourth a dessert, every fifth trashed, r1..r4 with 0, 3, 5
        // and 6 ingredients beside a heading, r1 with three steps.
        for (int i = 1; i <= 40; ++i) {
            // Each arg call fills the lowest placeholder left, at all its places, so the calls
            // must follow the numbering: number, course, time, deletion. Text columns bring their
            // own quotes because NULL must stand without them.
            sql += QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, course_id, prep_time_minutes, deleted_at, "
                                  "image_path, servings) VALUES ('r%1', 'cb', 'Recipe %1', %2, %3, %4, 'images/r%1.jpg', '4');")
                       .arg(i)
                       .arg(i % 4 == 0 ? QStringLiteral("'Dessert'") : QStringLiteral("'main'"))
                       .arg(i % 3 == 0 ? QStringLiteral("15") : QStringLiteral("NULL"))
                       .arg(i % 5 == 0 ? QStringLiteral("1706774450") : QStringLiteral("NULL"));
        }
        const int counts[] = {0, 3, 5, 6};
        for (int r = 1; r <= 4; ++r) {
            // A heading is an ingredient row marked by its notes. It must not be counted: r3 has
            // six rows with it but five ingredients, and r1 has a heading and nothing else.
            sql += QStringLiteral("INSERT INTO ingredients (id, recipe_id, sort_order, name, notes) VALUES "
                                  "('h%1', 'r%1', 0, 'For the base', '__header__');")
                       .arg(r);
            // The first three rows cover the forms a preview line can take: empty amount and unit,
            // an amount with a NULL unit, and both filled. They become "Thing 1", "2 Thing 2" and
            // "3 cup Thing 3".
            for (int n = 1; n <= counts[r - 1]; ++n)
                sql += QStringLiteral("INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name) VALUES "
                                      "('i%1_%2', 'r%1', %2, %3, %4, 'Thing %2');")
                           .arg(r)
                           .arg(n)
                           .arg(n == 1 ? QStringLiteral("''") : QStringLiteral("'%1'").arg(n))
                           .arg(n == 1 ? QStringLiteral("''") : n == 2 ? QStringLiteral("NULL") : QStringLiteral("'cup'"));
        }
        for (int n = 1; n <= 3; ++n)
            sql += QStringLiteral("INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES ('s%1', 'r1', %1, 'Step %1');")
                       .arg(n);
        m_database.raw().exec(sql);
    }

    // Each call builds a new service, so the generator starts again from the seed and equal
    // arguments give an equal order. There is no community service here, which is why the source
    // is fixed to the user's own recipes.
    QList<CravingResult> find(QList<CravingMood> moods, QSet<QString> categories, quint32 seed = 7)
    {
        CravingService service(m_database.db(), nullptr, QRandomGenerator(seed));
        return test::await(service.findRecipes(std::move(moods), std::move(categories), CravingSource::MyRecipes));
    }

    test::TestDatabase m_database;
};

// Of the 40 recipes, eight have numbers divisible by five and are in the trash, which leaves 32.
// That is below 50, so the size is not the result of a cut.
TEST_F(CravingLibrary, WithoutMoodsEveryLiveRecipeIsACandidateInASeededShuffle)
{
    const QList<CravingResult> found = find({}, {});
    ASSERT_EQ(found.size(), 32);
    QStringList sorted = resultIds(found);
    sorted.sort();
    // Dropping the leading "r" leaves the number; a multiple of five would be a trashed recipe.
    for (const QString& id : sorted)
        EXPECT_NE(id.mid(1).toInt() % 5, 0) << id.toStdString();
    // The same seed must repeat the order exactly and another seed must change it, which shows
    // that the order comes from the generator passed in.
    EXPECT_EQ(resultIds(find({}, {})), resultIds(found));
    EXPECT_NE(resultIds(find({}, {}, 8)), resultIds(found));
}

TEST_F(CravingLibrary, ResultsCarryTheirPreviewsWithoutHeadings)
{
    const QList<CravingResult> found = find({}, {QStringLiteral("__5ings")});
    // Only r2 and r3 fit: r1 has just a heading, r4 has six ingredients, and the remaining recipes
    // have none. An empty ingredient list does not count as "five or fewer".
    ASSERT_EQ(resultIds(found).size(), 2);
    for (const CravingResult& result : found) {
        SCOPED_TRACE(result.id.toStdString());
        EXPECT_TRUE(result.id == u"r2" || result.id == u"r3");
        EXPECT_TRUE(result.isLocal);
        EXPECT_EQ(result.imagePath, QStringLiteral("images/") + result.id + QStringLiteral(".jpg"));
        EXPECT_EQ(result.ingredientPreview.first(), QStringLiteral("Thing 1"));
        EXPECT_EQ(result.ingredientPreview.at(1), QStringLiteral("2 Thing 2"));
        EXPECT_EQ(result.ingredientPreview.at(2), QStringLiteral("3 cup Thing 3"));
        EXPECT_EQ(result.ingredientCount, result.id == u"r2" ? 3 : 5);
        // The preview stops at four lines while ingredientCount keeps the full number, so r3 shows
        // four of its five.
        EXPECT_EQ(result.ingredientPreview.size(), result.id == u"r2" ? 3 : 4);
    }
    // r3 is in this list because its number is divisible by three, which gives it 15 minutes. It
    // has no steps, so its count must be 0.
    const QList<CravingResult> first = find({}, {QStringLiteral("__under20")});
    const auto r3 = std::find_if(first.begin(), first.end(), [](const CravingResult& r) { return r.id == u"r3"; });
    ASSERT_NE(r3, first.end());
    EXPECT_EQ(r3->stepCount, 0);
    // r1 is a main course for 4, which Filling accepts. Its preview holds the first two steps,
    // while stepCount still says three.
    const QList<CravingResult> withSteps = find({CravingMood::Filling}, {QStringLiteral("main")});
    const auto r1 = std::find_if(withSteps.begin(), withSteps.end(), [](const CravingResult& r) { return r.id == u"r1"; });
    ASSERT_NE(r1, withSteps.end());
    EXPECT_EQ(r1->stepPreview, (QStringList{"Step 1", "Step 2"}));
    EXPECT_EQ(r1->stepCount, 3);
}

TEST_F(CravingLibrary, MoodsAndCategoriesNarrowTogether)
{
    // Desserts are every fourth recipe; those divisible by three too have 15 minutes.
    QStringList sweetQuick = resultIds(find({CravingMood::Sweet}, {QStringLiteral("__under20")}));
    // The shuffle makes the order arbitrary. As text, these ids of equal length sort the same way
    // as their numbers.
    sweetQuick.sort();
    EXPECT_EQ(sweetQuick, (QStringList{"r12", "r24", "r36"}));
    // Ten of the 40 recipes are desserts; r20 and r40 are in the trash, which leaves 8.
    EXPECT_EQ(find({CravingMood::Sweet}, {}).size(), 8);
}

TEST_F(CravingLibrary, AFailingLibraryReadEndsTheSearchWithItsError)
{
    // The recipes themselves can still be read; it is the missing steps table that must fail the
    // search. An error in the library is passed on, unlike one in the feed, which leaves a shorter
    // list.
    m_database.raw().exec(QStringLiteral("DROP TABLE steps"));
    CravingService service(m_database.db(), nullptr, QRandomGenerator(1));
    EXPECT_FALSE(test::errorOf(service.findRecipes({}, {}, CravingSource::Both)).isEmpty());
}

// The community part against the fake: feed recipes of several courses, times and downloads.
class CravingCommunity : public CravingLibrary {
protected:
    void SetUp() override
    {
        // The library rows must be there as well, because searches over both sources expect them,
        // and the base class opens the database.
        CravingLibrary::SetUp();
        test::FakePublication publication;
        publication.id = QStringLiteral("p1");
        publication.ownerId = QStringLiteral("u1");
        publication.title = QStringLiteral("Mixed");
        publication.recipes = QJsonDocument::fromJson(R"([
            {"id":"c1","title":"Quick main","courseId":"main","prepTimeMinutes":10,"ingredients":[{"name":"a"}],"steps":[]},
            {"id":"c2","title":"Slow dessert","courseId":"Dessert","prepTimeMinutes":90,"ingredients":[],"steps":[{"instruction":"Bake."}]},
            {"id":"c3","title":"Popular side","courseId":"side","ingredients":[],"steps":[]},
            {"id":"c4","title":"Almost popular","courseId":"snack","ingredients":[],"steps":[]}])")
                                  .array();
        m_account.fake.community().add(publication);
        // The two counts stand on either side of the Special limit: 11 passes, 10 does not.
        m_account.fake.community().setRecipeDownloads(QStringLiteral("c3"), 11);
        m_account.fake.community().setRecipeDownloads(QStringLiteral("c4"), 10);
    }

    // Returns sorted ids, so expectations do not depend on the shuffle. No categories are passed,
    // which leaves the moods as the sole filter.
    QStringList found(QList<CravingMood> moods, CravingSource source)
    {
        CravingService service(m_database.db(), &m_community, QRandomGenerator(3));
        QStringList out = resultIds(test::await(service.findRecipes(std::move(moods), {}, source)));
        out.sort();
        return out;
    }

    // Members are built in this order and destroyed in reverse. The preferences need the
    // directory's path, and the community service is given the account's auth, the clock and the
    // preferences, so it has to come last.
    test::AccountHarness m_account;
    ManualClock m_clock{1'765'800'000'000};
    QTemporaryDir m_dir;
    PreferenceStore m_preferences{m_dir.filePath(QStringLiteral("preferences.ini"))};
    CommunityService m_community{*m_account.auth, m_clock, m_preferences, std::chrono::milliseconds(500)};
};

TEST_F(CravingCommunity, FeedRecipesPassTheirOwnMoodTests)
{
    // c3 passes by its 11 downloads alone, and c1 is the only one with a time under 30 minutes.
    // Light then lets in the side and the snack but refuses the main course, so c1 is missing from
    // the third list.
    EXPECT_EQ(found({CravingMood::Special}, CravingSource::Community), (QStringList{"c3"}));
    EXPECT_EQ(found({CravingMood::Quick}, CravingSource::Community), (QStringList{"c1"}));
    EXPECT_EQ(found({CravingMood::Sweet, CravingMood::Light}, CravingSource::Community), (QStringList{"c2", "c3", "c4"}));
    EXPECT_EQ(found({}, CravingSource::Community).size(), 4);
}

TEST_F(CravingCommunity, AFeedResultCarriesItsPublicationAndRecipe)
{
    CravingService service(m_database.db(), &m_community, QRandomGenerator(3));
    const QList<CravingResult> results = test::await(service.findRecipes({CravingMood::Sweet}, {}, CravingSource::Community));
    // Sweet alone leaves the dessert c2, so front() is known without sorting.
    ASSERT_EQ(results.size(), 1);
    EXPECT_FALSE(results.front().isLocal);
    EXPECT_EQ(results.front().communityCookbookId, QStringLiteral("p1"));
    EXPECT_EQ(results.front().stepPreview, QStringList{"Bake."});
    // This stops the test before the next line would dereference an empty value.
    ASSERT_TRUE(results.front().communityRecipe);
    EXPECT_EQ(results.front().communityRecipe->title, QStringLiteral("Slow dessert"));
}

TEST_F(CravingCommunity, AFailingFeedOnlyShortensTheList)
{
    // The faults are an error status, a reply with 2000 in its third field and one with its last
    // flag set. A trace of 500 points to the first, a trace of 0 to one of the other two.
    const QList<test::FakeFault> faults = {test::FakeFault{500, "{}"}, test::FakeFault{0, {}, 2000},
        test::FakeFault{0, {}, 0, true}};
    for (const test::FakeFault& fault : faults) {
        SCOPED_TRACE(fault.status);
        // Without this, the fault of the previous round would still be registered next to the new
        // one.
        m_account.fake.clearFaults();
        m_account.fake.addFault("GET", QStringLiteral("/v1/community/recipes"), 0, fault);
        EXPECT_TRUE(found({}, CravingSource::Community).isEmpty());
        // The eight live desserts of the library remain. With a working feed c2 would be the
        // ninth, so the number also shows that the feed gave nothing.
        EXPECT_EQ(found({CravingMood::Sweet}, CravingSource::Both).size(), 8);
    }
}

TEST_F(CravingCommunity, APageOfSixtyKeepsFifty)
{
    QJsonArray recipes;
    for (int i = 0; i < 60; ++i)
        recipes.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("x%1").arg(i)},
            {QStringLiteral("title"), QStringLiteral("X %1").arg(i)}, {QStringLiteral("ingredients"), QJsonArray()},
            {QStringLiteral("steps"), QJsonArray()}});
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("recipes"), recipes},
        {QStringLiteral("page"), 1}, {QStringLiteral("total"), 60}, {QStringLiteral("totalPages"), 2}}).toJson();
    // A fault with status 200 serves as a prepared reply and replaces the fake's own feed. With no
    // mood picked all 60 recipes qualify, so it is the limit that brings them down to 50.
    m_account.fake.addFault("GET", QStringLiteral("/v1/community/recipes"), 0, test::FakeFault{200, body});
    EXPECT_EQ(found({}, CravingSource::Community).size(), 50);
}

} // namespace quillmere
