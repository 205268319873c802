// The recipe list screen in the whole shell over the library file: the routes that open it,
// the desktop header, the pane beside the list, the keyboard as the user presses it, trashing
// with Undo, the add controls, the refresh and the selection bar.
#include "recipe_list_fixture.h"

#include "../../shell_fixture.h"

#include "providers/cookbook_providers.h"
#include "support/screenshot.h"
#include "ui/layouts/master_detail_layout.h"
#include "ui/screens/library/recipe_list_body.h"
#include "ui/screens/library/recipe_list_desktop_view.h"
#include "ui/screens/library/recipe_list_screen.h"
#include "ui/screens/library/recipe_list_touch_view.h"
#include "ui/screens/library/recipe_row_list.h"
#include "ui/screens/library/recipe_list_toolbar.h"
#include "ui/screens/recipe/recipe_screen.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/page_header.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace recipe_list_screen_test {

using namespace quillmere::test;
using quillmere::AppSnackbar;
using quillmere::RecipeListBody;
using quillmere::RecipeListDesktopView;
using quillmere::RecipeListTouchView;
using Phase = quillmere::RecipeListController::Phase;

// Keys that reach a widget after the list has passed them on.
class KeyCatcher final : public QObject {
public:
    // Key codes in order of arrival. Key presses alone are recorded, so a QTest::keyClick, which
    // sends a press and a release, adds one entry.
    QList<int> keys;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The filter sees what is delivered to the widget it is installed on. Installed on the
        // screen's parent, it therefore records the keys that the body and the screen left
        // unaccepted, because Qt hands an ignored key press on to the parent widget.
        if (event->type() == QEvent::KeyPress)
            keys.append(static_cast<QKeyEvent*>(event)->key());
        // Returning false lets the event go on to the watched widget, so recording does not change
        // what the shell does with the key.
        return false;
    }
};

// Puts the list into the whole shell. The tests open a page with openList, act through press, the
// mouse or the controller, and compare ids from shown with what the layout displays.
class ListShellTest : public ShellTest {
protected:
    void makeContext() override
    {
        // The context comes first because both the screen registration and the library filling
        // take their objects from it.
        m_context = makeTestContext(m_dir, kNowMs);
        registerScreens(m_pages, *m_context);
        fillLibrary(m_context->database());
    }

