// RecipeDao reads and watches over a real file: the trash rule, orders and limits, the
// category and course filters, counts, and when a watch re-emits.
#include "database/recipe_dao_fixture.h"

#include "support/param_name.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Stores small sets of recipes through the fixture, reads them back through RecipeDao and mostly
// compares ids, so one comparison checks both which recipes come back and in what order. One-shot
// reads are awaited and passed to first(), which returns the ids of the whole list. Watches go
// through firstValueOf(), which listens, waits for one delivery and lets the stream go. Recipes
// default to cookbook "starter", a title equal to the id and updatedAt 1000, so a test sets only
// the fields its rule depends on. The tests of re-emission and of a closed database hold a
// recorder themselves.
QStringList first(const QList<Recipe>& recipes)
{
    return idsOf(recipes);
}

// Returns the first list a watch delivers, as ids. The check inside is an EXPECT because gtest's
// ASSERT macros need a function that returns void. If nothing arrives the result is an empty list,
// which would equal an expected empty list, so it is this EXPECT that reports the missing
// delivery.
QStringList firstValueOf(RecipeDao::RecipeStream stream)
{
    StreamRecorder recorder(std::move(stream));
    EXPECT_TRUE(recorder.waitFor(1));
    return recorder.last();
}

TEST_F(RecipeDaoTest, EveryRecipeReadButTheTrashLeavesTrashedRecipesOut)
{
    // Sets every field the reads below filter on. Without them the trashed recipe could be missing
    // from the pinned, favourite or viewed lists for a reason other than the trash.
    auto viewedPinnedFavourite = [](RecipesCompanion& r) {
        r.lastViewedAt = std::optional(QDateTime::fromSecsSinceEpoch(2000));
        r.isPinned = true;
        r.isFavorite = true;
    };
    addRecipe(QStringLiteral("live"), {}, viewedPinnedFavourite);
    // Same fields as the live recipe plus a trash time, so deletedAt is the one thing that can
    // keep it out.
    addRecipe(QStringLiteral("gone"), {}, [&](RecipesCompanion& r) {
        viewedPinnedFavourite(r);
        trashedAt(3000)(r);
    });
    const QString cookbook = QStringLiteral("starter");
    const QStringList live{QStringLiteral("live")};

    // Each read is a closure, so it runs inside the loop under its own trace name. The empty
    // category and course arguments mean no filter, which leaves the trash rule as the only one at
    // work. A new read that hides trashed recipes belongs in this table.
    const std::vector<std::pair<const char*, std::function<QStringList()>>> reads = {
        {"getAllRecipes", [&] { return first(await(dao().getAllRecipes())); }},
        {"getRecipesForCookbook", [&] { return first(await(dao().getRecipesForCookbook(cookbook))); }},
        {"getPinnedRecipes", [&] { return first(await(dao().getPinnedRecipes(cookbook))); }},
        {"watchRecipesForCookbook", [&] { return firstValueOf(dao().watchRecipesForCookbook(cookbook)); }},
        {"watchRecentlyViewed", [&] { return firstValueOf(dao().watchRecentlyViewed(cookbook, 20)); }},
        {"watchRecentlyViewedRecipes", [&] { return firstValueOf(dao().watchRecentlyViewedRecipes()); }},
        {"watchAllRecipesGlobal", [&] { return firstValueOf(dao().watchAllRecipesGlobal()); }},
        {"watchFavoriteRecipes", [&] { return firstValueOf(dao().watchFavoriteRecipes()); }},
        {"watchRecipesByCategory", [&] { return firstValueOf(dao().watchRecipesByCategory(cookbook, {})); }},
        {"watchRecipesByCourse", [&] { return firstValueOf(dao().watchRecipesByCourse(cookbook, {})); }},
        {"watchRecipesFiltered", [&] { return firstValueOf(dao().watchRecipesFiltered(cookbook, {}, {})); }},
    };
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        EXPECT_EQ(read(), live);
    }
    EXPECT_EQ(await(dao().getRecipeCountForCookbook(cookbook)), 1);
    EXPECT_FALSE(await(dao().getRecipeById(QStringLiteral("gone"))).has_value());
    // The trash watch is the exact opposite: it gives the trashed recipe and not the live one.
    EXPECT_EQ(firstValueOf(dao().watchDeletedRecipes()), QStringList{QStringLiteral("gone")});
}

