// The recipe actions menu: its entries, pin, duplicate, copy and move, delete with Undo and the
// collaboration marks each write leaves.
#include <gtest/gtest.h>

#include "recipe_screen_fixture.h"
#include "l10n/context_catalogue.h"
#include "providers/cookbook_providers.h"
#include "ui/screens/community/publish/community_publish_screen.h"
#include "ui/screens/recipe/cookbook_picker_sheet.h"
#include "ui/screens/recipe/header_circle_button.h"
#include "ui/screens/recipe/recipe_header.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/elided_label.h"
#include "ui/screens/recipe/recipe_actions_menu.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/touch_row.h"
#include "ui/screens/recipe/recipe_enhance_screen.h"
#include "ui/widgets/sub_recipe_selection_sheet/sub_recipe_selection_content.h"
#include "ui/widgets/sub_recipe_selection_sheet/sub_recipe_selection_row.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_actions_menu_test {

// Fixture that runs the menu's actions against a real recipe page and a small library. A test
// opens a page, has menuOf build a menu from what that page currently holds, starts an action,
// answers any dialog or sheet, and then checks the database, the toast, the router and the list of
// recipes marked for collaborators. The library is rebuilt for each test. In it "plain" lives in
// the "desserts" cookbook, while "main" lives in "starter" and links to "sauce" as a sub-recipe.
class RecipeActionsMenu : public RecipeScreenTest {
protected:
    void SetUp() override
    {
        RecipeScreenTest::SetUp();
        buildLibrary();
    }

    // Only for live recipes: the read is empty for a trashed one, and it is dereferenced here
    // without a check. Use trashed() to ask whether a recipe is gone.
    Recipe row(const QString& id) { return *await(dao().getRecipeById(id)); }

    // The menu the header of the open page would show.
    quillmere::RecipeActionsMenu menuOf(quillmere::RecipeScreen* screen, int* reloads = nullptr, int* leaves = nullptr)
    {
        // Recipe, read-only flag, links and scale are read from the page at this moment. After a
        // write, wait until the page has reloaded before building the next menu, or it starts from
        // the old recipe. The counters are held by address and must outlive the action.
        return quillmere::RecipeActionsMenu(*m_context, screen,
            {screen->content()->recipe, screen->isReadOnly(), !screen->content()->links.isEmpty(), screen->scale()},
            {[screen, reloads] {
                 if (reloads)
                     ++*reloads;
                 screen->reload();
             },
                {},
                [leaves] {
                    // Leaving is only counted and the page stays open, so a test can still use the
                    // screen after a delete. The real departure is covered by the test that
                    // deletes from the header.
                    if (leaves)
                        ++*leaves;
                }});
    }

    // Flattens the entries to their values with "-" for a divider, so one comparison checks
    // content, order and grouping.
    QStringList values(const std::vector<quillmere::RecipeActionsMenu::Entry>& entries)
    {
        QStringList list;
        for (const auto& entry : entries)
            list.append(entry.isDivider() ? QStringLiteral("-") : entry.value);
        return list;
    }

    // A number instead of a bool lets a test add up several recipes: a sum of 0 means all are
    // live.
    qint64 trashed(const QString& id)
    {
        // Live reads leave trashed recipes out.
        return await(dao().getRecipeById(id)).has_value() ? 0 : 1;
    }

    QStringList dirty() { return m_context->collab().dirtyCookbookRecipeIds(); }