    void TearDown() override
    {
        // The snackbar is reached through static functions and not through the fixture. It is
        // dismissed before the shell goes down, so a message of one test is not found as the
        // current one by the next.
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    // Resizes before it navigates, so the page is built at the asked width, then waits until the
    // first load has ended. The result is null when the route leads to another kind of page, so
    // callers check it before use.
    quillmere::RecipeListScreen* openList(const QString& location, int width = 1280, const QVariant& extra = {})
    {
        m_window->resize(width, 860);
        settle();
        m_router.go(location, extra);
        settle();
        auto* screen = qobject_cast<quillmere::RecipeListScreen*>(m_routerView->currentPage());
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns a pointer.
        EXPECT_NE(screen, nullptr) << location.toStdString();
        if (screen)
            EXPECT_TRUE(waitUntil([&] { return screen->controller().phase() != Phase::loading; }));
        settle();
        return screen;
    }

    // Null when the screen has its touch layout. The tests mostly ask again after a step that can
    // change the layout instead of keeping the pointer.
    static RecipeListDesktopView* desktop(quillmere::RecipeListScreen* screen)
    {
        return qobject_cast<RecipeListDesktopView*>(screen->layoutView());
    }

    // Sends the key straight to the body, so the test does not depend on which widget has the
    // focus. A key that nobody accepts still climbs to the parents, which KeyCatcher relies on.
    static void press(quillmere::RecipeListScreen* screen, int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(screen->body(), Qt::Key(key), modifiers);
        settle();
    }

    // The ids come from the controller in list order, not from the widgets, so an index here is a
    // position in the list.
    QStringList shown(quillmere::RecipeListScreen* screen) { return idsOf(screen->controller().shown()); }
};

// The suite has the same name as the screen class, so the tests must write
// quillmere::RecipeListScreen when they mean the screen.
class RecipeListScreen : public ListShellTest {};

TEST_F(RecipeListScreen, RoutesOpenTheListWithTheirTitleAndCookbook)
{
    struct Case {
        QString location;
        QVariant extra;
        QString title;
        QString cookbook;
    };
    // Shows how title and cookbook are settled. Plain "/recipes" is "All recipes", a filter makes
    // it "Recipes", and a title in the link replaces both, as in "Soups". Without a cookbook in
    // the link the list falls back to "starter". For "/recipes/list" the cookbook and title come
    // from the extra map instead of the query.
    const QList<Case> cases = {
        {"/recipes", {}, "All recipes", "starter"},
        {"/recipes?cookbook=kitchen&course=dinner", {}, "Recipes", "kitchen"},
        {"/recipes?cookbook=kitchen&category=soup", {}, "Recipes", "kitchen"},
        {"/recipes?cookbook=kitchen&category=soup&title=Soups", {}, "Soups", "kitchen"},
        {"/recipes/all?cookbook=bakery", {}, "View All Recipes", "bakery"},
        {"/recipes/all", {}, "View All Recipes", "starter"},
        {"/recipes/list", QVariantMap{{"cookbookId", "garden"}, {"title", "Greens"}}, "Greens", "garden"},
        {"/recipes/list", {}, "Recipes", "starter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        quillmere::RecipeListScreen* screen = openList(c.location, 1280, c.extra);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->title(), c.title);
        EXPECT_EQ(screen->controller().effectiveCookbookId(), c.cookbook);
    }
}

// Mended: the subtitle once named the selected cookbook even for a list of another one.
TEST_F(RecipeListScreen, DesktopSubtitleNamesTheListedCookbookNotTheSelectedOne)
{
    // The selected cookbook differs from the one in the link on purpose: with the same cookbook in
    // both places the subtitle check could not tell them apart.
    m_context->cookbooks().selectedCookbookId().set(QStringLiteral("garden"));
    quillmere::RecipeListScreen* screen = openList(QStringLiteral("/recipes?cookbook=kitchen"));
    ASSERT_NE(screen, nullptr);
    // The label is tested for null first, since polling can begin before the header has a
    // subtitle.
    ASSERT_TRUE(waitUntil([&] { return desktop(screen)->pageHeader()->subtitleLabel() != nullptr
        && desktop(screen)->pageHeader()->subtitleLabel()->text() == QStringLiteral("Cookbook kitchen"); }));

    // Without a cookbook in the link the list follows the selection: garden at first, then bakery
    // as soon as the selection changes, with no new navigation in between.
    quillmere::RecipeListScreen* following = openList(QStringLiteral("/recipes"));
    ASSERT_NE(following, nullptr);
    EXPECT_EQ(following->controller().effectiveCookbookId(), QStringLiteral("garden"));
    m_context->cookbooks().selectedCookbookId().set(QStringLiteral("bakery"));
    ASSERT_TRUE(waitUntil([&] { return shown(following) == QStringList({"b_bread", "b_bun", "b_roll"}); }));
}

TEST_F(RecipeListScreen, ClickOpensTheRecipeBesideTheListAndEscapeUndoesOneStepAtATime)
{
    quillmere::RecipeListScreen* screen = openList(QStringLiteral("/recipes?cookbook=kitchen"));
    ASSERT_NE(screen, nullptr);
    auto* grid = screen->body()->grid();
    ASSERT_EQ(screen->body()->currentPage(), static_cast<QWidget*>(grid));
    const QString first = shown(screen).first();
    // An item view gets its mouse events on the viewport, and visualRect gives viewport
    // coordinates, so the centre of the first item can be used as it is.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    settle();
    RecipeListDesktopView* view = desktop(screen);
    ASSERT_NE(view->masterDetail(), nullptr);
    ASSERT_NE(view->detail(), nullptr);
    EXPECT_EQ(view->detail()->recipeId(), first);
    EXPECT_TRUE(view->detail()->isEmbedded());
    // Opening the pane narrows the list, and the body goes over from the grid to the rows.
    EXPECT_EQ(screen->body()->currentPage(), static_cast<QWidget*>(screen->body()->rows()));
    EXPECT_EQ(view->masterDetail()->preferenceKey(), QStringLiteral("master_detail_width_recipes"));

    // With the pane open, moving the active recipe also changes the detail: the click left index 0
    // active, so one Down shows index 1.
    press(screen, Qt::Key_Down);
    EXPECT_EQ(desktop(screen)->detail()->recipeId(), shown(screen).at(1));
    press(screen, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(screen->controller().isSelecting());

    // Installed only now, so the Down and Ctrl+A before it cannot be among the recorded keys.
    KeyCatcher parent;
    screen->parentWidget()->installEventFilter(&parent);
    // Each Escape undoes one layer: the first ends the selection and keeps the pane, the second
    // closes the pane. Both are used up by the screen, and only the third, with nothing left to
    // undo, reaches the parent.
    press(screen, Qt::Key_Escape);
    EXPECT_FALSE(screen->controller().isSelecting());
    EXPECT_NE(desktop(screen)->masterDetail(), nullptr);
    press(screen, Qt::Key_Escape);
    EXPECT_EQ(desktop(screen)->masterDetail(), nullptr);
    EXPECT_TRUE(parent.keys.isEmpty());
    press(screen, Qt::Key_Escape);
    EXPECT_EQ(parent.keys, QList<int>{Qt::Key_Escape});
}

TEST_F(RecipeListScreen, EnterAtANarrowDesktopWidthOpensTheRecipePage)
{
    // 940 is wide enough for the desktop layout but too narrow for two panes, so a recipe has to
    // open as a page of its own.
    quillmere::RecipeListScreen* screen = openList(QStringLiteral("/recipes?cookbook=kitchen"), 940);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->controller().isTwoPane());
    // Down only makes the first recipe active here. No pane appears, and it takes Return to go to
    // the recipe's route.
    press(screen, Qt::Key_Down);
    EXPECT_EQ(desktop(screen)->masterDetail(), nullptr);
    const QString first = shown(screen).first();
    press(screen, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == QStringLiteral("/recipe/") + first; }));
}