TEST_F(RecipeDaoTest, GetRecipesByIdsGivesTheLiveOnesInTheIdsOrder)
{
    addRecipe(QStringLiteral("a"));
    addRecipe(QStringLiteral("b"));
    addRecipe(QStringLiteral("gone"), {}, trashedAt(3000));
    // Ids that SQL or JSON would treat specially are matched as plain text.
    addRecipe(QStringLiteral("it's \"quoted\", %_"));
    // Neither insertion order nor title order, so only the order of the ids asked for can explain
    // the result.
    const QStringList asked{QStringLiteral("b"), QStringLiteral("missing"), QStringLiteral("gone"),
        QStringLiteral("it's \"quoted\", %_"), QStringLiteral("a")};
    // Five ids asked, three returned: the missing and the trashed one are skipped without a
    // placeholder, so callers cannot match results to ids by position.
    EXPECT_EQ(idsOf(await(dao().getRecipesByIds(asked))),
        (QStringList{QStringLiteral("b"), QStringLiteral("it's \"quoted\", %_"), QStringLiteral("a")}));
    EXPECT_TRUE(await(dao().getRecipesByIds({})).isEmpty());
}

TEST_F(RecipeDaoTest, ATrashedRecipeStillHasItsIngredientsAndSteps)
{
    addRecipe(QStringLiteral("gone"), {}, trashedAt(3000));
    addIngredient(QStringLiteral("gone"), 0, QStringLiteral("Flour"));
    addStep(QStringLiteral("gone"), 0, QStringLiteral("Mix"));
    // The recipe itself is hidden, but the reads of its children do not look at the trash state of
    // their recipe and still return the rows.
    EXPECT_FALSE(await(dao().getRecipeById(QStringLiteral("gone"))).has_value());
    EXPECT_EQ(await(dao().getIngredientsForRecipe(QStringLiteral("gone"))).size(), 1);
    EXPECT_EQ(await(dao().getStepsForRecipe(QStringLiteral("gone"))).size(), 1);
}

TEST_F(RecipeDaoTest, GetRecipeByIdReturnsEveryStoredField)
{
    // cookTimeMinutes and isPinned are left unset on purpose of contrast: the checks below cover
    // stored values as well as defaults.
    addRecipe(QStringLiteral("r1"), QStringLiteral("Soup"), [](RecipesCompanion& r) {
        r.description = std::optional(QStringLiteral("Warm"));
        r.servings = std::optional(QStringLiteral("4-6 servings"));
        r.prepTimeMinutes = std::optional<qint64>(10);
        r.categoryId = std::optional(QStringLiteral("cat_a,cat_b"));
        r.rating = std::optional<qint64>(4);
        r.isFavorite = true;
    });
    const auto recipe = await(dao().getRecipeById(QStringLiteral("r1")));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->title, QStringLiteral("Soup"));
    EXPECT_EQ(recipe->description, QStringLiteral("Warm"));
    EXPECT_EQ(recipe->servings, QStringLiteral("4-6 servings"));
    EXPECT_EQ(recipe->prepTimeMinutes, 10);
    // A time that was never set comes back as no value, not as 0 minutes.
    EXPECT_EQ(recipe->cookTimeMinutes, std::nullopt);
    // Several categories live in one comma-separated string, and it is returned whole. Splitting
    // it is up to the caller.
    EXPECT_EQ(recipe->categoryId, QStringLiteral("cat_a,cat_b"));
    EXPECT_EQ(recipe->rating, 4);
    EXPECT_TRUE(recipe->isFavorite);
    EXPECT_FALSE(recipe->isPinned);
    EXPECT_EQ(recipe->updatedAt.toSecsSinceEpoch(), 1000);
    EXPECT_FALSE(await(dao().getRecipeById(QStringLiteral("missing"))).has_value());
}

TEST_F(RecipeDaoTest, TitlesSortByStoredBytesSoUpperCaseComesFirst)
{
    // Id and title are the same text, so the list of ids shows the title order directly.
    for (const char* title : {"zucchini", "\u00c9clair", "apple", "Banana", "Zest"})
        addRecipe(QString::fromUtf8(title), QString::fromUtf8(title));
    // By UTF-8 bytes B is 0x42, Z is 0x5A, a is 0x61 and z is 0x7A, while the accented capital
    // starts with 0xC3. It therefore lands after zucchini, where a sort by language rules would
    // not put it.
    const QStringList expected{QStringLiteral("Banana"), QStringLiteral("Zest"), QStringLiteral("apple"),
        QStringLiteral("zucchini"), QString::fromUtf8("\u00c9clair")};
    EXPECT_EQ(first(await(dao().getAllRecipes())), expected);
    EXPECT_EQ(first(await(dao().getRecipesForCookbook(QStringLiteral("starter")))), expected);
    EXPECT_EQ(firstValueOf(dao().watchRecipesForCookbook(QStringLiteral("starter"))), expected);
}

