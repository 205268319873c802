/*
 * Drives the instructions editor through a harness that plays its host: load() hands rows in, and
 * what the editor reports lands in hostRows and is counted in reports. The same rows are edited in
 * two ways, as a list of cards and as one text whose blocks are parsed back into rows. The row id
 * ties the two together, since cards, selection and photos follow it. Many tests note the report
 * count first and compare it afterwards, because a missing report loses an edit and an extra one
 * means needless work. Deletions pass through a question dialog, which the helpers at the top find
 * and answer.
 */
#include "ui/widgets/recipe_edit_instructions/instructions_editor.h"

#include "support/screenshot.h"
#include "support/step_editor_harness.h"
#include "support/test_database.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/recipe_edit_instructions/bulk_steps_box.h"
#include "ui/widgets/recipe_edit_instructions/dashed_add_button.h"
#include "ui/widgets/recipe_edit_instructions/empty_steps_state.h"
#include "ui/widgets/recipe_edit_instructions/growing_text_field.h"
#include "ui/widgets/recipe_edit_instructions/instructions_header.h"
#include "ui/widgets/recipe_edit_instructions/step_card.h"
#include "ui/widgets/recipe_edit_instructions/step_card_list.h"
#include "ui/widgets/recipe_edit_instructions/step_delete_bar.h"
#include "ui/widgets/recipe_edit_instructions/step_drag_handle.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>

#include <functional>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QKeyEvent>
#include <QTest>
#include <QTextBlock>

using namespace quillmere;
using namespace quillmere::test;