TEST_F(RecipeListScreen, ItemViewKeysNeverRunAndReachTheParent)
{
    quillmere::RecipeListScreen* screen = openList(QStringLiteral("/recipes?cookbook=kitchen"));
    ASSERT_NE(screen, nullptr);
    // The small view size shows the rows without a pane, so the keys below meet the row list and
    // not the grid.
    screen->controller().setViewSize(quillmere::RecipeViewSize::small);
    settle();
    auto* rows = screen->body()->rows();
    ASSERT_EQ(screen->body()->currentPage(), static_cast<QWidget*>(rows));
    EXPECT_EQ(rows->focusPolicy(), Qt::NoFocus);
    KeyCatcher parent;
    screen->parentWidget()->installEventFilter(&parent);
    // Keys a Qt item view would act on by itself: End, PageDown and Home move its current index,
    // and a letter starts its keyboard search.
    const QList<int> keys = {Qt::Key_End, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_T, Qt::Key_Backspace};
    for (int key : keys)
        press(screen, key);
    // The whole sequence must arrive in order, which shows that no key was swallowed on the way.
    // The checks after it show that none had a side effect either: no current index, no scrolling,
    // no active recipe.
    EXPECT_EQ(parent.keys, keys);
    EXPECT_FALSE(rows->currentIndex().isValid());
    EXPECT_EQ(rows->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(screen->controller().active().has_value());
}

TEST_F(RecipeListScreen, ForwardDeleteAndTheMenusDeleteTrashAtOnceWithUndo)
{
    quillmere::RecipeListScreen* screen = openList(QStringLiteral("/recipes?cookbook=kitchen"));
    ASSERT_NE(screen, nullptr);
    // Taken before anything is deleted, so later steps can name recipes by their first positions
    // although the list changes.
    const QStringList before = shown(screen);
    press(screen, Qt::Key_Down);
    press(screen, Qt::Key_Delete);
    ASSERT_TRUE(waitUntil([&] { return !shown(screen).contains(before.first()); }));
    // The active mark moves on to the recipe that followed the deleted one, so a second Delete
    // would go on down the list.
    ASSERT_TRUE(waitUntil([&] { return screen->controller().active() == before.at(1); }));
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("1 recipe moved to trash"));
    ASSERT_NE(AppSnackbar::current()->actionButton(), nullptr);
    ASSERT_NE(AppSnackbar::current()->secondActionButton(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->secondActionButton()->text(), QStringLiteral("View"));
    // The first action is the undo: after the click the recipe is back in the list. The second,
    // "View", is tried at the end of the test.
    AppSnackbar::current()->actionButton()->click();
    ASSERT_TRUE(waitUntil([&] { return shown(screen).contains(before.first()); }));

    // Without this the wait for a current snackbar further down could be met by the old message.
    AppSnackbar::dismiss();
    const auto items = screen->contextItems(screen->controller().shown().at(2));
    // ASSERT, because the code below reads items[5] and a shorter menu would be read out of
    // bounds.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_TRUE(items[5].destructive);
    // The action is called directly and the recipe leaves the list without any dialog being
    // answered, just as with the Delete key.
    items[5].action();
    ASSERT_TRUE(waitUntil([&] { return !shown(screen).contains(before.at(2)); }));
    ASSERT_TRUE(waitUntil([&] { return AppSnackbar::current() != nullptr; }));
    ASSERT_NE(AppSnackbar::current()->secondActionButton(), nullptr);
    AppSnackbar::current()->secondActionButton()->click();
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == QStringLiteral("/settings/trash"); }));
}