TEST_F(RecipeDaoTest, CookbookReadsKeepToTheirCookbook)
{
    // Titles run against the ids and the insertion order, so a2 before a1 can only come from
    // sorting by title.
    addRecipe(QStringLiteral("a1"), QStringLiteral("B"), {}, QStringLiteral("cb_a"));
    addRecipe(QStringLiteral("a2"), QStringLiteral("A"), {}, QStringLiteral("cb_a"));
    addRecipe(QStringLiteral("b1"), QStringLiteral("C"), {}, QStringLiteral("cb_b"));
    EXPECT_EQ(first(await(dao().getRecipesForCookbook(QStringLiteral("cb_a")))),
        (QStringList{QStringLiteral("a2"), QStringLiteral("a1")}));
    EXPECT_EQ(await(dao().getRecipeCountForCookbook(QStringLiteral("cb_a"))), 2);
    EXPECT_EQ(await(dao().getRecipeCountForCookbook(QStringLiteral("cb_b"))), 1);
    // A cookbook without recipes and an unknown cookbook id both give 0; the count does not report
    // an unknown id as an error.
    EXPECT_EQ(await(dao().getRecipeCountForCookbook(QStringLiteral("starter"))), 0);
    EXPECT_EQ(await(dao().getRecipeCountForCookbook(QStringLiteral("no_such_cookbook"))), 0);
    // Without a cookbook filter the titles A, B and C are sorted across both cookbooks.
    EXPECT_EQ(first(await(dao().getAllRecipes())),
        (QStringList{QStringLiteral("a2"), QStringLiteral("a1"), QStringLiteral("b1")}));
}

TEST_F(RecipeDaoTest, TheBoundedCountCountsLiveRecipesOfEveryCookbookUpToItsLimit)
{
    addRecipe(QStringLiteral("a1"), QStringLiteral("A"), {}, QStringLiteral("cb_a"));
    addRecipe(QStringLiteral("b1"), QStringLiteral("B"), {}, QStringLiteral("cb_b"));
    addRecipe(QStringLiteral("b2"), QStringLiteral("C"), {}, QStringLiteral("cb_b"));
    // Leaves two live recipes, one in each cookbook.
    await(dao().moveToTrash(QStringLiteral("b2")));
    // The limits lie below, at and above the two live recipes: 1 stops the count early, 2 is just
    // reached, and 5 gives the true count of 2. A result equal to the limit therefore means "at
    // least that many".
    for (const auto& [limit, count] : {std::pair<qint64, qint64>{1, 1}, {2, 2}, {5, 2}}) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(await(dao().countLiveRecipesUpTo(limit)), count);
    }
}

TEST_F(RecipeDaoTest, IngredientsAndStepsComeInSortOrderWithHeadings)
{
    addRecipe(QStringLiteral("r1"));
    addRecipe(QStringLiteral("r2"));
    // Rows go in as 2, 0, 1, so insertion order would give a different list.
    addIngredient(QStringLiteral("r1"), 2, QStringLiteral("Salt"));
    // A heading is an ordinary ingredient row, marked by its notes, and it takes an index of its
    // own like any other line.
    addIngredient(QStringLiteral("r1"), 0, QStringLiteral("Dough"), QStringLiteral("__header__"));
    addIngredient(QStringLiteral("r1"), 1, QStringLiteral("Flour"));
    // A row of another recipe at index 0, which must not slip into the list of r1.
    addIngredient(QStringLiteral("r2"), 0, QStringLiteral("Other"));
    addStep(QStringLiteral("r1"), 1, QStringLiteral("Knead"));
    addStep(QStringLiteral("r1"), 0, QStringLiteral("Prepare"), QStringLiteral("__header__"));

    const QList<Ingredient> ingredients = await(dao().getIngredientsForRecipe(QStringLiteral("r1")));
    ASSERT_EQ(ingredients.size(), 3);
    EXPECT_EQ(ingredients[0].name, QStringLiteral("Dough"));
    EXPECT_EQ(ingredients[0].notes, QStringLiteral("__header__"));
    EXPECT_EQ(ingredients[1].name, QStringLiteral("Flour"));
    EXPECT_EQ(ingredients[2].name, QStringLiteral("Salt"));
    const QList<Step> steps = await(dao().getStepsForRecipe(QStringLiteral("r1")));
    // The heading step was inserted second but has index 0, so it comes first.
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0].instruction, QStringLiteral("Prepare"));
    EXPECT_EQ(steps[1].instruction, QStringLiteral("Knead"));
    EXPECT_TRUE(await(dao().getIngredientsForRecipe(QStringLiteral("missing"))).isEmpty());
}

