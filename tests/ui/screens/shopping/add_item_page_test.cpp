// The full-screen add page over a real library file: the header's add field and the empty
// state open it below the navigation rail (from 600 to 899 px they open the side panel); each
// add writes one row with its own id; the recent list keeps ten entries and acts on the items
// this page wrote; suggestions come on every keystroke and keep the typed amount; and
// screenshots of the page in both themes.
#include <gtest/gtest.h>

#include "shopping_add_fixture.h"

#include "support/screenshot.h"
#include "ui/screens/shopping/recent_entry_dialog.h"
#include "ui/screens/shopping/suggestion_list_model.h"
#include "ui/screens/shopping/quick_add_panel.h"
#include "ui/widgets/dialog_footer.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/touch_row.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QListView>

using namespace quillmere;
using namespace quillmere::test;

namespace add_item_page_test {

// The fixture shares its name with the page class and hides it here, which is why the tests spell
// out quillmere::AddItemPage.
class AddItemPage : public ShoppingAddTest {
public:
    // Texts come in the order of recent(), newest first, so the index of an entry shifts with each
    // add or removal above it.
    QStringList recentTexts(quillmere::AddItemPage* page)
    {
        QStringList out;
        for (const RecentEntry& entry : page->recent())
            out.append(entry.text);
        return out;
    }
};

TEST_F(AddItemPage, TheAddFieldAndTheEmptyStateOpenThePageBelowTheRailAndTheSidePanelUpTo899)
{
    // One width for each layout: 390 opens the page, 700 the side panel, and 1280 has the wide
    // view, where just the missing header is checked. Each round ends at "/", so the next one
    // opens the shopping screen afresh.
    for (const int width : {390, 700, 1280}) {
        SCOPED_TRACE(width);
        ShoppingScreen* screen = openShopping(width);
        ASSERT_NE(screen, nullptr);
        if (width >= 900) {
            // The wide view has its own add field and no single-column header.
            EXPECT_NE(screen->desktopView(), nullptr);
            EXPECT_FALSE(screen->header()->isVisibleTo(screen));
            go(QStringLiteral("/"));
            continue;
        }
        EXPECT_EQ(screen->desktopView(), nullptr);
        auto* add = qobject_cast<QPushButton*>(screen->header()->addField());
        ASSERT_NE(add, nullptr);
        EXPECT_TRUE(add->isEnabled());
        // The rounds share one library, so the list id carries the width; a fixed id would be
        // added a second time in the 700 round.
        const QString empty = QStringLiteral("list_empty_%1").arg(width);
        addList(empty, QStringLiteral("Empty"));
        screen->controller().setCurrentList(empty, QStringLiteral("Empty"));
        // The screen follows the list change with a delay, so the test waits for the empty state
        // before it takes the button from it.
        ASSERT_TRUE(waitUntil([&] { return screen->emptyState()->isVisibleTo(screen); }));
        QPushButton* first = screen->emptyState()->actionButton();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isEnabled());
        QTest::mouseClick(first, Qt::LeftButton);
        settle();
        if (width < 600) {
            quillmere::AddItemPage* page = shownPage();
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(screen->quickAddPanel(), nullptr);
            send(page, QStringLiteral("milk"));
            // Adds are written in the background. Rows may be read only after this wait, or the
            // new one could still be missing.
            settleWrites(page);
            EXPECT_EQ(rowsOf(empty), QStringList{"milk | dairy | -"});
            QTest::mouseClick(page->closeButton(), Qt::LeftButton);
            settle();
            EXPECT_EQ(shownPage(), nullptr);
        } else {
            // Beside the list instead of over it; the header's field opens the same panel.
            EXPECT_EQ(shownPage(), nullptr);
            ASSERT_NE(screen->quickAddPanel(), nullptr);
            // The panel must add to the list that was current when it opened, not to the default
            // one.
            EXPECT_EQ(screen->quickAddPanel()->listId(), empty);
            // The panel is closed before the second way in is tried; left open, it would satisfy
            // the last check without the header's field doing anything.
            screen->closeQuickAdd();
            EXPECT_EQ(screen->quickAddPanel(), nullptr);
            screen->controller().setCurrentList(kDefault, QStringLiteral("Shopping List"));
            settle();
            QTest::mouseClick(add, Qt::LeftButton);
            settle();
            EXPECT_EQ(shownPage(), nullptr);
            ASSERT_NE(screen->quickAddPanel(), nullptr);
        }
        go(QStringLiteral("/"));
    }
}