    void answerDialog(bool yes)
    {
        // The confirm button is awaited for both answers, since its presence shows that the dialog
        // is up. ASSERT_TRUE needs a void function, and a failure leaves only this helper, not the
        // calling test.
        ASSERT_TRUE(waitUntil([&] { return m_window->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm")) != nullptr; }));
        QTest::mouseClick(m_window->findChild<QPushButton*>(yes ? QStringLiteral("choiceDialogConfirm") : QStringLiteral("choiceDialogDecline")),
            Qt::LeftButton);
    }

    CookbookPickerSheet* picker()
    {
        // The result of the wait is ignored: when no picker appears the search below gives null,
        // which callers check.
        waitUntil([&] { return m_window->findChild<CookbookPickerSheet*>() != nullptr; });
        return m_window->findChild<CookbookPickerSheet*>();
    }
};

TEST_F(RecipeActionsMenu, AViewOnlyRecipeOffersCookSharePrintPinAndCopyOnly)
{
    const auto l10n = contextCatalogue(m_window.get());
    Recipe recipe = row(QStringLiteral("plain"));
    // The flags after the recipe are read-only and has-links; here only the first differs between
    // the two lists.
    EXPECT_EQ(values(quillmere::RecipeActionsMenu::entries({recipe, true, false, 1.0}, *l10n)),
        (QStringList{"cook", "-", "share", "print", "pin", "copy_to"}));
    EXPECT_EQ(values(quillmere::RecipeActionsMenu::entries({recipe, false, false, 1.0}, *l10n)),
        (QStringList{"cook", "enhance", "-", "share", "print", "pin", "duplicate", "copy_to", "move_to", "publish", "-", "delete"}));
}

TEST_F(RecipeActionsMenu, EveryEntryOfAnEditableRecipeIsEnabled)
{
    const auto l10n = contextCatalogue(m_window.get());
    struct Expect {
        const char* value;
        bool disabledWithoutLinks;
        bool disabledWithLinks;
    };
    const Recipe recipe = row(QStringLiteral("main"));
    const auto plain = quillmere::RecipeActionsMenu::entries({recipe, false, false, 1.0}, *l10n);
    const auto linked = quillmere::RecipeActionsMenu::entries({recipe, false, true, 1.0}, *l10n);
    // Gives the reason an entry is disabled, empty when it is enabled. An absent entry answers
    // "missing", which is not empty, so it counts as disabled and fails the loop below instead of
    // passing unnoticed.
    const auto reasonOf = [](const std::vector<quillmere::RecipeActionsMenu::Entry>& list, const char* value) {
        for (const auto& entry : list) {
            if (entry.value == QLatin1String(value))
                return entry.disabledReason;
        }
        return QStringLiteral("missing");
    };
    for (const Expect& e : {Expect{"cook", false, false}, Expect{"enhance", false, false}, Expect{"share", false, false},
             Expect{"print", false, false}, Expect{"pin", false, false}, Expect{"duplicate", false, false},
             Expect{"copy_to", false, false}, Expect{"move_to", false, false}, Expect{"publish", false, false},
             Expect{"delete", false, false}}) {
        SCOPED_TRACE(e.value);
        EXPECT_EQ(!reasonOf(plain, e.value).isEmpty(), e.disabledWithoutLinks);
        EXPECT_EQ(!reasonOf(linked, e.value).isEmpty(), e.disabledWithLinks);
    }
    EXPECT_EQ(reasonOf(plain, "print"), QString());
}

TEST_F(RecipeActionsMenu, PinPinsReloadsSaysSoAndMarksASharedRecipe)
{
    // "plain" is in this cookbook, so the edit grant is what makes writes to it leave a mark in
    // dirty().
    grant(QStringLiteral("desserts"), QStringLiteral("edit"));
    quillmere::RecipeScreen* screen = open(QStringLiteral("plain"));
    ASSERT_NE(screen, nullptr);
    int reloads = 0;
    await(menuOf(screen, &reloads).togglePin());
    EXPECT_TRUE(row(QStringLiteral("plain")).isPinned);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(toastText(), QStringLiteral("Pin recipe"));
    // Pinning used to skip the collaborators' mark that a delete leaves.
    EXPECT_EQ(dirty(), QStringList{QStringLiteral("plain")});
    // reload() finishes later. The second menu takes its recipe from the page, so it has to wait
    // until the page shows the pin before it can ask for the opposite.
    ASSERT_TRUE(waitUntil([&] { return screen->content()->recipe.isPinned; }));
    await(menuOf(screen).togglePin());
    EXPECT_FALSE(row(QStringLiteral("plain")).isPinned);
    EXPECT_EQ(toastText(), QStringLiteral("Unpin recipe"));
}

TEST_F(RecipeActionsMenu, DuplicateOpensTheCopy)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    await(menuOf(screen).duplicate());
    settle();
    EXPECT_EQ(toastText(), QStringLiteral("Recipe duplicated"));
    const QString location = m_router.currentLocation();
    ASSERT_TRUE(location.startsWith(QStringLiteral("/recipe/recipe_")));
    // Only "/recipe/" is cut off, as the id itself begins with "recipe_": "/recipe/recipe_5" gives
    // "recipe_5".
    const Recipe copy = row(location.mid(QStringLiteral("/recipe/").size()));
    EXPECT_EQ(copy.title, QStringLiteral("Crème brûlée (Großmutter's) (Copy)"));
    EXPECT_FALSE(copy.isFavorite);
}

TEST_F(RecipeActionsMenu, PublishOpensTheWizardForTheRecipeAsAFullPageAboveTheShellThatItsCloseButtonLeaves)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    // Depth before publishing, used to show that exactly one page is added and that closing the
    // wizard removes it again.
    const qsizetype pages = m_router.stack().size();
    menuOf(screen).run(QStringLiteral("publish"));
    settle();
    ASSERT_EQ(m_router.stack().size(), pages + 1);
    EXPECT_FALSE(m_router.current().match) << "a full page, outside the shell";
    auto* wizard = m_window->findChild<quillmere::CommunityPublishScreen*>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->isSingleRecipeMode());
    // The wizard gets to this step on its own, without a click from the test, so the step is
    // polled.
    ASSERT_TRUE(waitUntil([&] { return wizard->step() == 2; }));
    EXPECT_EQ(wizard->titleField()->text(), row(QStringLiteral("main")).title);
    EXPECT_FALSE(wizard->showsBackArrow());
    ASSERT_NE(wizard->closeButton(), nullptr) << "no sidebar to leave by";
    QTest::mouseClick(wizard->closeButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(m_router.stack().size(), pages);
}

TEST_F(RecipeActionsMenu, DeleteThenUndoRestoresTheRecipeAndMarksItBothTimes)
{
    grant(QStringLiteral("desserts"), QStringLiteral("edit"));
    quillmere::RecipeScreen* screen = open(QStringLiteral("plain"));
    ASSERT_NE(screen, nullptr);
    screen->header(); // the page is on top of home
    // Kept and not awaited yet: the task finishes only after the dialog is answered, and awaiting
    // it here would block before answerDialog could click.
    auto deletion = menuOf(screen).confirmDelete();
    answerDialog(true);
    await(std::move(deletion));
    EXPECT_EQ(trashed(QStringLiteral("plain")), 1);
    EXPECT_EQ(toastText(), QStringLiteral("Recipe deleted"));
    EXPECT_EQ(dirty(), QStringList{QStringLiteral("plain")});
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->lifeTimer()->interval(), 6000);
    ASSERT_NE(AppSnackbar::current()->secondActionButton(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->secondActionButton()->text(), QStringLiteral("View"));

    // Clears the mark left by the delete, so the one found after Undo can only come from the
    // restore.
    ASSERT_TRUE(m_context->collab().unmarkRecipesDirty({QStringLiteral("plain")}).ok);
    AppSnackbar::current()->actionButton()->click();
    // The click gives nothing to await, so both effects of Undo, the restored recipe and its new
    // mark, are polled together.
    ASSERT_TRUE(waitUntil([&] { return trashed(QStringLiteral("plain")) == 0 && !dirty().isEmpty(); }));
    EXPECT_EQ(dirty(), QStringList{QStringLiteral("plain")});
}

TEST_F(RecipeActionsMenu, DeletingFromTheHeaderPopsThePageAndUndoWorksAfterIt)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("plain"));
    ASSERT_NE(screen, nullptr);
    // Turns null when the page is destroyed, which lets the test prove that the page is gone
    // without touching it.
    const QPointer<quillmere::RecipeScreen> page(screen);
    screen->header()->moreButton()->click();
    settle();
    // The menu's last entry is delete.
    auto* menu = m_window->findChild<AppContextMenu*>();
    ASSERT_NE(menu, nullptr);
    // choose() takes a position in the entry list, so delete has to stay the last entry for this
    // to work.
    menu->choose(int(menu->entries().size()) - 1);
    answerDialog(true);
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == QStringLiteral("/"); }));
    // Leaving the page only schedules its deletion; delivering the event makes it happen before
    // the null check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());
    ASSERT_NE(AppSnackbar::current(), nullptr);
    // The page that started the delete no longer exists, so Undo must work without it.
    AppSnackbar::current()->actionButton()->click();
    ASSERT_TRUE(waitUntil([&] { return trashed(QStringLiteral("plain")) == 0; }));
}

