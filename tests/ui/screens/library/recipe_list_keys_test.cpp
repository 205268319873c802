// The recipe list's one table of clicks and keys: from a state (two panes or not, the
// selection, the anchor, the active recipe), an event with its modifiers gives the next
// selection, anchor, active recipe, pane and the page navigated to.
#include "support/param_name.h"
#include "ui/screens/library/recipe_list_controller.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <optional>

namespace quillmere::test::recipe_list_keys {

constexpr int kClick = -1; // the event is a click, not a key

// A row names just what differs from the defaults: two panes, six recipes, nothing selected or
// active, and an event that is handled without further effect. Designated initializers must follow
// the order of declaration, so moving a field here breaks rows of the table.
struct KeyCase {
    const char* name;
    // state
    bool twoPane = true;
    QStringList selected = {};
    const char* anchor = nullptr;
    const char* active = nullptr;
    int shownCount = 6;
    // event
    int key = kClick;
    const char* clicked = nullptr;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // outcome
    QStringList nextSelected = {};
    bool nextSelecting = false;
    // A click that opens or toggles moves the anchor to the clicked recipe, but a range leaves it
    // alone: with the anchor at r5, a shift-click on r2 adds r2 to r5 and the next range starts
    // from r5 again.
    const char* nextAnchor = nullptr;
    const char* nextActive = nullptr;
    // In this table the pane is open exactly when two panes fit and a recipe is active, which is
    // why the narrow rows leave it false even with an active recipe.
    bool paneOpen = false;
    const char* navigated = nullptr;
    // The value ignored means that the key is left for others to handle. Delete with no active
    // recipe still counts as handled, while Enter with none is passed on.
    RecipeListController::Answer answer = RecipeListController::Answer::handled;
    // Delete just asks for the trashing through a signal. The active recipe and the selection stay
    // as they were, so the rows expect them unchanged.
    const char* trashed = nullptr;
    bool selectionTrashed = false;
};

// Null stands for no value, so an anchor, active recipe or page that must not be set is written by
// leaving the field out.
std::optional<QString> opt(const char* text)
{
    return text ? std::optional(QString::fromLatin1(text)) : std::nullopt;
}

// Makes r0, r1 and so on, titled so that title order equals number order, which the ranges and
// arrow keys count on. This holds up to ten recipes: "Recipe 10" would sort before "Recipe 2".
QList<RecipeSummary> recipes(int count)
{
    QList<RecipeSummary> list;
    for (int i = 0; i < count; ++i) {
        RecipeSummary r;
        r.id = QStringLiteral("r%1").arg(i);
        r.title = QStringLiteral("Recipe %1").arg(i);
        list.append(r);
    }
    return list;
}

class RecipeListKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RecipeListKeys, EventInStateGivesSelectionAnchorActivePaneAndLocation)
{
    const KeyCase& c = GetParam();
    // No database or feed is involved. The state is put together by direct calls, and then a
    // single event is sent.
    RecipeListController list({QStringLiteral("kitchen"), {}, {}, QStringLiteral("Recipes")});
    list.setRecipes(recipes(c.shownCount), true);
    list.setTwoPane(c.twoPane);
    // Selecting this way must leave the anchor unset. One row selects r0 and shift-clicks r4
    // without an anchor, and it expects r4 to be toggled, not the range r0 to r4.
    for (const QString& id : c.selected)
        list.enterSelection(id);
    if (c.anchor)
        list.setAnchor(QString::fromLatin1(c.anchor));
    list.setActive(opt(c.active));
    // The spies start after the state is built, so they record nothing but what the event itself
    // sends.
    QSignalSpy navigated(&list, &RecipeListController::navigateRequested);
    QSignalSpy trashed(&list, &RecipeListController::trashRequested);
    QSignalSpy selectionTrashed(&list, &RecipeListController::selectionTrashRequested);

    // A click returns no answer, so this keeps the table's default and the comparison below holds
    // for clicks too.
    RecipeListController::Answer answer = RecipeListController::Answer::handled;
    if (c.key == kClick)
        list.click(QString::fromLatin1(c.clicked), c.modifiers);
    else
        answer = list.key(c.key, c.modifiers);

    // The order in which ids were selected is not what the table checks, so they are sorted to
    // match its ascending lists.
    QStringList selected = list.selectedIds();
    selected.sort();
    EXPECT_EQ(selected, c.nextSelected);
    EXPECT_EQ(list.isSelecting(), c.nextSelecting);
    EXPECT_EQ(list.anchor(), opt(c.nextAnchor));
    EXPECT_EQ(list.active(), opt(c.nextActive));
    EXPECT_EQ(list.isPaneOpen(), c.paneOpen);
    // No signal becomes no value, so one comparison covers both where the list navigated and that
    // it did not.
    EXPECT_EQ(navigated.isEmpty() ? std::nullopt : std::optional(navigated.first().first().toString()),
        opt(c.navigated));
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(trashed.isEmpty() ? std::nullopt
                                : std::optional(trashed.first().first().value<RecipeTrashPlan>().recipeId),
        opt(c.trashed));
    // Checks the exact count, so trashing a selection must ask once for all of it and not once for
    // each recipe.
    EXPECT_EQ(selectionTrashed.size(), c.selectionTrashed ? 1 : 0);
}