// One stored category list, one id to look for, and whether the recipe should be found. Both the
// category watch and the combined filter are held to the same answer.
struct CategoryCase {
    const char* name;
    const char* stored; // nullptr: no category
    const char* wanted;
    bool found;
};

// gtest finds this overload by argument type and prints the case name in failures instead of the
// bytes of the struct.
void PrintTo(const CategoryCase& c, std::ostream* out)
{
    *out << c.name;
}

// An id matches only as a whole entry between commas, with letter case ignored. Blanks are not
// trimmed: "cat_a, cat_b" holds the entries "cat_a" and " cat_b", so a search for "cat_b" finds
// nothing. A plain substring search would wrongly accept "cat_a" in both "cat_ab" and "xcat_a".
const CategoryCase k_categoryCases[] = {
    {"SingleIdExactly", "cat_soup", "cat_soup", true},
    {"SingleIdInAnotherCase", "Cat_Soup", "CAT_SOUP", true},
    {"FirstOfTwo", "cat_a,cat_b", "cat_a", true},
    {"LastOfTwoInAnotherCase", "cat_a,cat_b", "CAT_B", true},
    {"MiddleOfThree", "cat_a,cat_m,cat_z", "cat_m", true},
    {"BlankAfterCommaStillFindsTheFirst", "cat_a, cat_b", "cat_a", true},
    {"BlankAfterCommaHidesTheSecond", "cat_a, cat_b", "cat_b", false},
    {"PrefixOfAnIdIsNoMatch", "cat_ab", "cat_a", false},
    {"IdThatEndsAnotherIsNoMatch", "xcat_a,cat_b", "cat_a", false},
    {"NoCategoryNeverMatches", nullptr, "cat_a", false},
};

class CategoryFilter : public RecipeDaoTest, public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(CategoryFilter, FindsARecipeByAnyIdOfItsCategoryList)
{
    const CategoryCase& c = GetParam();
    addRecipe(QStringLiteral("r1"), {}, [&](RecipesCompanion& r) {
        // A null pointer becomes a column without a value, which is a different thing from an
        // empty category list.
        r.categoryId = c.stored ? std::optional(QString::fromUtf8(c.stored)) : std::nullopt;
    });
    const QStringList expected = c.found ? QStringList{QStringLiteral("r1")} : QStringList();
    const QString wanted = QString::fromUtf8(c.wanted);
    EXPECT_EQ(firstValueOf(dao().watchRecipesByCategory(QStringLiteral("starter"), wanted)), expected);
    // With no course given, the combined filter has to agree with the category watch in every
    // case.
    EXPECT_EQ(firstValueOf(dao().watchRecipesFiltered(QStringLiteral("starter"), wanted, {})), expected);
}

// Runs the test once for each row of the table; the last argument supplies the name suffix of each
// instance.
INSTANTIATE_TEST_SUITE_P(Lists, CategoryFilter, ::testing::ValuesIn(k_categoryCases), ParamName());

TEST_F(RecipeDaoTest, CourseFilterIgnoresLetterCaseAndNeverMatchesAMissingCourse)
{
    addRecipe(QStringLiteral("main"), QStringLiteral("A"),
        [](RecipesCompanion& r) { r.courseId = std::optional(QStringLiteral("Main")); });
    // Has no course, so it may appear only when no course is asked for.
    addRecipe(QStringLiteral("none"), QStringLiteral("B"));
    addRecipe(QStringLiteral("side"), QStringLiteral("C"),
        [](RecipesCompanion& r) { r.courseId = std::optional(QStringLiteral("side")); });
    EXPECT_EQ(firstValueOf(dao().watchRecipesByCourse(QStringLiteral("starter"), QStringLiteral("MAIN"))),
        QStringList{QStringLiteral("main")});
    // A course nobody has still delivers a list, an empty one, so a listener is not left waiting.
    EXPECT_EQ(firstValueOf(dao().watchRecipesByCourse(QStringLiteral("starter"), QStringLiteral("soup"))),
        QStringList());
    // No course given means no filter, which also lets in the recipe without a course.
    EXPECT_EQ(firstValueOf(dao().watchRecipesByCourse(QStringLiteral("starter"), {})),
        (QStringList{QStringLiteral("main"), QStringLiteral("none"), QStringLiteral("side")}));
}

