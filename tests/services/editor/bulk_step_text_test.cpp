/*
 * Checks how recipe steps become one editable text and how an edited text becomes steps again.
 * serialize writes the rows as blocks with blank lines between them, and splitBlocks cuts a text
 * back into blocks. An object built from the rows held on entering the text mode uses them in
 * parse to give blocks their ids and photos back; a block without a row gets an id made from the
 * stamp. The last two tests run this round trip over the shared recipe fixtures, first unchanged,
 * then under random edits.
 */
#include "services/editor/bulk_step_text.h"

#include "services/editor/stored_recipe_content.h"
#include "support/editor_recipe_fixture.h"
#include "support/param_name.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSet>

namespace quillmere {
namespace bulk_text_test {

// Part of the ids expected for new blocks, such as step_1765800000123_0, so a change here must be
// repeated in those strings.
constexpr qint64 kStamp = 1'765'800'000'123;

EditableStep step(const char16_t* id, const char16_t* text, std::optional<QString> photo = std::nullopt)
{
    return EditableStep(QString::fromUtf16(id), QString::fromUtf16(text), std::move(photo));
}

EditableStep heading(const char16_t* id, const char16_t* text)
{
    return EditableStep(QString::fromUtf16(id), QString::fromUtf16(text), std::nullopt, true);
}

// "id:text:photo" per row, headings marked "#".
QStringList describe(const QList<EditableStep>& rows)
{
    QStringList out;
    // A missing photo and an empty path both leave nothing after the last colon, so this form
    // cannot tell them apart.
    for (const EditableStep& row : rows)
        out.append((row.isHeader ? u"#"_qs : QString()) + row.id + u':' + row.text + u':'
            + row.imagePath.value_or(QString()));
    return out;
}

TEST(BulkStepText, WritesTrimmedRowsApartByBlankLinesLeavingBlankRowsOut)
{
    // Row b is blank and leaves no block and no extra gap. The line break inside c stays, since a
    // single one does not end a block.
    const QList<EditableStep> rows = {step(u"a", u"  Mix.  "), step(u"b", u"   "), heading(u"h", u" Sauce "),
        step(u"c", u"Stir.\nTaste.")};
    EXPECT_EQ(BulkStepText::serialize(rows), u"Mix.\n\n# Sauce\n\nStir.\nTaste."_qs);
}

TEST(BulkStepText, SplitsWhereTheScriptPatternSplits)
{
    // The reference for splitBlocks. The white space class also matches line feeds, so several
    // blank lines in a row form one separator.
    static const JsRegExp separator(QStringLiteral("\n\\s*\n"));
    // Among the pieces are the no-break space and U+2028, which count as white space in a script
    // pattern; a splitter that knew ASCII blanks alone would give other blocks.
    const QStringList pieces = {u"Mix"_qs, u"\n"_qs, u" "_qs, u"\t"_qs, u"\r"_qs, u"\u00A0"_qs, u"\u2028"_qs,
        u"# "_qs, u"x"_qs, u"\n\n"_qs};
    QRandomGenerator random(204);
    for (int i = 0; i < 3000; ++i) {
        QString text;
        // Between 0 and 11 pieces, so the empty text can occur too.
        for (int n = random.bounded(12); n > 0; --n)
            text += pieces[random.bounded(pieces.size())];
        QStringList expected;
        // A separator at the start or end leaves an empty piece, which splitBlocks is expected to
        // drop.
        for (const QString& block : separator.split(text)) {
            const QString trimmed = jsTrim(block);
            if (!trimmed.isEmpty())
                expected.append(trimmed);
        }
        ASSERT_EQ(BulkStepText::splitBlocks(text), expected) << text.toStdString();
    }
}

struct KindCase {
    const char* name;
    const char16_t* text;
    QStringList rows;
};

class BulkStepTextKinds : public testing::TestWithParam<KindCase> {};

TEST_P(BulkStepTextKinds, ReadsHeadingsAndStepsFromTheText)
{
    // Built without rows, so there is no id or photo to hand back and the number at the end of
    // each id is the block's position.
    const BulkStepText text({});
    EXPECT_EQ(describe(text.parse(QString::fromUtf16(GetParam().text), kStamp)), GetParam().rows);
}

// A heading needs a blank and a name after its mark. "#Sauce" has no blank, and "# " loses its
// blank in trimming, so both are steps.
INSTANTIATE_TEST_SUITE_P(BulkStepText, BulkStepTextKinds,
    testing::Values(KindCase {"IndentedHeading", u"   # Sauce", {u"#step_1765800000123_0:Sauce:"_qs}},
        KindCase {"HashWithoutBlankIsAStep", u"#Sauce", {u"step_1765800000123_0:#Sauce:"_qs}},
        KindCase {"HashAloneIsAStep", u"# ", {u"step_1765800000123_0:#:"_qs}},
        KindCase {"SingleLineBreakStaysOneStep", u"Mix.\nBake.", {u"step_1765800000123_0:Mix.\nBake.:"_qs}},
        KindCase {"LineOfSpacesSeparates", u"Mix.\n   \nBake.",
            {u"step_1765800000123_0:Mix.:"_qs, u"step_1765800000123_1:Bake.:"_qs}},
        KindCase {"EmptyTextGivesNoRows", u" \n\n ", {}}),
    test::ParamName());

struct EditCase {
    const char* name;
    // Rows on entering the text mode.
    QList<EditableStep> rows;
    const char16_t* text;
    QStringList expected;
};

class BulkStepTextEdits : public testing::TestWithParam<EditCase> {};

TEST_P(BulkStepTextEdits, BlocksKeepTheIdsAndPhotosOfTheirRows)
{
    // parse sees only the edited text; the rows given here are all it has for finding out which
    // block was which step.
    const BulkStepText text(GetParam().rows);
    EXPECT_EQ(describe(text.parse(QString::fromUtf16(GetParam().text), kStamp)), GetParam().expected);
}

// The middle row has no photo, so a photo that slips to a neighbour shows in the result.
const QList<EditableStep> kThree = {step(u"a", u"Mix.", u"/p/a.jpg"_qs), step(u"b", u"Rest."),
    step(u"c", u"Bake.", u"/p/c.jpg"_qs)};

// An unchanged text finds its row wherever it moved, and a changed block takes the row left over
// at its place, as "Rest well." takes b. The merged block keeps id b and, because b has no photo,
// receives the one of c. The number in a new id is the position in the text: "Fold." is second and
// gets 1.
INSTANTIATE_TEST_SUITE_P(BulkStepText, BulkStepTextEdits,
    testing::Values(
        // A blank row is not in the text, so the rows after it keep their own ids and photos.
        EditCase {"BlankRowDropsAlone", {step(u"a", u"A", u"/p/a.jpg"_qs), step(u"e", u""), step(u"c", u"C", u"/p/c.jpg"_qs)},
            u"A\n\nC", {u"a:A:/p/a.jpg"_qs, u"c:C:/p/c.jpg"_qs}},
        EditCase {"EditedBlockKeepsItsRow", kThree, u"Mix.\n\nRest well.\n\nBake.",
            {u"a:Mix.:/p/a.jpg"_qs, u"b:Rest well.:"_qs, u"c:Bake.:/p/c.jpg"_qs}},
        EditCase {"EditedLastBlockKeepsItsPhoto", kThree, u"Mix.\n\nRest.\n\nBake at 200.",
            {u"a:Mix.:/p/a.jpg"_qs, u"b:Rest.:"_qs, u"c:Bake at 200.:/p/c.jpg"_qs}},
        EditCase {"DeletedBlockDropsOnlyItsRow", kThree, u"Rest.\n\nBake.", {u"b:Rest.:"_qs, u"c:Bake.:/p/c.jpg"_qs}},
        EditCase {"MovedBlocksCarryTheirPhotos", kThree, u"Bake.\n\nRest.\n\nMix.",
            {u"c:Bake.:/p/c.jpg"_qs, u"b:Rest.:"_qs, u"a:Mix.:/p/a.jpg"_qs}},
        EditCase {"MergedBlockKeepsTheFirstIdAndTheFirstPhoto", kThree, u"Mix.\n\nRest.\nBake.",
            {u"a:Mix.:/p/a.jpg"_qs, u"b:Rest.\nBake.:/p/c.jpg"_qs}},
        EditCase {"HeadingTakesNoPhoto", kThree, u"# Mix\n\nRest.\n\nBake.",
            {u"#a:Mix:"_qs, u"b:Rest.:"_qs, u"c:Bake.:/p/c.jpg"_qs}},
        EditCase {"InsertedBlockIsNew", kThree, u"Mix.\n\nFold.\n\nRest.\n\nBake.",
            {u"a:Mix.:/p/a.jpg"_qs, u"step_1765800000123_1:Fold.:"_qs, u"b:Rest.:"_qs, u"c:Bake.:/p/c.jpg"_qs}},
        EditCase {"BlocksBeyondTheRowsCountFromZero", kThree, u"Mix.\n\nRest.\n\nBake.\n\nCool.\n\nServe.",
            {u"a:Mix.:/p/a.jpg"_qs, u"b:Rest.:"_qs, u"c:Bake.:/p/c.jpg"_qs, u"step_1765800000123_3:Cool.:"_qs,
                u"step_1765800000123_4:Serve.:"_qs}},
        EditCase {"RepeatedTextsPairInOrder", {step(u"a", u"Stir."), step(u"b", u"Stir.", u"/p/b.jpg"_qs)},
            u"Stir.\n\nStir.\n\nStir.", {u"a:Stir.:"_qs, u"b:Stir.:/p/b.jpg"_qs, u"step_1765800000123_2:Stir.:"_qs}}),
    test::ParamName());

TEST(BulkStepText, CountsSectionsAndSteps)
{
    // The steps are one, #B and two. The indented "# C" still counts as a section.
    const BulkStepText::Counts counts = BulkStepText::countBlocks(u"# A\n\none\n\n#B\n\n  # C\n\ntwo"_qs);
    EXPECT_EQ(counts.sections, 2);
    EXPECT_EQ(counts.steps, 3);
}

TEST(BulkStepText, StoredStepsComeBackWholeFromTheirOwnText)
{
    ManualClock clock(1'000);
    IdStamps ids(clock);
    for (const test::EditorRecipeFixture& f : test::editorRecipeFixtures()) {
        SCOPED_TRACE(f.recipe.id.toStdString());
        const EditorContent content = storedRecipeContent(f.recipe, f.ingredients, f.steps, f.tagIds, ids);
        QList<EditableStep> expected;
        // serialize leaves blank rows out, so they cannot come back and must go from the
        // expectation too.
        for (const EditableStep& row : content.steps) {
            if (!jsTrim(row.text).isEmpty())
                expected.append(row);
        }
        const BulkStepText text(content.steps);
        const QList<EditableStep> parsed = text.parse(BulkStepText::serialize(content.steps), kStamp);
        EXPECT_EQ(describe(parsed), describe(expected));
        // Compares the stored data behind each row, which describe does not show. The smaller size
        // is the bound because a failed EXPECT above does not end the test.
        for (qsizetype i = 0; i < std::min(parsed.size(), expected.size()); ++i)
            EXPECT_EQ(parsed.at(i).storedRow(), expected.at(i).storedRow());
    }
}

TEST(BulkStepText, IdsStayUniqueThroughRandomEdits)
{
    ManualClock clock(1'000);
    IdStamps ids(clock);
    QRandomGenerator random(110);
    for (const test::EditorRecipeFixture& f : test::editorRecipeFixtures()) {
        const EditorContent content = storedRecipeContent(f.recipe, f.ingredients, f.steps, f.tagIds, ids);
        // Made once per recipe: the edits of the 40 rounds pile up in blocks, but each round is
        // matched against the same first rows.
        const BulkStepText text(content.steps);
        QStringList blocks = BulkStepText::splitBlocks(BulkStepText::serialize(content.steps));
        for (int round = 0; round < 40; ++round) {
            // An insertion copies the first block, so equal texts compete for one id. A pick whose
            // condition fails, such as a move within a single block, falls through to the last
            // branch and lengthens a block instead.
            const int pick = random.bounded(4);
            if (pick == 0 && !blocks.isEmpty())
                blocks.removeAt(random.bounded(blocks.size()));
            else if (pick == 1)
                blocks.insert(random.bounded(blocks.size() + 1), blocks.value(0, u"New"_qs));
            else if (pick == 2 && blocks.size() > 1)
                blocks.move(random.bounded(blocks.size()), random.bounded(blocks.size()));
            else if (!blocks.isEmpty())
                blocks[random.bounded(blocks.size())] += u" more"_qs;
            const QList<EditableStep> parsed = text.parse(blocks.join(u"\n\n"_qs), kStamp);
            QSet<QString> seen;
            for (const EditableStep& row : parsed) {
                EXPECT_FALSE(seen.contains(row.id)) << f.recipe.id.toStdString() << " " << row.id.toStdString();
                seen.insert(row.id);
                if (row.isHeader)
                    EXPECT_FALSE(row.imagePath.has_value());
            }
            // The edits above never leave a block blank, so each one must give exactly one row.
            ASSERT_EQ(parsed.size(), blocks.size());
        }
    }
}

} // namespace bulk_text_test
} // namespace quillmere
