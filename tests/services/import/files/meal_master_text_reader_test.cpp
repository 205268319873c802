/*
 * Checks how Meal-Master text is cut into records and how the fixed columns of each record become
 * ingredient lines, sections and directions. Real archives are compared with known results. The
 * edge cases wrap a few lines in a complete record, built by recipe() from the shared header, and
 * vary one layout rule at a time. Spacing inside the expected lines matters throughout, because
 * the reader keeps it.
 */
#include "services/import/files/meal_master_text_reader.h"

#include "services/import/files/file_import_dispatcher.h"
#include "support/format_fixtures.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace meal_master_text_reader_test {

// Decodes the archive the way an import would, then calls the reader directly, so the dispatcher's
// choice of reader plays no part.
QList<ImportedRecipe> readFixture(const char* name)
{
    const QString text = FileImportDispatcher::decodeText(formatFixture(QStringLiteral("mealmaster/") + QString::fromUtf8(name)));
    return MealMasterTextReader::parse(text);
}

const QString kHeader = QStringLiteral("MMMMM----- Recipe via Meal-Master (tm) v8.02\n\n");

// Wraps the given lines in a whole record: header, title, categories, yield, a blank line, the
// lines and the bare closing marker. Since the blank line comes first, lines starts in the
// ingredient block, and a blank line inside it leads on to the directions or to a further section.
QString recipe(const QString& title, const QString& lines)
{
    return kHeader + QStringLiteral("      Title: ") + title + QStringLiteral("\n Categories: Soups, Vegetarian\n      Yield: 4 servings\n\n")
        + lines + QStringLiteral("\nMMMMM\n");
}

// The real archives, against what their sources' own tests read from them.
TEST(MealMasterText, RealArchivesGiveTheirRecipes)
{
    const QList<ImportedRecipe> v7 = readFixture("mealmaster.mmf");
    // The checks below index up to v7[3], so a short result has to stop the test here.
    ASSERT_EQ(v7.size(), 5);
    EXPECT_EQ(v7[0].title, "Almond Mushroom Pate");
    EXPECT_EQ(v7[0].servings, "6");
    EXPECT_EQ(v7[0].tags, QStringList{"Appetizers"});
    EXPECT_EQ(v7[0].ingredients.size(), 10);
    EXPECT_EQ(v7[0].sourceApp, "mealmaster");
    EXPECT_EQ(v7[3].title, "Anchovy Olive Dip");
    // The continuation at the item's column joins the line above it.
    EXPECT_EQ(v7[3].ingredients.value(1), "1/2 c  Finely chopped stuffed green olives");
    EXPECT_EQ(v7[1].ingredients.value(0), "1/2 c  Butter (or margarine), softened");

    const QList<ImportedRecipe> v8 = readFixture("recipe_v8_01_file.mmf");
    ASSERT_EQ(v8.size(), 1);
    EXPECT_EQ(v8[0].title, "Cannoli");
    // The yield is kept with its word here, while the older archive above gives the bare "6":
    // servings is text and is not reduced to digits.
    EXPECT_EQ(v8[0].servings, "16 servings");
    EXPECT_EQ(v8[0].tags, (QStringList{"Italian", "Desserts"}));
    // Sections written with dashes at the margin are sections; the DOUGH after a blank line
    // still holds ingredients. The Colored sprinkles' right column has no digit: one line.
    EXPECT_EQ(v8[0].ingredients, (QStringList{
        QStringLiteral("\u2014 FILLING \u2014"), "1 1/2 c  Whole-milk ricotta cheese; well drained",
        "1 1/2 c  Milk chocolate; coarsely chopped", "3 tb Sugar", "1/4 c  Pistachio nuts; coarsely chopped",
        "1 1/2 ts Cinnamon", QStringLiteral("\u2014 DOUGH \u2014"), "1 c  All-purpose flour", "- or dry white wine",
        "1 tb Sugar", "2 c  Vegetable oil", "1 tb Butter or lard                           Colored sprinkles",
        "4 tb To 5 Tbl sweet Marsala wine"}));
    EXPECT_FALSE(v8[0].instructions.isEmpty());

    const QList<ImportedRecipe> extracted = readFixture("recipe_unspecified_version_file.mmf");
    ASSERT_EQ(extracted.size(), 1);
    EXPECT_EQ(extracted[0].title, "West Haven Chocolate Cake");
    EXPECT_EQ(extracted[0].servings, "16");
    // Categories are split at commas. This line has none, so its four words stay one tag, whereas
    // "Italian" and "Desserts" above are two.
    EXPECT_EQ(extracted[0].tags, QStringList{"Chocolate Cakes Fruits Desserts"});
    EXPECT_EQ(extracted[0].ingredients.size(), 11);

    const QList<ImportedRecipe> section = readFixture("section_hyphen.mmf");
    ASSERT_EQ(section.size(), 1);
    // A section name may contain a hyphen itself; only the dashes around the name are taken away.
    EXPECT_EQ(section[0].ingredients, (QStringList{"250 g  brown flour", QStringLiteral("\u2014 section-hyphen \u2014"), "150 g  sugar"}));

    const QList<ImportedRecipe> continued = readFixture("continuation.mmf");
    ASSERT_EQ(continued.size(), 1);
    EXPECT_EQ(continued[0].ingredients, QStringList{"2.5 g  butter; molten and stirred"});

    const QList<ImportedRecipe> twoColumns = readFixture("two_column_continuation.mmf");
    ASSERT_EQ(twoColumns.size(), 1);
    // The order is part of the check: ingredient3, with its continuation joined on, comes before
    // ingredient2.
    EXPECT_EQ(twoColumns[0].ingredients, (QStringList{"1 c  ingredient1", "1 ts ingredient3 continued", "1 c  ingredient2"}));
}

