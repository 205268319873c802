// Every way out of the recipe editor asks before unsaved edits are dropped: Keep editing leaves
// the page and its typed text as they were, Discard goes where the user asked.
#include <gtest/gtest.h>

#include "root_view_fixture.h"

#include "database/app_database.h"
#include "providers/database_providers.h"
#include "router/navigation_guard.h"
#include "support/editor_fixture_store.h"
#include "support/param_name.h"
#include "support/test_database.h"
#include "ui/screens/editor/editor_details_page.h"
#include "ui/screens/editor/recipe_edit_screen.h"
#include "ui/screens/recipe/recipe_screen.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/desktop_sidebar.h"
#include "ui/shell/nav_row.h"
#include "ui/shell/shell_commands.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace quillmere::test {

// WayOut takes the fixture by reference, and the fixture in turn uses Answer, so the class is
// declared ahead of both.
class RecipeEditScreenGuardBase;

namespace editor_guard_test {

// guardCaseName() indexes its labels by these values, so a reordering here must be repeated there.
enum class Answer { keepEditing, discard, dismiss };

struct WayOut {
    const char* name;
    // Starts the way out; the dialog it asks is answered by the test.
    std::function<void(RecipeEditScreenGuardBase&)> leave;
    // Where the window is after a Discard ("" when the window closes).
    const char* afterDiscard;
};

} // namespace editor_guard_test

// Starts each test in the editor with a typed, unsaved title. The helpers are public because the
// ways out are lambdas outside the class that receive the fixture as an argument.
class RecipeEditScreenGuardBase : public RootViewTest {
public:
    void SetUp() override
    {
        RootViewTest::SetUp();
        // The recipes must be in the database before the editor route is opened, since the page
        // loads r_pancakes from there.
        storeEditorRecipeFixtures(m_context->database().database(), editorRecipeFixtures());
        // Home lies under the editor, which is why going back is expected to end at "/".
        m_root->router().go(QStringLiteral("/"));
        settle();
        m_root->router().push(QStringLiteral("/recipe/r_pancakes/edit"));
        ASSERT_TRUE(waitUntil([this] { return editor() && editor()->state() == RecipeEditScreen::State::editing; }));
        editor()->repaint();
        settle();
        // Reaching the editing state is not taken as proof that the guard is set; without a guard,
        // a way out would ask nothing.
        ASSERT_TRUE(waitUntil([this] { return m_root->navigationGuard().hasGuard(); }));
        QLineEdit* title = editor()->detailsPage()->titleField();
        title->setFocus();
        // Moves the cursor to the end and drops any selection, so the keys append: "Fluffy
        // pancakes" becomes "Fluffy pancakes for two".
        title->end(false);
        QTest::keyClicks(title, QStringLiteral(" for two"));
        ASSERT_TRUE(editor()->hasUnsavedChanges());
    }

    void TearDown() override
    {
        // A page still reading would resume after the library it reads is gone.
        waitUntil([this] {
            // Both page types are checked because a way out can end on a recipe page as well as in
            // an editor. The result of the wait is not tested, so teardown continues after a
            // timeout too.
            for (const RecipeScreen* page : m_window->findChildren<RecipeScreen*>()) {
                if (page->isLoadRunning())
                    return false;
            }
            for (const RecipeEditScreen* page : m_window->findChildren<RecipeEditScreen*>()) {
                if (page->state() == RecipeEditScreen::State::loading)
                    return false;
            }
            return true;
        });
        settle();
        AppSnackbar::dismiss();
        RootViewTest::TearDown();
    }

    AppRootView& root() { return *m_root; }
    QWidget& window() { return *m_window; }
    // Looked up afresh on each call, so nullptr after a discard means that the page has been
    // destroyed, not just covered.
    RecipeEditScreen* editor() const { return m_root ? m_root->findChild<RecipeEditScreen*>() : nullptr; }
    // Drops the query part: "/recipe/r_soup?a=1" gives "/recipe/r_soup".
    QString path() const { return m_root->router().currentLocation().section(u'?', 0, 0); }

    QWidget* dialog() const { return m_window ? m_window->findChild<QWidget*>(QStringLiteral("choiceDialog")) : nullptr; }
    int dialogs() const { return int(m_window->findChildren<QWidget*>(QStringLiteral("choiceDialog")).size()); }

