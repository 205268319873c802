/*
 * Runs the trash page against a real database, from single selection rules up to whole restore and
 * delete actions. A page test opens the page, waits for the rows, acts, answers the confirmation
 * dialog if there is one, and waits again, because the list follows the database and does not
 * change at the moment of the click. Two plain tests need no window: one steps a selection through
 * its events, the other compares the word typed to confirm a reset.
 */
#include "../../shell_fixture.h"

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "support/await_task.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/settings/reset_dialogs.h"
#include "ui/screens/settings/trash_list_model.h"
#include "ui/screens/settings/trash_screen.h"
#include "ui/screens/settings/trash_selection.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace trash_screen_test {

// The trash page over a real library: eight trashed recipes an hour apart (t0 newest) and one
// live recipe.
class TrashScreenTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerScreens(m_pages, *m_context);
        const qint64 now = kNowMs / 1000;
        for (int i = 0; i < 8; ++i) {
            auto recipe = RecipesCompanion::insert(QStringLiteral("t%1").arg(i), QStringLiteral("starter"), QStringLiteral("Trashed %1").arg(i));
            // Counts back from the fixed clock: t0 was deleted 3600 seconds ago and t7 28800, so
            // the order of the list is known.
            recipe.deletedAt = std::optional(QDateTime::fromSecsSinceEpoch(now - 3600 * (i + 1)));
            await(m_context->database().database().insert(recipe));
        }
        // This recipe has no deletion time, so it stays out of the eight until a test moves it to
        // the trash.
        await(m_context->database().database().insert(
            RecipesCompanion::insert(QStringLiteral("live"), QStringLiteral("starter"), QStringLiteral("Live"))));
    }

    void TearDown() override
    {
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    // Returns once all eight rows have arrived, so a test can act at once. A test that adds
    // trashed recipes before opening must open the page itself, as this wait would not end at
    // eight. The result can be null, and callers assert on it.
    TrashScreen* open()
    {
        m_router.push(routeLocation(Route::Trash));
        settle();
        auto* screen = m_window->findChild<TrashScreen*>();
        EXPECT_NE(screen, nullptr);
        if (screen)
            EXPECT_TRUE(waitUntil([screen] { return screen->model()->rowCount() == 8; }));
        return screen;
    }

    // Presses a button by its object name in the first visible sheet that has one. Hidden sheets
    // are skipped, since a closed sheet can still be a child of the window. Finding no button
    // counts as a failure, so a confirmation that did not appear is noticed.
    void answer(const char* button)
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (!sheet->isVisible())
                continue;
            if (auto* target = sheet->findChild<QPushButton*>(QString::fromLatin1(button))) {
                target->click();
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no dialog with " << button;
    }

    // Counts in the database itself, so the result does not depend on what the list shows. A value
    // that is not an integer gives -1, which no real count can equal.
    qint64 trashed()
    {
        const ResultSet rows = await(m_context->database().database().customSelect(
            QStringLiteral("SELECT COUNT(*) FROM recipes WHERE deleted_at IS NOT NULL")));
        return sqlconv::readInteger(rows.at(0).at(0)).value_or(-1);
    }
};

} // namespace trash_screen_test

using trash_screen_test::TrashScreenTest;

TEST(TrashSelectionRules, FollowEachEventInOrder)
{
    const QStringList listed{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // Selecting all keeps earlier picks in front: b, a becomes b, a, c. Pruning to a and c then
    // drops b. Losing the last id ends select mode when a tap removes it, but not when pruning
    // does, so the page does not leave the mode because a recipe vanished elsewhere.
    const struct {
        const char* name;
        std::function<void(TrashSelection&)> event;
        QStringList ids;
        bool selectMode;
    } steps[] = {
        {"longPressStarts", [](TrashSelection& s) { s.enter(QStringLiteral("b")); }, {QStringLiteral("b")}, true},
        {"tapAdds", [](TrashSelection& s) { s.toggle(QStringLiteral("a")); }, {QStringLiteral("b"), QStringLiteral("a")}, true},
        {"selectAllKeepsOrder", [&](TrashSelection& s) { s.selectAll(listed); },
            {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}, true},
        {"pruneDropsGone", [](TrashSelection& s) { s.prune({QStringLiteral("a"), QStringLiteral("c")}); },
            {QStringLiteral("a"), QStringLiteral("c")}, true},
        {"tapRemoves", [](TrashSelection& s) { s.toggle(QStringLiteral("a")); }, {QStringLiteral("c")}, true},
        {"lastTapEnds", [](TrashSelection& s) { s.toggle(QStringLiteral("c")); }, {}, false},
        {"longPressAgain", [](TrashSelection& s) { s.enter(QStringLiteral("a")); }, {QStringLiteral("a")}, true},
        {"pruneToNoneKeepsMode", [](TrashSelection& s) { s.prune({QStringLiteral("b")}); }, {}, true},
        {"clearEnds", [](TrashSelection& s) { s.clear(); }, {}, false},
    };
    // One selection runs through all the steps, each starting where the one before ended, so the
    // order of the table is part of the test.
    TrashSelection selection;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.event(selection);
        EXPECT_EQ(selection.ids(), step.ids);
        EXPECT_EQ(selection.selectMode(), step.selectMode);
    }
}