TEST_F(RecipeListScreen, NewRecipeControlsFollowTheAddRightAndTheWidth)
{
    quillmere::RecipeListScreen* wide = openList(QStringLiteral("/recipes?cookbook=kitchen"), 1280);
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(desktop(wide)->newRecipeControl(), nullptr);
    EXPECT_EQ(desktop(wide)->newRecipeControl()->text(), QStringLiteral("New recipe"));

    // At 1000 the control is still there but carries no text, so its name and shortcut are found
    // in the tooltip.
    quillmere::RecipeListScreen* narrow = openList(QStringLiteral("/recipes?cookbook=kitchen"), 1000);
    ASSERT_NE(narrow, nullptr);
    ASSERT_NE(desktop(narrow)->newRecipeControl(), nullptr);
    EXPECT_TRUE(desktop(narrow)->newRecipeControl()->text().isEmpty());
    EXPECT_EQ(desktop(narrow)->newRecipeControl()->toolTip(), QStringLiteral("New recipe   Ctrl+N"));
    // Taking the right away removes the control altogether: the getter returns null and not a
    // disabled button.
    narrow->controller().setCanAdd(false);
    settle();
    EXPECT_EQ(desktop(narrow)->newRecipeControl(), nullptr);

    // The empty state's button is there whatever the right.
    quillmere::RecipeListScreen* empty = openList(QStringLiteral("/recipes?cookbook=nothing_here"), 1280);
    ASSERT_NE(empty, nullptr);
    empty->controller().setCanAdd(false);
    settle();
    ASSERT_NE(empty->body()->emptyState(), nullptr);
    EXPECT_EQ(empty->body()->currentPage(), static_cast<QWidget*>(empty->body()->emptyState()));
    ASSERT_NE(empty->body()->emptyState()->actionButton(), nullptr);
    EXPECT_EQ(empty->body()->emptyState()->titleLabel()->text(), QStringLiteral("No recipes yet"));
}

TEST_F(RecipeListScreen, TouchPullWaitsWhenSignedOutAndRunsTheSyncWhenSignedIn)
{
    // The window itself stays 1280 wide. The shell and the screen are each told a width of 500,
    // and the screen then has its touch view.
    m_shell->setWindowWidthOverride(500);
    quillmere::RecipeListScreen* screen = openList(QStringLiteral("/recipes?cookbook=kitchen"));
    ASSERT_NE(screen, nullptr);
    screen->setWindowWidthOverride(500);
    auto* touch = qobject_cast<RecipeListTouchView*>(screen->layoutView());
    ASSERT_NE(touch, nullptr);
    ASSERT_NE(touch->addButton(), nullptr);
    std::vector<std::string> steps;
    // Notes the requested pause and returns at once, so the test can check the length without
    // waiting for it.
    const auto pause = [&](std::chrono::milliseconds ms) -> QCoro::Task<void> {
        steps.push_back("pause " + std::to_string(ms.count()));
        co_return;
    };
    touch->body()->gridRefresh()->setPause(pause);
    // Signed out, a pull only holds its indicator for 400 ms: one pause is recorded and no sync.
    QCoro::waitFor(touch->body()->gridRefresh()->refresh());
    EXPECT_EQ(steps, std::vector<std::string>{"pause 400"});

    steps.clear();
    // The account is a pair of callbacks, one that says whether somebody is signed in and one that
    // runs the sync. Both write to or depend on this test alone, so no network is used.
    screen->setAccount({[] { return true; }, [&]() -> QCoro::Task<void> {
        steps.push_back("sync");
        co_return;
    }});
    // The view is asked for again and given the recorder again, so the check does not rest on
    // setAccount keeping the old view.
    touch = qobject_cast<RecipeListTouchView*>(screen->layoutView());
    ASSERT_NE(touch, nullptr);
    touch->body()->gridRefresh()->setPause(pause);
    QCoro::waitFor(touch->body()->gridRefresh()->refresh());
    // The exact list also proves that the signed-in pull does not add the 400 ms pause to the
    // sync.
    EXPECT_EQ(steps, std::vector<std::string>{"sync"});
}

