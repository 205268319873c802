// The recipe trash over a real file: trashing and restoring (also into a cookbook that was
// deleted meanwhile), deleting for good with its tombstone, emptying, and the 30-day purge,
// including writes that fail part-way and a purge across a daylight-saving change.
#include "database/recipe_dao_fixture.h"

#include "database/sync_journal.h"
#include "support/param_name.h"
#include "support/scoped_local_zone.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Moves recipes into the trash, out of it and away for good through RecipeDao, then counts rows
// with raw SQL to see what stayed. addFullRecipe() gives a recipe its child rows and links, and
// rowsOf() adds them up, so 6 means untouched and 0 means gone without a trace. tombstones() reads
// the pending deletions of the sync journal, which a permanent delete adds to and a move to the
// trash does not. Failures are forced with SQL triggers that abort a statement. Ages are set
// against the manual clock, with this number of seconds as one day.
constexpr qint64 k_day = 24 * 60 * 60;

class RecipeTrash : public RecipeDaoTest {
protected:
    // A recipe with one of every child row: a tag, an ingredient, a step, and links both ways.
    void addFullRecipe(const QString& id, const std::function<void(RecipesCompanion&)>& edit = {})
    {
        addRecipe(id, {}, edit);
        addIngredient(id, 0, QStringLiteral("Dough"));
        addStep(id, 0, QStringLiteral("Bake"));
        // Each %1 is replaced by the recipe id, and '%1_ing_0' is the id that addIngredient builds
        // for index 0. No recipes named "sub" or "user" are written here; link rows do not need
        // them.
        m_t.raw().exec(QStringLiteral("INSERT INTO recipe_tags VALUES ('%1', 'tag_vegan');"
                                      "INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id) "
                                      "VALUES ('%1', '%1_ing_0', 'sub'), ('user', 'user_ing_0', '%1');")
                           .arg(id));
    }
    // Counts the recipe, its ingredient, step and tag, and its links in either direction: 1 + 1 +
    // 1 + 1 + 2 = 6 for a full recipe, and 1 for one made with addRecipe alone. Trashed recipes
    // count too, as the query ignores deleted_at.
    qint64 rowsOf(const QString& id)
    {
        return scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM recipes WHERE id = '%1') "
                                     "+ (SELECT COUNT(*) FROM ingredients WHERE recipe_id = '%1') "
                                     "+ (SELECT COUNT(*) FROM steps WHERE recipe_id = '%1') "
                                     "+ (SELECT COUNT(*) FROM recipe_tags WHERE recipe_id = '%1') "
                                     "+ (SELECT COUNT(*) FROM recipe_links WHERE source_recipe_id = '%1' "
                                     "OR linked_recipe_id = '%1')")
                          .arg(id));
    }
    // Returns the recipe ids waiting in the sync journal, sorted as text so tests need not know
    // the order of the journal. On the way it checks that each entry is for a recipe and has no
    // parent, so a child row journaled on its own would fail any test that calls this.
    QStringList tombstones()
    {
        QStringList out;
        for (const JournalEntry& entry : await(SyncJournal::pendingDeletions(db()))) {
            EXPECT_EQ(entry.entity, SyncJournal::recipes);
            EXPECT_FALSE(entry.parentId.has_value());
            out.append(entry.entityId);
        }
        out.sort();
        return out;
    }
    QString cookbookOf(const QString& id)
    {
        // Read with raw SQL, so it works for a trashed recipe as well.
        return m_t.raw().scalar(QStringLiteral("SELECT cookbook_id FROM recipes WHERE id = '%1'").arg(id)).toString();
    }
    // Installs a trigger that makes a chosen write fail. It stays for the rest of the test.
    void failOn(const QString& trigger) { m_t.raw().exec(trigger); }
};

