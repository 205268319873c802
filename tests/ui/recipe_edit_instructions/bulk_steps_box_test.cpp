// The text mode's box keeps its own copy of the text in step with every kind of edit, so what the
// parse reads is always what the field shows.
#include "ui/widgets/recipe_edit_instructions/bulk_steps_box.h"

#include "support/param_name.h"
#include "ui/widgets/recipe_edit_instructions/growing_text_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <functional>

using namespace quillmere;

namespace bulk_steps_box_test {

// The edits below use positions in this text: the first step covers 0 to 15, the heading starts at
// 17, the last step at 29, and the end is 44. Changing the text moves them all.
const QString kSteps = QStringLiteral("Chop the onions\n\n# To serve\n\nFry them golden");

// Without an anchor, both calls go to the same position and nothing is selected. With one, the
// first call sets both ends there and the second moves only the cursor. textCursor() returns a
// copy, so the result has to be set back.
void placeCursor(GrowingTextField* field, int position, int anchor = -1)
{
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(anchor < 0 ? position : anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    field->setTextCursor(cursor);
}

// One way of changing the text; the name becomes the test's name.
struct BoxEdit {
    const char* name;
    std::function<void(BulkStepsBox&)> edit;
};

class BulkStepsBoxText : public ::testing::TestWithParam<BoxEdit> {};

TEST_P(BulkStepsBoxText, FollowsTheFieldThroughTheEdit)
{
    QWidget window;
    auto* box = new BulkStepsBox(&window);
    box->resize(500, 400);
    window.show();
    box->setText(kSteps);
    ASSERT_EQ(box->text(), kSteps);
    box->field()->setFocus();
    // The spy starts after setText, so the first filling does not count as a change.
    QSignalSpy changes(box, &BulkStepsBox::valueChanged);

    GetParam().edit(*box);

    EXPECT_EQ(box->text(), box->field()->toPlainText());
    // At least one, not exactly one: an edit of several keys may report several times.
    EXPECT_GE(changes.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(BulkStepsBox, BulkStepsBoxText,
    ::testing::Values(
        BoxEdit {"TypingMidLine", [](BulkStepsBox& b) {
            // After "Chop", which turns the word into "Chopped".
            placeCursor(b.field(), 4);
            QTest::keyClicks(b.field(), QStringLiteral("ped"));
        }},
        BoxEdit {"ReturnThenReturnSplitsAStep", [](BulkStepsBox& b) {
            placeCursor(b.field(), 8);
            QTest::keyClick(b.field(), Qt::Key_Return);
            QTest::keyClick(b.field(), Qt::Key_Return);
        }},
        BoxEdit {"BackspaceAcrossTheBlankLineMergesSteps", [](BulkStepsBox& b) {
            // Position 17 is just before the heading's mark, so two Backspaces remove both line
            // breaks and leave "Chop the onions# To serve" on one line.
            placeCursor(b.field(), 17);
            QTest::keyClick(b.field(), Qt::Key_Backspace);
            QTest::keyClick(b.field(), Qt::Key_Backspace);
        }},
        BoxEdit {"DeleteAtTheVeryEnd", [](BulkStepsBox& b) {
            // Delete has nothing to remove here; the Backspace after it makes the change that the
            // test asks for.
            placeCursor(b.field(), int(kSteps.size()));
            QTest::keyClick(b.field(), Qt::Key_Delete);
            QTest::keyClick(b.field(), Qt::Key_Backspace);
        }},
        BoxEdit {"TypingOverASelectionAcrossSteps", [](BulkStepsBox& b) {
            // Selects from 5 to 30, across both blank lines, so typing leaves "Chop Xry them
            // golden".
            placeCursor(b.field(), 30, 5);
            QTest::keyClicks(b.field(), QStringLiteral("X"));
        }},
        BoxEdit {"ClearingEverything", [](BulkStepsBox& b) {
            b.field()->selectAll();
            QTest::keyClick(b.field(), Qt::Key_Backspace);
        }},
        BoxEdit {"PastingSeveralLines", [](BulkStepsBox& b) {
            QApplication::clipboard()->setText(QStringLiteral("Rest\n\n# Sauce\n\nWhisk"));
            placeCursor(b.field(), 15);
            b.field()->paste();
        }},
        BoxEdit {"ALineBreakAndANoBreakSpace", [](BulkStepsBox& b) {
            placeCursor(b.field(), 4);
            // Qt keeps Shift+Return as a line separator inside the paragraph, and its plain text
            // gives a newline for that and an ordinary space for a no-break space. A copy taken
            // from the raw characters would differ from the field.
            QTest::keyClick(b.field(), Qt::Key_Return, Qt::ShiftModifier);
            b.field()->insertPlainText(QString(QChar(QChar::Nbsp)));
        }},
        BoxEdit {"UndoAndRedo", [](BulkStepsBox& b) {
            placeCursor(b.field(), 4);
            QTest::keyClicks(b.field(), QStringLiteral("abc"));
            b.field()->undo();
            b.field()->redo();
            b.field()->undo();
        }},
        BoxEdit {"ReplacedByANewText", [](BulkStepsBox& b) { b.setText(QStringLiteral("Boil water")); }}),
    test::ParamName());

// The edited paragraph keeps its shaped glyphs between keystrokes; a new font must still lay it
// out and place the cursor in that font's widths.
TEST(BulkStepsBox, AnEditedParagraphFollowsAFontChange)
{
    QWidget window;
    auto* box = new BulkStepsBox(&window);
    // Wide enough to keep the enlarged paragraph on one line; a wrapped first line could not match
    // the unwrapped reference below.
    box->resize(900, 400);
    window.show();
    box->setText(kSteps);
    GrowingTextField* field = box->field();
    field->setFocus();
    placeCursor(field, 4);
    QTest::keyClicks(field, QStringLiteral("ped"));
    QFont bigger = field->font();
    bigger.setPointSizeF(bigger.pointSizeF() * 2);
    field->setFont(bigger);

    const QTextBlock block = field->document()->firstBlock();
    // A layout made from nothing, with no glyphs kept from earlier, gives the widths to expect.
    // The line width of 10'000 keeps it from wrapping.
    QTextLayout fresh(block.text(), field->document()->defaultFont());
    fresh.beginLayout();
    fresh.createLine().setLineWidth(10'000);
    fresh.endLayout();
    EXPECT_NEAR(block.layout()->lineAt(0).naturalTextWidth(), fresh.lineAt(0).naturalTextWidth(), 1.0);
    // Position 7 is the end of "Chopped", where the typing stopped, so the cursor is compared at
    // the edited spot.
    EXPECT_NEAR(block.layout()->lineAt(0).cursorToX(7), fresh.lineAt(0).cursorToX(7), 1.0);
}

} // namespace bulk_steps_box_test
