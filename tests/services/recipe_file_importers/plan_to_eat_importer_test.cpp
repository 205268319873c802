/*
 * Checks the reading of Plan to Eat CSV exports in layers. Two real files go through
 * FileImportDispatcher, which picks the reader for the .csv name and passes it the bytes. The
 * other tests call PlanToEatImporter itself: parseCsv for splitting text into rows and fields,
 * parseTime for durations, and import for turning rows into recipes by their column names. A wrong
 * recipe can so be traced to the splitting, the time reading or the mapping.
 */
#include "services/recipe_file_importers/plan_to_eat_importer.h"

#include "services/import/files/file_import_dispatcher.h"
#include "support/format_fixtures.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace plan_to_eat_importer_test {

TEST(PlanToEatImporter, RealExportReadsItsTwoRows)
{
    const FileImportResult result = FileImportDispatcher::importFromBytesSync(formatFixture(QStringLiteral("plantoeat/plantoeat.csv")),
        QStringLiteral("plantoeat.csv"));
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result.recipes.size(), 2);
    const ImportedRecipe& first = result.recipes[0];
    EXPECT_EQ(first.title, "Test Recipe");
    // Lines that start with ", " are the export's ingredient headings.
    EXPECT_EQ(first.ingredients, (QStringList{QStringLiteral("\u2014 Heading \u2014"), "2 itm Test, note",
        QStringLiteral("\u2014 Heading2 \u2014"), "3 pkg Two, note2"}));
    EXPECT_EQ(first.instructions, (QStringList{"Directions.", "Will go here."}));
    EXPECT_EQ(first.prepTimeMinutes, 75);
    EXPECT_EQ(first.cookTimeMinutes, 75);
    EXPECT_EQ(first.servings, "7");
    EXPECT_EQ(first.tags, (QStringList{"Allergen-Friendly", "Cheap", "Test"}));
    EXPECT_EQ(first.description, "This is a description.\nHere is new line.");
    EXPECT_EQ(first.suggestedCourse, "Main Course");
    EXPECT_EQ(first.sourceUrl, "https://eatwithclarity.com/sushi-bowl-with-sesame-tofu/");
    // The photo link stays text; only the preview downloads it.
    EXPECT_TRUE(first.imageUrl->startsWith("https://plantoeat.s3.amazonaws.com/recipes/29516709/"));
    // The query behind the file name has to stay part of the address.
    EXPECT_TRUE(first.imageUrl->endsWith("-large.jpg?1628205591"));
    EXPECT_EQ(first.sourceApp, "plantoeat");
    EXPECT_EQ(first.sourceFile, "plantoeat.csv");
    const ImportedRecipe& second = result.recipes[1];
    EXPECT_EQ(second.title, "Test Recipe2");
    EXPECT_EQ(second.ingredients.size(), 2);
    // Empty cells in the second row leave these fields unset; they do not become 0 or an empty
    // list.
    EXPECT_FALSE(second.prepTimeMinutes);
    EXPECT_FALSE(second.cookTimeMinutes);
    EXPECT_FALSE(second.tags);
}

TEST(PlanToEatImporter, AnotherAppsCsvReadsByItsColumnNames)
{
    // MyRecipeBox names its columns title, ingredients and instructions, as this reader does.
    const FileImportResult result = FileImportDispatcher::importFromBytesSync(formatFixture(QStringLiteral("negative/myrecipebox.csv")),
        QStringLiteral("myrecipebox.csv"));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.recipes.size(), 10);
    // The app name comes from the reader that took the file, not from the file's content, so even
    // these recipes carry "plantoeat".
    for (const ImportedRecipe& recipe : result.recipes)
        EXPECT_EQ(recipe.sourceApp, "plantoeat");
}

struct TimeCase {
    const char* name;
    const char* text;
    std::optional<int> minutes;
};

class PlanToEatTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(PlanToEatTime, ReadsMinutes)
{
    EXPECT_EQ(PlanToEatImporter::parseTime(QString::fromUtf8(GetParam().text)), GetParam().minutes);
}

