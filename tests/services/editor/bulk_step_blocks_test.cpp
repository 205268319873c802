/*
 * Checks that the blocks of a bulk step text, updated piece by piece as it is edited, stay equal
 * to the blocks from cutting the whole text again. Each test builds blocks from a text, applies
 * the edit to a plain string and reports it through change() with the new text, the position and
 * both sizes. The expected blocks come from a fresh split. Parsing the blocks must also give the
 * same steps as parsing the text, so ids and photos survive an edit.
 */
#include "services/editor/bulk_step_blocks.h"

#include "services/editor/bulk_step_text.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace quillmere {
namespace bulk_blocks_test {

// "#title" for a heading, "text" for a step.
QStringList describe(const std::vector<BulkStepBlocks::Block>& blocks)
{
    QStringList out;
    for (const BulkStepBlocks::Block& block : blocks)
        out.append((block.isHeader ? u"#"_qs : u"-"_qs) + block.text);
    return out;
}

// What a whole new cut of the text gives, through the splitter the parse uses.
QStringList cutWhole(const QString& text)
{
    QStringList out;
    for (const QString& block : BulkStepText::splitBlocks(text)) {
        const BulkStepBlocks::Block read = BulkStepBlocks::readBlock(block);
        out.append((read.isHeader ? u"#"_qs : u"-"_qs) + read.text);
    }
    return out;
}

// Position and removed count UTF-16 units in the text before the edit, as QString::replace takes
// them.
struct EditCase {
    const char* name;
    const char16_t* before;
    qsizetype position;
    qsizetype removed;
    const char16_t* inserted;
};

class BulkStepBlockEdits : public testing::TestWithParam<EditCase> {};

TEST_P(BulkStepBlockEdits, AnEditCutsTheTextAsAWholeNewCutWould)
{
    const EditCase& c = GetParam();
    const QString before = QString::fromUtf16(c.before);
    const QString inserted = QString::fromUtf16(c.inserted);
    // replace() works in place, so it gets a copy; the old text is still needed to build the
    // blocks that the edit is applied to.
    const QString after = QString(before).replace(c.position, c.removed, inserted);
    BulkStepBlocks blocks(before);
    blocks.change(after, c.position, c.removed, inserted.size());
    EXPECT_EQ(describe(blocks.blocks()), cutWhole(after)) << after.toStdString();

    // The rows of a parse follow the blocks, ids and photos included.
    const QList<EditableStep> rows = {EditableStep(u"a"_qs, u"Mix."_qs, u"/p/a.jpg"_qs),
        EditableStep(u"h"_qs, u"Sauce"_qs, std::nullopt, true), EditableStep(u"b"_qs, u"Rest."_qs),
        EditableStep(u"c"_qs, u"Bake."_qs, u"/p/c.jpg"_qs)};
    BulkStepText text(rows);
    const QList<EditableStep> kept = text.parse(blocks, 1'000);
    const QList<EditableStep> whole = text.parse(after, 1'000);
    // Both lists are indexed together below, so a difference in length has to end the test first.
    ASSERT_EQ(kept.size(), whole.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept.at(i).id, whole.at(i).id);
        EXPECT_EQ(kept.at(i).text, whole.at(i).text);
        EXPECT_EQ(kept.at(i).imagePath, whole.at(i).imagePath);
        EXPECT_EQ(kept.at(i).isHeader, whole.at(i).isHeader);
    }
}

// The offsets in the cases refer to this text: "Mix." starts at 0, "# Sauce" at 6, "Rest." at 15
// and "Bake." at 22, and the length is 27.
constexpr const char16_t* kText = u"Mix.\n\n# Sauce\n\nRest.\n\nBake.";

// Most cases change a separator, where an edit reaches beyond the block it touches. Removing "B"
// at 5 from "A\n\n  B\n\nC" leaves only white space between A and C, so two separators become one.
// An "x" at 2 in "A\n\nB" parts the two feeds, and A, x and B become one block.
INSTANTIATE_TEST_SUITE_P(BulkStepBlocks, BulkStepBlockEdits,
    testing::Values(EditCase {"TypingInsideABlock", kText, 17, 0, u" well"},
        EditCase {"TypingAtTheStart", kText, 0, 0, u"Now "},
        EditCase {"TypingAtTheEnd", kText, 27, 0, u" at 200"},
        EditCase {"DeletingTheLastLetter", kText, 26, 1, u""},
        EditCase {"BlankLineSplitsABlock", u"Mix. Rest.\n\nBake.", 4, 1, u"\n\n"},
        EditCase {"DeletedBlankLineMergesBlocks", kText, 20, 2, u" "},
        EditCase {"SecondLineFeedMakesASeparator", u"Mix.\nRest.", 5, 0, u"\n"},
        EditCase {"LineFeedInsideTheSpacesOfASeparator", u"A\n  \n  B\n\nC", 3, 0, u"\n"},
        EditCase {"SeparatorsJoinOverAnEmptiedBlock", u"A\n\n  B\n\nC", 5, 1, u""},
        EditCase {"TypingBetweenTheFeedsOfASeparator", u"A\n\nB\n\nC", 2, 0, u"x"},
        EditCase {"PasteAcrossBlocks", kText, 2, 18, u"x\n\n# New\n\ny"},
        EditCase {"DeletingAll", kText, 0, 27, u""},
        EditCase {"TypingIntoNothing", u"", 0, 0, u"Mix.\n\n# Sauce"},
        EditCase {"HeadingMarkTyped", kText, 15, 0, u"# "},
        EditCase {"HeadingMarkRemoved", kText, 6, 1, u""},
        EditCase {"HeadingSpaceRemoved", kText, 7, 1, u""},
        EditCase {"TypingAfterTrailingBlankLines", u"A\n\n", 3, 0, u"B"},
        EditCase {"TypingBeforeLeadingBlankLines", u"\n\nA", 0, 0, u"B"},
        EditCase {"SpaceAfterASeparatorBeforeTheEdit", u"A\n\n B\n\nC", 4, 0, u"\n"},
        EditCase {"ReplacingTheWholeText", kText, 0, 27, u"One\n\nTwo"}),
    test::ParamName());

TEST(BulkStepBlocks, RandomEditsOneAfterAnotherCutAsAWholeNewCut)
{
    // White space dominates the pieces, so random edits often build, stretch or break separators.
    // The unusual spaces and line ends check that both ways of cutting treat them alike.
    const QStringList pieces = {u"Mix"_qs, u"\n"_qs, u" "_qs, u"\t"_qs, u"\r"_qs, u"\u00A0"_qs, u"\u2028"_qs,
        u"# "_qs, u"x"_qs, u"\n\n"_qs, u"\n \n"_qs};
    // A fixed seed makes a failure repeat in the next run. The loops make 60 texts with 50 edits
    // each, so 3000 edits.
    QRandomGenerator random(205);
    for (int text = 0; text < 60; ++text) {
        QString current;
        for (int n = random.bounded(20); n > 0; --n)
            current += pieces[random.bounded(pieces.size())];
        BulkStepBlocks blocks(current);
        // Rows of the text as it was at first, some with photos, parsed against after every edit.
        QList<EditableStep> rows;
        // The size before the append serves as the row's id, and rows with an odd number get a
        // photo, so a mix-up of neighbours shows in both fields.
        for (const BulkStepBlocks::Block& block : blocks.blocks())
            rows.append(EditableStep(QString::number(rows.size()), block.text,
                rows.size() % 2 ? std::optional<QString>(u"/p.jpg"_qs) : std::nullopt, block.isHeader));
        // One parser is reused across the edits of the blocks, and a second one with the same rows
        // parses the plain text, so nothing the first may keep between calls can reach the
        // expected result.
        BulkStepText parser(rows);
        const BulkStepText whole(rows);
        for (int edit = 0; edit < 50; ++edit) {
            // bounded() excludes its limit, so the + 1 lets an edit fall at the very end of the
            // text, and an empty text still has position 0.
            const qsizetype position = random.bounded(int(current.size()) + 1);
            // At most six characters go, and no more than are left after the position, so the
            // sizes given to change() match what replace() really removed.
            const qsizetype removed = random.bounded(int(std::min<qsizetype>(current.size() - position, 6)) + 1);
            QString inserted;
            for (int n = random.bounded(3); n > 0; --n)
                inserted += pieces[random.bounded(pieces.size())];
            const QString before = current;
            current.replace(position, removed, inserted);
            // The blocks carry over from edit to edit, so every change must be reported once,
            // after the string has been changed. An assertion ends the test at the first
            // difference, since later edits would build on it.
            blocks.change(current, position, removed, inserted.size());
            ASSERT_EQ(describe(blocks.blocks()), cutWhole(current))
                << before.toStdString() << " -> " << current.toStdString();
            const QList<EditableStep> kept = parser.parse(blocks, 1'000);
            const QList<EditableStep> expected = whole.parse(current, 1'000);
            ASSERT_EQ(kept.size(), expected.size());
            for (qsizetype i = 0; i < kept.size(); ++i) {
                ASSERT_EQ(kept.at(i).id, expected.at(i).id) << current.toStdString();
                ASSERT_EQ(kept.at(i).imagePath, expected.at(i).imagePath) << current.toStdString();
            }
        }
    }
}

TEST(BulkStepBlocks, AnEditThatDoesNotFitTheTextCutsItWhole)
{
    // The old text has 11 characters; removing one and adding one would leave 11, but the new text
    // has 15. An update in place would rest on wrong offsets.
    BulkStepBlocks blocks(u"Mix.\n\nBake."_qs);
    // Sizes that do not add up: the blocks are cut from the text as it is.
    blocks.change(u"One\n\nTwo\n\nThree"_qs, 0, 1, 1);
    EXPECT_EQ(describe(blocks.blocks()), (QStringList {u"-One"_qs, u"-Two"_qs, u"-Three"_qs}));
}

} // namespace bulk_blocks_test
} // namespace quillmere