TEST_F(RecipeActionsMenu, DeclinedDeleteLeavesEverything)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("plain"));
    ASSERT_NE(screen, nullptr);
    int leaves = 0;
    // The reload counter is left out; this test only cares that a declined delete never asks to
    // leave.
    auto deletion = menuOf(screen, nullptr, &leaves).confirmDelete();
    answerDialog(false);
    await(std::move(deletion));
    EXPECT_EQ(trashed(QStringLiteral("plain")), 0);
    EXPECT_EQ(leaves, 0);
}

TEST_F(RecipeActionsMenu, TrashingSeveralCountsThemMarksEachThroughItsOwnCookbookAndUndoesAll)
{
    grant(QStringLiteral("desserts"), QStringLiteral("edit"));
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    int leaves = 0;
    // Calls the trashing step directly, past dialog and sheet. The page's own recipe is in the
    // list, so the page has to be left, once for the whole batch and not once per recipe.
    await(menuOf(screen, nullptr, &leaves).trashRecipes({row(QStringLiteral("main")), row(QStringLiteral("sauce")), row(QStringLiteral("plain"))}));
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(toastText(), QStringLiteral("3 recipes moved to trash"));
    // Only "plain" lives in the shared cookbook; the main recipe's cookbook does not decide.
    EXPECT_EQ(dirty(), QStringList{QStringLiteral("plain")});
    // A single Undo covers the batch; the sum below reaches 0 only when all three are live again.
    AppSnackbar::current()->actionButton()->click();
    ASSERT_TRUE(waitUntil([&] {
        return trashed(QStringLiteral("main")) + trashed(QStringLiteral("sauce")) + trashed(QStringLiteral("plain")) == 0;
    }));
}

