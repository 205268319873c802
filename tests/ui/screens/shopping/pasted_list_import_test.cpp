// Importing a pasted list from the add page over a real library file: the options sheet, the
// paste dialog and the review dialog with its toggle; the merges into the unticked item and the
// toast's count; forty lines leaving the last thirty names; a refused write that writes nothing
// and says so; the page opened straight into the paste dialog; and the review dialog's picture.
#include <gtest/gtest.h>

#include "shopping_add_fixture.h"

#include "support/screenshot.h"
#include "ui/screens/shopping/paste_list_dialog.h"
#include "ui/screens/shopping/paste_review_dialog.h"
#include "ui/screens/shopping/shopping_choice_sheet.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/touch_row.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace quillmere;
using namespace quillmere::test;

namespace pasted_list_import_test {

// Drives the import of a pasted list through its dialogs and checks the rows, the recent entries
// and the toast afterwards. An import is a task that stays pending while its dialogs are open: a
// test starts it, works the dialogs through paste(), and awaits it only after the closing click.
// Awaiting earlier would wait for a click that the test itself has still to make. Database writes
// end later than the dialogs, so results are read after settleWrites().
class PastedListImport : public ShoppingAddTest {
public:
    // Pastes the text through the dialog and returns the review dialog, or null.
    PasteReviewDialog* paste(quillmere::AddItemPage* page, const QString& text)
    {
        PasteListDialog* dialog = waitForContent<PasteListDialog>();
        if (!dialog)
            return nullptr;
        dialog->field()->setPlainText(text);
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        settle();
        // Null here is a real outcome as well as a failure: it is how the test with unusable text
        // sees that no review was opened. The settling before it gives the review time to appear.
        return openContent<PasteReviewDialog>();
    }
    void addAll(quillmere::AddItemPage* page, const QString& text)
    {
        auto importing = page->importFromText();
        PasteReviewDialog* review = paste(page, text);
        // A failed ASSERT in a helper leaves only the helper. The calling test goes on, so its own
        // checks will fail too.
        ASSERT_NE(review, nullptr);
        QTest::mouseClick(review->addButton(), Qt::LeftButton);
        await(std::move(importing));
        settleWrites(page);
    }
};

TEST_F(PastedListImport, FromTheOptionsSheetThroughReviewToMergesAndTheCount)
{
    quillmere::AddItemPage* page = openAddPage();
    ASSERT_NE(page, nullptr);
    // This one task spans the options sheet, the paste dialog and the review, which is why it is
    // not awaited until the review's add button has been clicked.
    auto choosing = page->showImportOptions();
    ShoppingChoiceSheet* options = waitForContent<ShoppingChoiceSheet>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->titleLabel()->text(), u"Import items");
    ASSERT_EQ(options->rows().size(), 1);
    EXPECT_EQ(options->rows().front()->titleLabel()->text(), u"From text");
    EXPECT_EQ(options->rows().front()->subtitleLabel()->text(), u"Paste or type a list of items");
    QTest::mouseClick(options->rows().front(), Qt::LeftButton);
    // Covers the line rules: the dash, the "2)" and the box are stripped, but the 2 of "2 cups"
    // stays because it is a quantity. The lone "x" and the empty line are dropped, which leaves
    // three lines.
    PasteReviewDialog* review = paste(page, QStringLiteral("- milk\n2) bread\nx\n☐ 2 cups flour\n\n"));
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->tickedLines(), (QStringList{"milk", "bread", "2 cups flour"}));
    EXPECT_EQ(review->toggleButton()->text(), u"Deselect all");
    EXPECT_EQ(review->addButton()->text(), u"Add 3 items");
    // Unticking one turns the toggle to Select all, which ticks every line again.
    QListWidget* list = review->list();
    // An item view takes its mouse events on the viewport, and visualItemRect() is in viewport
    // coordinates, so the click has to go there and not to the list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(review->tickedLines(), (QStringList{"milk", "2 cups flour"}));
    EXPECT_EQ(review->toggleButton()->text(), u"Select all");
    EXPECT_EQ(review->addButton()->text(), u"Add 2 items");
    // From two ticked lines, the three clicks give all, none and all again: the toggle clears only
    // when every line is ticked.
    QTest::mouseClick(review->toggleButton(), Qt::LeftButton);
    EXPECT_EQ(review->tickedLines().size(), 3);
    QTest::mouseClick(review->toggleButton(), Qt::LeftButton);
    EXPECT_TRUE(review->tickedLines().isEmpty());
    QTest::mouseClick(review->toggleButton(), Qt::LeftButton);
    QTest::mouseClick(review->addButton(), Qt::LeftButton);
    await(std::move(choosing));
    settleWrites(page);

    // milk merges into the unticked "2 milk"; 2 cups flour does not add to 500 g.
    EXPECT_EQ(nameOf(QStringLiteral("m1")), u"3 milk");
    EXPECT_EQ(nameOf(QStringLiteral("m2")), u"2 milk");
    EXPECT_EQ(nameOf(QStringLiteral("f1")), u"500 g flour");
    const QStringList rows = rowsOf(kDefault);
    EXPECT_TRUE(rows.contains(u"bread | frozen | -")) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(u"2 cup flour | cookingAndBaking | -")) << rows.join(u'\n').toStdString();
    EXPECT_EQ(toastText(), u"3 items added");
    ASSERT_EQ(page->recent().size(), 3);
    // The entries are newest first and hold the name without its quantity. The milk entry carries
    // m1, the id of the row it merged into, and the toast's 3 counts that merge like an add.
    EXPECT_EQ(page->recent().at(0).text, u"flour");
    EXPECT_EQ(page->recent().at(2), (RecentEntry{QStringLiteral("milk"), QStringLiteral("m1")}));
    EXPECT_TRUE(page->field()->hasFocus());
}

