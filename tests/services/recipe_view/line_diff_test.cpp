/*
 * Checks the line diff between a stored recipe and its enhanced version. The table tests write
 * lines and results as short texts: lines() builds the input, lineDiff compares, and describe()
 * turns the operations back into a text to compare. The later tests cover the size limit and the
 * functions that turn stored rows and JSON answers into lines. Both sources must give equal text
 * for equal content, or the diff would report changes that are none.
 */
#include "services/recipe_view/line_diff.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace line_diff_test {

// A leading '#' marks a heading and is cut from the text, so "#Dough" becomes the heading "Dough".
// An empty text is fine: its first character is the closing zero.
QList<DiffLine> lines(const std::vector<const char*>& texts)
{
    QList<DiffLine> result;
    for (const char* text : texts) {
        const bool heading = text[0] == '#';
        result.append({heading, QString::fromUtf8(heading ? text + 1 : text)});
    }
    return result;
}

// "=a -b +c", one token per row; '#' after the sign marks a heading row.
QString describe(const QList<DiffOp>& ops)
{
    QStringList parts;
    for (const DiffOp& op : ops) {
        const char16_t sign = op.kind == DiffKind::same ? u'=' : op.kind == DiffKind::add ? u'+' : u'-';
        parts.append(QChar(sign) + (op.heading ? QStringLiteral("#") : QString()) + op.text);
    }
    return parts.join(u' ');
}

// The expected text lists the operations in order, so it pins their sequence as well as their
// kinds.
struct DiffCase {
    const char* name;
    std::vector<const char*> oldLines;
    std::vector<const char*> newLines;
    const char* expected;
};

class Diffs : public testing::TestWithParam<DiffCase> {};

TEST_P(Diffs, TurnTheOldLinesIntoTheNew)
{
    const DiffCase& c = GetParam();
    const LineDiffResult result = lineDiff(lines(c.oldLines), lines(c.newLines));
    EXPECT_FALSE(result.tooLarge);
    EXPECT_EQ(describe(result.ops), QString::fromUtf8(c.expected));
}

// Lines match by exact text, and the heading flag takes no part: "Sauce" against "#Sauce" is a
// kept line with the new flag. Between two kept lines the removals come before the additions. In
// Reordered either line could be kept; the row fixes the choice as "b", giving "-a =b +a".
INSTANTIATE_TEST_SUITE_P(LineDiff, Diffs, testing::Values(
    DiffCase {"BothEmpty", {}, {}, ""},
    DiffCase {"OneLineDropped", {"a", "b", "c"}, {"a", "c"}, "=a -b =c"},
    DiffCase {"AChangedLineIsRemovedBeforeItsReplacement", {"a", "x", "c"}, {"a", "y", "c"}, "=a -x +y =c"},
    DiffCase {"KeptLineTakesTheNewHeadingFlag", {"Sauce"}, {"#Sauce"}, "=#Sauce"},
    DiffCase {"KeptHeadingCanBecomeALine", {"#Sauce"}, {"Sauce"}, "=Sauce"},
    DiffCase {"AllNew", {}, {"a", "b"}, "+a +b"},
    DiffCase {"AllGone", {"a", "b"}, {}, "-a -b"},
    DiffCase {"CaseMatters", {"Flour"}, {"flour"}, "-Flour +flour"},
    DiffCase {"InnerSpacingMatters", {"2 cups flour"}, {"2  cups flour"}, "-2 cups flour +2  cups flour"},
    DiffCase {"HeadingsAddedAroundKeptLines", {"a", "b"}, {"#Dough", "a", "#Filling", "b"}, "+#Dough =a +#Filling =b"},
    DiffCase {"RemainingOldLinesBeforeRemainingNewOnes", {"a", "b", "c"}, {"a", "d", "e"}, "=a -b -c +d +e"},
    DiffCase {"Reordered", {"a", "b"}, {"b", "a"}, "-a =b +a"}),
    test::ParamName());