TEST_F(RecipeActionsMenu, TrashingSubRecipesWithoutTheMainOneKeepsThePage)
{
    // Scenario: the main recipe was unchecked in the sub-recipe choice.
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    int leaves = 0;
    int reloads = 0;
    await(menuOf(screen, &reloads, &leaves).trashRecipes({row(QStringLiteral("sauce")), row(QStringLiteral("plain"))}));
    // The open recipe survives, so the page is reloaded instead of left.
    EXPECT_EQ(leaves, 0);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(toastText(), QStringLiteral("2 recipes moved to trash"));
    EXPECT_EQ(trashed(QStringLiteral("main")), 0);
}

TEST_F(RecipeActionsMenu, CopyToANewCookbookNamedInThePicker)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("plain"));
    ASSERT_NE(screen, nullptr);
    // The picker does not open while the cookbook list is loading, so the list has to be ready
    // first.
    ASSERT_TRUE(waitUntil([&] { return !m_context->cookbooks().cookbooks().value().isLoading(); }));
    // False asks for a copy, true for a move.
    menuOf(screen).showCookbookPicker(false);
    CookbookPickerSheet* sheet = picker();
    ASSERT_NE(sheet, nullptr);
    // The recipe's own cookbook is not offered.
    ASSERT_EQ(sheet->rows().size(), 1);
    EXPECT_EQ(sheet->rows().at(0)->titleLabel()->text(), QStringLiteral("My Recipes"));

    // A name of nothing but spaces is refused: the same sheet must still be open afterwards.
    sheet->nameField()->setText(QStringLiteral("   "));
    QTest::mouseClick(sheet->addButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(m_window->findChild<CookbookPickerSheet*>(), sheet);

    // The spaces around the name are trimmed, as both the toast and the lookup by exact name below
    // expect "Weeknight".
    sheet->nameField()->setText(QStringLiteral(" Weeknight "));
    QTest::mouseClick(sheet->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return toastText() == QStringLiteral("Copied to \"Weeknight\""); }));
    std::unique_ptr<RawSqlite> raw = rawDatabase();
    const QList<QVariantList> made = raw->rows(QStringLiteral("SELECT id FROM cookbooks WHERE name = 'Weeknight'"));
    ASSERT_EQ(made.size(), 1);
    const QString id = made.at(0).at(0).toString();
    // The id is "cb_" followed by the time in milliseconds, which the test can predict because the
    // context's clock is set to kNowMs.
    EXPECT_EQ(id, QStringLiteral("cb_") + QString::number(kNowMs));
    EXPECT_EQ(raw->scalar(QStringLiteral("SELECT title FROM recipes WHERE cookbook_id = '%1'").arg(id)).toString(),
        QStringLiteral("Plain"));
}