TEST_F(PastedListImport, TextWithoutAUsableLineWarnsAndOpensNoReview)
{
    quillmere::AddItemPage* page = openAddPage();
    ASSERT_NE(page, nullptr);
    const QStringList before = rowsOf(kDefault);
    auto importing = page->importFromText();
    EXPECT_EQ(paste(page, QStringLiteral("x\n\n   \n")), nullptr);
    // The task has to finish by itself here, as there is no review left to answer.
    await(std::move(importing));
    EXPECT_EQ(toastText(), u"No items found in text");
    EXPECT_FALSE(anySheetOpen());
    EXPECT_EQ(rowsOf(kDefault), before);
}

TEST_F(PastedListImport, FortyDistinctLinesLeaveTheLastThirtyNamesTheLastPastedFirst)
{
    quillmere::AddItemPage* page = openAddPage();
    ASSERT_NE(page, nullptr);
    send(page, QStringLiteral("typed first"));
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines.append(QStringLiteral("thing%1").arg(i));
    addAll(page, lines.join(u'\n'));
    // One typed and 40 pasted names make 41, of which the last 30 stay: thing11 to thing40,
    // because 40 - 30 + 1 = 11. The typed one is pushed out too. The badge counts the entries
    // kept, the toast the lines added.
    ASSERT_EQ(page->recent().size(), 30);
    EXPECT_EQ(page->recent().front().text, u"thing40");
    EXPECT_EQ(page->recent().back().text, u"thing11");
    EXPECT_EQ(page->badge()->text(), u"30 added");
    EXPECT_EQ(toastText(), u"40 items added");
    // A typed add after it drops one entry only.
    send(page, QStringLiteral("typed after"));
    settleWrites(page);
    EXPECT_EQ(page->recent().size(), 30);
    EXPECT_EQ(page->recent().front().text, u"typed after");
}

TEST_F(PastedListImport, ARefusedWriteWritesNothingAndShowsTheGenericError)
{
    quillmere::AddItemPage* page = openAddPage();
    ASSERT_NE(page, nullptr);
    const QStringList before = rowsOf(kDefault);
    // The trigger refuses the jam row alone. ABORT undoes only the failing statement, so milk and
    // bread, which come before it, stay unwritten only if the whole import is one transaction.
    appExec(QStringLiteral("CREATE TRIGGER refuse_jam BEFORE INSERT ON shopping_list_items "
                           "WHEN NEW.name LIKE '%jam%' BEGIN SELECT RAISE(ABORT, 'disk refused'); END"));
    addAll(page, QStringLiteral("milk\nbread\njam"));
    EXPECT_EQ(rowsOf(kDefault), before);
    EXPECT_EQ(toastText(), u"Something went wrong");
    EXPECT_TRUE(page->recent().isEmpty());
}

TEST_F(PastedListImport, ThePageOpenedForAPasteShowsThePasteDialogFirst)
{
    ShoppingScreen* screen = openShopping(390);
    ASSERT_NE(screen, nullptr);
    screen->openAddPage(true);
    PasteListDialog* dialog = waitForContent<PasteListDialog>();
    ASSERT_NE(dialog, nullptr);
    // Focus can arrive some time after the dialog has appeared, so it is waited for instead of
    // read once.
    EXPECT_TRUE(waitUntil([&] { return dialog->field()->hasFocus(); }));
    EXPECT_EQ(dialog->field()->placeholderText(), u"2 cups flour\nchicken breast\n1 lb ground beef\nmilk\n...");
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    settle();
    ASSERT_NE(shownPage(), nullptr);
    EXPECT_TRUE(shownPage()->field()->hasFocus());
}

TEST_F(PastedListImport, ScreenshotsOfTheReviewInBothThemes)
{
    for (const bool dark : {false, true}) {
        apply(AppColorTheme::quillmere, dark ? ThemeMode::dark : ThemeMode::light);
        settle();
        for (const int width : {390, 700}) {
            quillmere::AddItemPage* page = openAddPage(width);
            ASSERT_NE(page, nullptr);
            auto importing = page->importFromText();
            PasteReviewDialog* review = paste(page, QStringLiteral("2 cups flour\n• chicken breast\n1 lb ground beef\n☐ milk\n3) eggs"));
            ASSERT_NE(review, nullptr);
            // Index 2 is the ground beef line, counted from zero. Unticking it puts both kinds of
            // row into the picture.
            review->setTicked(2, false);
            settle();
            saveScreenshot(m_window.get(), QStringLiteral("shopping_paste_review_%1_%2").arg(width).arg(dark ? QStringLiteral("dark") : QStringLiteral("light")));
            // Cancelling ends the pending import, so it can be awaited before the page is closed,
            // and the pasted items are not added to the library the next round uses.
            QTest::mouseClick(review->cancelButton(), Qt::LeftButton);
            await(std::move(importing));
            QTest::mouseClick(page->closeButton(), Qt::LeftButton);
            settle();
            go(QStringLiteral("/"));
        }
    }
}

} // namespace pasted_list_import_test