TEST(ResetTypedWord, MatchesInAnyCaseAndNeverTrimmed)
{
    // Case is ignored, also for a letter outside ASCII such as Ö, but a space before or after the
    // word counts as a difference. The word depends on the language, so DELETE does not pass where
    // LÖSCHEN is asked for.
    const struct {
        const char* word;
        const char* typed;
        bool matches;
    } cases[] = {
        {"DELETE", "DELETE", true},
        {"DELETE", "delete", true},
        {"DELETE", "Delete", true},
        {"DELETE", " DELETE", false},
        {"DELETE", "DELETE ", false},
        {"DELETE", "", false},
        {"LÖSCHEN", "löschen", true},
        {"LÖSCHEN", "DELETE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word) + "/" + c.typed);
        // Both texts are decoded as UTF-8 because of the umlaut.
        EXPECT_EQ(reset_dialogs::typedWordMatches(QString::fromUtf8(c.typed), QString::fromUtf8(c.word)), c.matches);
    }
}

TEST_F(TrashScreenTest, TitleAndActionsFollowSelectMode)
{
    TrashScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    // Watches the model for the rest of the test and aborts on the first broken rule of Qt's item
    // model contract.
    QAbstractItemModelTester tester(screen->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(screen->model()->ids().first(), QStringLiteral("t0"));
    EXPECT_EQ(screen->title(), QStringLiteral("Trash (8)"));
    EXPECT_TRUE(screen->emptyTrashButton()->isVisible());
    EXPECT_FALSE(screen->bulkRestoreButton()->isVisible());

    screen->longPressRecipe(QStringLiteral("t1"));
    EXPECT_EQ(screen->title(), QStringLiteral("1 selected"));
    EXPECT_TRUE(screen->closeButton()->isVisible());
    EXPECT_TRUE(screen->selectAllButton()->isVisible());
    EXPECT_FALSE(screen->emptyTrashButton()->isVisible());
    EXPECT_TRUE(screen->bulkDeleteButton()->isEnabled());

    // With eight of eight selected, the button to select all gives way to the one that clears the
    // selection.
    screen->selectAll();
    EXPECT_EQ(screen->title(), QStringLiteral("8 selected"));
    EXPECT_TRUE(screen->deselectAllButton()->isVisible());
    EXPECT_FALSE(screen->selectAllButton()->isVisible());
    screen->deselectAll();
    // Deselecting everything also leaves select mode, so the title returns to the count.
    EXPECT_FALSE(screen->selection().selectMode());
    EXPECT_EQ(screen->title(), QStringLiteral("Trash (8)"));
}

// A bulk action is one transaction: a recipe the database refuses keeps every one in the trash.
TEST_F(TrashScreenTest, ARefusedBulkDeleteChangesNothingAndSaysSo)
{
    TrashScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    // The trigger aborts the delete of t2 alone. Three recipes are selected and two of them could
    // go, so a delete done one by one would leave fewer than eight in the trash.
    await(m_context->database().database().customStatement(QStringLiteral(
        "CREATE TRIGGER keep_t2 BEFORE DELETE ON recipes WHEN old.id = 't2' BEGIN SELECT RAISE(ABORT, 'locked'); END")));
    screen->longPressRecipe(QStringLiteral("t1"));
    screen->tapRecipe(QStringLiteral("t2"));
    screen->tapRecipe(QStringLiteral("t3"));
    screen->confirmBulkDelete();
    settle();
    answer("choiceDialogConfirm");
    // A snackbar that is still loading reports no result yet, so the wait lasts until a finished
    // one is showing.
    ASSERT_TRUE(waitUntil([] { return AppSnackbar::current() && !AppSnackbar::current()->isLoading(); }));
    EXPECT_TRUE(AppSnackbar::current()->message().startsWith(QStringLiteral("Something went wrong")))
        << AppSnackbar::current()->message().toStdString();
    EXPECT_EQ(trashed(), 8);
    // Select mode ends even though the delete failed.
    EXPECT_FALSE(screen->selection().selectMode());
}

TEST_F(TrashScreenTest, EmptyingATrashOfAThousandRerunsTheListOnce)
{
    AppDatabase& db = m_context->database().database();
    // 992 more recipes join the eight from the set-up and make 1000.
    await(db.batch([](WriteBatch& batch) {
        for (int i = 0; i < 992; ++i) {
            auto recipe = RecipesCompanion::insert(QStringLiteral("bulk%1").arg(i), QStringLiteral("starter"), QStringLiteral("Bulk %1").arg(i));
            // These times lie far before those of the first eight and differ by one second each,
            // so no two recipes tie.
            recipe.deletedAt = std::optional(QDateTime::fromSecsSinceEpoch(1000 + i));
            batch.insert(recipe);
        }
    }));
    // Opened by hand, since open() waits for exactly eight rows.
    m_router.push(routeLocation(Route::Trash));
    settle();
    auto* screen = m_window->findChild<TrashScreen*>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([screen] { return screen->model()->rowCount() == 1000; }));
    // Taken after the full list has arrived, so that loading does not count towards the
    // difference.
    const int before = screen->listsReceived();
    screen->confirmEmptyTrash();
    settle();
    answer("choiceDialogConfirm");
    ASSERT_TRUE(waitUntil([screen] { return screen->model()->rowCount() == 0; }));
    // Gives further lists time to arrive before the count is read; without it, extra reruns could
    // slip past the check.
    settle();
    // Exactly one new list for a thousand deletions: the page is told once, not once per recipe.
    EXPECT_EQ(screen->listsReceived() - before, 1);
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Trash emptied"));
    EXPECT_EQ(screen->title(), QStringLiteral("Trash"));
    EXPECT_FALSE(screen->emptyTrashButton()->isVisible());
}

TEST_F(TrashScreenTest, RestoringOneOffersToViewIt)
{
    TrashScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->restoreRecipe(QStringLiteral("t0"));
    // Seven rows left means that the restore has reached the database and come back to the list.
    ASSERT_TRUE(waitUntil([screen] { return screen->model()->rowCount() == 7; }));
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("\"Trashed 0\" restored"));
    ASSERT_NE(AppSnackbar::current()->actionButton(), nullptr);
    // The button on the message leads to the restored recipe, so the route must carry its id t0.
    AppSnackbar::current()->actionButton()->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Recipe, {QStringLiteral("t0")}));
}

