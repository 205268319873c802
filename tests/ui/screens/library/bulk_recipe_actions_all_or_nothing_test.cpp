// A bulk action whose write fails half-way over a real file: a trigger refuses the second recipe
// of the selection, and every member of every screen leaves every row as it was, shows the error
// in place of its loading toast and keeps the selection; open lists re-run once per action.
#include "bulk_actions_fixture.h"

#include "ui/screens/library/recipe_list_screen.h"
#include "ui/widgets/selection_bar/selection_bar_view.h"

#include <QTest>

namespace bulk_recipe_actions_all_or_nothing_test {

using namespace quillmere::test;
using quillmere::AppSnackbar;
using quillmere::BulkAction;
using quillmere::BulkActionOutcome;
using quillmere::BulkScreen;
using Status = BulkActionOutcome::Status;

// Lets an SQLite trigger refuse one row of a multi-recipe write and checks that the whole action
// is undone with it. Tests that compare outcomes run the action over the recording host and read
// the file through a plain connection of its own, so they see what was really stored. One test
// goes through the real list screen and its bar instead, to see the loading toast replaced and the
// selection kept. The last test sets no trigger and counts how often a watched list is delivered
// per action. Each refusing trigger has to exist before the action runs.
class BulkRecipeActionsAllOrNothing : public BulkActionsTest {
protected:
    void SetUp() override
    {
        BulkActionsTest::SetUp();
        m_selection = {QStringLiteral("k_soup"), QStringLiteral("k_pie"), QStringLiteral("k_zeta")};
        // The mixed flags make the search favourite a setting one, and k_pie is among those that
        // have to change, so that case also reaches the refused row.
        m_results = {{"k_soup", true}, {"k_pie", false}, {"k_zeta", false}};
    }

    void refuseUpdatesOfThePie()
    {
        // RAISE(ABORT) backs out the statement that hit it but leaves the surrounding transaction
        // open with its earlier changes, so the other rows come back only if the action rolls back
        // itself. A delete is caught too, since it sets deleted_at by an update.
        raw().exec(QStringLiteral("CREATE TRIGGER stop_pie BEFORE UPDATE ON recipes WHEN new.id = 'k_pie' "
                                  "BEGIN SELECT RAISE(ABORT, 'x'); END"));
    }
};

TEST_F(BulkRecipeActionsAllOrNothing, AFailedUpdateLeavesEveryRowAndTheSelection)
{
    refuseUpdatesOfThePie();
    struct Case {
        const char* name;
        BulkScreen screen;
        BulkAction action;
        bool loading = false;
    };
    // Copy is absent because it inserts, which this trigger does not see; AFailedCopyKeepsNoCopy
    // covers it.
    const QList<Case> cases = {
        {"list delete", BulkScreen::recipeList, BulkAction::remove},
        {"list move", BulkScreen::recipeList, BulkAction::move, true},
        {"list course", BulkScreen::recipeList, BulkAction::setCourse},
        {"list category", BulkScreen::recipeList, BulkAction::setCategory},
        {"list favourite", BulkScreen::recipeList, BulkAction::favorite},
        {"search delete", BulkScreen::search, BulkAction::remove},
        {"search move", BulkScreen::search, BulkAction::move},
        {"search favourite", BulkScreen::search, BulkAction::favorite},
        {"uncategorized delete", BulkScreen::uncategorized, BulkAction::remove},
        {"uncategorized course", BulkScreen::uncategorized, BulkAction::setCourse},
        {"uncategorized category", BulkScreen::uncategorized, BulkAction::setCategory},
        {"uncategorized favourite", BulkScreen::uncategorized, BulkAction::favorite},
    };
    // One snapshot serves all cases, because none of them may change a row.
    const QList<QVariantList> before = recipeRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_record = {};
        const BulkActionOutcome outcome = runAction(c.screen, c.action);
        EXPECT_EQ(outcome.status, Status::failed);
        EXPECT_TRUE(outcome.error.contains(u'x')) << outcome.error.toStdString();
        EXPECT_EQ(recipeRows(), before);
        ASSERT_FALSE(m_record.toasts.isEmpty());
        // The refusal's own text stays in the outcome and the log.
        EXPECT_EQ(m_record.toasts.last(), QStringLiteral("info This change was refused, so nothing was saved."));
        // Three recipes are too few for the favourite's loading toast, which needs more than five,
        // so of these cases the list move alone has two toasts: loading, then the refusal.
        EXPECT_EQ(m_record.toasts.size(), c.loading ? 2 : 1);
        EXPECT_EQ(m_record.exits, 0);
        EXPECT_EQ(m_record.invalidations, 0);
    }
}