TEST_F(RecipeTrash, TrashingKeepsEveryChildAndRestoringBringsTheRecipeBack)
{
    addFullRecipe(QStringLiteral("r1"));
    await(dao().moveToTrash(QStringLiteral("r1")));
    EXPECT_FALSE(await(dao().getRecipeById(QStringLiteral("r1"))).has_value());
    // Both times come from the manual clock: trashing a recipe also counts as a change to it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT deleted_at FROM recipes WHERE id = 'r1'")), nowSeconds());
    EXPECT_EQ(scalar(QStringLiteral("SELECT updated_at FROM recipes WHERE id = 'r1'")), nowSeconds());
    EXPECT_EQ(rowsOf(QStringLiteral("r1")), 6);
    // Nothing has been deleted yet, so there is no deletion to pass on to sync.
    EXPECT_TRUE(tombstones().isEmpty());

    // Moves time on, so the stamp of the restore differs from that of the trashing.
    clock().advanceMs(5000);
    await(dao().restoreRecipe(QStringLiteral("r1")));
    const auto restored = await(dao().getRecipeById(QStringLiteral("r1")));
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(restored->cookbookId, QStringLiteral("starter"));
    EXPECT_EQ(restored->updatedAt.toSecsSinceEpoch(), nowSeconds());
    EXPECT_EQ(rowsOf(QStringLiteral("r1")), 6);
}

TEST_F(RecipeTrash, RestoringALiveRecipeLeavesItLiveAndStampsIt)
{
    addRecipe(QStringLiteral("r1"));
    // The recipe was never in the trash and its updatedAt is the fixture's 1000. Restoring is no
    // error here and still sets the time.
    await(dao().restoreRecipe(QStringLiteral("r1")));
    const auto recipe = await(dao().getRecipeById(QStringLiteral("r1")));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->updatedAt.toSecsSinceEpoch(), nowSeconds());
}

// SQL that shapes the cookbooks table, then the id and the name of the cookbook where the restored
// recipe must end up.
struct RestoreCase {
    const char* name;
    const char* cookbooks; // statements that set up the cookbooks table
    const char* expected;
    const char* expectedName;
};

void PrintTo(const RestoreCase& c, std::ostream* out)
{
    *out << c.name;
}

// The recipe always comes from "cb_mine", and the rows walk down the fallbacks: its own cookbook,
// then "starter", then the first by name, where Aunt beats Zoo, and last a newly made "starter".
// The third row has to delete "starter" itself, because a fresh database already holds it.
const RestoreCase k_restoreCases[] = {
    {"OwnCookbookStillThere", "INSERT INTO cookbooks (id, name) VALUES ('cb_mine', 'Mine')", "cb_mine", "Mine"},
    {"OwnCookbookGoneGoesToStarter", "", "starter", "My Recipes"},
    {"StarterGoneTooGoesToTheFirstCookbookByName",
        "DELETE FROM cookbooks; INSERT INTO cookbooks (id, name) VALUES ('cb_z', 'Zoo'), ('cb_a', 'Aunt')", "cb_a",
        "Aunt"},
    {"NoCookbookLeftMakesStarterAgain", "DELETE FROM cookbooks", "starter", "My Recipes"},
};

class RestoreIntoCookbook : public RecipeTrash, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreIntoCookbook, ARestoredRecipeAlwaysLandsInACookbookThatExists)
{
    const RestoreCase& c = GetParam();
    if (*c.cookbooks)
        m_t.raw().exec(QString::fromUtf8(c.cookbooks));
    // Stored as already trashed. Its cookbook "cb_mine" exists only in the first case.
    addRecipe(QStringLiteral("r1"), {}, trashedAt(3000), QStringLiteral("cb_mine"));
    const QString expected = QString::fromUtf8(c.expected);
    // Watches the expected cookbook before the restore, which in the last case does not exist yet.
    // The same stream must still report the recipe later.
    StreamRecorder list(dao().watchRecipesForCookbook(expected));
    ASSERT_TRUE(list.waitFor(1));
    EXPECT_TRUE(list.last().isEmpty());