// In ISO form, "PT1H30M" gives 60 + 30 = 90, and "PT" without any number is 0. Word units need
// more than one letter, so "1h 30m" gives nothing. A bare "0" is a time of 0 here, unlike in the
// Paprika reader. The huge hours are 2^61 - 1; times 60 they pass the range of a 64-bit integer,
// so the result must be no value.
INSTANTIATE_TEST_SUITE_P(Table, PlanToEatTime, ::testing::Values(
    TimeCase{"Iso", "PT1H30M", 90},
    TimeCase{"IsoLowerCase", "pt45m", 45},
    TimeCase{"IsoZero", "PT", 0},
    TimeCase{"Words", "1 hour 30 minutes", 90},
    TimeCase{"Mins", "40 mins", 40},
    TimeCase{"BareNumber", "15", 15},
    TimeCase{"BareZero", "0", 0},
    TimeCase{"LettersOnlyAfterNumbers", "1h 30m", std::nullopt},
    // "pt" inside a word is no ISO duration.
    TimeCase{"OptionalHoldsPt", "30 min optional", 30},
    TimeCase{"ExceptHoldsPt", "2 hours except rests", 120},
    // Found by fuzzing: numbers of 19 digits overflowed on the way to the sum.
    TimeCase{"HugeHoursAndMinutes", "2305843009213693951 hours 2305843009213693951 min", std::nullopt},
    TimeCase{"HugeIso", "PT2305843009213693951H2305843009213693951M", std::nullopt},
    TimeCase{"Nothing", "soon", std::nullopt},
    TimeCase{"Empty", "", std::nullopt}),
    ParamName());

// A column that is missing reaches parseTime as nullopt, so that has to be accepted as well as
// text.
TEST(PlanToEatImporter, NoValueIsNoTime)
{
    EXPECT_EQ(PlanToEatImporter::parseTime(std::nullopt), std::nullopt);
}

struct CsvCase {
    const char* name;
    QString text;
    QList<QStringList> rows;
};

class PlanToEatCsv : public ::testing::TestWithParam<CsvCase> {};

TEST_P(PlanToEatCsv, SplitsRowsAndFields)
{
    EXPECT_EQ(PlanToEatImporter::parseCsv(GetParam().text), GetParam().rows);
}

// Inside quotes, commas and line breaks belong to the field and a doubled quote stands for one:
// the first row gives the field 1, "2" and 3 on two lines. A "\r\n" leaves no empty row behind,
// and the last row needs no line end. Spaces are kept at this level; trimming is left to the code
// that reads the fields.
INSTANTIATE_TEST_SUITE_P(Table, PlanToEatCsv, ::testing::Values(
    CsvCase{"QuotedLineBreaksCommasAndDoubledQuotes", QStringLiteral("a,\"1, \"\"2\"\"\n3\"\n"), {{"a", "1, \"2\"\n3"}}},
    // A quote in the middle of a field opens a quoted run there.
    CsvCase{"QuoteTogglesMidField", QStringLiteral("ab\"c,d\"e,f"), {{"abc,de", "f"}}},
    CsvCase{"RowOfBlanksDropped", QStringLiteral("a,b\n , ,\nc,d"), {{"a", "b"}, {"c", "d"}}},
    CsvCase{"EveryLineEndEndsARow", QStringLiteral("a\r\nb\nc\rd"), {{"a"}, {"b"}, {"c"}, {"d"}}},
    CsvCase{"FieldsKeepTheirSpaces", QStringLiteral(" a , b "), {{" a ", " b "}}},
    CsvCase{"UnclosedQuoteTakesTheRest", QStringLiteral("a,\"b\nc,d"), {{"a", "b\nc,d"}}}),
    ParamName());

