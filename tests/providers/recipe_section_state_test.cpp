/*
 * Checks the ticked items and folded sections of recipes, two maps held in memory and keyed by
 * recipe id. toggleSectionItem joins them: it toggles an item in the first and, once the items it
 * was given are all ticked, folds their heading in the second. Its result tells whether that call
 * did the folding. The last test shows that both maps belong to one app context.
 */
#include "providers/checked_items_notifier.h"
#include "providers/collapsed_sections_notifier.h"
#include "providers/section_ticking.h"

#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace recipe_section_state_test {

// The connection lasts until source or context is destroyed, so the counter has to be alive at
// every change before then.
void countChanges(const ChangeNotifier& source, QObject* context, int* counter)
{
    QObject::connect(&source, &ChangeNotifier::changed, context, [counter] { ++*counter; });
}

const QString kRecipe = QStringLiteral("recipe_1");

TEST(RecipeSections, ToggleAddsThenRemovesAndNeverKeepsAnEmptySet)
{
    CheckedItemsNotifier checked;
    checked.toggle(kRecipe, QStringLiteral("a"));
    EXPECT_TRUE(checked.isChecked(kRecipe, QStringLiteral("a")));
    checked.toggle(kRecipe, QStringLiteral("a"));
    EXPECT_FALSE(checked.isChecked(kRecipe, QStringLiteral("a")));
    // Removing the last tick removes the recipe's key too, so a recipe without ticks looks the
    // same as one that was never touched.
    EXPECT_FALSE(checked.state().value().contains(kRecipe));
}

TEST(RecipeSections, EveryToggleReplacesTheMapAndTellsWatchers)
{
    CheckedItemsNotifier checked;
    QObject context;
    int changes = 0;
    countChanges(checked.state(), &context, &changes);
    const RecipeItemSets before = checked.state().value();
    checked.toggle(kRecipe, QStringLiteral("a"));
    checked.toggle(kRecipe, QStringLiteral("a"));
    // The two toggles cancel out, yet both are counted: watchers are told per call, not by
    // comparing the outcome.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(before.isEmpty());
}

TEST(RecipeSections, TwoRecipesNeverShareTicks)
{
    CheckedItemsNotifier checked;
    checked.toggle(QStringLiteral("r1"), QStringLiteral("salt"));
    // Asking for a recipe that has no entry gives an empty set.
    EXPECT_TRUE(checked.itemsOf(QStringLiteral("r2")).isEmpty());
    EXPECT_EQ(checked.itemsOf(QStringLiteral("r1")), QSet<QString> {QStringLiteral("salt")});
}

TEST(RecipeSections, EnsureCollapsedTellsWatchersOnlyWhenItFolds)
{
    CollapsedSectionsNotifier collapsed;
    QObject context;
    int changes = 0;
    countChanges(collapsed.state(), &context, &changes);
    EXPECT_TRUE(collapsed.ensureCollapsed(kRecipe, QStringLiteral("h")));
    // The heading is folded already, so this call returns false and publishes nothing; the count
    // goes 1, 1 and then 2 with the toggle below.
    EXPECT_FALSE(collapsed.ensureCollapsed(kRecipe, QStringLiteral("h")));
    EXPECT_EQ(changes, 1);
    collapsed.toggle(kRecipe, QStringLiteral("h"));
    EXPECT_FALSE(collapsed.isCollapsed(kRecipe, QStringLiteral("h")));
    EXPECT_TRUE(collapsed.state().value().isEmpty());
    EXPECT_EQ(changes, 2);
}

// Rows A, heading H1, B: ticking B marks H1 done and folds it.
TEST(RecipeSections, TheLastTickOfAHeadedSectionFoldsIt)
{
    CheckedItemsNotifier checked;
    CollapsedSectionsNotifier collapsed;
    const QStringList h1Items {QStringLiteral("b"), QStringLiteral("c")};

    // Item c is still open after this tick, so the section is not complete and nothing folds.
    EXPECT_FALSE(toggleSectionItem(checked, collapsed, kRecipe, QStringLiteral("b"), h1Items, QStringLiteral("h1")));
    EXPECT_FALSE(collapsed.isCollapsed(kRecipe, QStringLiteral("h1")));
    EXPECT_TRUE(toggleSectionItem(checked, collapsed, kRecipe, QStringLiteral("c"), h1Items, QStringLiteral("h1")));
    EXPECT_TRUE(collapsed.isCollapsed(kRecipe, QStringLiteral("h1")));

    // Unfolding keeps the ticks; unticking leaves the section open.
    collapsed.toggle(kRecipe, QStringLiteral("h1"));
    EXPECT_TRUE(checked.isChecked(kRecipe, QStringLiteral("c")));
    // This call unticks c. Folding needs a tick that completes the section, so the heading just
    // opened by hand stays open.
    EXPECT_FALSE(toggleSectionItem(checked, collapsed, kRecipe, QStringLiteral("c"), h1Items, QStringLiteral("h1")));
    EXPECT_FALSE(collapsed.isCollapsed(kRecipe, QStringLiteral("h1")));
}

TEST(RecipeSections, TickingEverythingWithoutAHeadingFoldsNothing)
{
    CheckedItemsNotifier checked;
    CollapsedSectionsNotifier collapsed;
    // The one item is ticked and the list is complete, but std::nullopt leaves no heading to fold.
    EXPECT_FALSE(toggleSectionItem(checked, collapsed, kRecipe, QStringLiteral("a"), {QStringLiteral("a")}, std::nullopt));
    EXPECT_TRUE(collapsed.state().value().isEmpty());
}

TEST(RecipeSections, TheLastTickOfAFoldedSectionTellsNobodyAgain)
{
    CheckedItemsNotifier checked;
    CollapsedSectionsNotifier collapsed;
    collapsed.toggle(kRecipe, QStringLiteral("h"));
    QObject context;
    int changes = 0;
    countChanges(collapsed.state(), &context, &changes);
    // The tick completes the section, but the heading was folded by hand before; false means that
    // this call folded nothing.
    EXPECT_FALSE(toggleSectionItem(checked, collapsed, kRecipe, QStringLiteral("a"), {QStringLiteral("a")}, QStringLiteral("h")));
    EXPECT_EQ(changes, 0);
}

TEST(RecipeSections, TicksLiveAsLongAsTheirAppContextAndNoLonger)
{
    const test::TempDir first;
    const test::TempDir second;
    const auto one = test::makeTestContext(first, 0);
    one->checkedItems().toggle(kRecipe, QStringLiteral("a"));
    one->collapsedSections().toggle(kRecipe, QStringLiteral("h"));
    EXPECT_TRUE(one->checkedItems().isChecked(kRecipe, QStringLiteral("a")));

    // The first context is still alive and holds its ticks, so empty maps here show that the two
    // contexts share no state.
    const auto other = test::makeTestContext(second, 0);
    EXPECT_TRUE(other->checkedItems().state().value().isEmpty());
    EXPECT_TRUE(other->collapsedSections().state().value().isEmpty());
}

} // namespace recipe_section_state_test
} // namespace quillmere