// One text with the titles of all its records. An empty title is listed as "", which differs from
// an empty list, where no record was read.
struct EdgeCase {
    const char* name;
    QString text;
    QStringList titles;
    QStringList ingredients; // of the first record
    QStringList instructions; // of the first record
};

class MealMasterEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(MealMasterEdges, ReadAsTheLayoutMeans)
{
    const QList<ImportedRecipe> recipes = MealMasterTextReader::parse(GetParam().text);
    QStringList titles;
    for (const ImportedRecipe& r : recipes)
        titles << r.title;
    EXPECT_EQ(titles, GetParam().titles);
    // Cases whose only block is dropped end here, before first() is called on an empty list.
    if (recipes.isEmpty())
        return;
    EXPECT_EQ(recipes.first().ingredients, GetParam().ingredients);
    EXPECT_EQ(recipes.first().instructions, GetParam().instructions);
}

// The right column starts at position 41.
const QString kSixty = QStringLiteral("      1 c  Flour").leftJustified(41) + QStringLiteral("2 ts Salt, fine grain ok");
// 41 + 1 = 42 characters. The digit stands exactly where a right column would begin, so only the
// length of the line can keep it whole.
const QString kFortyTwo = QStringLiteral("      1 c  Flour, sifted").leftJustified(41) + u'2';
// 41 + 19 = 60 characters, long enough for two columns, so here only the missing digit prevents
// the split.
const QString kLongNoDigit = QStringLiteral("      1 c  Flour").leftJustified(41) + QStringLiteral("and some more flour");

