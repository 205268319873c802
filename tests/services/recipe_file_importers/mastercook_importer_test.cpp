/*
 * Checks the MasterCook text import, which reads a recipe by its layout: a banner line opens each
 * recipe, header lines follow, then an ingredient table in fixed columns, then the steps. Real
 * exports come first, and after them small texts made by block, which supplies the banner, title,
 * author and table heading so that a case states only what it varies. Most tests call the importer
 * directly with decoded text, so line ends and blanks reach it exactly as written.
 */
#include "services/recipe_file_importers/mastercook_importer.h"

#include "services/import/files/file_import_dispatcher.h"
#include "support/format_fixtures.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace mastercook_importer_test {

// Decoding goes through the dispatcher's own function, so the importer sees the text it would get
// in a real import.
QString mxp(const char* name)
{
    return FileImportDispatcher::decodeText(formatFixture(QStringLiteral("mastercook-mxp/") + QString::fromUtf8(name)));
}

// The column heading and rule as the program writes them: the rule starts at the margin.
const QString kTable = QStringLiteral("  Amount  Measure       Ingredient -- Preparation Method\n"
                                      "--------  ------------  --------------------------------\n");

// The header goes right under the author line and may hold several lines. The rest begins directly
// below the rule, so its first line is the first table row. The rule sets the columns: amount from
// 0, measure from 10, ingredient from 24, and rows in the cases must keep to these offsets.
QString block(const QString& header, const QString& rest)
{
    return QStringLiteral("*  Exported from  MasterCook  *\n\n                Soup\n\nRecipe By     : Ann\n") + header
        + QStringLiteral("\n\n") + kTable + rest;
}

TEST(MasterCookImporter, RealExportsKeepTheirHeadersTablesAndSteps)
{
    // CRLF kept as the dispatcher hands it over.
    const FileImportResult july = MasterCookImporter::import(mxp("mastercook_text_export.mxp"), QStringLiteral("july.mxp"));
    ASSERT_EQ(july.recipes.size(), 1);
    const ImportedRecipe& drink = july.recipes[0];
    EXPECT_EQ(drink.title, "4th Of July");
    EXPECT_EQ(drink.servings, "1");
    EXPECT_FALSE(drink.prepTimeMinutes) << "0:00 is no time";
    EXPECT_EQ(drink.tags, (QStringList{"Mixed Drinks", "Specialty Drinks"}));
    EXPECT_EQ(drink.ingredients, (QStringList{"1 1/2 ounces Vodka", "1/2 ounce Triple sec", "1/2 ounce Sweet and sour mix",
        "1/2 ounce Curacao", "1 dash Grenadine"}));
    // The end marker closes the recipe: it is no step.
    ASSERT_EQ(drink.instructions.size(), 4);
    EXPECT_TRUE(drink.instructions[0].startsWith("Mix all ingredients"));
    EXPECT_EQ(drink.instructions[3], "06-17-1998");
    // The prefix and its trailing blank stay even when no author name follows.
    EXPECT_EQ(drink.notes, "Recipe by ");
    EXPECT_EQ(drink.sourceApp, "mastercook");
    EXPECT_EQ(drink.sourceFile, "july.mxp");

    const FileImportResult four = MasterCookImporter::import(mxp("files_mxp.mxp"), QStringLiteral("files.mxp"));
    // Steps and ingredients are compared by count only; the title and the trace show which recipe
    // a failure belongs to.
    struct Row {
        const char* title;
        qsizetype ingredients;
        qsizetype steps;
        const char* servings;
        QStringList tags;
    };
    const Row rows[] = {
        {"Apple Slaw", 9, 1, "5", {"Side Dish"}},
        {"Apples and Noodles", 5, 1, "4", {"Side Dish"}},
        {"ARTICHOKES AND PEAS", 3, 2, "4", {"Vegetarian", "Vegetables", "Side Dish"}},
        {"Aunt Sadie's Fabulous Chopped Liver \"Pineapple", 9, 1, "25", {"Side Dish", "Appetizers", "Jewish"}},
    };
    ASSERT_EQ(four.recipes.size(), 4);
    for (qsizetype i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].title);
        EXPECT_EQ(four.recipes[i].title, rows[i].title);
        EXPECT_EQ(four.recipes[i].ingredients.size(), rows[i].ingredients);
        EXPECT_EQ(four.recipes[i].instructions.size(), rows[i].steps);
        EXPECT_EQ(four.recipes[i].servings, rows[i].servings);
        EXPECT_EQ(four.recipes[i].tags, rows[i].tags) << "a wrapped category line adds to the tags";
    }
    EXPECT_EQ(four.recipes[0].ingredients.first(), "Apples, thinly sliced");
    // value gives an empty string when the list is too short, where indexing would be out of
    // range; the size check above does not stop the test.
    EXPECT_EQ(four.recipes[0].ingredients.value(1), "2 tablespoons Lemon Juice");
}

// The line is placed in the header of an otherwise fixed block, so both expected values come from
// it alone.
struct PrepCase {
    const char* name;
    const char* line;
    std::optional<QString> servings;
    std::optional<int> minutes;
};

class MasterCookPreparation : public ::testing::TestWithParam<PrepCase> {};

TEST_P(MasterCookPreparation, ServingSizeLineGivesServingsAndMinutes)
{
    const FileImportResult result = MasterCookImporter::import(block(QString::fromUtf8(GetParam().line), "   2      cups          Water\n"), "a.mxp");
    ASSERT_EQ(result.recipes.size(), 1);
    EXPECT_EQ(result.recipes[0].servings, GetParam().servings);
    EXPECT_EQ(result.recipes[0].prepTimeMinutes, GetParam().minutes);
}