TEST_F(RecipeActionsMenu, MoveToACookbookSaysWhereReloadsAndIsNotOfferedThatCookbookAgain)
{
    grant(QStringLiteral("desserts"), QStringLiteral("edit"));
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    // With a link left, the move would first ask about sub-recipes in a sheet. Removing the link
    // and waiting for the page to notice lets the move run straight through.
    await(dao().removeIngredientRecipeLink(QStringLiteral("main"), QStringLiteral("main_i6"), QStringLiteral("sauce")));
    screen->reload();
    ASSERT_TRUE(waitUntil([&] { return screen->content()->links.isEmpty(); }));
    Cookbook desserts;
    desserts.id = QStringLiteral("desserts");
    desserts.name = QStringLiteral("Desserts");
    await(menuOf(screen).performCookbookAction(desserts, true));
    EXPECT_EQ(toastText(), QStringLiteral("Moved to \"Desserts\""));
    EXPECT_EQ(row(QStringLiteral("main")).cookbookId, QStringLiteral("desserts"));
    // Moving into a shared cookbook tells its collaborators.
    EXPECT_EQ(dirty(), QStringList{QStringLiteral("main")});
    // The picker leaves out the cookbook of the page's recipe, so the page must know the new one
    // before the picker opens.
    ASSERT_TRUE(waitUntil([&] { return screen->content()->recipe.cookbookId == QStringLiteral("desserts"); }));

    ASSERT_TRUE(waitUntil([&] { return !m_context->cookbooks().cookbooks().value().isLoading(); }));
    menuOf(screen).showCookbookPicker(true);
    CookbookPickerSheet* sheet = picker();
    ASSERT_NE(sheet, nullptr);
    for (TouchRow* entry : sheet->rows())
        EXPECT_NE(entry->titleLabel()->text(), QStringLiteral("Desserts"));
}

TEST_F(RecipeActionsMenu, DeleteWithSubRecipesAsksTheSheetInsteadOfTheDialogAndTrashesItsAnswer)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    int leaves = 0;
    // "main" has linked recipes, so this takes the path through the selection sheet. The task
    // stays open until the sheet is answered.
    auto deletion = menuOf(screen, nullptr, &leaves).confirmDelete();
    ASSERT_TRUE(waitUntil([&] { return m_window->findChild<SubRecipeSelectionContent*>() != nullptr; }));
    auto* sheet = m_window->findChild<SubRecipeSelectionContent*>();
    EXPECT_EQ(m_window->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm")), nullptr);
    // The trashed "gone" is not offered; the live "sauce" is.
    ASSERT_EQ(sheet->rows().size(), 2);
    // The other row is the main recipe itself, which can be unchecked like a sub-recipe.
    EXPECT_EQ(sheet->rows().at(1)->item().id, QStringLiteral("sauce"));
    // Confirmed without touching a row: both are trashed, so the rows start out checked.
    sheet->confirmButton()->click();
    await(std::move(deletion));
    EXPECT_EQ(trashed(QStringLiteral("main")) + trashed(QStringLiteral("sauce")), 2);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(toastText(), QStringLiteral("2 recipes moved to trash"));
}

TEST_F(RecipeActionsMenu, CancellingTheSheetOfADeleteTrashesNothing)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    auto deletion = menuOf(screen).confirmDelete();
    ASSERT_TRUE(waitUntil([&] { return m_window->findChild<SubRecipeSelectionContent*>() != nullptr; }));
    m_window->findChild<SubRecipeSelectionContent*>()->cancelButton()->click();
    // Cancelling must also finish the task; otherwise this wait would not succeed.
    await(std::move(deletion));
    EXPECT_EQ(trashed(QStringLiteral("main")) + trashed(QStringLiteral("sauce")), 0);
}