using A = RecipeListController::Answer;
constexpr auto kCtrl = Qt::KeyboardModifiers(Qt::ControlModifier);
constexpr auto kShift = Qt::KeyboardModifiers(Qt::ShiftModifier);

// Some rows make sense as a pair or a series. Escape undoes one thing at a time: first the
// selection, then the pane, and after that it is passed on. An anchor that is no longer shown
// gives a range no start, so the shift-click acts as a plain one. Ctrl+A on an empty list still
// enters selection mode, with no ids in it.
INSTANTIATE_TEST_SUITE_P(Table, RecipeListKeys, ::testing::Values(
    KeyCase{.name = "PlainClickOpensInThePane", .clicked = "r2",
        .nextAnchor = "r2", .nextActive = "r2", .paneOpen = true},
    KeyCase{.name = "PlainClickNavigatesWhenTwoPanesDoNotFit", .twoPane = false, .clicked = "r2",
        .nextAnchor = "r2", .navigated = "r2"},
    KeyCase{.name = "CtrlClickEntersTheSelection", .clicked = "r2", .modifiers = kCtrl,
        .nextSelected = {"r2"}, .nextSelecting = true, .nextAnchor = "r2"},
    KeyCase{.name = "CtrlClickTogglesTheLastOneOut", .selected = {"r1"}, .clicked = "r1", .modifiers = kCtrl,
        .nextAnchor = "r1"},
    KeyCase{.name = "ClickWhileSelectingToggles", .selected = {"r1"}, .anchor = "r1", .clicked = "r3",
        .nextSelected = {"r1", "r3"}, .nextSelecting = true, .nextAnchor = "r3"},
    KeyCase{.name = "ShiftClickWithoutAnchorOpensAndSetsIt", .clicked = "r4", .modifiers = kShift,
        .nextAnchor = "r4", .nextActive = "r4", .paneOpen = true},
    KeyCase{.name = "ShiftClickWithoutAnchorTogglesWhileSelecting", .selected = {"r0"}, .clicked = "r4",
        .modifiers = kShift, .nextSelected = {"r0", "r4"}, .nextSelecting = true, .nextAnchor = "r4"},
    KeyCase{.name = "ShiftClickAddsTheRangeUpwardsAndKeepsTheAnchor", .selected = {"r0"}, .anchor = "r5",
        .clicked = "r2", .modifiers = kShift, .nextSelected = {"r0", "r2", "r3", "r4", "r5"},
        .nextSelecting = true, .nextAnchor = "r5"},
    KeyCase{.name = "ShiftClickRangeStartsTheSelection", .anchor = "r1", .clicked = "r3", .modifiers = kShift,
        .nextSelected = {"r1", "r2", "r3"}, .nextSelecting = true, .nextAnchor = "r1"},
    KeyCase{.name = "ShiftClickWithAnchorNotShownFallsBackToPlain", .anchor = "gone", .clicked = "r3",
        .modifiers = kShift, .nextAnchor = "r3", .nextActive = "r3", .paneOpen = true},
    KeyCase{.name = "DownWithoutActiveTakesTheFirst", .key = Qt::Key_Down, .nextActive = "r0", .paneOpen = true},
    KeyCase{.name = "UpWithoutActiveTakesTheFirst", .key = Qt::Key_Up, .nextActive = "r0", .paneOpen = true},
    KeyCase{.name = "DownMovesOn", .active = "r2", .key = Qt::Key_Down, .nextActive = "r3", .paneOpen = true},
    KeyCase{.name = "DownStopsAtTheLast", .active = "r5", .key = Qt::Key_Down, .nextActive = "r5", .paneOpen = true},
    KeyCase{.name = "UpStopsAtTheFirst", .active = "r0", .key = Qt::Key_Up, .nextActive = "r0", .paneOpen = true},
    KeyCase{.name = "DownWhenNarrowOnlyMovesTheCursor", .twoPane = false, .active = "r1", .key = Qt::Key_Down,
        .nextActive = "r2"},
    KeyCase{.name = "ArrowsOnAnEmptyListDoNothing", .shownCount = 0, .key = Qt::Key_Down},
    KeyCase{.name = "EnterWhenNarrowNavigates", .twoPane = false, .active = "r1", .key = Qt::Key_Return,
        .nextActive = "r1", .navigated = "r1"},
    KeyCase{.name = "KeypadEnterOpensInThePane", .active = "r1", .key = Qt::Key_Enter, .nextActive = "r1",
        .paneOpen = true},
    KeyCase{.name = "EnterWithoutActiveIsPassedOn", .key = Qt::Key_Return, .answer = A::ignored},
    KeyCase{.name = "ForwardDeleteTrashesTheActive", .active = "r3", .key = Qt::Key_Delete, .nextActive = "r3",
        .paneOpen = true, .trashed = "r3"},
    KeyCase{.name = "ForwardDeleteWithoutActiveIsConsumed", .key = Qt::Key_Delete},
    KeyCase{.name = "ForwardDeleteTrashesTheSelectionAsTheBarDoes", .selected = {"r1", "r4"}, .active = "r3",
        .key = Qt::Key_Delete, .nextSelected = {"r1", "r4"}, .nextSelecting = true, .nextActive = "r3",
        .paneOpen = true, .selectionTrashed = true},
    KeyCase{.name = "BackspaceIsNoTrashKey", .active = "r3", .key = Qt::Key_Backspace, .nextActive = "r3",
        .paneOpen = true, .answer = A::ignored},
    KeyCase{.name = "EscapeLeavesTheSelectionButKeepsThePane", .selected = {"r1"}, .active = "r2",
        .key = Qt::Key_Escape, .nextActive = "r2", .paneOpen = true},
    KeyCase{.name = "EscapeThenClosesThePane", .active = "r2", .key = Qt::Key_Escape},
    KeyCase{.name = "EscapeWithNothingToDoIsPassedOn", .key = Qt::Key_Escape, .answer = A::ignored},
    KeyCase{.name = "CtrlASelectsEveryShownRecipe", .key = Qt::Key_A, .modifiers = kCtrl,
        .nextSelected = {"r0", "r1", "r2", "r3", "r4", "r5"}, .nextSelecting = true},
    KeyCase{.name = "CtrlAOnAnEmptyListSelectsNothing", .shownCount = 0, .key = Qt::Key_A, .modifiers = kCtrl,
        .nextSelecting = true},
    KeyCase{.name = "PlainAIsPassedOn", .key = Qt::Key_A, .answer = A::ignored},
    KeyCase{.name = "HomeIsPassedOn", .active = "r3", .key = Qt::Key_Home, .nextActive = "r3", .paneOpen = true,
        .answer = A::ignored}),
    ParamName());