    await(dao().restoreRecipe(QStringLiteral("r1")));
    EXPECT_EQ(cookbookOf(QStringLiteral("r1")), expected);
    // Looks up the cookbook row itself: a recipe could carry the right cookbook id without such a
    // cookbook being there.
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT name FROM cookbooks WHERE id = '%1'").arg(expected)).toString(),
        QString::fromUtf8(c.expectedName));
    ASSERT_TRUE(list.waitFor(2));
    EXPECT_EQ(list.last(), QStringList{QStringLiteral("r1")});
}

INSTANTIATE_TEST_SUITE_P(Cookbooks, RestoreIntoCookbook, ::testing::ValuesIn(k_restoreCases), ParamName());

TEST_F(RecipeTrash, DeletingForGoodRemovesEverythingThatHangsOnTheRecipeAndLeavesATombstone)
{
    addFullRecipe(QStringLiteral("r1"));
    // A twin that shares its tag, its link target and its link source with r1, so a delete that
    // reaches too far would lower its count.
    addFullRecipe(QStringLiteral("r2"));
    m_t.raw().exec(QStringLiteral("INSERT INTO meal_plans (id, date, recipe_id) VALUES ('meal_1', 1000, 'r1')"));
    const qint64 r2Rows = rowsOf(QStringLiteral("r2"));

    await(dao().permanentlyDeleteRecipe(QStringLiteral("r1")));
    EXPECT_EQ(rowsOf(QStringLiteral("r1")), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("r2")), r2Rows);
    // Links of other recipes that used it as a sub-recipe went with it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipe_links WHERE linked_recipe_id = 'r1'")), 0);
    // The meal plan entry stays although it names the deleted recipe, so readers of meal plans
    // must cope with a recipe that is gone.
    EXPECT_EQ(m_t.raw().count(QStringLiteral("meal_plans")), 1);
    EXPECT_EQ(tombstones(), QStringList{QStringLiteral("r1")});
}