TEST_F(RecipeDaoTest, FilteredWatchAppliesCourseAndCategoryTogether)
{
    // Builds an edit for addRecipe. The inner lambda copies the two pointers, not the text; that
    // works because the callers pass string literals, which live as long as the program.
    auto with = [](const char* course, const char* category) {
        return [=](RecipesCompanion& r) {
            r.courseId = std::optional(QString::fromUtf8(course));
            r.categoryId = std::optional(QString::fromUtf8(category));
        };
    };
    // One recipe meets every condition and each of the other three fails exactly one: the
    // category, the course or the cookbook. Dropping any single condition would add an extra id to
    // the first result.
    addRecipe(QStringLiteral("both"), QStringLiteral("B"), with("main", "cat_x,cat_y"));
    addRecipe(QStringLiteral("courseOnly"), QStringLiteral("A"), with("main", "cat_z"));
    addRecipe(QStringLiteral("categoryOnly"), QStringLiteral("C"), with("side", "cat_y"));
    addRecipe(QStringLiteral("elsewhere"), QStringLiteral("D"), with("main", "cat_y"), QStringLiteral("cb_2"));
    EXPECT_EQ(firstValueOf(dao().watchRecipesFiltered(QStringLiteral("starter"), QStringLiteral("cat_y"),
                  QStringLiteral("main"))),
        QStringList{QStringLiteral("both")});
    // With the category dropped, courseOnly joins in and comes first because its title A sorts
    // before B.
    EXPECT_EQ(firstValueOf(dao().watchRecipesFiltered(QStringLiteral("starter"), {}, QStringLiteral("main"))),
        (QStringList{QStringLiteral("courseOnly"), QStringLiteral("both")}));
}

TEST_F(RecipeDaoTest, RecentlyViewedKeepsOpenedRecipesNewestFirstUpToTheLimit)
{
    // Never opened, so it has no view time and has to stay out however high the limit is.
    addRecipe(QStringLiteral("never"));
    for (int i = 0; i < 5; ++i) {
        addRecipe(QStringLiteral("r%1").arg(i), {}, [i](RecipesCompanion& r) {
            // View times run from 5000 for r0 to 5004 for r4, so the newest was inserted last.
            r.lastViewedAt = std::optional(QDateTime::fromSecsSinceEpoch(5000 + i));
        });
    }
    // Opened later than all the others but in another cookbook; it would lead the "starter" list
    // if the cookbook were ignored.
    addRecipe(QStringLiteral("other"), {}, [](RecipesCompanion& r) {
        r.lastViewedAt = std::optional(QDateTime::fromSecsSinceEpoch(9000));
    }, QStringLiteral("cb_2"));
    EXPECT_EQ(firstValueOf(dao().watchRecentlyViewed(QStringLiteral("starter"), 3)),
        (QStringList{QStringLiteral("r4"), QStringLiteral("r3"), QStringLiteral("r2")}));
    // A limit above the number of matches is no error: five opened recipes come back, without the
    // unopened one.
    EXPECT_EQ(firstValueOf(dao().watchRecentlyViewed(QStringLiteral("starter"), 100)).size(), 5);
    EXPECT_EQ(firstValueOf(dao().watchRecentlyViewedRecipes()).front(), QStringLiteral("other"));
}

TEST_F(RecipeDaoTest, RecentlyViewedAcrossCookbooksStopsAtTen)
{
    // One batch writes all hundred rows together instead of awaiting a hundred separate inserts.
    WriteBatch batch;
    for (int i = 0; i < 100; ++i) {
        // The number is padded to three digits, so 7 becomes r007. Cookbooks alternate, so the ten
        // newest come from both and a list kept to one cookbook would fail.
        auto recipe = RecipesCompanion::insert(QStringLiteral("r%1").arg(i, 3, 10, QLatin1Char('0')),
            i % 2 ? QStringLiteral("starter") : QStringLiteral("cb_2"), QStringLiteral("t"));
        recipe.lastViewedAt = std::optional(QDateTime::fromSecsSinceEpoch(5000 + i));
        batch.insert(recipe);
    }
    await(db().batch(batch));
    const QStringList recent = firstValueOf(dao().watchRecentlyViewedRecipes());
    ASSERT_EQ(recent.size(), 10);
    // r099 was viewed at 5099 and the tenth newest is r090 at 5090. The watch takes no limit
    // argument, so the ten is its own.
    EXPECT_EQ(recent.front(), QStringLiteral("r099"));
    EXPECT_EQ(recent.back(), QStringLiteral("r090"));
}

