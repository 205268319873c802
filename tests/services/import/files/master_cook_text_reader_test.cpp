/*
 * Checks how MasterCook text exports are cut into recipes and how their lines are shared out
 * between ingredients and instructions. Real exports are decoded from fixtures and compared by
 * counts and a few exact lines. Short inline texts then pin down single layout rules: the banner,
 * the dashed rule, indentation and the smallest block that counts.
 */
#include "services/import/files/master_cook_text_reader.h"

#include "services/import/files/file_import_dispatcher.h"
#include "services/import/files/recipe_file_reader.h"
#include "support/format_fixtures.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace master_cook_text_reader_test {

TEST(MasterCookText, RealExportsGiveTheirRecipesWithLinesAsWritten)
{
    const QString four = FileImportDispatcher::decodeText(formatFixture(QStringLiteral("mastercook-mxp/files_mxp.mxp")));
    const QList<ImportedRecipe> recipes = MasterCookTextReader::parse(four);
    // Expected values for one recipe, held in the order of the export, since the loop below pairs
    // rows and recipes by index.
    struct Row {
        const char* title;
        qsizetype ingredients;
        qsizetype instructions;
        const char* servings;
        QStringList tags;
    };
    // The counts the export's own reader test gives.
    const Row rows[] = {
        {"Apple Slaw", 9, 3, "5", {"Side Dish"}},
        {"Apples and Noodles", 5, 3, "4", {"Side Dish"}},
        {"ARTICHOKES AND PEAS", 3, 2, "4", {"Vegetarian", "Vegetables", "Side Dish"}},
        {"Aunt Sadie's Fabulous Chopped Liver \"Pineapple", 9, 1, "25", {"Side Dish", "Appetizers", "Jewish"}},
    };
    // Stops here on a wrong count, because the loop indexes four recipes without looking at the
    // size again.
    ASSERT_EQ(recipes.size(), 4);
    for (qsizetype i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].title);
        EXPECT_EQ(recipes[i].title, rows[i].title);
        EXPECT_EQ(recipes[i].ingredients.size(), rows[i].ingredients);
        EXPECT_EQ(recipes[i].instructions.size(), rows[i].instructions);
        EXPECT_EQ(recipes[i].servings, rows[i].servings);
        EXPECT_EQ(recipes[i].tags, rows[i].tags);
        EXPECT_EQ(recipes[i].sourceApp, "mastercook");
    }
    // The double dash between item and preparation stays in the line; it is not split off or
    // turned into a comma.
    EXPECT_EQ(recipes[0].ingredients.first(), "Apples -- thinly sliced");

    const QString july = FileImportDispatcher::decodeText(formatFixture(QStringLiteral("mastercook-mxp/mastercook_text_export.mxp")));
    const QList<ImportedRecipe> drink = MasterCookTextReader::parse(july);
    ASSERT_EQ(drink.size(), 1);
    EXPECT_EQ(drink[0].title, "4th Of July");
    EXPECT_EQ(drink[0].ingredients.size(), 5);
    EXPECT_EQ(drink[0].instructions.last(), "06-17-1998") << "the end marker is no instruction";
}

// The titles cover the whole text, while the ingredients and instructions are those of the first
// recipe alone.
struct TextCase {
    const char* name;
    QString text;
    QStringList titles;
    QStringList ingredients;
    QStringList instructions;
};

class MasterCookTextEdges : public ::testing::TestWithParam<TextCase> {};

TEST_P(MasterCookTextEdges, ReadAsTheLinesStart)
{
    const QList<ImportedRecipe> recipes = MasterCookTextReader::parse(GetParam().text);
    QStringList titles;
    for (const ImportedRecipe& r : recipes)
        titles << r.title;
    EXPECT_EQ(titles, GetParam().titles);
    // A case may expect no recipe at all, and recipes[0] must not be touched then.
    if (recipes.isEmpty())
        return;
    EXPECT_EQ(recipes[0].ingredients, GetParam().ingredients);
    EXPECT_EQ(recipes[0].instructions, GetParam().instructions);
}

const QString kBanner = QStringLiteral("* Exported from MasterCook *\n");

// Column heads and the dashed rule are no ingredients, and the spacing inside a line is kept. An
// unindented line that starts with an amount, such as the half lemon, is still an ingredient;
// "Boil the rice." has none and opens the instructions, after which even the indented "2 more
// minutes" belongs to them. The last block has 3 + 1 + 3 + 12 = 19 characters, counting the line
// break and the indent, and is too short to be a recipe.
INSTANTIATE_TEST_SUITE_P(Table, MasterCookTextEdges, ::testing::Values(
    TextCase{"ServingsAndTagsAndTheTable",
        kBanner + QStringLiteral("Soup\nRecipe By : Ann\nServing Size  : 4    Preparation Time :0:00\n"
                                 "Categories    : Main Dish     Italian\n  Amount  Measure       Ingredient\n"
                                 "--------  ------------  ----------\n   1      cup           rice\n"),
        {"Soup"}, {"1      cup           rice"}, {}},
    // The rule at the margin no longer cuts the recipe in two.
    TextCase{"RuleAtTheMarginStaysInside",
        kBanner + QStringLiteral("Soup\n--------  ------------  --------\n   1 cup rice\n"), {"Soup"}, {"1 cup rice"}, {}},
    TextCase{"InstructionsWithoutABlankLine",
        kBanner + QStringLiteral("Soup\n   1 cup rice\n     salt\n\u00bd lemon\nBoil the rice.\n   2 more minutes\n"),
        {"Soup"}, {"1 cup rice", "salt", QStringLiteral("\u00bd lemon")}, {"Boil the rice.", "2 more minutes"}},
    TextCase{"NoBannerIsOneRecipe", QStringLiteral("Tea for two\nServing Size : 2\n   1 bag tea\n"), {"Tea for two"}, {"1 bag tea"}, {}},
    TextCase{"BlockOf19CharactersSkipped", kBanner + QStringLiteral("Tea\n   1 bag of tea"), {}, {}, {}}),
    ParamName());

TEST(MasterCookText, ServingSizeWithoutDigitsGivesNoServings)
{
    // The label is there but its value holds no digit, so servings stays unset instead of taking
    // over the word "some".
    const QList<ImportedRecipe> recipes = MasterCookTextReader::parse(kBanner + QStringLiteral("Soup\nServing Size : some\n   1 cup rice\n"));
    ASSERT_EQ(recipes.size(), 1);
    EXPECT_FALSE(recipes[0].servings);
}

} // namespace master_cook_text_reader_test