TEST_F(AddItemPage, TwoQuickAddsOfOneNameAreTwoRowsWithTheirOwnIdsAndNeverMerge)
{
    quillmere::AddItemPage* page = openAddPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->content(), quillmere::AddItemPage::Content::hint);
    send(page, QStringLiteral("2 milk"));
    send(page, QStringLiteral("2 milk"));
    settleWrites(page);
    const QList<RecentEntry> recent = page->recent();
    ASSERT_EQ(recent.size(), 2);
    EXPECT_NE(recent.at(0).itemId, recent.at(1).itemId);
    // The library already holds m1 with the same text, so two adds make three equal rows. A merge
    // would show up as a smaller count.
    EXPECT_EQ(rowsOf(kDefault).count(QStringLiteral("2 milk | dairy | -")), 3); // m1 stays as it was
    EXPECT_EQ(page->badge()->text(), u"2 added");
    EXPECT_TRUE(page->field()->text().isEmpty());
    EXPECT_TRUE(page->field()->hasFocus());
    EXPECT_EQ(page->content(), quillmere::AddItemPage::Content::recent);
    // The whole text is the name, its category and its learned key come from all of it.
    send(page, QStringLiteral("  2 cups oat flour "));
    settleWrites(page);
    // Only the outer blanks are removed. The amount stays part of the name and is not split off
    // into a field of its own.
    EXPECT_EQ(nameOf(page->recent().front().itemId), u"2 cups oat flour");
}

TEST_F(AddItemPage, TheEleventhAddDropsTheOldestEntryAndBlankTextAddsNothing)
{
    quillmere::AddItemPage* page = openAddPage();
    ASSERT_NE(page, nullptr);
    // Eleven adds are one more than the list keeps, so "thing 1" falls out and "thing 2" becomes
    // the last entry. The badge counts the entries kept and therefore says 10, not 11.
    for (int i = 1; i <= 11; ++i)
        send(page, QStringLiteral("thing %1").arg(i));
    settleWrites(page);
    ASSERT_EQ(page->recent().size(), 10);
    EXPECT_EQ(page->recent().front().text, u"thing 11");
    EXPECT_EQ(page->recent().back().text, u"thing 2");
    EXPECT_EQ(page->badge()->text(), u"10 added");
    EXPECT_EQ(page->recentRows().size(), 10);
    // Counted before the blank text is entered, so that the comparison below covers that attempt
    // alone.
    const qsizetype rows = rowsOf(kDefault).size();
    type(page, QStringLiteral("   "));
    EXPECT_FALSE(page->sendButton()->isEnabled());
    // Return does not go through the disabled button, so it needs its own guard against blank
    // text.
    QTest::keyClick(page->field(), Qt::Key_Return);
    settleWrites(page);
    EXPECT_EQ(rowsOf(kDefault).size(), rows);
    // The clear button goes by the raw text: three blanks are too little to send but still
    // something to clear.
    EXPECT_TRUE(page->clearButton()->isVisible());
}