    // Waits for the dialog to be visible, answers it as a user would, by Escape or a click, and
    // settles so that the navigation it releases can run.
    void answer(editor_guard_test::Answer answer)
    {
        ASSERT_TRUE(waitUntil([this] { return dialog() != nullptr && dialog()->isVisible(); }));
        EXPECT_EQ(dialogs(), 1) << "asked once, not twice";
        if (answer == editor_guard_test::Answer::dismiss) {
            QTest::keyClick(dialog(), Qt::Key_Escape);
        } else {
            const QString name = answer == editor_guard_test::Answer::discard ? QStringLiteral("choiceDialogConfirm")
                                                                             : QStringLiteral("choiceDialogDecline");
            auto* button = m_window->findChild<QPushButton*>(name);
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        settle();
    }
};

namespace editor_guard_test {

const WayOut kWaysOut[] = {
    {"HeaderBackButton",
        [](RecipeEditScreenGuardBase& t) { t.editor()->findChild<HeaderBackButton*>()->button()->click(); }, "/"},
    {"CtrlBracket",
        [](RecipeEditScreenGuardBase& t) {
            // The shortcut is pressed while the title field has focus, so the field must not
            // swallow it.
            t.editor()->detailsPage()->titleField()->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_BracketLeft, Qt::ControlModifier);
        },
        "/"},
    {"Sidebar",
        [](RecipeEditScreenGuardBase& t) {
            // Calls the navigation function with the guard, without clicking a sidebar row.
            goToDestination(t.root().router(), t.root().navigationGuard(), ShellDestination::Planner);
        },
        "/planner"},
    {"CommandPalette", [](RecipeEditScreenGuardBase& t) { t.root().commands().go(QStringLiteral("/shopping")); },
        "/shopping"},
    {"AGoThatReplacesTheStack", [](RecipeEditScreenGuardBase& t) { t.root().router().go(QStringLiteral("/more")); },
        "/more"},
    {"ReplaceOfTheTopPage",
        [](RecipeEditScreenGuardBase& t) { t.root().router().replace(QStringLiteral("/recipe/r_soup")); },
        "/recipe/r_soup"},
    {"ToastViewAction",
        [](RecipeEditScreenGuardBase& t) {
            AppRouter* router = &t.root().router();
            AppSnackbar::successWithAction(t.editor(), QStringLiteral("Saved elsewhere"), QStringLiteral("View"),
                [router] { router->go(QStringLiteral("/recipe/r_soup")); });
            // A failure here leaves only the lambda; the test would then fail again in answer(),
            // waiting for a dialog.
            ASSERT_NE(AppSnackbar::current(), nullptr);
            AppSnackbar::current()->actionButton()->click();
        },
        "/recipe/r_soup"},
    {"WindowClose", [](RecipeEditScreenGuardBase& t) { t.window().close(); }, ""},
};

} // namespace editor_guard_test

class RecipeEditScreenGuard
    : public RecipeEditScreenGuardBase,
      public ::testing::WithParamInterface<std::tuple<editor_guard_test::WayOut, editor_guard_test::Answer>> {};

// Eight ways out times three answers makes 24 cases.
TEST_P(RecipeEditScreenGuard, AsksOnceAndKeepsOrDropsTheEditAsAnswered)
{
    const auto& [way, choice] = GetParam();
    // The way out has to return while the question is still open, because the answer is given only
    // on the next line.
    way.leave(*this);
    answer(choice);
    if (choice == editor_guard_test::Answer::discard) {
        // A closed window has no new location to compare, so its visibility is checked instead.
        if (QString::fromLatin1(way.afterDiscard).isEmpty()) {
            EXPECT_FALSE(m_window->isVisible());
        } else {
            EXPECT_TRUE(waitUntil([&] { return path() == QString::fromLatin1(way.afterDiscard); }));
            EXPECT_EQ(editor(), nullptr);
        }
        return;
    }
    // Keep editing and Escape share these checks: dismissing the question must not lose the edit.
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(path(), u"/recipe/r_pancakes/edit");
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->detailsPage()->titleField()->text(), u"Fluffy pancakes for two");
    EXPECT_TRUE(editor()->hasUnsavedChanges());
    // The guard stays in place, so the next attempt to leave asks again.
    EXPECT_TRUE(m_root->navigationGuard().hasGuard());
}

// Builds names such as "Sidebar_Discard". GoogleTest requires them to be unique and made of
// letters, digits and underscores.
std::string guardCaseName(
    const ::testing::TestParamInfo<std::tuple<editor_guard_test::WayOut, editor_guard_test::Answer>>& info)
{
    static const char* answers[] = {"KeepEditing", "Discard", "Dismissed"};
    return std::string(std::get<0>(info.param).name) + "_" + answers[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(RecipeEditScreenGuard, RecipeEditScreenGuard,
    ::testing::Combine(::testing::ValuesIn(editor_guard_test::kWaysOut),
        ::testing::Values(editor_guard_test::Answer::keepEditing, editor_guard_test::Answer::discard,
            editor_guard_test::Answer::dismiss)),
    guardCaseName);

// Has no parameters, so its tests run once each and not once per way out and answer.
class RecipeEditScreenGuardPlain : public RecipeEditScreenGuardBase {};

// A push leaves the editor in the stack below the new page. Nothing is dropped, so there is
// nothing to ask, and going back finds the same typed text.
TEST_F(RecipeEditScreenGuardPlain, APushAboveTheEditorKeepsItAndAsksNothing)
{
    m_root->router().push(QStringLiteral("/recipe/r_soup"));
    settle();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(path(), u"/recipe/r_soup");
    m_root->router().back();
    settle();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->detailsPage()->titleField()->text(), u"Fluffy pancakes for two");
}

TEST_F(RecipeEditScreenGuardPlain, NothingUnsavedLeavesWithoutAQuestion)
{
    QLineEdit* title = editor()->detailsPage()->titleField();
    // Restoring the stored title clears the unsaved state, so what counts is the difference from
    // the loaded recipe, not whether the field was touched.
    title->setText(QStringLiteral("Fluffy pancakes"));
    ASSERT_FALSE(editor()->hasUnsavedChanges());
    m_root->router().back();
    settle();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(path(), u"/");
}

TEST_F(RecipeEditScreenGuardPlain, TheGuardGoesWithThePageAndLeavesOthersAlone)
{
    m_root->router().go(QStringLiteral("/"));
    answer(editor_guard_test::Answer::discard);
    EXPECT_FALSE(m_root->navigationGuard().hasGuard());
    // A page opened later that is still loading asks nothing.
    m_root->router().push(QStringLiteral("/recipe/r_soup/edit"));
    // There is no settle() after the push, so going back does not wait for the recipe to load.
    m_root->router().back();
    settle();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(path(), u"/");
}

} // namespace quillmere::test