// The model under its tester while rows leave (a bulk delete) and arrive (a recipe trashed
// elsewhere); the toasts of the bulk delete.
TEST_F(TrashScreenTest, BulkDeletingThreeSaysSoAndTheListFollowsTheDatabase)
{
    TrashScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    QAbstractItemModelTester tester(screen->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    screen->longPressRecipe(QStringLiteral("t1"));
    screen->tapRecipe(QStringLiteral("t4"));
    screen->tapRecipe(QStringLiteral("t6"));
    screen->confirmBulkDelete();
    settle();
    answer("choiceDialogConfirm");
    // The shorter list and the message arrive separately, so each gets its own wait.
    ASSERT_TRUE(waitUntil([screen] { return screen->model()->rowCount() == 5; }));
    ASSERT_TRUE(waitUntil([] { return AppSnackbar::current() && AppSnackbar::current()->message() == QStringLiteral("3 recipes deleted"); }));
    EXPECT_FALSE(screen->selection().selectMode());
    EXPECT_EQ(screen->model()->ids(),
        (QStringList{QStringLiteral("t0"), QStringLiteral("t2"), QStringLiteral("t3"), QStringLiteral("t5"), QStringLiteral("t7")}));

    // Goes through the data layer and not through the page, so only a list that watches the
    // database can pick it up.
    await(m_context->database().recipeDao().moveToTrash(QStringLiteral("live")));
    ASSERT_TRUE(waitUntil([screen] { return screen->model()->rowCount() == 6; }));
    // The newest deletion comes first, so this recipe goes ahead of t0.
    EXPECT_EQ(screen->model()->ids().first(), QStringLiteral("live"));
    EXPECT_EQ(screen->title(), QStringLiteral("Trash (6)"));
}