// A marker with a name opens a section; a bare one, in lower case too, ends the record, so "Lost"
// is a second recipe. Unsplit lines lose their 6 leading spaces, hence padding to 41 - 6 = 35.
// "salt. Bake." joins the line above, which has no full stop; "Cool it." starts anew. Once "Stir
// well." opens the directions, "2 c  broth" is a direction as well. The last block has 9 + 1 + 9 =
// 19 characters and is skipped despite its title, while the longer one before it is dropped for
// having none.
INSTANTIATE_TEST_SUITE_P(Table, MealMasterEdges, ::testing::Values(
    EdgeCase{"TwoRecipesAndTheShortPiecesBetween",
        recipe("Soup", "      1 c  Water\n\n  Boil.  Serve hot.") + QStringLiteral("\n\n") + recipe("Stew", "      2    Onions"),
        {"Soup", "Stew"}, {"1 c  Water"}, {"Boil.  Serve hot."}},
    // A section line at the margin is a section, not a cut, and the recipe goes on after it.
    EdgeCase{"SectionAtTheMarginKeepsTheRest", recipe("Pie", "      2 c  Flour\nMMMMM-----SAUCE-----\n      1 c  Cream"),
        {"Pie"}, {"2 c  Flour", QStringLiteral("\u2014 SAUCE \u2014"), "1 c  Cream"}, {}},
    EdgeCase{"IndentedSection", recipe("Pie", "      2 c  Flour\n MMMMM-----SAUCE-----\n      1 c  Cream"),
        {"Pie"}, {"2 c  Flour", QStringLiteral("\u2014 SAUCE \u2014"), "1 c  Cream"}, {}},
    EdgeCase{"DashSectionAfterABlankLine", recipe("Pie", "      2 c  Flour\n\n-----FILLING-----\n      1 c  Cream\n\n  Bake it."),
        {"Pie"}, {"2 c  Flour", QStringLiteral("\u2014 FILLING \u2014"), "1 c  Cream"}, {"Bake it."}},
    EdgeCase{"BareLowerCaseMarkerEndsTheRecipe", recipe("Pie", "      2 c  Flour\nmmmmm\n  Title: Lost\n      1 c  Cream"),
        {"Pie", "Lost"}, {"2 c  Flour"}, {}},
    EdgeCase{"SecondColumnFromPosition41WithADigit", recipe("Pie", kSixty), {"Pie"}, {"1 c  Flour", "2 ts Salt, fine grain ok"}, {}},
    EdgeCase{"FortyTwoCharactersNeverSplit", recipe("Pie", kFortyTwo), {"Pie"}, {QStringLiteral("1 c  Flour, sifted").leftJustified(35) + u'2'}, {}},
    EdgeCase{"RightPartWithoutADigitStaysOneLine", recipe("Pie", kLongNoDigit),
        {"Pie"}, {QStringLiteral("1 c  Flour").leftJustified(35) + QStringLiteral("and some more flour")}, {}},
    EdgeCase{"ContinuationJoinsTheLineAbove", recipe("Pie", "      1 c  onion\n  -finely chopped"), {"Pie"}, {"1 c  onion finely chopped"}, {}},
    EdgeCase{"ContinuationAtTheItemColumnJoinsToo", recipe("Pie", "      1 c  onion\n           -finely chopped"),
        {"Pie"}, {"1 c  onion finely chopped"}, {}},
    EdgeCase{"ContinuationWithNothingAboveIsDropped", recipe("Pie", "  -finely chopped\n      1 c  onion"), {"Pie"}, {"1 c  onion"}, {}},
    EdgeCase{"LowerCaseLineJoinsAParagraphWithoutAStop",
        recipe("Pie", "      1 c  onion\n\n  Mix the flour and\n  salt. Bake.\n  Cool it.\n  ok\n"),
        {"Pie"}, {"1 c  onion"}, {"Mix the flour and salt. Bake.", "Cool it."}},
    EdgeCase{"LineWithoutAnAmountStartsTheDirections", recipe("Pie", "      1 c  onion\nStir well.\n      2 c  broth"),
        {"Pie"}, {"1 c  onion"}, {"Stir well.", "2 c  broth"}},
    EdgeCase{"EmptyTitleCountsAsRead", kHeader + QStringLiteral("      Title:\n      1 c  Water water water\nMMMMM\n"),
        {""}, {"1 c  Water water water"}, {}},
    EdgeCase{"NoTitleLineIsDropped", kHeader + QStringLiteral("      1 c  Water water water\nMMMMM\n"), {}, {}, {}},
    EdgeCase{"BlockOf19CharactersIsSkipped", kHeader + QStringLiteral("Title: Ab\n   1 c xy\nMMMMM\n"), {}, {}, {}}),
    ParamName());

TEST(MealMasterText, YieldAndCategoriesReadAsWritten)
{
    const QList<ImportedRecipe> recipes = MealMasterTextReader::parse(recipe("Soup", "      1 c  Water"));
    ASSERT_EQ(recipes.size(), 1);
    EXPECT_EQ(recipes[0].servings, "4 servings");
    EXPECT_EQ(recipes[0].tags, (QStringList{"Soups", "Vegetarian"}));
    // Written without recipe(), which would add a Categories line. The closing marker also ends
    // the text here, with no line break after it.
    const QList<ImportedRecipe> bare = MealMasterTextReader::parse(kHeader + QStringLiteral("Title: Soup\n      1 c  Water water\nMMMMM"));
    ASSERT_EQ(bare.size(), 1);
    EXPECT_FALSE(bare[0].tags.has_value()) << "no Categories line, no tags";
}

} // namespace meal_master_text_reader_test
