/*
 * Drives the instructions editor's step list with simulated presses, moves and releases, then
 * checks the resulting row order. The table test loads seven rows, presses a handle, moves the
 * dragged card's middle to a slot among the other cards and releases, in that order. The remaining
 * tests look at a drag midway, at a press outside the handle, and at selection mode, where drags
 * and drops are both refused. Each test builds its own harness, so no row order carries over.
 */
#include "ui/widgets/recipe_edit_instructions/step_card_list.h"

#include "support/step_editor_harness.h"
#include "support/test_database.h"
#include "ui/widgets/recipe_edit_instructions/instructions_editor.h"
#include "ui/widgets/recipe_edit_instructions/step_card.h"
#include "ui/widgets/recipe_edit_instructions/step_drag_handle.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace quillmere;
using namespace quillmere::test;

namespace step_reorder_drag_test {

// Rows sit at indexes 0 to 6. Heading h1 at 1 owns rows 2 and 3, and h2 at 4 owns 5 and 6, while
// s0 stands before any heading, so the table can move a lone step or a whole section.
QList<EditableStep> sections()
{
    return {stepRow("s0", "Preheat"), headingRow("h1", "Dough"), stepRow("s1", "Mix"), stepRow("s2", "Knead"),
        headingRow("h2", "Topping"), stepRow("s3", "Spread"), stepRow("s4", "Bake")};
}

struct DragCase {
    const char* name;
    int dragged;
    // The slot among the other cards where the dragged card is let go.
    int slot;
    // The ids of all rows after the drop. For dragged 0 and slot 3 the others are h1, s1, s2, h2,
    // s3, s4, so s0 lands between s2 and h2.
    QStringList order;
};

class StepReorderDragTable : public ::testing::TestWithParam<DragCase> {};

TEST_P(StepReorderDragTable, DropsWhereTheCardIsLetGo)
{
    const DragCase& c = GetParam();
    StepEditorHarness h;
    h.load(sections());
    const int before = h.reports;
    const QStringList original = h.ids();
    // Held by pointer, because the index may name another card after the drop.
    StepCard* dragged = h.card(c.dragged);
    h.pressHandle(c.dragged);
    h.moveDraggedMiddleTo(h.middleForSlot(c.slot));
    h.releaseHandle();
    EXPECT_EQ(h.ids(), c.order);
    // A drop that changes the order is reported exactly once; one that leaves it alone adds no
    // report.
    EXPECT_EQ(h.reports, before + (c.order == original ? 0 : 1));
    // The dragged row keeps its card wherever it went.
    EXPECT_EQ(h.editor->cardFor(dragged->rowId()), dragged);
    EXPECT_FALSE(h.editor->cardList()->isDragging());
}

INSTANTIATE_TEST_SUITE_P(StepReorderDrag, StepReorderDragTable,
    ::testing::Values(
        DragCase {"AStepMovesAloneDownwards", 0, 3, {"h1", "s1", "s2", "s0", "h2", "s3", "s4"}},
        DragCase {"AStepMovesAloneUpwards", 6, 0, {"s4", "s0", "h1", "s1", "s2", "h2", "s3"}},
        DragCase {"AStepDroppedWhereItWasChangesNothing", 2, 2, {"s0", "h1", "s1", "s2", "h2", "s3", "s4"}},
        DragCase {"AHeadingCarriesItsSectionUp", 4, 0, {"h2", "s3", "s4", "s0", "h1", "s1", "s2"}},
        DragCase {"AHeadingCarriesItsSectionToTheEnd", 1, 6, {"s0", "h2", "s3", "s4", "h1", "s1", "s2"}},
        // The slot right below the section's own last row.
        DragCase {"ASectionDroppedRightBelowItsOwnLastRowChangesNothing", 1, 3,
            {"s0", "h1", "s1", "s2", "h2", "s3", "s4"}},
        DragCase {"ASectionDroppedInsideItselfChangesNothing", 1, 2, {"s0", "h1", "s1", "s2", "h2", "s3", "s4"}},
        DragCase {"AStepDroppedIntoAnotherSectionJoinsIt", 0, 5, {"h1", "s1", "s2", "h2", "s3", "s0", "s4"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StepReorderDrag, APressOnTheHandleLiftsTheCardAtOnce)
{
    StepEditorHarness h;
    h.load(sections());
    StepCardList* list = h.editor->cardList();
    h.pressHandle(2);
    // No long-press wait: the drag is under way with the press.
    EXPECT_TRUE(list->isDragging());
    EXPECT_EQ(list->draggedIndex(), 2);
    // The drag has begun while the lift is still animating, hence the wait before the full
    // elevation is read.
    EXPECT_LT(list->liftProgress(), 1.0);
    ASSERT_TRUE(waitUntil([&] { return list->liftProgress() >= 1.0; }));
    EXPECT_DOUBLE_EQ(list->elevation(), 6.0);
    h.moveDraggedMiddleTo(h.middleForSlot(0));
    EXPECT_EQ(list->dropIndex(), 0);
    // The others make room: the first card has moved down below the dragged one's slot.
    EXPECT_GT(h.card(0)->y(), 0);
    h.releaseHandle();
    EXPECT_EQ(list->liftProgress(), 0.0);
    EXPECT_EQ(h.ids().first(), QStringLiteral("s1"));
}

TEST(StepReorderDrag, OnlyTheHandleStartsADrag)
{
    StepEditorHarness h;
    h.load(sections());
    StepCard* card = h.card(2);
    // The events go straight to the card, not to its handle, and travel 100 pixels down without
    // becoming a drag.
    QTest::mousePress(card, Qt::LeftButton, {}, QPoint(22, 20));
    QTest::mouseMove(card, QPoint(22, 120));
    QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(22, 120));
    EXPECT_FALSE(h.editor->cardList()->isDragging());
    EXPECT_EQ(h.ids(), QStringList({"s0", "h1", "s1", "s2", "h2", "s3", "s4"}));
}

TEST(StepReorderDrag, NothingMovesInSelectionMode)
{
    StepEditorHarness h;
    h.load(sections());
    h.editor->startSelection(QStringLiteral("s1"));
    EXPECT_FALSE(h.card(0)->dragHandle()->isVisible());
    // Even a drop that reaches the editor is ignored.
    h.editor->reorder(0, 3);
    EXPECT_EQ(h.ids(), QStringList({"s0", "h1", "s1", "s2", "h2", "s3", "s4"}));
    // Emitting the card's signal by hand bypasses the hidden handle, so refusing the drag cannot
    // rest on visibility alone.
    emit h.card(0)->dragPressed(h.card(0)->mapToGlobal(QPointF(10, 10)));
    EXPECT_FALSE(h.editor->cardList()->isDragging());
}

} // namespace step_reorder_drag_test