TEST_F(BulkRecipeActionsAllOrNothing, AFailedCopyKeepsNoCopy)
{
    // The ids of copies are not known beforehand, so the trigger goes by title. k_zeta is last in
    // the selection, behind two recipes that can be copied.
    raw().exec(QStringLiteral("CREATE TRIGGER stop_zeta BEFORE INSERT ON recipes WHEN new.title LIKE 'Zeta%' "
                              "BEGIN SELECT RAISE(ABORT, 'x'); END"));
    const qint64 recipes = raw().count(QStringLiteral("recipes"));
    const qint64 ingredients = raw().count(QStringLiteral("ingredients"));
    const qint64 steps = raw().count(QStringLiteral("steps"));
    for (const BulkScreen screen : {BulkScreen::recipeList, BulkScreen::search}) {
        SCOPED_TRACE(int(screen));
        m_record = {};
        EXPECT_EQ(runAction(screen, BulkAction::copy).status, Status::failed);
        EXPECT_EQ(raw().count(QStringLiteral("recipes")), recipes);
        EXPECT_EQ(raw().count(QStringLiteral("ingredients")), ingredients);
        EXPECT_EQ(raw().count(QStringLiteral("steps")), steps);
        EXPECT_EQ(m_record.toasts.last(), QStringLiteral("info This change was refused, so nothing was saved."));
        EXPECT_EQ(m_record.exits, 0);
    }
}

TEST_F(BulkRecipeActionsAllOrNothing, TheListTakesItsLoadingToastDownAndKeepsTheSelection)
{
    refuseUpdatesOfThePie();
    m_window->resize(1280, 860);
    m_router.go(QStringLiteral("/recipes?cookbook=kitchen"));
    settle();
    auto* screen = qobject_cast<quillmere::RecipeListScreen*>(m_routerView->currentPage());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !screen->controller().shown().isEmpty(); }));
    // Six, because the favourite's loading toast appears above five. The order of the clicks is
    // also the order expected from selectedIds() at the end.
    const QStringList six = {"k_soup", "k_eclair", "k_pie", "k_100%", "k_a_b", "k_pasta"};
    for (const QString& id : six)
        screen->controller().click(id, Qt::ControlModifier);
    settle();
    auto* bar = qobject_cast<quillmere::SelectionBarView*>(m_shell->state().selectionBar.value());
    ASSERT_NE(bar, nullptr);
    const QList<QVariantList> before = recipeRows();

    bar->bar().primaryActions.at(1).onTap(); // Favorite
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_TRUE(AppSnackbar::current()->isLoading());
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("6 recipes favorited"));
    ASSERT_TRUE(waitUntil([&] { return AppSnackbar::current() && !AppSnackbar::current()->isLoading(); }));
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("This change was refused, so nothing was saved."));
    settle();
    EXPECT_EQ(recipeRows(), before);
    EXPECT_TRUE(screen->controller().isSelecting());
    EXPECT_EQ(screen->controller().selectedIds(), six);
}

TEST_F(BulkRecipeActionsAllOrNothing, OpenListsRerunOncePerAction)
{
    auto stream = m_context->database().recipeDao().watchSummariesForCookbook(QStringLiteral("kitchen"));
    int deliveries = 0;
    stream->listen([&](const QList<quillmere::RecipeSummary>&) { ++deliveries; }, [](const std::exception_ptr&) {});
    ASSERT_TRUE(waitUntil([&] { return deliveries == 1; }));
    m_selection = {"k_soup", "k_eclair", "k_pie", "k_100%", "k_a_b", "k_pasta", "k_salad"};
    // Move comes last, as it takes the recipes out of the watched kitchen.
    for (const BulkAction action : {BulkAction::favorite, BulkAction::setCourse, BulkAction::move}) {
        SCOPED_TRACE(int(action));
        const int start = deliveries;
        EXPECT_EQ(runAction(BulkScreen::recipeList, action).status, Status::written);
        settle();
        // Seven recipes written one by one could deliver up to seven times; the extra wait lets a
        // late second delivery arrive and be counted.
        QTest::qWait(50);
        EXPECT_EQ(deliveries - start, 1);
    }
}

} // namespace bulk_recipe_actions_all_or_nothing_test