TEST_F(RecipeListScreen, SelectionBarFollowsTheSelectionAndStaysAwayForAnEmptySelectAll)
{
    quillmere::RecipeListScreen* screen = openList(QStringLiteral("/recipes?cookbook=kitchen"));
    ASSERT_NE(screen, nullptr);
    // A click with Ctrl selects the recipe, and the shell then gets a selection bar. Deselecting
    // that single recipe takes the bar away again.
    screen->controller().click(shown(screen).at(0), Qt::ControlModifier);
    settle();
    EXPECT_NE(m_shell->state().selectionBar.value(), nullptr);
    screen->controller().toggleSelection(shown(screen).at(0));
    settle();
    EXPECT_EQ(m_shell->state().selectionBar.value(), nullptr);

    quillmere::RecipeListScreen* empty = openList(QStringLiteral("/recipes?cookbook=nothing_here"));
    ASSERT_NE(empty, nullptr);
    press(empty, Qt::Key_A, Qt::ControlModifier);
    // Select all on an empty list does enter selection mode, but with nothing selected the shell
    // gets no bar. The two states must therefore not be treated as one.
    EXPECT_TRUE(empty->controller().isSelecting());
    EXPECT_EQ(m_shell->state().selectionBar.value(), nullptr);
}

TEST_F(RecipeListScreen, ScreenshotsLightAndDark)
{
    using quillmere::AppColorTheme;
    using quillmere::ThemeMode;
    struct Shot {
        int width;
        bool pane;
    };
    for (const Shot shot : {Shot{940, false}, Shot{1280, true}, Shot{1920, true}, Shot{390, false}, Shot{700, false}}) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            const QString modeName = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
            SCOPED_TRACE(std::to_string(shot.width) + modeName.toStdString());
            apply(AppColorTheme::quillmere, mode);
            // Widths below 900 are taken as touch: 390 and 700. The other three use the real
            // window width without an override.
            const bool touch = shot.width < 900;
            m_shell->setWindowWidthOverride(touch ? std::optional<double>(shot.width) : std::nullopt);
            // A touch shot opens at 940 first. Only when the page exists is the window shrunk and
            // the screen given its own override.
            quillmere::RecipeListScreen* screen = openList(QStringLiteral("/recipes?cookbook=kitchen"),
                touch ? 940 : shot.width);
            ASSERT_NE(screen, nullptr);
            if (touch) {
                m_window->resize(shot.width, 860);
                screen->setWindowWidthOverride(shot.width);
            }
            // Opens the second recipe, so the picture shows a highlighted row that is not simply
            // the first.
            if (shot.pane)
                screen->controller().openRecipe(shown(screen).at(1));
            settle();
            QTest::qWait(200);
            const QString name = QStringLiteral("recipe_list_%1_%2").arg(shot.width).arg(modeName);
            // The picture is not compared with anything. The test only requires that saving gave a
            // non-empty result.
            EXPECT_FALSE(quillmere::test::saveScreenshot(m_window.get(), name).isEmpty());
        }
    }
    // The last shot is the touch one at 700, so the shell's override is still set when the loop
    // ends.
    m_shell->setWindowWidthOverride(std::nullopt);
}

} // namespace recipe_list_screen_test