// The times are expected as they come out of the mapping, so prep and cook can be none even where
// the CSV has a value, such as a cook time of 0.
struct RowCase {
    const char* name;
    QString csv;
    std::optional<QString> title; // none: no recipe
    std::optional<int> prep;
    std::optional<int> cook;
    QStringList instructions;
};

class PlanToEatRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(PlanToEatRows, ReadByColumnName)
{
    // Calls the reader directly with text, so neither the dispatcher's choice of reader nor the
    // decoding of bytes plays a part.
    const FileImportResult result = PlanToEatImporter::import(GetParam().csv, "a.csv");
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result.recipes.size(), GetParam().title ? 1 : 0);
    // Returns before the list is indexed, since a row without a title gives an empty list.
    if (!GetParam().title)
        return;
    const ImportedRecipe& recipe = result.recipes[0];
    EXPECT_EQ(recipe.title, *GetParam().title);
    EXPECT_EQ(recipe.prepTimeMinutes, GetParam().prep);
    EXPECT_EQ(recipe.cookTimeMinutes, GetParam().cook);
    EXPECT_EQ(recipe.instructions, GetParam().instructions);
}

// Cook time is derived from the total only if the cook column gives no value: 60 - 15 = 45. With
// prep 60 and total 45 the difference would be negative, so there is none. A cook cell of "0"
// counts as given, which keeps the total of 60 from being used, and then ends up as no time.
// Column names match regardless of case and outer spaces, as " RECIPE TITLE " shows. Blank lines
// in the directions vanish, but a step of just "3." stays as an empty one.
INSTANTIATE_TEST_SUITE_P(Table, PlanToEatRows, ::testing::Values(
    RowCase{"CookIsTotalLessPrep", QStringLiteral("Title,Prep Time,Total Time\nSoup,15,60"), "Soup", 15, 45, {}},
    RowCase{"TotalBelowPrepGivesNoCook", QStringLiteral("Title,Prep Time,Total Time\nSoup,60,45"), "Soup", 60, std::nullopt, {}},
    RowCase{"CookZeroIsNoneAndTotalUnread", QStringLiteral("Title,Cook Time,Total Time\nSoup,0,60"), "Soup", std::nullopt, std::nullopt, {}},
    RowCase{"TotalAloneIsCook", QStringLiteral("Title,Total Time\nSoup,1 hour"), "Soup", std::nullopt, 60, {}},
    RowCase{"RecipeTitleWinsOverTitle", QStringLiteral("Title, RECIPE TITLE \nA,B"), "B", std::nullopt, std::nullopt, {}},
    RowCase{"StepNumbersGoAndANumberAloneIsAnEmptyStep",
        QStringLiteral("title,directions\nSoup,\"1. Rinse.\n2) Boil.\n3.\n\n\""), "Soup", std::nullopt, std::nullopt, {"Rinse.", "Boil.", ""}},
    RowCase{"ShortRowReadsMissingColumnsAsNone", QStringLiteral("title,prep time,cook time\nSoup"), "Soup", std::nullopt, std::nullopt, {}},
    RowCase{"NoTitleNoRecipe", QStringLiteral("title,prep time\n,15"), std::nullopt, std::nullopt, std::nullopt, {}},
    RowCase{"HeaderAloneNoRecipe", QStringLiteral("title,prep time\n"), std::nullopt, std::nullopt, std::nullopt, {}}),
    ParamName());

// Tags are trimmed and blank ones dropped. For B nothing is left, and the field is then unset
// instead of holding an empty list.
TEST(PlanToEatImporter, TagsSplitAtCommasAndEmptyTagsAreNone)
{
    const FileImportResult result = PlanToEatImporter::import(QStringLiteral("Title,Tags\nA,\"soup, , winter\"\nB,\" , \""), "a.csv");
    ASSERT_EQ(result.recipes.size(), 2);
    EXPECT_EQ(result.recipes[0].tags, (QStringList{"soup", "winter"}));
    EXPECT_FALSE(result.recipes[1].tags);
}

} // namespace plan_to_eat_importer_test