namespace instructions_editor_test {

// Builds a new list on each call, so two calls give equal rows that share no data. The first test
// depends on that difference.
QList<EditableStep> threeSteps()
{
    return {stepRow(QStringLiteral("a"), QStringLiteral("Chop the onions")),
        stepRow(QStringLiteral("b"), QStringLiteral("Fry them")), stepRow(QStringLiteral("c"), QStringLiteral("Serve"))};
}

// The open question dialog, or null.
AdaptiveSheet* question(const StepEditorHarness& h)
{
    // The sheet is recognised by its confirm button, so an open sheet of another kind is passed
    // over.
    for (AdaptiveSheet* sheet : h.window->findChildren<AdaptiveSheet*>()) {
        if (sheet->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm")))
            return sheet;
    }
    return nullptr;
}

// A missing label reads as an empty string, so the caller's comparison fails instead of the test
// crashing.
QString labelText(const AdaptiveSheet* sheet, const char* name)
{
    const auto* label = sheet->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QString();
}

// The sheet must hold a button of this name, as the result of the search is not checked. Settling
// afterwards lets the consequences of the answer run before the caller looks at the rows.
void answer(AdaptiveSheet* sheet, const char* button)
{
    sheet->findChild<QPushButton*>(QLatin1String(button))->click();
    settle();
}

TEST(InstructionsEditor, CopiesTheListOnlyWhenADifferentListArrives)
{
    StepEditorHarness h;
    h.load(threeSteps());
    // Kept to compare by pointer at the end, which shows whether the card was reused or built
    // anew.
    StepCard* first = h.card(0);
    h.editor->startSelection(QStringLiteral("b"));
    ASSERT_TRUE(h.editor->isSelectionMode());
    // The list the editor reported, handed back, is no new list: the selection stays.
    h.editor->setSteps(h.hostRows);
    EXPECT_TRUE(h.editor->isSelectionMode());
    // An equal list that is another object replaces the rows and ends the selection.
    h.load(threeSteps());
    EXPECT_FALSE(h.editor->isSelectionMode());
    EXPECT_TRUE(h.editor->selectedIds().isEmpty());
    // The cards are keyed by row id, so they survive the new list.
    EXPECT_EQ(h.card(0), first);
}

TEST(InstructionsEditor, ReportsItsWholeListAfterEveryChange)
{
    StepEditorHarness h;
    h.load(threeSteps());
    h.card(1)->stepField()->moveCursor(QTextCursor::End);
    QTest::keyClicks(h.card(1)->stepField(), QStringLiteral(" gently"));
    // One report per key: " gently" has seven characters, and loading the list adds none.
    EXPECT_EQ(h.reports, 7);
    EXPECT_EQ(h.hostRows.at(1).text, QStringLiteral("Fry them gently"));
    // The host holds the editor's own rows, not a copy made by the editor.
    EXPECT_TRUE(h.hostRows.isSharedWith(h.editor->steps()));
    h.editor->addStep();
    // Adding a row is a single report on top of the seven.
    EXPECT_EQ(h.reports, 8);
    EXPECT_EQ(h.hostRows.size(), 4);
}

// The lists run parallel to the rows, one entry for each. A heading carries the number 0.
struct LayoutCase {
    const char* name;
    QList<EditableStep> rows;
    QList<int> numbers;
    // Per row: the corners drawn round, top and bottom, and the space below.
    QList<std::tuple<bool, bool, int>> shapes;
};

class StepNumbering : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(StepNumbering, CardsShowTheirNumbersCornersAndGaps)
{
    const LayoutCase& c = GetParam();
    StepEditorHarness h;
    h.load(c.rows);
    // Stops here on a wrong count, because the loop below indexes the cards and the expected lists
    // alike.
    ASSERT_EQ(h.editor->cardList()->cards().size(), c.rows.size());
    for (int i = 0; i < c.rows.size(); ++i) {
        SCOPED_TRACE(i);
        const StepCard* card = h.card(i);
        EXPECT_EQ(card->cardLayout().number, c.numbers.at(i));
        EXPECT_EQ(card->face(), c.rows.at(i).isHeader ? StepCard::Face::heading : StepCard::Face::step);
        const auto [top, bottom, gap] = c.shapes.at(i);
        EXPECT_EQ(card->cardLayout().roundTop, top);
        EXPECT_EQ(card->cardLayout().roundBottom, bottom);
        EXPECT_EQ(card->spacingBelow(), gap);
        // The gap is also checked in the real geometry: the next card starts where this one ends
        // plus the gap. The last card has no neighbour to compare with.
        if (i + 1 < c.rows.size())
            EXPECT_EQ(h.card(i + 1)->y(), card->y() + card->height() + gap);
    }
}

// Steps above the first heading stand alone, with round corners and a gap of 10. A heading joins
// the steps below it into one block: round on top at the heading, square between, round at the
// last step, with no gap inside and 10 after. So in the first case "Three" is square on both sides
// and "Four" closes the block. A heading with no step directly below it is a block of its own.
// Numbers start again at 1 after each heading.
INSTANTIATE_TEST_SUITE_P(InstructionsEditor, StepNumbering,
    ::testing::Values(
        LayoutCase {"StepsThenASection",
            {stepRow("s1", "One"), stepRow("s2", "Two"), headingRow("h1", "Sauce"), stepRow("s3", "Three"),
                stepRow("s4", "Four")},
            {1, 2, 0, 1, 2},
            {{true, true, 10}, {true, true, 10}, {true, false, 0}, {false, false, 0}, {false, true, 10}}},
        LayoutCase {"NumberingRestartsBelowEveryHeading",
            {headingRow("h1", "Dough"), stepRow("s1", "Mix"), stepRow("s2", "Knead"), headingRow("h2", "Filling"),
                stepRow("s3", "Stir")},
            {0, 1, 2, 0, 1},
            {{true, false, 0}, {false, false, 0}, {false, true, 10}, {true, false, 0}, {false, true, 10}}},
        LayoutCase {"AHeadingAsTheLastRowHasFourRoundCorners",
            {stepRow("s1", "Mix"), headingRow("h1", "To serve")}, {1, 0}, {{true, true, 10}, {true, true, 10}}},
        LayoutCase {"TwoHeadingsInARow",
            {headingRow("h1", "One"), headingRow("h2", "Two"), stepRow("s1", "Go")}, {0, 0, 1},
            {{true, true, 10}, {true, false, 0}, {false, true, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstructionsEditor, TheHeaderCountsStepsAndSections)
{
    StepEditorHarness h;
    h.load({stepRow("s1", "One")});
    // One step takes the singular, and with no heading the part about sections is left out.
    EXPECT_EQ(h.editor->header()->countLabel()->text(), QStringLiteral("1 step"));
    h.load({headingRow("h1", "Dough"), stepRow("s1", "Mix"), stepRow("s2", "Knead"), headingRow("h2", "Filling")});
    EXPECT_EQ(h.editor->header()->countLabel()->text(), QStringLiteral("2 steps · 2 sections"));
}

TEST(InstructionsEditor, AnEmptyListOffersTheFirstStepAndANewRowTakesTheFocus)
{
    StepEditorHarness h;
    h.load({});
    // Focus is given to widgets of the active window, so the checks on focusWidget() need this.
    h.window->activateWindow();
    EXPECT_TRUE(h.editor->emptyState()->isVisible());
    EXPECT_FALSE(h.editor->cardList()->isVisible());
    EXPECT_TRUE(h.editor->addStepButton()->isVisible());
    h.editor->emptyState()->addButton()->click();
    ASSERT_EQ(h.editor->steps().size(), 1);
    // The prefix of a new id tells the kind of row: step_ for a step, shdr_ for a heading further
    // down.
    EXPECT_TRUE(h.editor->steps().at(0).id.startsWith(QLatin1String("step_")));
    EXPECT_FALSE(h.editor->emptyState()->isVisible());
    // The focus moves into the new row after the next frame.
    StepCard* card = h.card(0);
    // Checked right after the click, before any event runs, to show that the focus really comes
    // later.
    EXPECT_FALSE(card->stepField()->hasFocus());
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == card->stepField(); }));
    h.editor->addSectionButton()->click();
    ASSERT_EQ(h.editor->steps().size(), 2);
    EXPECT_TRUE(h.editor->steps().at(1).id.startsWith(QLatin1String("shdr_")));
    EXPECT_TRUE(h.editor->steps().at(1).isHeader);
    // A heading is edited in a field of its own, so that one takes the focus and not the step
    // field.
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == h.card(1)->headingField(); }));
}

