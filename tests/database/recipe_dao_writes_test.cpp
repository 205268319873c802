// RecipeDao writes over a real file: inserts, partial updates, the flags, the last-viewed
// stamp and replacing a recipe's children; which of them move updated_at.
#include "database/recipe_dao_fixture.h"

#include "database/sync_journal.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

class RecipeWrites : public RecipeDaoTest {
protected:
    // Reads one integer column straight from the table, so the checks see what is stored and do
    // not depend on a DAO read. Both arguments are pasted into the SQL text unescaped, so pass
    // only plain column names and ids.
    qint64 column(const QString& name, const QString& id = QStringLiteral("r1"))
    {
        return scalar(QStringLiteral("SELECT %1 FROM recipes WHERE id = '%2'").arg(name, id));
    }
};

// Only the id, cookbook and title are present in the companion; the other columns are absent from
// the insert, and the flags and times read back below come from defaults.
TEST_F(RecipeWrites, InsertRecipeLeavesAbsentColumnsToTheirDefaults)
{
    await(dao().insertRecipe(RecipesCompanion::insert(QStringLiteral("r1"), QStringLiteral("starter"),
        QStringLiteral("Soup"))));
    const auto recipe = await(dao().getRecipeById(QStringLiteral("r1")));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->title, QStringLiteral("Soup"));
    EXPECT_FALSE(recipe->isFavorite);
    EXPECT_FALSE(recipe->isPinned);
    EXPECT_FALSE(recipe->deletedAt.has_value());
    EXPECT_FALSE(recipe->lastViewedAt.has_value());
    EXPECT_TRUE(recipe->createdAt.isValid());
    // Both times must start out equal, so a new recipe does not look as if it had been edited.
    EXPECT_EQ(recipe->createdAt, recipe->updatedAt);
}

TEST_F(RecipeWrites, InsertRecipeRefusesARepeatedId)
{
    addRecipe(QStringLiteral("r1"));
    // The second insert uses the same id with another title, so an insert that replaced the row
    // would show up as "Again" in the title check below.
    const QString error = errorOf(dao().insertRecipe(
        RecipesCompanion::insert(QStringLiteral("r1"), QStringLiteral("starter"), QStringLiteral("Again"))));
    EXPECT_TRUE(error.contains(QStringLiteral("UNIQUE constraint failed"))) << error.toStdString();
    EXPECT_EQ(await(dao().getRecipeById(QStringLiteral("r1")))->title, QStringLiteral("r1"));
}

// Covers the three states of a partial field: title is present with a value and is written, rating
// is present but empty and becomes NULL, and notes is absent and keeps its stored text.
TEST_F(RecipeWrites, UpdateRecipeFieldsWritesThePresentColumnsAndStampsNow)
{
    addRecipe(QStringLiteral("r1"), QStringLiteral("Soup"), [](RecipesCompanion& r) {
        // The field is nullable, so the value is wrapped in an optional: the companion has to tell
        // an absent field from one that is present and NULL.
        r.notes = std::optional(QStringLiteral("keep me"));
        r.rating = std::optional<qint64>(3);
    });
    RecipesCompanion fields;
    fields.title = QStringLiteral("Stew");
    fields.rating = std::optional<qint64>(); // present and empty: written as NULL
    fields.updatedAt = QDateTime::fromSecsSinceEpoch(5); // replaced by now
    await(dao().updateRecipeFields(QStringLiteral("r1"), fields));

    const auto recipe = await(dao().getRecipeById(QStringLiteral("r1")));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->title, QStringLiteral("Stew"));
    EXPECT_EQ(recipe->notes, QStringLiteral("keep me"));
    EXPECT_FALSE(recipe->rating.has_value());
    // The caller's stamp of 5 seconds must not survive; the stored time is the fixture clock's
    // current second.
    EXPECT_EQ(recipe->updatedAt.toSecsSinceEpoch(), nowSeconds());
}