TEST_F(RecipeDaoTest, GlobalAndFavouriteListsPutTheLatestChangeFirst)
{
    for (int i = 0; i < 3; ++i) {
        // The edit runs after addRecipe has set 1000, so these times replace the default. Only r1
        // is no favourite, and r2 sits in another cookbook.
        addRecipe(QStringLiteral("r%1").arg(i), {}, [i](RecipesCompanion& r) {
            r.updatedAt = QDateTime::fromSecsSinceEpoch(1000 + i);
            r.isFavorite = i != 1;
        }, i == 2 ? QStringLiteral("cb_2") : QStringLiteral("starter"));
    }
    // r2, with the latest change at 1002, leads although it belongs to the other cookbook.
    EXPECT_EQ(firstValueOf(dao().watchAllRecipesGlobal()),
        (QStringList{QStringLiteral("r2"), QStringLiteral("r1"), QStringLiteral("r0")}));
    EXPECT_EQ(firstValueOf(dao().watchFavoriteRecipes()), (QStringList{QStringLiteral("r2"), QStringLiteral("r0")}));
}

TEST_F(RecipeDaoTest, TrashListsEveryCookbookNewestTrashedFirst)
{
    addRecipe(QStringLiteral("old"), {}, trashedAt(100));
    // No cookbook row is written for "cb_gone"; the recipe is listed in the trash all the same.
    addRecipe(QStringLiteral("new"), {}, trashedAt(200), QStringLiteral("cb_gone"));
    addRecipe(QStringLiteral("live"));
    EXPECT_EQ(firstValueOf(dao().watchDeletedRecipes()), (QStringList{QStringLiteral("new"), QStringLiteral("old")}));
}

TEST_F(RecipeDaoTest, PinnedRecipesAreTheCookbooksLivePinnedOnes)
{
    auto pinned = [](RecipesCompanion& r) { r.isPinned = true; };
    addRecipe(QStringLiteral("p1"), {}, pinned);
    addRecipe(QStringLiteral("plain"));
    // Pinned as well, but in another cookbook, so it tests the cookbook condition while "plain"
    // tests the pin.
    addRecipe(QStringLiteral("p2"), {}, pinned, QStringLiteral("cb_2"));
    EXPECT_EQ(first(await(dao().getPinnedRecipes(QStringLiteral("starter")))), QStringList{QStringLiteral("p1")});
}

TEST_F(RecipeDaoTest, RecipeWatchesReEmitOnRecipeChangesOnly)
{
    addRecipe(QStringLiteral("r1"));
    StreamRecorder recorder(dao().watchRecipesForCookbook(QStringLiteral("starter")));
    // The first list has to be in before anything changes, so that a later delivery can only stem
    // from a change.
    ASSERT_TRUE(recorder.waitFor(1));

    // Children alone do not wake a recipe list.
    addIngredient(QStringLiteral("r1"), 0, QStringLiteral("Salt"));
    addStep(QStringLiteral("r1"), 0, QStringLiteral("Stir"));
    // No delivery is expected, so there is nothing to wait for; settle() stands here before the
    // count is checked.
    settle();
    EXPECT_EQ(recorder.values().size(), 1);

    addRecipe(QStringLiteral("r2"));
    // This delivery also proves that the stream was still alive, so the silence after the
    // ingredient and the step was not that of a dead watch.
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(recorder.last(), (QStringList{QStringLiteral("r1"), QStringLiteral("r2")}));
    EXPECT_TRUE(recorder.errors().isEmpty());
}

TEST_F(RecipeDaoTest, AWatchOfAClosedDatabaseReportsAnError)
{
    addRecipe(QStringLiteral("r1"));
    // Closed before the watch is made. The failure arrives through the error callback of the
    // stream, so a listener without one would not learn of it.
    db().close();
    StreamRecorder recorder(dao().watchAllRecipesGlobal());
    // Waits on the errors directly, because waitFor counts delivered lists and none will come.
    ASSERT_TRUE(waitUntil([&] { return !recorder.errors().isEmpty(); }));
    EXPECT_TRUE(recorder.values().isEmpty());
}

} // namespace
