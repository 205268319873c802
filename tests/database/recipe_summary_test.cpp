/*
 * Checks the reduced recipe row against the full one: what is copied, which columns it names and
 * how it chooses its picture. One filled recipe feeds both the copy test and the picture test,
 * while the column test compares the summary's names with the table description of Recipe. A field
 * added to the summary therefore has to appear in its column names, in the copy and in the
 * expected count here.
 */
#include "database/recipe_summary.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace quillmere;

namespace {

// Fills the fields the summary carries with non-default values, so a field that fromRecipe forgot
// would differ from its source. The three times are distinct, which also exposes a mix-up between
// them.
Recipe fullRecipe()
{
    Recipe recipe;
    recipe.id = QStringLiteral("recipe_1");
    recipe.cookbookId = QStringLiteral("starter");
    recipe.title = QStringLiteral("Lasagna");
    recipe.description = QStringLiteral("Layered");
    recipe.servings = QStringLiteral("4-6");
    recipe.prepTimeMinutes = 20;
    recipe.cookTimeMinutes = 55;
    recipe.imagePath = QStringLiteral("/pictures/lasagna.jpg");
    recipe.imageServerPath = QStringLiteral("owner/lasagna.jpg");
    recipe.courseId = QStringLiteral("dinner");
    recipe.categoryId = QStringLiteral("pasta");
    recipe.rating = 4;
    recipe.notes = QStringLiteral("Rest 10 minutes");
    recipe.nutritionJson = QStringLiteral("{}");
    recipe.isFavorite = true;
    recipe.isPinned = true;
    recipe.lastViewedAt = QDateTime::fromSecsSinceEpoch(1700000000);
    recipe.createdAt = QDateTime::fromSecsSinceEpoch(1600000000);
    recipe.updatedAt = QDateTime::fromSecsSinceEpoch(1650000000);
    return recipe;
}

} // namespace

TEST(RecipeSummary, CarriesWhatCardsFiltersAndSortsRead)
{
    const Recipe recipe = fullRecipe();
    const RecipeSummary summary = RecipeSummary::fromRecipe(recipe);
    EXPECT_EQ(summary.id, recipe.id);
    EXPECT_EQ(summary.cookbookId, recipe.cookbookId);
    EXPECT_EQ(summary.title, recipe.title);
    EXPECT_EQ(summary.description, recipe.description);
    EXPECT_EQ(summary.servings, recipe.servings);
    EXPECT_EQ(summary.prepTimeMinutes, recipe.prepTimeMinutes);
    EXPECT_EQ(summary.cookTimeMinutes, recipe.cookTimeMinutes);
    EXPECT_EQ(summary.imagePath, recipe.imagePath);
    EXPECT_EQ(summary.imageServerPath, recipe.imageServerPath);
    EXPECT_EQ(summary.courseId, recipe.courseId);
    EXPECT_EQ(summary.categoryId, recipe.categoryId);
    EXPECT_EQ(summary.rating, recipe.rating);
    EXPECT_TRUE(summary.isFavorite);
    EXPECT_TRUE(summary.isPinned);
    EXPECT_EQ(summary.lastViewedAt, recipe.lastViewedAt);
    EXPECT_EQ(summary.createdAt, recipe.createdAt);
    EXPECT_EQ(summary.updatedAt, recipe.updatedAt);
}

// The description stays: the list's text filter searches it.
TEST(RecipeSummary, NamesRealColumnsOfTheRecipesTableAndLeavesOutTheLongTexts)
{
    QSet<QString> tableColumns;
    // The names come from the table description that Recipe itself uses, so a misspelled or
    // renamed column fails here before it reaches a query.
    for (const ColumnInfo& column : Recipe::table().columns)
        tableColumns.insert(QString::fromLatin1(column.sqlName));
    const QStringList names = RecipeSummary::columnNames();
    // Seventeen is the number of fields compared one by one in the copy test above; change both
    // together.
    EXPECT_EQ(names.size(), 17);
    for (const QString& name : names)
        EXPECT_TRUE(tableColumns.contains(name)) << name.toStdString();
    for (const char* left : {"notes", "nutrition_json", "source_url", "deleted_at"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(left))) << left;
}

TEST(RecipeSummary, PicturePrefersTheLocalReferenceOverTheServerKey)
{
    RecipeSummary summary = RecipeSummary::fromRecipe(fullRecipe());
    EXPECT_EQ(summary.pictureReference(), QStringLiteral("/pictures/lasagna.jpg"));
    // An empty local path counts as no local picture, so the choice falls to the server key.
    summary.imagePath = QString();
    EXPECT_EQ(summary.pictureReference(), QStringLiteral("owner/lasagna.jpg"));
    summary.imageServerPath.reset();
    // With neither reference left the result is an empty string, which callers have to expect for
    // recipes without a picture.
    EXPECT_EQ(summary.pictureReference(), QString());
}