TEST_F(AddItemPage, SuggestionsFollowEveryKeystrokeAndAChosenOneKeepsTheTypedAmount)
{
    // The index is loaded before the page opens, since the label with the number of ingredients is
    // checked right after opening.
    loadIndex();
    quillmere::AddItemPage* page = openAddPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->availableLabel()->isVisibleTo(page));
    EXPECT_TRUE(page->availableLabel()->text().endsWith(u" ingredients available"));
    type(page, QStringLiteral("2 cups f"));
    const QList<IngredientResult> first = page->suggestions().results();
    // Typing appends to the field, which now holds "2 cups flo". The earlier results were kept in
    // a list of their own, so the two can be compared.
    type(page, QStringLiteral("lo"));
    const QList<IngredientResult> second = page->suggestions().results();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_LE(second.size(), quillmere::AddItemPage::kSuggestionLimit);
    EXPECT_NE(first, second);
    // The page's results must equal a direct search for the whole typed text, amount included. The
    // model's query holds just the part after the amount, "flo".
    EXPECT_EQ(second, m_context->ingredientSuggestions().search(u"2 cups flo", 20));
    EXPECT_EQ(page->content(), quillmere::AddItemPage::Content::suggestions);
    EXPECT_EQ(page->suggestions().query(), u"flo");
    // The name is copied before the click, because choosing a suggestion changes what the model
    // holds.
    const QString chosen = second.front().name;
    QListView* view = page->suggestionView();
    // A list view receives its mouse events on the viewport, and visualRect() gives viewport
    // coordinates, so the click has to be sent there and not to the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
    settleWrites(page);
    EXPECT_EQ(nameOf(page->recent().front().itemId), QStringLiteral("2 cups ") + chosen);
    EXPECT_EQ(page->recent().front().text, QStringLiteral("2 cups ") + chosen);
    // Clearing empties the suggestions and shows the recent list again.
    type(page, QStringLiteral("mil"));
    EXPECT_EQ(page->content(), quillmere::AddItemPage::Content::suggestions);
    QTest::mouseClick(page->clearButton(), Qt::LeftButton);
    EXPECT_EQ(page->suggestions().rowCount(), 0);
    EXPECT_EQ(page->content(), quillmere::AddItemPage::Content::recent);
    EXPECT_TRUE(page->field()->hasFocus());
}

TEST_F(AddItemPage, TheSuggestionModelPassesTheModelTester)
{
    loadIndex();
    SuggestionListModel model;
    // The tester is attached while the model is still empty, so it watches every later change. In
    // fatal mode a broken model rule ends the program at the spot where it happens. Being declared
    // after the model, the tester is also destroyed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QList<IngredientResult> results = m_context->ingredientSuggestions().search(u"pepper", 20);
    ASSERT_FALSE(results.isEmpty());
    model.setResults(results, QStringLiteral("1 tsp PEP"));
    EXPECT_EQ(model.rowCount(), results.size());
    // The query drops the amount and unit and is lowercased: "1 tsp PEP" becomes "pep".
    EXPECT_EQ(model.query(), u"pep");
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), results.front().name);
    EXPECT_FALSE(model.data(model.index(0, 0), SuggestionListModel::EmojiRole).toString().isEmpty());
    model.setResults({}, QStringLiteral("zzz"));
    // The model is already empty at this point, so this also covers clearing with no rows to
    // remove.
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(AddItemPage, EditsAndRemovalsActOnTheItemThisPageWroteNotAnOlderOneOfThatName)
{
    quillmere::AddItemPage* page = openAddPage();
    ASSERT_NE(page, nullptr);
    send(page, QStringLiteral("2 milk"));
    settleWrites(page);
    // The id is the only way to tell the new row from m1, which has the same text. All later
    // checks look rows up by id.
    const QString mine = page->recent().front().itemId;

    // A blank rename closes the dialog and writes nothing.
    auto editing = page->editRecent(0);
    // editRecent() is started without waiting for it, since it finishes only once the dialog has
    // closed. The order is therefore start, find the dialog, act on it, then await; awaiting first
    // would never end.
    RecentEntryDialog* dialog = waitForContent<RecentEntryDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field()->text(), u"2 milk");
    dialog->field()->setText(QStringLiteral("   "));
    QTest::mouseClick(dialog->footer()->confirmButton(), Qt::LeftButton);
    await(std::move(editing));
    settleWrites(page);
    EXPECT_EQ(nameOf(mine), u"2 milk");
    EXPECT_EQ(recentTexts(page), QStringList{"2 milk"});

    editing = page->editRecent(0);
    dialog = waitForContent<RecentEntryDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setText(QStringLiteral(" 3 milk "));
    // The first edit was confirmed with the button, this one with Return, so both ways are
    // covered. The blanks around "3 milk" must not reach the row or the recent list.
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    await(std::move(editing));
    settleWrites(page);
    EXPECT_EQ(nameOf(mine), u"3 milk");
    EXPECT_EQ(nameOf(QStringLiteral("m1")), u"2 milk");
    EXPECT_EQ(recentTexts(page), QStringList{"3 milk"});
    EXPECT_TRUE(page->field()->hasFocus());

    page->removeRecent(0);
    settleWrites(page);
    EXPECT_TRUE(nameOf(mine).isEmpty());
    EXPECT_EQ(nameOf(QStringLiteral("m1")), u"2 milk");
    // Removing leaves one tombstone, with the id of the page's own row; m1 keeps its row and gets
    // none.
    EXPECT_EQ(tombstones(), QStringList{mine});
    EXPECT_TRUE(page->recent().isEmpty());
    // With the last entry gone the page falls back to the hint it showed before the first add, not
    // to an empty recent list.
    EXPECT_EQ(page->content(), quillmere::AddItemPage::Content::hint);
}