TEST_F(RecipeWrites, UpdateRecipeFieldsAlsoReachesATrashedRecipeAndKeepsItTrashed)
{
    addRecipe(QStringLiteral("r1"), {}, trashedAt(3000));
    RecipesCompanion fields;
    fields.cookbookId = QStringLiteral("cb_2");
    await(dao().updateRecipeFields(QStringLiteral("r1"), fields));
    // Read directly from the table, so the check does not rest on how the DAO's reads treat a
    // trashed recipe.
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT cookbook_id FROM recipes WHERE id = 'r1'")).toString(),
        QStringLiteral("cb_2"));
    // The deletion stamp keeps its 3000 while updated_at moves to now, so the edit neither
    // restores the recipe nor renews its time in the trash.
    EXPECT_EQ(column(QStringLiteral("deleted_at")), 3000);
    EXPECT_EQ(column(QStringLiteral("updated_at")), nowSeconds());
}

// Despite their names, the toggle methods store the value they are given and do not invert the
// current one: passing true twice leaves 1 both times.
TEST_F(RecipeWrites, FlagsAreSetToTheGivenValueAndAlwaysMoveUpdatedAt)
{
    const struct {
        const char* name;
        const char* column;
        std::function<QCoro::Task<void>(RecipeDao, bool)> set;
    } cases[] = {
        {"favourite", "is_favorite", [](RecipeDao d, bool v) { return d.toggleFavorite(QStringLiteral("r1"), v); }},
        {"pin", "is_pinned", [](RecipeDao d, bool v) { return d.togglePin(QStringLiteral("r1"), v); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh row, so the flag and stamp left by the previous case
        // cannot satisfy its checks.
        m_t.raw().exec(QStringLiteral("DELETE FROM recipes"));
        addRecipe(QStringLiteral("r1"));
        const QString flag = QString::fromLatin1(c.column);
        // The sequence covers every transition: 0 to 1, 1 to 1, 1 to 0 and 0 to 0.
        for (bool value : {true, true, false, false}) {
            // The clock moves two whole seconds before each call. Stamps are compared in seconds,
            // so without this step a call that failed to write updated_at could still match the
            // previous stamp.
            clock().advanceMs(2000);
            await(c.set(dao(), value));
            EXPECT_EQ(column(flag), value ? 1 : 0);
            // Setting the stored value again is still a change for sync.
            EXPECT_EQ(column(QStringLiteral("updated_at")), nowSeconds());
        }
    }
}

// An unknown id is not an error for these calls. The counts show that no recipe or cookbook row
// was created, and r1 keeping its updated_at of 1000 shows that the writes did not reach another
// recipe.
TEST_F(RecipeWrites, ChangesToAnUnknownRecipeDoNothingAndReportNothing)
{
    addRecipe(QStringLiteral("r1"));
    const QString ghost = QStringLiteral("ghost");
    RecipesCompanion fields;
    fields.title = QStringLiteral("x");
    await(dao().updateRecipeFields(ghost, fields));
    await(dao().toggleFavorite(ghost, true));
    await(dao().togglePin(ghost, true));
    await(dao().updateLastViewed(ghost));
    await(dao().moveToTrash(ghost));
    await(dao().restoreRecipe(ghost));
    EXPECT_EQ(m_t.raw().count(QStringLiteral("recipes")), 1);
    EXPECT_EQ(m_t.raw().count(QStringLiteral("cookbooks")), 1);
    EXPECT_EQ(column(QStringLiteral("updated_at")), 1000);
}

TEST_F(RecipeWrites, OpeningARecipeMovesItToTheFrontOfRecentButNotOfTheGlobalList)
{
    // Both times of a recipe are equal here, so all three lists can start in the same order and
    // only the later view can separate them.
    addRecipe(QStringLiteral("older"), {}, [](RecipesCompanion& r) {
        r.updatedAt = QDateTime::fromSecsSinceEpoch(100);
        r.lastViewedAt = std::optional(QDateTime::fromSecsSinceEpoch(100));
    });
    addRecipe(QStringLiteral("newer"), {}, [](RecipesCompanion& r) {
        r.updatedAt = QDateTime::fromSecsSinceEpoch(200);
        r.lastViewedAt = std::optional(QDateTime::fromSecsSinceEpoch(200));
    });
    StreamRecorder recent(dao().watchRecentlyViewed(QStringLiteral("starter"), 20));
    StreamRecorder recentEverywhere(dao().watchRecentlyViewedRecipes());
    StreamRecorder global(dao().watchAllRecipesGlobal());
    // Each stream must deliver its first result before the write; otherwise the second result
    // awaited below might not be the one caused by updateLastViewed.
    ASSERT_TRUE(recent.waitFor(1) && recentEverywhere.waitFor(1) && global.waitFor(1));
    const QStringList newerFirst{QStringLiteral("newer"), QStringLiteral("older")};
    EXPECT_EQ(recent.last(), newerFirst);

    await(dao().updateLastViewed(QStringLiteral("older")));
    // The global list is also awaited a second time although its order should not change, so the
    // check below looks at a result delivered after the write and not at the old one.
    ASSERT_TRUE(recent.waitFor(2) && recentEverywhere.waitFor(2) && global.waitFor(2));
    const QStringList olderFirst{QStringLiteral("older"), QStringLiteral("newer")};
    EXPECT_EQ(recent.last(), olderFirst);
    EXPECT_EQ(recentEverywhere.last(), olderFirst);
    EXPECT_EQ(global.last(), newerFirst);
    // Viewing stamps last_viewed_at only. Moving updated_at as well would make merely opening a
    // recipe count as an edit.
    EXPECT_EQ(column(QStringLiteral("updated_at"), QStringLiteral("older")), 100);
    EXPECT_EQ(column(QStringLiteral("last_viewed_at"), QStringLiteral("older")), nowSeconds());
}

TEST_F(RecipeWrites, MarkingAFavouriteBringsItToTheFrontOfTheFavourites)
{
    // Builds a set-up function for a favourite with a given time. The time is captured by value
    // because the returned function runs after this one has ended.
    auto favourite = [](qint64 at) {
        return [at](RecipesCompanion& r) {
            r.isFavorite = true;
            r.updatedAt = QDateTime::fromSecsSinceEpoch(at);
        };
    };
    addRecipe(QStringLiteral("a"), {}, favourite(100));
    addRecipe(QStringLiteral("b"), {}, favourite(200));
    addRecipe(QStringLiteral("c"));
    StreamRecorder favourites(dao().watchFavoriteRecipes());
    ASSERT_TRUE(favourites.waitFor(1));
    // Favourites are listed with the latest updated_at first, so b at 200 comes before a at 100,
    // and c is missing because its flag is not set.
    EXPECT_EQ(favourites.last(), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));

    // Setting the flag also stamps updated_at with now, which puts c ahead of 200 and 100.
    await(dao().toggleFavorite(QStringLiteral("c"), true));
    ASSERT_TRUE(favourites.waitFor(2));
    EXPECT_EQ(favourites.last(), (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
}

TEST_F(RecipeWrites, DeletingChildrenTouchesOnlyThatRecipesRows)
{
    // Both recipes get identical children, so r2 serves as the control for a delete that forgets
    // to filter by recipe.
    for (const QString& id : {QStringLiteral("r1"), QStringLiteral("r2")}) {
        addRecipe(id);
        addIngredient(id, 0, QStringLiteral("Salt"));
        addIngredient(id, 1, QStringLiteral("Pepper"));
        addStep(id, 0, QStringLiteral("Stir"));
    }
    await(dao().deleteIngredientsForRecipe(QStringLiteral("r1")));
    EXPECT_TRUE(await(dao().getIngredientsForRecipe(QStringLiteral("r1"))).isEmpty());
    // The step is still there after the ingredients are gone: the two deletes are independent, and
    // replacing all children needs both.
    EXPECT_EQ(await(dao().getStepsForRecipe(QStringLiteral("r1"))).size(), 1);
    await(dao().deleteStepsForRecipe(QStringLiteral("r1")));
    EXPECT_TRUE(await(dao().getStepsForRecipe(QStringLiteral("r1"))).isEmpty());

    EXPECT_EQ(await(dao().getIngredientsForRecipe(QStringLiteral("r2"))).size(), 2);
    EXPECT_EQ(await(dao().getStepsForRecipe(QStringLiteral("r2"))).size(), 1);
    // The editor stamps the recipe itself in the same save.
    EXPECT_EQ(column(QStringLiteral("updated_at")), 1000);
    // Removing child rows must not queue deletions in the sync journal.
    EXPECT_TRUE(await(SyncJournal::pendingDeletions(db())).isEmpty());
}

} // namespace
