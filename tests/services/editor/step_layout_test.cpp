/*
 * Checks how the editor's step list is numbered, drawn and rearranged, and how rows are added,
 * copied, converted and removed. The list is flat: a heading's section is the heading and the
 * steps after it, up to the next heading or the end, so layout and moves both depend on row order
 * alone. Layout and move tests write lists as short strings through rowsOf and read orders back
 * through idsOf. The id test depends on the order of its calls, because they share one IdStamps.
 */
#include "services/editor/step_layout.h"

#include "services/editor/editor_line.h"
#include "services/editor/editor_list_edits.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace step_layout_test {

// Rows written as a string: 'H' a heading, 's' a step; ids are the positions.
QList<EditableStep> rowsOf(const char* kinds)
{
    QList<EditableStep> rows;
    for (int i = 0; kinds[i]; ++i)
        rows.append(EditableStep(QString(QChar(u'A' + i)), QString(), std::nullopt, kinds[i] == 'H'));
    return rows;
}

// Works as a readable order because rowsOf gives one-letter ids: "sHs" has the ids "ABC", and a
// move shows as a shuffled word.
QString idsOf(const QList<EditableStep>& rows)
{
    QString ids;
    for (const EditableStep& row : rows)
        ids += row.id;
    return ids;
}

TEST(StepLayout, NumbersRestartBelowEveryHeadingAndLeadingStepsStandAlone)
{
    const QList<StepCardLayout> layouts = stepCardLayouts(rowsOf("sssHssHs"));
    // A heading gets 0 and the count starts again at 1 below it. The three steps before the first
    // heading belong to no group, so none of them is the last of one.
    const QList<int> numbers = {1, 2, 3, 0, 1, 2, 0, 1};
    const QList<bool> grouped = {false, false, false, true, true, true, true, true};
    const QList<bool> last = {false, false, false, false, false, true, false, true};
    ASSERT_EQ(layouts.size(), numbers.size());
    for (qsizetype i = 0; i < layouts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layouts.at(i).number, numbers.at(i));
        EXPECT_EQ(layouts.at(i).grouped, grouped.at(i));
        EXPECT_EQ(layouts.at(i).lastOfGroup, last.at(i));
    }
}

TEST(StepLayout, CornersAreRoundOnlyAtTheEndsOfASection)
{
    const QList<StepCardLayout> layouts = stepCardLayouts(rowsOf("sHssHH"));
    // A lone step, a heading's top, a middle row, a section's last row, then two headings that
    // are each first and last of their own group.
    const QList<std::pair<bool, bool>> corners = {{true, true}, {true, false}, {false, false}, {false, true},
        {true, true}, {true, true}};
    for (qsizetype i = 0; i < layouts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layouts.at(i).roundTop, corners.at(i).first);
        EXPECT_EQ(layouts.at(i).roundBottom, corners.at(i).second);
    }
}

// The target is a gap counted before anything is taken out, so it may equal the number of rows.
// With three rows, moving 0 to 3 gives "BCA".
struct ReorderCase {
    const char* kinds;
    qsizetype from;
    qsizetype to;
    const char* expected;
};

TEST(StepLayout, HeadingsMoveTheirWholeSection)
{
    const QList<ReorderCase> cases = {
        {"sHssHs", 1, 6, "AEFBCD"},  // a section dropped at the end
        {"sHssHs", 4, 0, "EFABCD"},  // a later section dropped at the top
        {"sHssHs", 1, 4, "ABCDEF"},  // right below its own last row: unchanged
        {"sHssHs", 1, 2, "ABCDEF"},  // inside itself: unchanged
        {"sHssHs", 0, 3, "BCADEF"},  // a step moves alone, even into a section
        {"sss", 0, 3, "BCA"},
        {"sss", 2, 0, "CAB"},
        {"sss", 1, 1, "ABC"},
    };
    for (const ReorderCase& c : cases) {
        SCOPED_TRACE(std::string(c.kinds) + " " + std::to_string(c.from) + "->" + std::to_string(c.to));
        QList<EditableStep> rows = rowsOf(c.kinds);
        // In "sHssHs" the heading at 1 owns rows 1 to 3, so moving it to 6 carries B, C and D
        // behind F and gives "AEFBCD".
        reorderStepBlock(rows, c.from, c.to);
        EXPECT_EQ(idsOf(rows), QString::fromLatin1(c.expected));
    }
}