TEST_F(RecipeTrash, ADeleteThatFailsPartWayLeavesEverythingAsItWas)
{
    addFullRecipe(QStringLiteral("r1"));
    // Refuses the tombstone, so the delete fails although nothing stops the removal of the recipe
    // rows themselves.
    failOn(QStringLiteral("CREATE TRIGGER no_tombstones BEFORE INSERT ON sync_tombstones "
                          "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
    const QString error = errorOf(dao().permanentlyDeleteRecipe(QStringLiteral("r1")));
    EXPECT_TRUE(error.contains(QStringLiteral("disk is full"))) << error.toStdString();
    // All six rows are still there: the tombstone and the removal belong to one transaction, and a
    // recipe cannot vanish without its deletion being recorded.
    EXPECT_EQ(rowsOf(QStringLiteral("r1")), 6);
}

TEST_F(RecipeTrash, DeletingWhileApplyingRemoteDataWritesNoTombstone)
{
    addRecipe(QStringLiteral("r1"));
    const RecipeDao recipes = dao();
    // The delete receives the context of the remote apply and has to run in it. A deletion that
    // came in from sync is then not journaled as a local one still to be sent.
    await(SyncJournal::applyingRemote(
        [&](DbContext context) { return recipes.permanentlyDeleteRecipe(QStringLiteral("r1"), context); }));
    EXPECT_EQ(rowsOf(QStringLiteral("r1")), 0);
    EXPECT_TRUE(tombstones().isEmpty());
}

TEST_F(RecipeTrash, EmptyingTheTrashDeletesEveryTrashedRecipeAndNoLiveOne)
{
    addFullRecipe(QStringLiteral("a"), trashedAt(100));
    // Trashed at this very moment, while a went in long ago: emptying has no minimum age, unlike
    // the purge.
    addFullRecipe(QStringLiteral("b"), trashedAt(nowSeconds()));
    addFullRecipe(QStringLiteral("live"));
    StreamRecorder trash(dao().watchDeletedRecipes());
    ASSERT_TRUE(trash.waitFor(1));
    EXPECT_EQ(trash.last().size(), 2);

    await(dao().emptyTrash());
    EXPECT_EQ(rowsOf(QStringLiteral("a")), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("b")), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("live")), 6);
    EXPECT_EQ(tombstones(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // The watch delivers on its own schedule, so the empty list is waited for and not read at
    // once.
    ASSERT_TRUE(waitUntil([&] { return trash.last().isEmpty(); }));
}

// Emptying and bulk deleting are all or nothing: one refused recipe keeps every one in place.
TEST_F(RecipeTrash, EmptyingAndBulkDeletingKeepEveryRecipeWhenOneIsRefused)
{
    for (const char* id : {"a", "b", "c"})
        addFullRecipe(QString::fromLatin1(id), trashedAt(100));
    // Only b is refused, the middle one of the three, so the others show whether a partial delete
    // is left behind.
    failOn(QStringLiteral("CREATE TRIGGER keep_b BEFORE DELETE ON recipes WHEN old.id = 'b' "
                          "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    // Both ways of deleting run on the same three recipes. The second case has its data only
    // because the first one left everything in place.
    const struct {
        const char* name;
        std::function<QCoro::Task<void>(const RecipeDao&)> run;
    } cases[] = {
        {"empty", [](const RecipeDao& recipes) { return recipes.emptyTrash(); }},
        {"bulk", [](const RecipeDao& recipes) {
             return recipes.permanentlyDeleteRecipes({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary RecipeDao lives until the end of this full expression, which includes the
        // wait inside errorOf.
        EXPECT_TRUE(errorOf(c.run(dao())).contains(QStringLiteral("locked")));
        for (const char* id : {"a", "b", "c"})
            EXPECT_EQ(rowsOf(QString::fromLatin1(id)), 6) << id;
        EXPECT_TRUE(tombstones().isEmpty());
    }
}

TEST_F(RecipeTrash, BulkDeletingIsOneChangeNoticeWithATombstoneEach)
{
    for (int i = 0; i < 50; ++i)
        addFullRecipe(QStringLiteral("t%1").arg(i), trashedAt(100 + i));
    addFullRecipe(QStringLiteral("live"));
    StreamRecorder trash(dao().watchDeletedRecipes());
    ASSERT_TRUE(trash.waitFor(1));
    QStringList ids;
    // Takes t0 to t39, forty of the fifty trashed recipes, which leaves ten.
    for (int i = 0; i < 40; ++i)
        ids.append(QStringLiteral("t%1").arg(i));

    await(dao().permanentlyDeleteRecipes(ids));
    ASSERT_TRUE(waitUntil([&] { return trash.last().size() == 10; }));
    // One list at the start and one for all forty deletions. A notice for each recipe could have
    // produced many more lists on the way down to ten.
    EXPECT_EQ(trash.values().size(), 2);
    // The deletions share a notice but not a tombstone: each recipe has its own.
    EXPECT_EQ(tombstones().size(), 40);
    await(dao().emptyTrash());
    ASSERT_TRUE(waitUntil([&] { return trash.last().isEmpty(); }));
    // Emptying removes the last ten with a single further delivery.
    EXPECT_EQ(trash.values().size(), 3);
    EXPECT_EQ(rowsOf(QStringLiteral("live")), 6);
}

TEST_F(RecipeTrash, TheLeanTrashWatchListsWhatTheFullOneDoesInItsOrder)
{
    addRecipe(QStringLiteral("old"), QStringLiteral("Old"), trashedAt(100));
    addRecipe(QStringLiteral("new"), QStringLiteral("New"), trashedAt(nowSeconds()));
    addRecipe(QStringLiteral("live"));
    // Declared before the stream, so it is destroyed after it and the callback cannot write to a
    // list that is gone.
    QList<TrashedRecipe> last;
    RecipeDao::TrashStream stream = dao().watchTrash();
    // Listened to directly, since StreamRecorder takes only streams of full recipes.
    stream->listen([&](const QList<TrashedRecipe>& trash) { last = trash; }, [](const std::exception_ptr&) {});
    ASSERT_TRUE(waitUntil([&] { return last.size() == 2; }));
    EXPECT_EQ(last.at(0).id, QStringLiteral("new"));
    EXPECT_EQ(last.at(0).title, QStringLiteral("New"));
    EXPECT_EQ(last.at(1).id, QStringLiteral("old"));
    ASSERT_TRUE(last.at(1).deletedAt.has_value());
    EXPECT_EQ(last.at(1).deletedAt->toSecsSinceEpoch(), 100);
}

TEST_F(RecipeTrash, ThePurgeDeletesOnlyWhatIsMoreThanThirtyDaysInTheTrash)
{
    const qint64 now = nowSeconds();
    // The limit is strict: a recipe exactly 30 days in the trash, 2592000 seconds, stays, and one
    // second more makes it go.
    const struct {
        const char* id;
        qint64 trashedAt;
        bool purged;
    } cases[] = {
        {"d29", now - 29 * k_day, false},
        {"d30exactly", now - 30 * k_day, false},
        {"d30andASecond", now - 30 * k_day - 1, true},
        {"d31", now - 31 * k_day, true},
    };
    for (const auto& c : cases)
        addFullRecipe(QString::fromLatin1(c.id), trashedAt(c.trashedAt));
    addFullRecipe(QStringLiteral("live"));

    await(dao().cleanupOldDeletedRecipes());
    QStringList purged;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Purging takes the child rows and links too, so the count is 0 or the full 6, never
        // something between.
        EXPECT_EQ(rowsOf(QString::fromLatin1(c.id)), c.purged ? 0 : 6);
        if (c.purged)
            purged.append(QString::fromLatin1(c.id));
    }
    EXPECT_EQ(rowsOf(QStringLiteral("live")), 6);
    purged.sort();
    // A purge leaves tombstones just like a delete by hand, and none for the recipes it kept.
    EXPECT_EQ(tombstones(), purged);
}

TEST_F(RecipeTrash, ThePurgeCountsCalendarDaysAcrossADaylightSavingChange)
{
    // Has to come before the dates below, because a QDateTime built from a date and a time alone
    // is read in the local zone.
    ScopedLocalZone berlin("Europe/Berlin");
    // 15 April 2024, 12:00 summer time; thirty calendar days back is 16 March, 12:00 winter
    // time, one hour less than 30 days of seconds.
    const QDateTime now(QDate(2024, 4, 15), QTime(12, 0));
    clock().setMs(now.toMSecsSinceEpoch());
    const QDateTime calendarCutoff(QDate(2024, 3, 16), QTime(12, 0));
    // Makes sure the zone is in force: 2592000 - 3600 = 2588400 seconds. Without the clock change
    // the cases below would not tell calendar days from seconds.
    ASSERT_EQ(calendarCutoff.secsTo(now), 30 * k_day - 3600);

    // Trashed at 11:30 on 16 March, 2588400 + 1800 = 2590200 seconds ago. That is under 30 times
    // 86400, so a limit in plain seconds would keep it; by the calendar it is past the limit and
    // goes.
    addRecipe(QStringLiteral("thirtyDaysAndHalfAnHour"), {},
        trashedAt(calendarCutoff.addSecs(-30 * 60).toSecsSinceEpoch()));
    // Trashed at 12:30 on the same day, half an hour after the cutoff, so it stays.
    addRecipe(QStringLiteral("halfAnHourShort"), {}, trashedAt(calendarCutoff.addSecs(30 * 60).toSecsSinceEpoch()));
    await(dao().cleanupOldDeletedRecipes());
    EXPECT_EQ(rowsOf(QStringLiteral("thirtyDaysAndHalfAnHour")), 0);
    // One row is the whole recipe here, as addRecipe writes no children.
    EXPECT_EQ(rowsOf(QStringLiteral("halfAnHourShort")), 1);
}

} // namespace
