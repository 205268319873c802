// The app-wide shortcuts do what their keys say from inside the page area, and nothing while an
// overlay holds the focus.
#include <gtest/gtest.h>

#include "root_view_fixture.h"

#include "providers/sidebar_collapsed_notifier.h"
#include "router/navigation_guard.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/command_palette.h"
#include "ui/shell/desktop_sidebar.h"
#include "ui/shell/shell_navigation.h"
#include "ui/shell/shell_overlays.h"
#include "ui/widgets/new_recipe_dialog/new_recipe_chooser.h"
#include "ui/widgets/new_recipe_dialog/option_card.h"

#include <QLineEdit>
#include <QTest>

namespace quillmere::test {
namespace {

class AppShortcutsTest : public RootViewTest {
protected:
    QString path() const { return m_root->router().currentLocation().section(u'?', 0, 0); }

    void focusPage() { m_root->shell()->setFocus(Qt::OtherFocusReason); }
};

TEST_F(AppShortcutsTest, DigitsGoToTheNumberedDestinationsAndCommaToSettings)
{
    const QList<ShellDestination> numbered = numberedShellDestinations();
    ASSERT_EQ(numbered.size(), 7);
    for (int i = 0; i < numbered.size(); ++i) {
        SCOPED_TRACE(i + 1);
        focusPage();
        pressCtrl(Qt::Key(Qt::Key_1 + i));
        EXPECT_EQ(path(), destinationInfo(numbered[i]).path);
    }
    focusPage();
    pressCtrl(Qt::Key_Comma);
    EXPECT_EQ(path(), QStringLiteral("/settings"));
    EXPECT_EQ(m_root->shell()->state().currentNavIndex.value(), *destinationInfo(ShellDestination::Settings).mobileTabIndex);
    // Eight and nine are bound to nothing.
    focusPage();
    pressCtrl(Qt::Key_8);
    pressCtrl(Qt::Key_9);
    EXPECT_EQ(path(), QStringLiteral("/settings"));
}

TEST_F(AppShortcutsTest, SearchNewRecipeAndSidebarKeys)
{
    focusPage();
    pressCtrl(Qt::Key_F);
    EXPECT_EQ(path(), QStringLiteral("/search"));
    // No cookbook chosen: the chooser offers a new recipe in the starter cookbook, on top of the page.
    pressCtrl(Qt::Key_N);
    settle();
    auto* chooser = m_root->window()->findChild<NewRecipeChooser*>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->cookbookId(), QStringLiteral("starter"));
    EXPECT_EQ(path(), QStringLiteral("/search"));
    QTest::mouseClick(chooser->createCard(), Qt::LeftButton);
    EXPECT_EQ(m_root->router().currentLocation(), QStringLiteral("/cookbook/starter/new-recipe"));
    EXPECT_TRUE(m_root->router().canGoBack());
    EXPECT_FALSE(chooser->isVisible()) << "closed before the editor opened";
    focusPage();
    const bool collapsed = m_context->sidebarCollapsed().value();
    pressCtrl(Qt::Key_B);
    EXPECT_EQ(m_context->sidebarCollapsed().value(), !collapsed);
}

TEST_F(AppShortcutsTest, BackPopsThroughTheEditorGuardAndDoesNothingOnARootPage)
{
    focusPage();
    pressCtrl(Qt::Key_BracketLeft);
    EXPECT_EQ(path(), QStringLiteral("/"));

    m_root->router().push(QStringLiteral("/recipe/r1/edit"));
    settle();
    int asked = 0;
    bool mayLeave = false;
    const quint64 token = m_root->navigationGuard().set([&]() -> QCoro::Task<bool> {
        ++asked;
        co_return mayLeave;
    });
    focusPage();
    pressCtrl(Qt::Key_BracketLeft);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(path(), QStringLiteral("/recipe/r1/edit")) << "the user chose to stay: the edit is kept";
    mayLeave = true;
    focusPage();
    pressCtrl(Qt::Key_BracketLeft);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(path(), QStringLiteral("/"));
    m_root->navigationGuard().clear(token);
}

TEST_F(AppShortcutsTest, SettingsKeySetsThePhoneTabEvenWhenTheEditorKeepsThePage)
{
    m_root->router().push(QStringLiteral("/recipe/r1/edit"));
    settle();
    const quint64 token = m_root->navigationGuard().set([]() -> QCoro::Task<bool> { co_return false; });
    focusPage();
    pressCtrl(Qt::Key_Comma);
    EXPECT_EQ(path(), QStringLiteral("/recipe/r1/edit"));
    EXPECT_EQ(m_root->shell()->state().currentNavIndex.value(), *destinationInfo(ShellDestination::Settings).mobileTabIndex);
    m_root->navigationGuard().clear(token);
}

// Scenario: the user types in a field of the page and presses Ctrl+K; a line edit takes that key
// as "delete to the end of the line", which must neither happen nor keep the palette shut.
TEST_F(AppShortcutsTest, CtrlKOpensThePaletteFromAFocusedLineEditWithoutEditingIt)
{
    auto* field = new QLineEdit(m_root->shell());
    field->setGeometry(400, 20, 200, 30);
    field->show();
    field->setText(QStringLiteral("lemon tart"));
    field->setCursorPosition(0);
    field->setFocus(Qt::OtherFocusReason);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), field);

    pressCtrl(Qt::Key_K);
    EXPECT_TRUE(m_root->overlays().paletteOpen());
    EXPECT_EQ(field->text(), QStringLiteral("lemon tart"));
    ASSERT_NE(m_root->paletteOverlay(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), m_root->paletteOverlay()->findChild<CommandPalette*>()->field());

    // Escape closes it and gives the focus back to the field.
    press(Qt::Key_Escape);
    EXPECT_FALSE(m_root->overlays().paletteOpen());
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(AppShortcutsTest, NothingFiresWhileAnOverlayHoldsTheFocus)
{
    focusPage();
    pressCtrl(Qt::Key_K);
    ASSERT_TRUE(m_root->overlays().paletteOpen());
    pressCtrl(Qt::Key_Slash);
    pressCtrl(Qt::Key_2);
    pressCtrl(Qt::Key_K);
    EXPECT_FALSE(m_root->overlays().cheatSheetOpen());
    EXPECT_TRUE(m_root->overlays().paletteOpen());
    EXPECT_EQ(path(), QStringLiteral("/"));
    press(Qt::Key_Escape);

    focusPage();
    pressCtrl(Qt::Key_Slash);
    ASSERT_TRUE(m_root->overlays().cheatSheetOpen());
    // The card holds the focus: Ctrl+/ does not reach the shortcuts, Escape closes.
    pressCtrl(Qt::Key_Slash);
    pressCtrl(Qt::Key_3);
    EXPECT_TRUE(m_root->overlays().cheatSheetOpen());
    EXPECT_EQ(path(), QStringLiteral("/"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(m_root->overlays().cheatSheetOpen());
}

TEST_F(AppShortcutsTest, TheSidebarSearchButtonOpensThePalette)
{
    m_root->shell()->sidebar()->searchButton()->click();
    settle();
    EXPECT_TRUE(m_root->overlays().paletteOpen());
}

} // namespace
} // namespace quillmere::test
