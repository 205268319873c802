/*
 * Checks how mergeJumpBackIn joins pinned and recent recipes under the four combinations of its
 * two show switches.
 */
#include "services/recipes/jump_back_in.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace jump_back_in_test {

Recipe recipe(const char* id)
{
    Recipe row;
    row.id = QString::fromLatin1(id);
    return row;
}

// A "*" after the id marks a pinned entry, so one comparison covers both order and flag.
QStringList describe(const QList<JumpBackInEntry>& entries)
{
    QStringList out;
    for (const JumpBackInEntry& entry : entries)
        out.append(entry.recipe.id + (entry.pinned ? QStringLiteral("*") : QString()));
    return out;
}

TEST(JumpBackIn, ListsPinnedFirstThenRecentEachRecipeOnce)
{
    const QList<Recipe> pinned{recipe("a"), recipe("b")};
    const QList<Recipe> recent{recipe("c"), recipe("b"), recipe("d")};
    struct Case {
        bool showPinned;
        bool showHistory;
        QStringList expected;
    };
    // "b" is in both lists: with pins shown it appears once, as pinned, and with pins hidden it
    // keeps its recent place between "c" and "d".
    for (const Case& c : {Case{true, true, {"a*", "b*", "c", "d"}}, Case{false, true, {"c", "b", "d"}},
             Case{true, false, {"a*", "b*"}}, Case{false, false, {}}}) {
        SCOPED_TRACE(testing::Message() << c.showPinned << c.showHistory);
        EXPECT_EQ(describe(mergeJumpBackIn(pinned, recent, c.showPinned, c.showHistory)), c.expected);
    }
}

} // namespace jump_back_in_test