// The button is the object name of the answer to press, and left holds the ids that remain after
// it.
struct DeleteCase {
    const char* name;
    QStringList ids;
    const char* button;
    QString title;
    QString message;
    QStringList left;
};

class StepDeleting : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(StepDeleting, AsksFirstAndOnlyDeleteRemoves)
{
    const DeleteCase& c = GetParam();
    StepEditorHarness h;
    h.load(threeSteps());
    const int before = h.reports;
    // This opens the question and leaves the rows alone; the case that answers with Cancel shows
    // it.
    h.editor->removeRows(c.ids);
    AdaptiveSheet* sheet = question(h);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(labelText(sheet, "choiceDialogTitle"), c.title);
    EXPECT_EQ(labelText(sheet, "choiceDialogMessage"), c.message);
    EXPECT_EQ(sheet->findChild<QPushButton*>(QStringLiteral("choiceDialogDecline"))->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(sheet->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm"))->text(), QStringLiteral("Delete"));
    answer(sheet, c.button);
    EXPECT_EQ(h.ids(), c.left);
    // All cases start from three rows, so fewer than three left means that the answer was to
    // delete.
    const bool deleted = c.left.size() < 3;
    // Removing two rows at once is still one report, and a cancelled question gives none.
    EXPECT_EQ(h.reports, before + (deleted ? 1 : 0));
    for (const QString& id : c.ids)
        EXPECT_EQ(h.editor->cardFor(id) == nullptr, deleted) << id.toStdString();
}

// One id takes the singular title and message; two ids take the plural with their count.
INSTANTIATE_TEST_SUITE_P(InstructionsEditor, StepDeleting,
    ::testing::Values(
        DeleteCase {"OneRow", {"b"}, "choiceDialogConfirm", "Delete Step", "This step will be permanently removed.",
            {"a", "c"}},
        DeleteCase {"SeveralRows", {"a", "c"}, "choiceDialogConfirm", "Delete Steps",
            "These 2 steps will be permanently removed.", {"b"}},
        DeleteCase {"CancelChangesNothing", {"a", "c"}, "choiceDialogDecline", "Delete Steps",
            "These 2 steps will be permanently removed.", {"a", "b", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstructionsEditor, TheCardMenuDeletesThroughTheSameQuestion)
{
    StepEditorHarness h;
    h.load(threeSteps());
    // The signal is emitted directly, which stands for choosing the entry without opening the
    // menu. Card 2 is row "c", so "a" and "b" remain.
    emit h.card(2)->deleteChosen();
    AdaptiveSheet* sheet = question(h);
    ASSERT_NE(sheet, nullptr);
    answer(sheet, "choiceDialogConfirm");
    EXPECT_EQ(h.ids(), (QStringList {"a", "b"}));
}

TEST(InstructionsEditor, ALongPressOutsideTheTextOrCtrlClickStartsTheSelection)
{
    // The platform's own hold time, so the waiting below follows its setting.
    const int hold = QGuiApplication::styleHints()->mousePressAndHoldInterval();
    StepEditorHarness h;
    h.load(threeSteps());
    // The badge lets the press through to the card.
    StepCard* card = h.card(1);
    const QPoint badge(22, 20);
    // A press with no release yet: the selection must start while the button is still down, and
    // not at once, as the next check shows.
    QTest::mousePress(card, Qt::LeftButton, {}, badge);
    EXPECT_FALSE(h.editor->isSelectionMode());
    ASSERT_TRUE(waitUntil([&] { return h.editor->isSelectionMode(); }));
    QTest::mouseRelease(h.card(1), Qt::LeftButton, {}, badge);
    EXPECT_EQ(h.editor->selectedIds(), QSet<QString> {QStringLiteral("b")});
    // Leaves the mode again, so that the next part can tell whether the text field starts it.
    h.editor->clearSelection();

    // The text field's own long press selects text; it starts nothing.
    QWidget* field = h.card(0)->stepField()->viewport();
    QTest::mousePress(field, Qt::LeftButton, {}, QPoint(10, 8));
    // Waits 150 ms longer than the hold time; a shorter wait would pass simply because nothing had
    // had time to start.
    QTest::qWait(hold + 150);
    QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_FALSE(h.editor->isSelectionMode());

    // The same spot in the text, now with Ctrl held, does start the selection, and with that row
    // chosen.
    QTest::mouseClick(field, Qt::LeftButton, Qt::ControlModifier, QPoint(10, 8));
    EXPECT_TRUE(h.editor->isSelectionMode());
    EXPECT_EQ(h.editor->selectedIds(), QSet<QString> {QStringLiteral("a")});
}

TEST(InstructionsEditor, InSelectionModeClicksToggleAndTheBarsFollow)
{
    StepEditorHarness h;
    h.load(threeSteps());
    const int before = h.reports;
    h.editor->startSelection(QStringLiteral("a"));
    InstructionsHeader* header = h.editor->header();
    EXPECT_TRUE(header->showsSelection());
    EXPECT_EQ(header->selectedLabel()->text(), QStringLiteral("1 selected"));
    EXPECT_TRUE(header->selectAllButton()->isVisible());
    EXPECT_FALSE(h.editor->addStepButton()->isVisible());
    ASSERT_TRUE(h.editor->deleteBar()->isVisible());
    EXPECT_EQ(h.editor->deleteBar()->button()->text(), QStringLiteral("Delete 1"));
    // While choosing, each card shows its selection face, hides its handle and keeps a gap of 8,
    // whatever blocks the headings form otherwise.
    for (StepCard* card : h.editor->cardList()->cards()) {
        EXPECT_EQ(card->face(), StepCard::Face::selection);
        EXPECT_FALSE(card->dragHandle()->isVisible());
        EXPECT_EQ(card->spacingBelow(), 8);
    }

    // Row "a" is already chosen, so this click on the third card makes two.
    QTest::mouseClick(h.card(2), Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_EQ(h.editor->deleteBar()->button()->text(), QStringLiteral("Delete 2"));
    EXPECT_TRUE(h.card(2)->isSelected());
    header->selectAllButton()->click();
    EXPECT_EQ(h.editor->selectedIds().size(), 3);
    // With all three rows chosen there is nothing left to add, so the button hides.
    EXPECT_FALSE(header->selectAllButton()->isVisible());
    EXPECT_EQ(header->selectedLabel()->text(), QStringLiteral("3 selected"));

    // Unchoosing the last chosen row leaves the mode.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(h.card(i), Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_FALSE(h.editor->isSelectionMode());
    EXPECT_FALSE(h.editor->deleteBar()->isVisible());
    EXPECT_TRUE(h.editor->addStepButton()->isVisible());
    EXPECT_EQ(h.card(0)->face(), StepCard::Face::step);
    // Choosing changes no row.
    EXPECT_EQ(h.reports, before);
}

TEST(InstructionsEditor, ASelectedStepThatWrapsShowsBothLinesWhole)
{
    // A narrow window, so that the long step needs more than one line.
    StepEditorHarness h(Brightness::light, {420, 900});
    h.load({stepRow(QStringLiteral("a"), QStringLiteral("Add the warm water and knead for ten minutes, until the dough is "
                                                         "smooth and springs back when pressed.")),
        stepRow(QStringLiteral("b"), QStringLiteral("Rest"))});
    h.editor->startSelection(QStringLiteral("a"));
    // Lets the new face be laid out before its sizes are read.
    QApplication::processEvents();
    StepCard* card = h.card(0);
    ElidedLabel* label = card->selectionText();
    ASSERT_TRUE(label->isVisible());
    ASSERT_EQ(label->visibleLines().size(), 2);
    // Both lines fit in the label, and the label in the card.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    // The label's rectangle is moved into the card's coordinates first; in its own it would always
    // start at zero and prove nothing.
    const QRect inCard(label->mapTo(card, QPoint(0, 0)), label->size());
    EXPECT_TRUE(card->rect().contains(inCard)) << inCard.top() << ".." << inCard.bottom() << " in " << card->height();
}

TEST(InstructionsEditor, EscapeOrTheCloseButtonLeavesTheSelection)
{
    StepEditorHarness h;
    h.load(threeSteps());
    h.editor->startSelection(QStringLiteral("a"));
    // The key goes to the editor itself, not to a card or a text field.
    QTest::keyClick(h.editor, Qt::Key_Escape);
    EXPECT_FALSE(h.editor->isSelectionMode());
    // Starting again also shows that leaving by Escape does not block a second selection.
    h.editor->startSelection(QStringLiteral("b"));
    h.editor->header()->closeButton()->click();
    EXPECT_FALSE(h.editor->isSelectionMode());
    EXPECT_FALSE(h.editor->header()->showsSelection());
}

TEST(InstructionsEditor, TheBarDeletesTheChosenRowsAndEndsTheMode)
{
    StepEditorHarness h;
    h.load(threeSteps());
    h.editor->startSelection(QStringLiteral("c"));
    // Chosen in the order c, a, which is not the order of the rows; both the count and the
    // deletion must work from the ids.
    h.editor->toggleSelection(QStringLiteral("a"));
    h.editor->deleteBar()->button()->click();
    AdaptiveSheet* sheet = question(h);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(labelText(sheet, "choiceDialogMessage"), QStringLiteral("These 2 steps will be permanently removed."));
    answer(sheet, "choiceDialogConfirm");
    EXPECT_EQ(h.ids(), QStringList {"b"});
    EXPECT_FALSE(h.editor->isSelectionMode());
    // The chosen ids are emptied too, so none is left pointing at a row that is gone.
    EXPECT_TRUE(h.editor->selectedIds().isEmpty());
}

// Photos that exist on disk, so that the rows' photos are real paths.
struct TextModeRows {
    // The two paths differ, so a photo that ends up on the wrong row is noticed.
    explicit TextModeRows(StepEditorHarness& h)
        : photoA(h.file(QStringLiteral("a.jpg"), "a"))
        , photoC(h.file(QStringLiteral("c.jpg"), "c"))
    {
    }
    QString photoA;
    QString photoC;
};

// The edit gets the text that the box shows on entering and returns the one to set in its place.
struct BulkCase {
    const char* name;
    // The text after entering, changed by this function.
    std::function<QString(const QString&)> edit;
    // Headings are written here with their "# " mark, as they stand in the text.
    QStringList texts;
    QStringList ids;
    // Per row: "A", "C" or "" for its photo.
    QStringList photos;
};

class TextModeRowsCase : public ::testing::TestWithParam<BulkCase> {};

TEST_P(TextModeRowsCase, BlocksKeepTheIdsAndPhotosOfTheirText)
{
    const BulkCase& c = GetParam();
    StepEditorHarness h;
    const TextModeRows photos(h);
    h.load({stepRow("a", "Alpha", photos.photoA), stepRow("e", ""), stepRow("c", "Gamma", photos.photoC)});
    h.editor->enterTextMode();
    // Blocks are parted by one blank line, and the blank row in the middle leaves no trace in the
    // text.
    ASSERT_EQ(h.editor->bulkBox()->text(), QStringLiteral("Alpha\n\nGamma"));
    h.editor->bulkBox()->setText(c.edit(h.editor->bulkBox()->text()));
    EXPECT_EQ(h.texts(), c.texts);
    EXPECT_EQ(h.ids(), c.ids);
    QStringList shown;
    for (const EditableStep& row : h.editor->steps()) {
        const QString photo = row.imagePath.value_or(QString());
        // Turns each path back into the letter used by the table; a row without a photo reads as
        // an empty string.
        shown.append(photo == photos.photoA ? QStringLiteral("A") : photo == photos.photoC ? QStringLiteral("C") : QString());
    }
    EXPECT_EQ(shown, c.photos);
}

// A block whose text is unchanged finds its row again wherever it has moved, as "Gamma" does when
// it comes first. An edited block keeps the row it came from, and merged ones keep the first. A
// new block's id is made of the clock's milliseconds and its place counted from 0, so "Delta", the
// third block, ends in _2.
INSTANTIATE_TEST_SUITE_P(InstructionsEditor, TextModeRowsCase,
    ::testing::Values(
        // Rows A, empty, C: the empty row is gone, and C keeps its own id and photo.
        BulkCase {"UntouchedTextDropsTheBlankRow", [](const QString& t) { return t; }, {"Alpha", "Gamma"}, {"a", "c"},
            {"A", "C"}},
        BulkCase {"BlockDeleted", [](const QString&) { return QStringLiteral("Gamma"); }, {"Gamma"}, {"c"}, {"C"}},
        BulkCase {"BlockEdited", [](const QString&) { return QStringLiteral("Alpha, sliced\n\nGamma"); },
            {"Alpha, sliced", "Gamma"}, {"a", "c"}, {"A", "C"}},
        BulkCase {"BlocksMoved", [](const QString&) { return QStringLiteral("Gamma\n\nAlpha"); }, {"Gamma", "Alpha"},
            {"c", "a"}, {"C", "A"}},
        BulkCase {"BlocksMergedKeepTheFirstRowsIdAndPhoto",
            [](const QString&) { return QStringLiteral("Alpha\nGamma"); }, {"Alpha\nGamma"}, {"a"}, {"A"}},
        BulkCase {"AStepMadeAHeadingLosesItsPhoto", [](const QString&) { return QStringLiteral("# Alpha\n\nGamma"); },
            {"# Alpha", "Gamma"}, {"a", "c"}, {"", "C"}},
        BulkCase {"NewBlocksGetIdsOfTheirPosition",
            [](const QString& t) { return t + QStringLiteral("\n\nDelta\n\nEpsilon"); },
            {"Alpha", "Gamma", "Delta", "Epsilon"}, {"a", "c", "step_1765800000000_2", "step_1765800000000_3"},
            {"A", "C", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstructionsEditor, EnteringTheTextModeChangesNothingUntilTheTextIsTouched)
{
    StepEditorHarness h;
    // The middle row holds two spaces, which counts as blank just as an empty text does.
    h.load({stepRow("a", "Alpha"), stepRow("e", "  "), stepRow("c", "Gamma")});
    const int before = h.reports;
    h.editor->enterTextMode();
    // Entering only fills the box. The blank row is still in the list, since nothing has been
    // parsed yet.
    EXPECT_EQ(h.reports, before);
    EXPECT_EQ(h.ids(), (QStringList {"a", "e", "c"}));
    // A cursor move alone parses the text again: the blank row goes.
    QTest::keyClick(h.editor->bulkBox()->field(), Qt::Key_End);
    // Dropping the row is a change that the host has to hear about, hence the one report.
    EXPECT_EQ(h.reports, before + 1);
    EXPECT_EQ(h.ids(), (QStringList {"a", "c"}));

    StepEditorHarness untouched;
    untouched.load({stepRow("a", "Alpha"), stepRow("e", ""), stepRow("c", "Gamma")});
    untouched.editor->enterTextMode();
    // With no key pressed in between, leaving does not parse either, so the blank row survives the
    // round trip.
    untouched.editor->leaveTextMode();
    EXPECT_EQ(untouched.ids(), (QStringList {"a", "e", "c"}));
}

TEST(InstructionsEditor, TypingInTheTextModeCountsTheTextAndRebuildsNoCard)
{
    StepEditorHarness h;
    h.load({stepRow("a", "Alpha"), stepRow("c", "Gamma")});
    h.editor->enterTextMode();
    EXPECT_TRUE(h.editor->bulkBox()->isVisible());
    EXPECT_FALSE(h.editor->cardList()->isVisible());
    EXPECT_FALSE(h.editor->addStepButton()->isVisible());
    EXPECT_EQ(h.editor->header()->modeButton()->text(), QStringLiteral("Edit as list"));
    // The box takes the focus after its first frame.
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == h.editor->bulkBox()->field(); }));
    // Taken after the box has the focus, so that anything built on entering is already in the
    // count.
    const int rebuilds = h.editor->cardRebuilds();
    GrowingTextField* field = h.editor->bulkBox()->field();
    field->moveCursor(QTextCursor::End);
    // A blank line typed at the end, Return after Return.
    for (int i = 0; i < 2; ++i) {
        // Presses without a release, carrying the carriage return as their text. sendEvent
        // delivers each before it returns.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(field, &press);
    }
    QTest::keyClicks(field, QStringLiteral("# Sauce"));
    // The header counts from the typed text, although the cards behind it are hidden and stay as
    // they were.
    EXPECT_EQ(h.editor->header()->countLabel()->text(), QStringLiteral("2 steps · 1 section"));
    EXPECT_EQ(h.texts(), (QStringList {"Alpha", "Gamma", "# Sauce"}));
    EXPECT_EQ(h.editor->cardRebuilds(), rebuilds);
    // One change of the value, though the cursor moved too, is one parse and one report.
    const int reports = h.reports;
    QTest::keyClick(field, Qt::Key_S);
    EXPECT_EQ(h.reports, reports + 1);
}

TEST(InstructionsEditor, TypedSplitsMergesAndUndoneEditsGiveTheRowsOfTheWholeText)
{
    StepEditorHarness h;
    const TextModeRows photos(h);
    h.load({stepRow("a", "Alpha", photos.photoA), headingRow("h", "Sauce"), stepRow("c", "Gamma", photos.photoC)});
    h.editor->enterTextMode();
    GrowingTextField* field = h.editor->bulkBox()->field();
    // The editor's rows after a series of edits must equal what a fresh parser, started from the
    // original rows, makes of the whole text in one go. The clock stands still in this test, so
    // ids made from the time agree as well.
    const auto expectWholeParse = [&](const char* after) {
        SCOPED_TRACE(after);
        const BulkStepText whole({stepRow("a", "Alpha", photos.photoA), headingRow("h", "Sauce"),
            stepRow("c", "Gamma", photos.photoC)});
        const QList<EditableStep> expected = whole.parse(field->toPlainText(), h.clock.nowMs());
        // A failed ASSERT leaves only this lambda, which is enough to keep the loop from reading
        // past the end.
        ASSERT_EQ(h.editor->steps().size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(h.editor->steps().at(i).id, expected.at(i).id);
            EXPECT_EQ(h.editor->steps().at(i).text, expected.at(i).text);
            EXPECT_EQ(h.editor->steps().at(i).imagePath, expected.at(i).imagePath);
            EXPECT_EQ(h.editor->steps().at(i).isHeader, expected.at(i).isHeader);
        }
    };
    // Return twice inside "Alpha" splits it; Backspace twice merges it again.
    field->moveCursor(QTextCursor::Start);
    field->moveCursor(QTextCursor::Right);
    field->moveCursor(QTextCursor::Right);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Return);
    expectWholeParse("split");
    EXPECT_EQ(h.texts(), (QStringList {"Al", "pha", "# Sauce", "Gamma"}));
    // One line break is left, and a single break does not part blocks, so "Al" and "pha" are
    // already one row again, with the break inside its text.
    QTest::keyClick(field, Qt::Key_Backspace);
    expectWholeParse("half merged");
    QTest::keyClick(field, Qt::Key_Backspace);
    expectWholeParse("merged");
    // The heading's mark deleted, a paste across two blocks, then all undone.
    field->moveCursor(QTextCursor::Down);
    field->moveCursor(QTextCursor::Down);
    QTest::keyClick(field, Qt::Key_Delete);
    expectWholeParse("mark deleted");
    QTextCursor across = field->textCursor();
    // Selects from after "Alp" to before the last two letters of "Gamma". With the pasted text in
    // between, the ends become "Alpive" and "Gamma", and "# Dough" and "Rest" stand between them.
    across.setPosition(3);
    across.setPosition(field->toPlainText().size() - 2, QTextCursor::KeepAnchor);
    field->setTextCursor(across);
    QApplication::clipboard()->setText(QStringLiteral("ive\n\n# Dough\n\nRest\n\nGam"));
    field->paste();
    expectWholeParse("pasted");
    // Undoing as far as possible ends at the text the mode was entered with, not at an empty box:
    // filling the box is no step of its own.
    while (field->document()->isUndoAvailable())
        field->undo();
    expectWholeParse("undone");
    EXPECT_EQ(h.texts(), (QStringList {"Alpha", "# Sauce", "Gamma"}));
    // The ids are those of the loaded rows, so splitting, merging and pasting over a row do not
    // lose it for good.
    EXPECT_EQ(h.ids(), (QStringList {"a", "h", "c"}));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    expectWholeParse("all deleted");
    // An emptied text gives no rows at all, not one blank row.
    EXPECT_TRUE(h.editor->steps().isEmpty());
}

TEST(InstructionsEditor, ACursorMovedOnItsOwnReportsTheRowsOfTheLastParse)
{
    StepEditorHarness h;
    h.load({stepRow("a", "Alpha")});
    h.editor->enterTextMode();
    GrowingTextField* field = h.editor->bulkBox()->field();
    field->moveCursor(QTextCursor::End);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_B);
    const QStringList ids = h.ids();
    // The typed "b" is a block with no row behind it, so its id comes from the clock.
    ASSERT_EQ(ids.size(), 2);
    // A later clock would give a new block another id; the text did not change, so no new parse.
    h.clock.advanceMs(5'000);
    const int reports = h.reports;
    QTest::keyClick(field, Qt::Key_Home);
    // The move is reported like a change, but with the rows that are already there.
    EXPECT_EQ(h.reports, reports + 1);
    EXPECT_EQ(h.ids(), ids);
    // Now the text does change, so it is parsed at the later time and the new block's id moves
    // from step_1765800000000_1 to step_1765800005000_1.
    QTest::keyClick(field, Qt::Key_E);
    EXPECT_NE(h.ids().at(1), ids.at(1));
}

TEST(InstructionsEditor, TheTextModeLinesStandOnePointSixApartAndReturnAfterReturnAddsLines)
{
    StepEditorHarness h;
    h.load({stepRow("a", "Alpha"), stepRow("c", "Gamma")});
    h.editor->enterTextMode();
    GrowingTextField* field = h.editor->bulkBox()->field();
    field->moveCursor(QTextCursor::End);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, QStringLiteral("Serve"));
    // The pasted text brings its own line breaks, so lines made by keys and by the clipboard are
    // both measured below.
    QApplication::clipboard()->setText(QStringLiteral("\n\nRest"));
    field->paste();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Alpha\n\nGamma\n\nServe\n\nRest"));
    EXPECT_EQ(h.texts(), (QStringList {"Alpha", "Gamma", "Serve", "Rest"}));
    // Every line, the typed and pasted ones too, one line height of 1.6 below the one above.
    const double step = QFontMetricsF(field->font()).lineSpacing() * BulkStepsBox::kLineHeight;
    const QAbstractTextDocumentLayout* layout = field->document()->documentLayout();
    // A block here is one line of the text: four with words and three blank ones between them.
    ASSERT_EQ(field->document()->blockCount(), 7);
    // Starts at the second line, because each is compared with the one above it.
    for (QTextBlock block = field->document()->firstBlock().next(); block.isValid(); block = block.next()) {
        SCOPED_TRACE(block.blockNumber());
        // Measured from top to top, with one pixel allowed for rounding.
        const double gap = layout->blockBoundingRect(block).top() - layout->blockBoundingRect(block.previous()).top();
        EXPECT_NEAR(gap, step, 1.0);
    }
}

TEST(InstructionsEditor, LeavingTheTextModeKeepsTheParsedRowsAndReleasesGoneCards)
{
    StepEditorHarness h;
    h.load(threeSteps());
    // The pointer is taken before the text mode, to see whether the same card object comes back.
    StepCard* kept = h.editor->cardFor(QStringLiteral("c"));
    h.editor->enterTextMode();
    h.editor->bulkBox()->setText(QStringLiteral("Chop the onions\n\nServe"));
    // Taken after setText, whose own reports are not meant to count; leaving the mode adds exactly
    // one.
    const int before = h.reports;
    h.editor->leaveTextMode();
    EXPECT_EQ(h.reports, before + 1);
    // "Serve" is now the second block but finds row "c" by its text, so row "b" is the one that
    // goes.
    EXPECT_EQ(h.ids(), (QStringList {"a", "c"}));
    EXPECT_EQ(h.editor->cardFor(QStringLiteral("c")), kept);
    EXPECT_EQ(h.editor->cardFor(QStringLiteral("b")), nullptr);
    EXPECT_TRUE(h.editor->cardList()->isVisible());
    EXPECT_EQ(h.editor->cardList()->cards().size(), 2);
    EXPECT_EQ(h.editor->header()->modeButton()->text(), QStringLiteral("Edit as text"));
}

TEST(InstructionsEditor, ANewListInTheTextModeRewritesTheText)
{
    StepEditorHarness h;
    h.load(threeSteps());
    h.editor->enterTextMode();
    // Loaded while the box is open, so the box has to drop its old text, and the heading has to
    // get its mark.
    h.load({stepRow("x", "Boil water"), headingRow("h", "To serve")});
    EXPECT_EQ(h.editor->bulkBox()->text(), QStringLiteral("Boil water\n\n# To serve"));
    EXPECT_EQ(h.texts(), (QStringList {"Boil water", "# To serve"}));
    EXPECT_EQ(h.editor->header()->countLabel()->text(), QStringLiteral("1 step · 1 section"));
}

TEST(InstructionsEditor, Screenshots)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light");
        // Saves one state as a picture named after the state and the theme, such as
        // instructions_editor_sections_dark.
        const auto shot = [&](StepEditorHarness& h, const char* state) {
            // The first round of events brings the size hint up to date with the present state;
            // the one after the resize lays the page out at its final size.
            QApplication::processEvents();
            // A window grown for an earlier state goes back to the page's size.
            h.window->resize(720, std::max(900, h.window->minimumSizeHint().height()));
            QApplication::processEvents();
            EXPECT_FALSE(saveScreenshot(h.window.get(), QStringLiteral("instructions_editor_%1_%2").arg(QLatin1String(state), theme))
                             .isEmpty());
        };
        const QList<EditableStep> recipe = {stepRow("s0", "Preheat the oven to 200 °C and line a tray with baking paper."),
            headingRow("h1", "Dough"), stepRow("s1", "Mix the flour, yeast and salt in a large bowl."),
            stepRow("s2", "Add the warm water and knead for ten minutes, until the dough is smooth and springs back "
                          "when pressed."),
            headingRow("h2", "Topping"), stepRow("s3", "Spread the tomato sauce and scatter the mozzarella.")};
        {
            // The braces end each harness, and with it its window, before the next one opens.
            StepEditorHarness h(brightness);
            h.load(recipe);
            shot(h, "sections");
            h.editor->startSelection(QStringLiteral("s1"));
            h.editor->toggleSelection(QStringLiteral("s3"));
            shot(h, "selection");
            // The selection is ended first, so the text mode is entered from the plain list.
            h.editor->clearSelection();
            h.editor->enterTextMode();
            shot(h, "text_mode");
        }
        {
            StepEditorHarness h(brightness);
            h.load({});
            shot(h, "empty");
        }
        {
            StepEditorHarness h(brightness);
            h.load(recipe);
            // Row 1 is the "Dough" heading, dragged towards slot 3.
            h.pressHandle(1);
            h.moveDraggedMiddleTo(h.middleForSlot(3));
            // Time passes with the handle still held, so the picture shows the list in the middle
            // of the drag.
            QTest::qWait(260);
            shot(h, "drag");
            // Ends the drag while the editor still exists; the harness goes away right after.
            h.releaseHandle();
        }
    }
}

} // namespace instructions_editor_test