// The time is hours, colon, minutes: 1:15 is 60 + 15 = 75, and a lone 45 is 45 * 60 = 2700. Zero
// gives no time here, because the program writes 0:00 for an unset one. Servings need a digit at
// the start of the value, so "about 4" gives none.
INSTANTIATE_TEST_SUITE_P(Table, MasterCookPreparation, ::testing::Values(
    PrepCase{"HoursAndMinutes", "Serving Size  : 4    Preparation Time :0:30", "4", 30},
    PrepCase{"OneHourFifteen", "Serving Size  : 4    Preparation Time :1:15", "4", 75},
    // A lone number is read as hours, as the layout's first field is.
    PrepCase{"LoneNumberCountsAsHours", "Serving Size  : 2    Preparation Time :45", "2", 2700},
    PrepCase{"ZeroIsNoTime", "Serving Size  : 4    Preparation Time :0:00", "4", std::nullopt},
    PrepCase{"NoLeadingDigitNoServings", "Serving Size  : about 4", std::nullopt, std::nullopt}),
    ParamName());

// The titles cover all recipes of the text, in order, while the two other lists describe the first
// one only.
struct BlockCase {
    const char* name;
    QString text;
    QStringList titles;
    QStringList ingredients; // of the first recipe
    QStringList instructions; // of the first recipe
};

class MasterCookBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(MasterCookBlocks, ReadByTheLayout)
{
    const FileImportResult result = MasterCookImporter::import(GetParam().text, "a.mxp");
    QStringList titles;
    for (const ImportedRecipe& r : result.recipes)
        titles << r.title;
    EXPECT_EQ(titles, GetParam().titles);
    // Without a recipe there is no first element to look at, and the comparison of titles has
    // already decided the case.
    if (result.recipes.isEmpty())
        return;
    EXPECT_EQ(result.recipes[0].ingredients, GetParam().ingredients);
    EXPECT_EQ(result.recipes[0].instructions, GetParam().instructions);
}

// Blank lines separate steps, while a single line break inside a paragraph becomes a blank. "2
// eggs" is too short to reach the ingredient column, so it keeps its inner blanks, and the line
// starting with "--" is joined to it without a comma. The short piece "Tea", "1 bag" is skipped
// beside a full recipe but read when it is the whole text.
INSTANTIATE_TEST_SUITE_P(Table, MasterCookBlocks, ::testing::Values(
    // The rule under the heading starts at the margin with nine dashes: it is part of the table.
    BlockCase{"RuleAtTheMarginIsTheTable", block("Serving Size  : 4", "   1 1/2  cups          flour -- sifted\n\nStir.\n"),
        {"Soup"}, {"1 1/2 cups flour, sifted"}, {"Stir."}},
    BlockCase{"EndMarkerEndsTheRecipe",
        block("Serving Size  : 4", "   2      cups          Water\n\nBoil.\n\n                   - - - - - - - - - \n\nNuts and bolts\n"),
        {"Soup"}, {"2 cups Water"}, {"Boil."}},
    BlockCase{"ParagraphsAndWrappedLines", block("Serving Size  : 4", "   2      cups          Water\n\nBoil the\nwater.\n\n\nServe.\n"),
        {"Soup"}, {"2 cups Water"}, {"Boil the water.", "Serve."}},
    BlockCase{"ShortLineTakenWhole", block("Serving Size  : 4", "2     eggs\n--finely chopped\n\nBeat.\n"),
        {"Soup"}, {"2     eggs finely chopped"}, {"Beat."}},
    BlockCase{"TwoBannersTwoRecipes",
        block("Serving Size  : 4", "   2      cups          Water\n") + block("Serving Size  : 2", "   1      cup           Milk\n"),
        {"Soup", "Soup"}, {"2 cups Water"}, {}},
    // Under 20 characters a piece is no recipe, unless the file has nothing else.
    BlockCase{"ShortPieceSkipped", QStringLiteral("*  Exported from  MasterCook  *\nTea\n1 bag\n") + block("Serving Size  : 4", "   2      cups          Water\n"),
        {"Soup"}, {"2 cups Water"}, {}},
    BlockCase{"WholeTextWhenNoPieceGives", QStringLiteral("Tea\n1 bag"), {"Tea"}, {"1 bag"}, {}},
    BlockCase{"NoTitleNoRecipe", QStringLiteral("Serving Size : 4\nCategories : Tea"), {}, {}, {}}),
    ParamName());

TEST(MasterCookImporter, HeaderLinesAsWritten)
{
    // Categories are split at runs of two or more blanks, so the single blank in "Main Dish" does
    // not break it.
    const FileImportResult result = MasterCookImporter::import(
        block("Serving Size  : 4\nCategories    : Desserts     Cakes  Main Dish", "   2      cups          Water\n"), "a.mxp");
    ASSERT_EQ(result.recipes.size(), 1);
    EXPECT_EQ(result.recipes[0].tags, (QStringList{"Desserts", "Cakes", "Main Dish"}));
    EXPECT_EQ(result.recipes[0].notes, "Recipe by Ann");
    // Cut at columns 10 and 24, the row gives "1 1/2", "cups" and the rest, joined by single
    // blanks. Every "--" in the ingredient becomes a comma.
    EXPECT_EQ(MasterCookImporter::parseIngredientLine(u"   1 1/2  cups          flour -- sifted -- cold"), "1 1/2 cups flour, sifted, cold");
    EXPECT_EQ(MasterCookImporter::parseIngredientLine(u"ab"), std::nullopt);
    // A "\r" counts in the columns: 24 characters with it are a line taken whole.
    EXPECT_EQ(MasterCookImporter::parseIngredientLine(u"   1      cup    Milk  \r"), "1      cup    Milk");
}

} // namespace mastercook_importer_test