// The recipe trashed out of a list of the given length, and where the cursor must go. Null means
// that no recipe is active afterwards.
struct TrashCase {
    const char* name;
    int shownCount;
    const char* trashed;
    const char* nextActive;
};

class RecipeListKeysTrash : public ::testing::TestWithParam<TrashCase> {};

// Trashing takes two steps: Delete sends a plan, and whoever does the write hands the same plan
// back through trashFinished. The cursor is checked after the second step.
TEST_P(RecipeListKeysTrash, CursorTakesTheTrashedRecipesPlaceOnceTheWriteEnds)
{
    const TrashCase& c = GetParam();
    RecipeListController list({QStringLiteral("kitchen"), {}, {}, QString()});
    list.setRecipes(recipes(c.shownCount), true);
    list.setTwoPane(true);
    list.setActive(QString::fromLatin1(c.trashed));
    QSignalSpy trashed(&list, &RecipeListController::trashRequested);
    list.key(Qt::Key_Delete, Qt::NoModifier);
    ASSERT_EQ(trashed.size(), 1);
    // Taken before the list changes, while the neighbours of the trashed recipe are still known.
    const auto plan = trashed.first().first().value<RecipeTrashPlan>();
    // The stream may bring the list without the recipe before the write's answer.
    list.setRecipes(recipes(c.shownCount).mid(0, 0));
    // The list is already empty at this point, so the next cursor cannot be looked up in the rows
    // shown and has to come from the plan.
    list.trashFinished(plan);
    EXPECT_EQ(list.active(), opt(c.nextActive));
}

// Of six recipes, trashing r2 gives r3, the one that moves up into its place. After r5 there is
// nothing further, so the cursor steps back to r4. A single recipe leaves nothing to go to.
INSTANTIATE_TEST_SUITE_P(Table, RecipeListKeysTrash, ::testing::Values(
    TrashCase{"MiddleGivesTheFollowing", 6, "r2", "r3"},
    TrashCase{"LastGivesTheNewLast", 6, "r5", "r4"},
    TrashCase{"OnlyLeavesNone", 1, "r0", nullptr}),
    ParamName());

} // namespace quillmere::test::recipe_list_keys