TEST_F(AddItemPage, AnEntryWhoseItemIsGoneChangesOnlyTheRecentList)
{
    quillmere::AddItemPage* page = openAddPage();
    ASSERT_NE(page, nullptr);
    send(page, QStringLiteral("eggs"));
    send(page, QStringLiteral("jam"));
    settleWrites(page);
    // The newest entry comes first, so eggs, added before jam, is at index 1.
    const QString eggs = page->recent().at(1).itemId;
    const QString jam = page->recent().at(0).itemId;
    // The rows are deleted by SQL behind the page's back. This writes no tombstones, so any found
    // later would come from the page.
    appExec(QStringLiteral("DELETE FROM shopping_list_items WHERE id IN ('%1', '%2')").arg(eggs, jam));
    const QStringList before = rowsOf(kDefault);
    // The entry at index 1 is edited before the one at 0 is removed; the other way round, eggs
    // would have moved up to index 0. Neither call may bring a row back or leave a tombstone for
    // an item that no longer exists.
    page->applyRecentEdit(1, QStringLiteral("duck eggs"));
    page->removeRecent(0);
    settleWrites(page);
    EXPECT_EQ(rowsOf(kDefault), before);
    EXPECT_TRUE(tombstones().isEmpty());
    EXPECT_EQ(recentTexts(page), QStringList{"duck eggs"});
}

// Saves pictures for two themes at two widths without comparing them to anything. The test itself
// fails only when a page does not open.
TEST_F(AddItemPage, ScreenshotsEmptyTypingAndRecentInBothThemes)
{
    loadIndex();
    for (const bool dark : {false, true}) {
        apply(AppColorTheme::quillmere, dark ? ThemeMode::dark : ThemeMode::light);
        settle();
        for (const int width : {390, 700}) {
            const QString tag = QStringLiteral("%1_%2").arg(width).arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
            quillmere::AddItemPage* page = openAddPage(width);
            ASSERT_NE(page, nullptr);
            saveScreenshot(m_window.get(), QStringLiteral("shopping_add_empty_") + tag);
            type(page, QStringLiteral("2 cups flo"));
            settle();
            saveScreenshot(m_window.get(), QStringLiteral("shopping_add_typing_") + tag);
            // The typed text is cleared first, so the adds below start from an empty field and the
            // page can show its recent list.
            page->field()->clear();
            for (const char* item : {"2 cups flour", "milk", "3 eggs", "Kohlrabi"})
                send(page, QString::fromUtf8(item));
            settleWrites(page);
            // The snackbar is dismissed so that it does not cover part of the picture; settling
            // afterwards lets the window repaint without it.
            AppSnackbar::dismiss();
            settle();
            saveScreenshot(m_window.get(), QStringLiteral("shopping_add_recent_") + tag);
            QTest::mouseClick(page->closeButton(), Qt::LeftButton);
            settle();
            go(QStringLiteral("/"));
        }
    }
}

} // namespace add_item_page_test
