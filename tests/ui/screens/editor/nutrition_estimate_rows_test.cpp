/*
 * Checks which editor lines become rows for a nutrition estimate and which servings text goes with
 * them. The stored lasagne is mapped to editor content once, and the test then alters that content
 * to reach the blank line and the recipe without an id.
 */
#include "ui/screens/editor/nutrition_estimate_rows.h"

#include "services/editor/stored_recipe_content.h"
#include "support/editor_recipe_fixture.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace nutrition_estimate_rows_test {

constexpr qint64 kNow = 1'765'800'000'000;

// The stored lasagne as the editor loads it.
EditorContent storedLasagne(IdStamps& ids)
{
    for (const test::EditorRecipeFixture& f : test::editorRecipeFixtures()) {
        if (f.recipe.id == u"r_lasagne"_qs)
            return storedRecipeContent(f.recipe, f.ingredients, f.steps, f.tagIds, ids);
    }
    // ADD_FAILURE records the failure and goes on, which suits a function that returns a value; a
    // fatal ASSERT needs a void one.
    ADD_FAILURE() << "no fixture r_lasagne";
    return {};
}

TEST(NutritionEstimateRows, TakeTheIngredientLinesOnly)
{
    ManualClock clock {kNow};
    IdStamps ids {clock};
    EditorContent content = storedLasagne(ids);
    // Spaces alone must not make a row, so the count stays at 5.
    content.lines.append(EditorLine(u"blank"_qs, u"   "_qs));
    const QList<Ingredient> rows = nutritionEstimateRows(content);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.first().id, u"i1"_qs);
    EXPECT_EQ(rows.first().recipeId, u"r_lasagne"_qs);
    EXPECT_EQ(rows.first().unit, u"g"_qs);
    EXPECT_EQ(nutritionEstimateServings(content), u"6-8"_qs);
    EXPECT_EQ(nutritionEstimateRows(EditorContent()).size(), 0);
    EXPECT_EQ(nutritionEstimateServings(EditorContent()), u"1"_qs);
    content.recipeId.reset();
    EXPECT_EQ(nutritionEstimateRows(content).first().recipeId, u"new"_qs);
}

} // namespace nutrition_estimate_rows_test
} // namespace quillmere