TEST_F(RecipeActionsMenu, MoveWithSubRecipesMovesOnlyTheCheckedRows)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    Cookbook desserts;
    desserts.id = QStringLiteral("desserts");
    desserts.name = QStringLiteral("Desserts");
    auto move = menuOf(screen).performCookbookAction(desserts, true);
    ASSERT_TRUE(waitUntil([&] { return m_window->findChild<SubRecipeSelectionContent*>() != nullptr; }));
    auto* sheet = m_window->findChild<SubRecipeSelectionContent*>();
    EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral("Move with sub-recipes?"));
    // Rows start checked, so one toggle takes the main recipe out and leaves only "sauce" to move.
    sheet->toggle(QStringLiteral("main"));
    sheet->confirmButton()->click();
    await(std::move(move));
    EXPECT_EQ(row(QStringLiteral("sauce")).cookbookId, QStringLiteral("desserts"));
    EXPECT_EQ(row(QStringLiteral("main")).cookbookId, QStringLiteral("starter"));
    // With one recipe moved the toast names just the cookbook and gives no count.
    EXPECT_EQ(toastText(), QStringLiteral("Moved to \"Desserts\""));
}

TEST_F(RecipeActionsMenu, CopyWithSubRecipesCopiesEachCheckedRecipe)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    Cookbook desserts;
    desserts.id = QStringLiteral("desserts");
    desserts.name = QStringLiteral("Desserts");
    auto copy = menuOf(screen).performCookbookAction(desserts, false);
    ASSERT_TRUE(waitUntil([&] { return m_window->findChild<SubRecipeSelectionContent*>() != nullptr; }));
    m_window->findChild<SubRecipeSelectionContent*>()->confirmButton()->click();
    await(std::move(copy));
    EXPECT_EQ(toastText(), QStringLiteral("Copied 2 recipes to \"Desserts\""));
    // Two copies plus "plain", which was in the cookbook from the start, make 3.
    EXPECT_EQ(rawDatabase()->scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE cookbook_id = 'desserts'")).toInt(), 3);
}

TEST_F(RecipeActionsMenu, EnhanceOpensTheEnhanceScreenAndReloadsAfterARewrite)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    int reloads = 0;
    // run() returns nothing to wait for, so the test polls for the screen that it opens.
    menuOf(screen, &reloads).run(QStringLiteral("enhance"));
    ASSERT_TRUE(waitUntil([&] { return m_window->findChild<RecipeEnhanceScreen*>() != nullptr; }));
    auto* enhance = m_window->findChild<RecipeEnhanceScreen*>();
    ASSERT_TRUE(waitUntil([&] { return !enhance->isLoading(); }));
    enhance->pasteField()->setPlainText(QStringLiteral(
        "{\"title\": \"Crème brûlée\", \"ingredients\": [{\"name\": \"cream\"}], \"steps\": [{\"instruction\": \"Bake.\"}]}"));
    // preview() has to come first: it turns the pasted text into the proposal that accept() then
    // writes to the recipe.
    await(enhance->preview());
    ASSERT_EQ(enhance->view(), RecipeEnhanceScreen::View::preview);
    await(enhance->accept());
    // The menu reloads the page after the enhance screen has finished, so the count is polled and
    // not read at once.
    ASSERT_TRUE(waitUntil([&] { return reloads == 1; }));
    EXPECT_EQ(row(QStringLiteral("main")).title, QStringLiteral("Crème brûlée"));
}

TEST_F(RecipeActionsMenu, NothingOpensWhileTheCookbookListIsStillLoading)
{
    // A context whose cookbook list has never been read: the first read starts it loading.
    TempDir other;
    // Declared after its directory, so the context is destroyed first, while the directory still
    // exists.
    std::unique_ptr<AppContext> fresh = makeTestContext(other, kNowMs);
    Recipe recipe;
    recipe.id = QStringLiteral("x");
    recipe.cookbookId = QStringLiteral("starter");
    // Uses the fresh context but the fixture's window, where a wrongly opened picker would be
    // found. No callbacks are given, as none should be needed.
    quillmere::RecipeActionsMenu menu(*fresh, m_window.get(), {recipe, false, false, 1.0}, {});
    menu.showCookbookPicker(false);
    // Gives a picker that opens late the chance to appear before its absence is checked.
    settle();
    EXPECT_EQ(m_window->findChild<CookbookPickerSheet*>(), nullptr);
}

} // namespace recipe_actions_menu_test
