/*
 * Checks that the three constructor arguments and the named optional fields of an imported recipe
 * arrive in the right members. The first test leaves the options out, and the second sets some and
 * skips others, so a present but empty value can be told from an absent one.
 */
#include <gtest/gtest.h>

#include "models/imported_recipe.h"

using quillmere::ImportedRecipe;

TEST(ImportedRecipe, RecordWithOnlyTheRequiredFieldsHasEveryOtherFieldAbsent)
{
    const ImportedRecipe recipe(QStringLiteral("Soup"), {}, {});
    EXPECT_EQ(recipe.title, QStringLiteral("Soup"));
    EXPECT_TRUE(recipe.ingredients.isEmpty());
    EXPECT_TRUE(recipe.instructions.isEmpty());
    // Each optional turns into a bool by presence, not by content, so an empty string or a zero
    // here would fail the test too.
    EXPECT_FALSE(recipe.description || recipe.imageUrl || recipe.imageData || recipe.localImagePath
                 || recipe.prepTimeMinutes || recipe.cookTimeMinutes || recipe.servings
                 || recipe.sourceUrl || recipe.notes || recipe.tags || recipe.cuisine
                 || recipe.suggestedCourse || recipe.suggestedCategory || recipe.sourceApp
                 || recipe.sourceFile || recipe.confidence);
}

TEST(ImportedRecipe, NamedFieldsLandWhereTheySayAndEmptyDiffersFromAbsent)
{
    // Designated initializers must follow the declaration order of the fields; the skipped ones,
    // such as prepTimeMinutes, keep their default.
    const ImportedRecipe recipe(QStringLiteral("Pie"), {QStringLiteral("2 cups flour")},
                                {QStringLiteral("Bake.")},
                                {.description = QString(),
                                 .cookTimeMinutes = 45,
                                 .servings = QStringLiteral("8 servings"),
                                 .tags = QStringList(),
                                 .sourceApp = QStringLiteral("tandoor")});
    // ASSERT stops the test here, because the next line dereferences the optional.
    ASSERT_TRUE(recipe.description.has_value());
    EXPECT_TRUE(recipe.description->isEmpty());
    ASSERT_TRUE(recipe.tags.has_value());
    EXPECT_TRUE(recipe.tags->isEmpty());
    // Comparing an optional with a plain value is false when it is absent, so this checks presence
    // as well.
    EXPECT_EQ(recipe.cookTimeMinutes, 45);
    EXPECT_FALSE(recipe.prepTimeMinutes.has_value());
    EXPECT_EQ(recipe.servings, QStringLiteral("8 servings"));
    EXPECT_EQ(recipe.sourceApp, QStringLiteral("tandoor"));
    EXPECT_EQ(recipe.ingredients, QStringList{QStringLiteral("2 cups flour")});
    EXPECT_FALSE(recipe.sourceFile.has_value());
}
