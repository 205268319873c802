/*
 * Checks what a screen reader gets from the recipe grid: a list whose children are buttons, one
 * per card. The fixture supplies the grid and model, and the interfaces come from Qt's
 * accessibility lookup. Both tests keep a child pointer while the model changes, so a child has to
 * read its state live and belong to a recipe, not to a row.
 */
#include <gtest/gtest.h>

#include "recipe_cards_fixture.h"
#include "ui/widgets/recipe_cards/recipe_card_accessible.h"

#include <QAccessible>

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_card_accessible_test {

TEST(RecipeCardAccessible, EachCardIsAButtonNamedByItsTitleWithItsSelectedState)
{
    RecipeCardsFixture f;
    f.model.setRecipes({RecipeCardsFixture::recipe(QStringLiteral("a"), QStringLiteral("Apple pie")),
        RecipeCardsFixture::recipe(QStringLiteral("b"), QStringLiteral("Banana bread"))});
    f.settle();
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(f.grid);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::List);
    ASSERT_EQ(grid->childCount(), 2);
    QAccessibleInterface* second = grid->child(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->role(), QAccessible::Button);
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("Banana bread"));
    EXPECT_EQ(second->parent(), grid);
    EXPECT_EQ(grid->indexOfChild(second), 1);
    EXPECT_FALSE(second->state().checkable);
    const QRect tile = f.tile(1);
    // Accessible rectangles are in screen coordinates, so the tile is mapped from the viewport
    // first. childAt takes screen coordinates too, and the centre must lead back to the same
    // child.
    EXPECT_EQ(second->rect(), QRect(f.grid->viewport()->mapToGlobal(tile.topLeft()), tile.size()));
    EXPECT_EQ(grid->childAt(second->rect().center().x(), second->rect().center().y()), second);

    f.model.setSelectionMode(true);
    f.model.setSelectedIds({QStringLiteral("b")});
    // The same pointer as before reports the new state, without being asked for again.
    EXPECT_TRUE(second->state().checkable);
    EXPECT_TRUE(second->state().selected);
    EXPECT_TRUE(second->state().checked);
    EXPECT_FALSE(grid->child(0)->state().selected);
}

TEST(RecipeCardAccessible, ACardFollowsItsRecipeWhenTheListChanges)
{
    RecipeCardsFixture f;
    f.model.setRecipes({RecipeCardsFixture::recipe(QStringLiteral("a"), QStringLiteral("Apple pie")),
        RecipeCardsFixture::recipe(QStringLiteral("b"), QStringLiteral("Banana bread"))});
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(f.grid);
    QAccessibleInterface* banana = grid->child(1);
    ASSERT_NE(banana, nullptr);

    f.model.setRecipes({RecipeCardsFixture::recipe(QStringLiteral("b"), QStringLiteral("Banana bread")),
        RecipeCardsFixture::recipe(QStringLiteral("c"), QStringLiteral("Cherry tart"))});
    // Banana bread moved from row 1 to row 0, and its interface object moved with it.
    EXPECT_EQ(grid->child(0), banana);
    EXPECT_EQ(banana->text(QAccessible::Name), QStringLiteral("Banana bread"));
    EXPECT_EQ(grid->indexOfChild(banana), 0);

    f.model.setRecipes({RecipeCardsFixture::recipe(QStringLiteral("c"), QStringLiteral("Cherry tart"))});
    // The pointer is still used after its recipe has gone, so the object must outlive the removal
    // and answer as invalid.
    EXPECT_FALSE(banana->isValid());
    EXPECT_TRUE(banana->text(QAccessible::Name).isEmpty());
}

} // namespace recipe_card_accessible_test