TEST(StepLayout, DroppedLineLandsBeforeTheDropPosition)
{
    QList<EditorLine> lines = {EditorLine(u"a"_qs, {}), EditorLine(u"b"_qs, {}), EditorLine(u"c"_qs, {})};
    // Position 3 is the gap after the last line, so the order becomes b, c, a; the next move
    // restores a, b, c.
    EXPECT_TRUE(moveLineForDrop(lines, 0, 3));
    EXPECT_EQ(lines.at(2).id, u"a"_qs);
    EXPECT_TRUE(moveLineForDrop(lines, 2, 0));
    EXPECT_EQ(lines.at(0).id, u"a"_qs);
    EXPECT_FALSE(moveLineForDrop(lines, 1, 2));
    EXPECT_FALSE(moveLineForDrop(lines, 0, 4));
}

TEST(StepLayout, AddedRowsGetTheIdsOfTheirKindWithoutCollisions)
{
    ManualClock clock(1'765'800'000'000);
    IdStamps ids(clock);
    QList<EditorLine> lines;
    addIngredientLine(lines, ids);
    addIngredientLine(lines, ids);
    addIngredientHeading(lines, ids);
    // The clock stands still, so each stamp is one above the last. Lines, headings and steps draw
    // from the same sequence, which is why the first step below gets 3 at its end.
    EXPECT_EQ(lines.at(0).id, u"1765800000000"_qs);
    EXPECT_EQ(lines.at(1).id, u"1765800000001"_qs);
    EXPECT_EQ(lines.at(2).id, u"hdr_1765800000002"_qs);
    EXPECT_TRUE(lines.at(2).isHeader);

    QList<EditableStep> steps;
    addStep(steps, ids);
    addStepHeading(steps, ids);
    steps[0].text = u"Fry."_qs;
    steps[0].imagePath = u"/p/fry.jpg"_qs;
    // The copy goes right below its original and its index is returned, which pushes the heading
    // from 1 to 2.
    EXPECT_EQ(duplicateStep(steps, 0, ids), 1);
    EXPECT_EQ(steps.at(0).id, u"step_1765800000003"_qs);
    EXPECT_EQ(steps.at(2).id, u"shdr_1765800000004"_qs);
    // Copies use the longer stamp, the clock's number times 1000 plus a counter, so the sequence
    // of the added rows is not advanced.
    EXPECT_EQ(steps.at(1).id, u"step_1765800000000000"_qs);
    EXPECT_EQ(steps.at(1).imagePath, u"/p/fry.jpg"_qs);
    EXPECT_EQ(duplicateStep(steps, 0, ids), 1);
    // The second copy also lands at 1 and moves the first copy to 2; both were made at the same
    // instant and must still differ.
    EXPECT_NE(steps.at(1).id, steps.at(2).id);
}

TEST(StepLayout, HeadingDropsThePhotoForGood)
{
    EditableStep step(u"s"_qs, u"Fry."_qs, u"/p/fry.jpg"_qs);
    convertStepToHeading(step);
    EXPECT_FALSE(step.imagePath.has_value());
    convertHeadingToStep(step);
    EXPECT_FALSE(step.isHeader);
    EXPECT_FALSE(step.imagePath.has_value());
    QList<EditableStep> steps = rowsOf("sHs");
    // Rows are removed by id, and the count covers only ids that were found: "Z" matches no row
    // and is passed over.
    EXPECT_EQ(removeSteps(steps, {u"A"_qs, u"C"_qs, u"Z"_qs}), 2);
    EXPECT_EQ(idsOf(steps), u"B"_qs);
}

} // namespace step_layout_test
} // namespace quillmere