// A paste of a whole cookbook against a long recipe would make a table the size of the machine.
TEST(LineDiff, ATableAboveAMillionCellsIsRefusedAsTooLarge)
{
    // The table has one row and one column more than there are lines, so 999 lines on each side
    // make exactly a million cells, which is still allowed. One more new line makes 1000 × 1001
    // and is refused.
    QList<DiffLine> oldLines(999, DiffLine {false, QStringLiteral("a")});
    QList<DiffLine> newLines(999, DiffLine {false, QStringLiteral("b")});
    EXPECT_FALSE(lineDiff(oldLines, newLines).tooLarge); // 1000 × 1000 cells
    newLines.append({false, QStringLiteral("c")});
    const LineDiffResult refused = lineDiff(oldLines, newLines);
    EXPECT_TRUE(refused.tooLarge);
    // Empty operations also come from two empty texts, so callers have to look at tooLarge to tell
    // the cases apart.
    EXPECT_TRUE(refused.ops.isEmpty());
}

// Amount and unit are trimmed and left out when blank, then joined to the name by a space. The
// name keeps its own spaces: " 2 " and " flour" give "2  flour" with two. A heading uses its name
// alone and ignores amount and unit, while step texts are trimmed at both ends.
TEST(LineDiff, IngredientLinesTrimAmountAndUnitButNotTheName)
{
    EXPECT_EQ(ingredientDiffLine(false, QStringLiteral("flour"), QStringLiteral("2"), QStringLiteral("cups")),
        (DiffLine {false, QStringLiteral("2 cups flour")}));
    EXPECT_EQ(ingredientDiffLine(false, QStringLiteral(" flour"), QStringLiteral(" 2 "), QStringLiteral("")),
        (DiffLine {false, QStringLiteral("2  flour")}));
    EXPECT_EQ(ingredientDiffLine(false, QStringLiteral("salt"), QString(), QStringLiteral(" ")),
        (DiffLine {false, QStringLiteral("salt")}));
    EXPECT_EQ(ingredientDiffLine(true, QStringLiteral("Dough"), QStringLiteral("2"), QStringLiteral("cups")),
        (DiffLine {true, QStringLiteral("Dough")}));
    EXPECT_EQ(stepDiffLine(false, QStringLiteral("  Stir well \n")), (DiffLine {false, QStringLiteral("Stir well")}));
}

// The stored rows and the answer spell the same content differently: "__header__" against " header
// ", the text "2" against the number 2, "Stir " against "Stir". They must still end up as the same
// lines.
TEST(LineDiff, StoredRowsAndAnswerEntriesMakeComparableLines)
{
    Ingredient heading;
    heading.name = QStringLiteral("Dough");
    heading.notes = QStringLiteral("__header__");
    Ingredient flour;
    flour.name = QStringLiteral("flour");
    flour.amount = QStringLiteral("2");
    flour.unit = QStringLiteral("cups");
    Step stir;
    stir.instruction = QStringLiteral("Stir ");

    const Json answer = Json::parse(R"({
        "ingredients": [{"name": "Dough", "notes": " header "}, {"amount": 2, "unit": "cups", "name": "flour"},
                        "stray", {"name": "salt", "amount": null}],
        "steps": [{"instruction": "Stir", "notes": "__header__"}, {"notes": "x"}]})");
    EXPECT_EQ(ingredientDiffLines({heading, flour}),
        (QList<DiffLine> {{true, QStringLiteral("Dough")}, {false, QStringLiteral("2 cups flour")}}));
    // The stray text gives an empty line and is not dropped, so every entry of the answer keeps
    // its place. A null amount counts as no amount.
    EXPECT_EQ(enhancedIngredientDiffLines(answer["ingredients"]),
        (QList<DiffLine> {{true, QStringLiteral("Dough")}, {false, QStringLiteral("2 cups flour")},
            {false, QString()}, {false, QStringLiteral("salt")}}));
    EXPECT_EQ(stepDiffLines({stir}), (QList<DiffLine> {{false, QStringLiteral("Stir")}}));
    // The second step has no instruction and gives an empty line; its note "x" does not make it a
    // heading.
    EXPECT_EQ(enhancedStepDiffLines(answer["steps"]),
        (QList<DiffLine> {{true, QStringLiteral("Stir")}, {false, QString()}}));
    // An answer whose steps are null or a text is read as having no steps.
    EXPECT_TRUE(enhancedStepDiffLines(Json()).isEmpty());
    EXPECT_TRUE(enhancedStepDiffLines(Json("steps")).isEmpty());
}

} // namespace line_diff_test
} // namespace quillmere
