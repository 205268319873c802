/*
 * Checks how text read from pictures is turned into one or more recipes. The text is cleaned line
 * by line, header and metadata lines are collected as candidates, and ingredients headers that are
 * far enough apart start segments. Each segment is parsed on its own, gets a better title if the
 * parsed one looks like metadata, and may receive a page picture. Text that does not split is
 * parsed as a single recipe. Further tables call the cleaning, page lookup, title and confidence
 * functions directly, so their rules can be checked without the splitting.
 */
#include <gtest/gtest.h>

#include "services/import/text/multi_recipe_text_splitter.h"
#include "support/data_paths.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

using quillmere::ImportedRecipe;
using quillmere::MultiRecipeTextSplitter;
using quillmere::OcrPages;

namespace multi_recipe_text_splitter_test {

QString readText(const char* name)
{
    QFile file(quillmere::test::testDataDir() + QStringLiteral("/services/data/multi_recipe_text/") + QString::fromUtf8(name));
    // ASSERT_TRUE cannot be used in a function that returns a value. If the file does not open,
    // the failure is recorded and the test goes on with empty text, so later failures in the same
    // test may be mere consequences.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// One recipe of `steps` method lines under an "Ingredients (serves 2):" header.
QStringList recipeBlock(const QString& title, int steps, bool withMethodHeader = true)
{
    QStringList lines{title, QStringLiteral("Ingredients (serves 2):"), QStringLiteral("200 g rice"),
                      QStringLiteral("1 onion, chopped"), QStringLiteral("Prep time: 5 min")};
    // The method header is one of the block's three candidates, next to the ingredients header and
    // the prep time. Leaving it out lowers the candidate count to two and shortens the block by
    // one line.
    if (withMethodHeader)
        lines.append(QStringLiteral("Method"));
    for (int i = 0; i < steps; ++i)
        lines.append(QStringLiteral("Stir the rice and the onion over a low heat, step %1.").arg(i + 1));
    return lines;
}

// --- cleaning -------------------------------------------------------------------------------

struct CleanCase {
    const char* name;
    const char16_t* line;
    // What is left of the line; null when cleaning drops it.
    const char16_t* kept;
};

class MultiRecipeTextSplitterCleaning : public testing::TestWithParam<CleanCase> {};

TEST_P(MultiRecipeTextSplitterCleaning, DropsClutterAndKeepsContent)
{
    const CleanCase& c = GetParam();
    const QString cleaned = MultiRecipeTextSplitter::cleanOcrText(QString::fromUtf16(c.line));
    // Each row is a single line, so dropping it leaves no text at all. QString treats null and
    // empty as equal, so it does not matter which of the two the cleaning returns.
    EXPECT_EQ(cleaned, c.kept ? QString::fromUtf16(c.kept) : QString());
}

// Many rows come in pairs that mark the edge of a rule. A clock is dropped at the start of a line
// but kept in "Bake 1:30 hours"; "Home" goes but "Homemade Pizza" stays; cookie notices go but
// cookie crumbs are an ingredient. Length matters too: a long sentence that starts with "Save" is
// content. Stripping works on the front of the line only, so the closing quote after "Best cake
// ever" remains, and a leading fraction such as ½ is not taken for a bullet.
const CleanCase kCleanCases[] = {
    {"ShortLine", u"ab", nullptr},
    {"Clock", u"9:41", nullptr},
    {"ClockWithMeridiem", u"10:05 PM Monday", nullptr},
    {"TimeInsideAStepStays", u"Bake 1:30 hours", u"Bake 1:30 hours"},
    {"StatusBarCarrier", u"Vodafone UK", nullptr},
    {"StatusBarBattery", u"87%", nullptr},
    {"DigitsAndSymbolsOnly", u"12 / 34 -", nullptr},
    {"NotFoundPage", u"This page Could Not Be Found", nullptr},
    {"EllipsisCrumb", u"Desserts /... Cakes", nullptr},
    {"NavigationButton", u"Share", nullptr},
    {"NavigationPhrase", u"Jump to Recipe", nullptr},
    {"NavigationWordStartsTitle", u"Print Recipe", nullptr},
    {"NavigationLongLineStays", u"Save the syrup in a clean jar for later", u"Save the syrup in a clean jar for later"},
    {"HomemadeIsNotHome", u"Homemade Pizza", u"Homemade Pizza"},
    {"HomeButton", u"Home", nullptr},
    {"Counter", u"245 shares", nullptr},
    {"CounterWithoutSpace", u"12likes", nullptr},
    {"CookieNotice", u"We use cookies to improve your experience", nullptr},
    {"CookieSettings", u"Cookie settings", nullptr},
    {"ConsentButton", u"Manage consent", nullptr},
    {"CookieCrumbsAreAnIngredient", u"1 cup cookie crumbs", u"1 cup cookie crumbs"},
    {"CookiesAreATitle", u"Chocolate Chip Cookies", u"Chocolate Chip Cookies"},
    {"LongPrivacyTextStays",
     u"By reading on you agree to our privacy policy, which explains in plain words how we keep your data safe and why",
     u"By reading on you agree to our privacy policy, which explains in plain words how we keep your data safe and why"},
    {"FooterCopyright", u"Copyright 2024 Jane's Kitchen", nullptr},
    {"FooterSymbol", u"© 2024 Jane's Kitchen", nullptr},
    {"FooterPoweredBy", u"Powered by WordPress", nullptr},
    {"AdvertisementLabel", u"Advertisement", nullptr},
    {"AdLabel", u"Ad choices", nullptr},
    {"AdoboIsNotAnAd", u"Adobo Chicken", u"Adobo Chicken"},
    {"SponsoredLabel", u"Sponsored content", nullptr},
    {"CapitalsTitleStays", u"CHOCOLATE CAKE", u"CHOCOLATE CAKE"},
    {"CapitalsHeaderStays", u"INGREDIENTS", u"INGREDIENTS"},
    {"CapitalsWithDigitStays", u"CHOCOLATE CAKE 2", u"CHOCOLATE CAKE 2"},
    {"BulletStripped", u"• 2 cups flour", u"2 cups flour"},
    {"QuotesStripped", u"“Best cake ever”", u"Best cake ever”"},
    {"FractionKept", u"½ cup sugar", u"½ cup sugar"},
    {"BulletBeforeFractionStripped", u"- ⅔ cup milk", u"⅔ cup milk"},
    {"FifthFractionKept", u"⅕ tsp saffron", u"⅕ tsp saffron"},
    {"LineTrimmed", u"   2 eggs   ", u"2 eggs"},
};

INSTANTIATE_TEST_SUITE_P(MultiRecipeTextSplitter, MultiRecipeTextSplitterCleaning, testing::ValuesIn(kCleanCases),
                         caseName<CleanCase>);

TEST(MultiRecipeTextSplitter, CleaningKeepsLineOrderAndJoinsWithLineFeeds)
{
    // Carriage returns and blank lines vanish along with the clutter: five input lines leave two,
    // joined by one line feed with none at the end.
    EXPECT_EQ(MultiRecipeTextSplitter::cleanOcrText(u"12:45\r\nBanana Bread\r\nShare\n\n• 3 bananas"),
              u"Banana Bread\n3 bananas");
}

// --- splitting ------------------------------------------------------------------------------

TEST(MultiRecipeTextSplitter, TwoRecipesWithHeadersComeBackAsTwo)
{
    const QList<ImportedRecipe> recipes = MultiRecipeTextSplitter::parseOcrTextMulti(readText("two_recipes.txt"));
    // Stops the test here if the count is wrong, since the lines below index both recipes.
    ASSERT_EQ(recipes.size(), 2);
    // Each segment opens on its "Ingredients" header, so the parser takes the first amount line
    // for a title, and recovery replaces it with the best-scoring line above "Method" (the names
    // above each header lie outside the segments).
    EXPECT_EQ(recipes[0].title, u"1 pinch of salt");
    EXPECT_EQ(recipes[1].title, u"1 onion, chopped");
    // Ingredients from each half of the text show that the cut falls between the recipes and that
    // the results keep the order of the text.
    EXPECT_TRUE(recipes[0].ingredients.contains(u"300 ml milk"));
    EXPECT_TRUE(recipes[1].ingredients.contains(u"500 ml vegetable stock"));
    EXPECT_EQ(recipes[1].instructions.last(), u"Blend until smooth and season to taste.");
    for (const ImportedRecipe& recipe : recipes) {
        SCOPED_TRACE(recipe.title.toStdString());
        // The lines above the first start belong to no recipe.
        EXPECT_FALSE(recipe.title.contains(u"Baking Notes"));
        EXPECT_FALSE(recipe.ingredients.join(u'\n').contains(u"family binder"));
        EXPECT_FALSE(recipe.instructions.join(u'\n').contains(u"family binder"));
        ASSERT_TRUE(recipe.confidence);
        EXPECT_GT(*recipe.confidence, 0.5);
        // No pages were passed in, so no recipe can have a picture.
        EXPECT_FALSE(recipe.localImagePath);
    }
}

struct SplitCase {
    const char* name;
    QStringList lines;
    qsizetype recipes;
};

class MultiRecipeTextSplitterSplitting : public testing::TestWithParam<SplitCase> {};

TEST_P(MultiRecipeTextSplitterSplitting, CountsRecipes)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(MultiRecipeTextSplitter::parseOcrTextMulti(c.lines.join(u'\n')).size(), c.recipes);
}

// Two full blocks bring 3 + 3 = 6 candidates, which just reaches the minimum, so rows built from
// them isolate the distance rule. Extra metadata lines are added where a block lacks its method
// header: 2 + 3 candidates need one more "Serves 2" to reach 6. The single-strong row has 3 + 5 =
// 8 candidates but just one ingredients header. In the short-segment row, cleaning removes the
// blank lines, which leaves the third segment with three lines.
const SplitCase kSplitCases[] = {
    {"TwoWellSpacedRecipes", recipeBlock("Rice One", 12) + recipeBlock("Rice Two", 12), 2},
    {"ThreeWellSpacedRecipes", recipeBlock("Rice One", 12) + recipeBlock("Rice Two", 12) + recipeBlock("Rice Three", 12),
     3},
    // 5 candidates: two ingredients headers, two times, one method header.
    {"FewerThanSixCandidatesIsOneRecipe", recipeBlock("Rice One", 12, false) + recipeBlock("Rice Two", 12), 1},
    // Plenty of candidates but a single strong one.
    {"OneStrongCandidateIsOneRecipe",
     recipeBlock("Rice One", 3) + QStringList{"Method", "Serves 4", "Prep time: 1 min", "Cook time: 2 min", "Method"}, 1},
    // The second header lies 12 lines after the first start.
    {"StartTooCloseIsSkipped", recipeBlock("Rice One", 6) + recipeBlock("Rice Two", 12), 1},
    // Exactly 15 lines after the first start (6 lines of block + 9 steps) is far enough.
    {"StartFifteenLinesAfterCounts", recipeBlock("Rice One", 9) + recipeBlock("Rice Two", 12), 2},
    {"StartFourteenLinesAfterIsSkipped", recipeBlock("Rice One", 8) + recipeBlock("Rice Two", 12), 1},
    // Without a method header of its own the second header cannot start a recipe.
    {"LaterStartNeedsMethodHeader",
     recipeBlock("Rice One", 12) + recipeBlock("Rice Two", 12, false) + QStringList{"Serves 2", "Cook time: 5 min"}, 1},
    {"FirstStartNeedsNoMethodHeader",
     recipeBlock("Rice One", 12, false) + recipeBlock("Rice Two", 12) + QStringList{"Serves 2"}, 2},
    // The third segment is too short to count; the other two still do.
    {"ShortSegmentDoesNotCount",
     recipeBlock("Rice One", 12) + recipeBlock("Rice Two", 12)
         + QStringList{"Ingredients (2):", "Method", "1 egg", "", "", "", "", "", "", "", "", "", "", "", "", ""},
     2},
};

INSTANTIATE_TEST_SUITE_P(MultiRecipeTextSplitter, MultiRecipeTextSplitterSplitting, testing::ValuesIn(kSplitCases),
                         caseName<SplitCase>);

// A segment of headers and metadata only: the parser finds neither ingredients nor steps in it.
QStringList emptySegment()
{
    QStringList lines{QStringLiteral("Ingredients (for 2):"), QStringLiteral("Serves 2"),
                      QStringLiteral("Prep time: 5 min"), QStringLiteral("Method")};
    // The filler makes the segment 16 lines long, so a header that follows it is at least 15 lines
    // away and can start a segment of its own. Without it the next start would be skipped for
    // being too close.
    for (int i = 0; i < 12; ++i)
        lines.append(QStringLiteral("Gas %1 C:").arg(i + 5));
    return lines;
}

TEST(MultiRecipeTextSplitter, SegmentWithoutItemsIsDropped)
{
    const QStringList lines = recipeBlock("Rice One", 12) + emptySegment() + recipeBlock("Rice Two", 12);
    const QList<ImportedRecipe> recipes = MultiRecipeTextSplitter::parseOcrTextMulti(lines.join(u'\n'));
    ASSERT_EQ(recipes.size(), 2);
    EXPECT_TRUE(recipes[1].ingredients.contains(u"1 onion, chopped"));
    // The empty segment has to disappear entirely; its lines must not be added to the recipe
    // before it.
    EXPECT_FALSE(recipes[0].instructions.join(u' ').contains(u"Gas"));
}

TEST(MultiRecipeTextSplitter, NoSegmentWithItemsFallsBackToTheWholeText)
{
    // The two segments hold 4 + 4 = 8 candidates and start 16 lines apart, so the text does split.
    // Both segments then parse to nothing, and the result is that of the whole text, including the
    // "Notes" line above the first start.
    const QString text = (QStringList{"Notes"} + emptySegment() + emptySegment()).join(u'\n');
    const QList<ImportedRecipe> recipes = MultiRecipeTextSplitter::parseOcrTextMulti(text);
    ASSERT_EQ(recipes.size(), 1);
    EXPECT_EQ(recipes[0], MultiRecipeTextSplitter::parseOcrText(text));
}

TEST(MultiRecipeTextSplitter, TextThatDoesNotSplitIsParsedAsGiven)
{
    // Only the two headers are candidates here, well below six, so the text goes to the
    // single-recipe parser. The expected value comes from calling that parser on the same string,
    // clock line included.
    const QString text =
        QStringLiteral("Banana Bread\n12:45\nIngredients\n3 bananas\n250 g flour\nMethod\nMash the bananas.");
    const QList<ImportedRecipe> recipes = MultiRecipeTextSplitter::parseOcrTextMulti(text);
    ASSERT_EQ(recipes.size(), 1);
    EXPECT_EQ(recipes[0], MultiRecipeTextSplitter::parseOcrText(text));
    EXPECT_EQ(recipes[0].title, u"Banana Bread");
    EXPECT_FALSE(recipes[0].localImagePath);
}

// Even empty input gives a list of one, so a caller always finds a first recipe here, with a
// confidence set although nothing was read.
TEST(MultiRecipeTextSplitter, EmptyTextGivesOneUntitledRecipe)
{
    const QList<ImportedRecipe> recipes = MultiRecipeTextSplitter::parseOcrTextMulti(u"");
    ASSERT_EQ(recipes.size(), 1);
    EXPECT_TRUE(recipes[0].ingredients.isEmpty());
    ASSERT_TRUE(recipes[0].confidence);
}

TEST(MultiRecipeTextSplitter, SegmentsStartAtCleanedLineNumbers)
{
    // Clutter before the second recipe shifts raw line numbers, not cleaned ones: the second
    // header is 15 cleaned lines after the first, with a dozen dropped lines in between.
    QStringList lines = recipeBlock("Rice One", 9);
    lines.insert(3, QStringLiteral("Share"));
    for (int i = 0; i < 12; ++i)
        lines.insert(4, QStringLiteral("12:0%1").arg(i % 10));
    lines.append(recipeBlock("Rice Two", 12));
    EXPECT_EQ(MultiRecipeTextSplitter::parseOcrTextMulti(lines.join(u'\n')).size(), 2);
    // The opposite case: the headers are 14 + 12 = 26 raw lines apart but only 14 once the
    // advertisements are dropped. A count on raw lines would wrongly find two recipes.
    QStringList tooClose = recipeBlock("Rice One", 8);
    for (int i = 0; i < 12; ++i)
        tooClose.insert(4, QStringLiteral("Advertisement"));
    tooClose.append(recipeBlock("Rice Two", 12));
    EXPECT_EQ(MultiRecipeTextSplitter::parseOcrTextMulti(tooClose.join(u'\n')).size(), 1);
}

// --- page pictures --------------------------------------------------------------------------

// The cookbook page's recipes start on cleaned lines 2 and 18 (both on page 0) and 33.
const QList<qsizetype> kCookbookPageStarts{0, 25, 31, 36, 40, 41};

// Builds the three parallel lists, where one index stands for one page. Paths and start lines have
// six entries each; the scores are taken as given and may be fewer, which the row without scores
// relies on.
OcrPages cookbookPages(QList<double> scores)
{
    OcrPages pages;
    // kPictureCases calls this function while the file's constants are being initialised, which
    // happens in order of definition. kCookbookPageStarts must therefore stay above that table, or
    // this loop would see an empty list and add no paths.
    for (qsizetype i = 0; i < kCookbookPageStarts.size(); ++i)
        pages.imagePaths.append(QStringLiteral("/scan/page%1.jpg").arg(i));
    pages.imageScores = std::move(scores);
    pages.startLines = kCookbookPageStarts;
    return pages;
}

struct PictureCase {
    const char* name;
    OcrPages pages;
    // Expected picture of each of the three recipes; empty for none.
    std::array<const char*, 3> pictures;
};

class MultiRecipeTextSplitterPictures : public testing::TestWithParam<PictureCase> {};

TEST_P(MultiRecipeTextSplitterPictures, ChoosesEachRecipesPagePicture)
{
    const PictureCase& c = GetParam();
    const QList<ImportedRecipe> recipes =
        MultiRecipeTextSplitter::parseOcrTextMulti(readText("cookbook_page.txt"), c.pages);
    // The pictures are matched to recipes by position, so a wrong split has to end the test before
    // the loop.
    ASSERT_EQ(recipes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Looks at the first character of the expected path: an empty string ends at once and
        // means that the recipe must have no picture.
        const std::optional<QString> expected =
            *c.pictures[i] ? std::optional(QString::fromUtf8(c.pictures[i])) : std::nullopt;
        EXPECT_EQ(recipes[i].localImagePath, expected);
    }
}

// Takes the pages by value, so the change stays in the copy for this row. The index must name an
// existing page.
OcrPages withoutPath(OcrPages pages, qsizetype page)
{
    pages.imagePaths[page] = std::nullopt;
    return pages;
}

// Replaces only the start lines, which lets a row give six pictures but three starts and so break
// the rule that the lists have equal length.
OcrPages withStartLines(OcrPages pages, QList<qsizetype> starts)
{
    pages.startLines = std::move(starts);
    return pages;
}

const PictureCase kPictureCases[] = {
    // The first recipe's window is empty (the next starts on its page); the last sees three pages.
    {"BestOfEachWindow", cookbookPages({0.3, 0.6, 0.5, 0.8, 0.2, 5.0}), {"", "/scan/page1.jpg", "/scan/page3.jpg"}},
    {"TieKeepsTheEarlierPage", cookbookPages({0.3, 0.6, 0.8, 0.8, 0.8, 0}), {"", "/scan/page1.jpg", "/scan/page2.jpg"}},
    {"MinusOneNeverWins", cookbookPages({-1, -1, -1, -2.5, -1, 9}), {"", "", ""}},
    {"JustAboveMinusOneWins", cookbookPages({-0.99, -1, -1, -1, -1, 9}), {"", "/scan/page0.jpg", ""}},
    {"MissingScoresCountAsZero", cookbookPages({}), {"", "/scan/page0.jpg", "/scan/page2.jpg"}},
    {"PageWithoutPictureIsSkipped", withoutPath(cookbookPages({0.3, 0.6, 0.9, 0.8, 0.2, 0}), 2),
     {"", "/scan/page1.jpg", "/scan/page3.jpg"}},
    {"MismatchedListsGiveNoPictures", withStartLines(cookbookPages({1, 1, 1, 1, 1, 1}), {0, 25, 31}),
     {"", "", ""}},
};

INSTANTIATE_TEST_SUITE_P(MultiRecipeTextSplitter, MultiRecipeTextSplitterPictures, testing::ValuesIn(kPictureCases),
                         caseName<PictureCase>);

struct PageCase {
    const char* name;
    QList<qsizetype> starts;
    qsizetype line;
    // Absent is expected when there are no pages; a line before the first start still belongs to
    // page 0.
    std::optional<qsizetype> page;
};

class MultiRecipeTextSplitterPageOfLine : public testing::TestWithParam<PageCase> {};

TEST_P(MultiRecipeTextSplitterPageOfLine, FindsTheLastPageStartingAtOrBefore)
{
    const PageCase& c = GetParam();
    EXPECT_EQ(MultiRecipeTextSplitter::findPageForLine(c.starts, c.line), c.page);
}

const PageCase kPageCases[] = {
    {"NoPages", {}, 4, std::nullopt},
    {"BeforeFirstPageIsPageZero", {3, 10}, 1, 0},
    {"OnAPageStart", {0, 10, 20}, 10, 1},
    {"InsideAPage", {0, 10, 20}, 19, 1},
    {"PastTheLastStart", {0, 10, 20}, 500, 2},
    {"EmptyPagesShareAStart", {0, 10, 10, 20}, 10, 2},
};

INSTANTIATE_TEST_SUITE_P(MultiRecipeTextSplitter, MultiRecipeTextSplitterPageOfLine, testing::ValuesIn(kPageCases),
                         caseName<PageCase>);

// --- titles ---------------------------------------------------------------------------------

struct TitleCase {
    const char* name;
    const char16_t* title;
    bool needsRecovery;
};

class MultiRecipeTextSplitterTitles : public testing::TestWithParam<TitleCase> {};

TEST_P(MultiRecipeTextSplitterTitles, TellsMetadataFromNames)
{
    const TitleCase& c = GetParam();
    EXPECT_EQ(MultiRecipeTextSplitter::titleNeedsRecovery(QString::fromUtf16(c.title)), c.needsRecovery);
}

// Metadata words count at the start of a title, so "Serves 4" needs recovery but "Apple pie that
// serves 8" does not. A method header has to fill the line, which keeps "Method Man's Chili" as a
// name. A leading number is suspicious when a unit follows, as in "2cups milk", or when nothing
// does; "5 Minute Fudge" is still a name. Placeholders are recognised with blanks around them.
const TitleCase kTitleCases[] = {
    {"Empty", u"  ", true},
    {"Untitled", u"Untitled Recipe", true},
    {"ImportedPlaceholder", u" Imported Recipe ", true},
    {"MacrosLine", u"Macros per serving: 400 kcal", true},
    {"NutritionFacts", u"Nutrition Facts", true},
    {"Calories", u"350 Calories", true},
    {"IngredientsHeader", u"Ingredients:", true},
    {"MethodHeader", u"Method", true},
    {"Serves", u"Serves 4", true},
    {"Yield", u"Yield: 12 bars", true},
    {"PrepTime", u"Prep time: 10 min", true},
    {"Quantity", u"200 g flour", true},
    {"QuantityWithoutSpace", u"2cups milk", true},
    {"BareNumber", u"42 ", true},
    {"RecipeName", u"Lemon Bars", false},
    {"NameStartingWithMethodWord", u"Method Man's Chili", false},
    {"NumberedName", u"5 Minute Fudge", false},
    {"ServiceWordInside", u"Apple pie that serves 8", false},
};

INSTANTIATE_TEST_SUITE_P(MultiRecipeTextSplitter, MultiRecipeTextSplitterTitles, testing::ValuesIn(kTitleCases),
                         caseName<TitleCase>);

struct RecoveryCase {
    const char* name;
    QStringList lines;
    // Absent when no line in the searched windows qualifies, so the caller can tell "nothing
    // found" from a found title.
    std::optional<QString> title;
};

class MultiRecipeTextSplitterRecovery : public testing::TestWithParam<RecoveryCase> {};

TEST_P(MultiRecipeTextSplitterRecovery, PicksTheMostTitleLikeLine)
{
    const RecoveryCase& c = GetParam();
    EXPECT_EQ(MultiRecipeTextSplitter::recoverTitleFromSegment(c.lines.join(u'\n')), c.title);
}

const RecoveryCase kRecoveryCases[] = {
    {"LinesBeforeMethodHeader", {"Serves 4", "Chicken Tikka Masala", "2 onions", "Method", "Fry the onions."},
     "Chicken Tikka Masala"},
    {"CapitalisedBeatsLowercase", {"a nice dinner idea", "Quick Garlic Noodles", "Instructions", "Boil."},
     "Quick Garlic Noodles"},
    {"TieKeepsTheEarlierLine", {"Green Pea Soup", "Fresh Mint Tea", "Method"}, "Green Pea Soup"},
    // The better title nine lines up lies outside the header's window of eight.
    {"OnlyEightLinesBeforeTheHeaderAreSearched",
     {"Hidden Grand Title", "1.", "2.", "3.", "4.", "5.", "6.", "7.", "plain little bake", "Method"},
     "plain little bake"},
    {"IngredientsWindowWhenNothingNearTheHeader",
     {"Ingredients", "Crispy Roast Potatoes", "1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "Method", "Roast."},
     "Crispy Roast Potatoes"},
    // The macros window starts below the macros line, so the better line above it is not seen.
    {"MacrosWindow",
     {"Sunday Best Pie", "Macros per serving", "420 kcal, 30 g protein, 12 g fat,", "Protein Pancakes",
      "Blend and fry."},
     "Protein Pancakes"},
    {"FirstTwelveLinesWithoutHeaders", {"Serves 4", "Tomato Bruschetta", "4 tomatoes"}, "Tomato Bruschetta"},
    {"SentencesAndHeadersNeverQualify",
     {"Ingredients:", "Serves 4", "Mix everything.", "200 g flour", "A simple classic bake", "www.example.com",
      "1, 2, 3 go", "12345"},
     std::nullopt},
    {"MostlySymbolsDoNotQualify", {"*** 12/34 ***", "Method"}, std::nullopt},
    {"TooLongDoesNotQualify", {"The Grandest Most Extravagant Chocolate Layer Cake Ever", "Method"}, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(MultiRecipeTextSplitter, MultiRecipeTextSplitterRecovery, testing::ValuesIn(kRecoveryCases),
                         caseName<RecoveryCase>);

TEST(MultiRecipeTextSplitter, SegmentWithMetadataTitleGetsARecoveredTitle)
{
    QStringList lines = recipeBlock("Serves 2", 12);
    lines.append(recipeBlock("Serves 3", 12));
    lines.insert(5, QStringLiteral("Spiced Rice Pilaf"));
    const QList<ImportedRecipe> recipes = MultiRecipeTextSplitter::parseOcrTextMulti(lines.join(u'\n'));
    ASSERT_EQ(recipes.size(), 2);
    EXPECT_EQ(recipes[0].title, u"Spiced Rice Pilaf");
}

// --- confidence -----------------------------------------------------------------------------

TEST(MultiRecipeTextSplitter, LemonBarsScoreNinetyFivePercent)
{
    const QString text = readText("lemon_bars.txt");
    const ImportedRecipe recipe = MultiRecipeTextSplitter::parseOcrText(text);
    // The title and both counts feed the score, so they are asserted first; a parser change then
    // shows up here instead of as a puzzling number at the end.
    ASSERT_EQ(recipe.title, u"Lemon Bars");
    ASSERT_EQ(recipe.ingredients.size(), 10);
    ASSERT_EQ(recipe.instructions.size(), 6);
    ASSERT_TRUE(recipe.confidence);
    // The terms add up to 0.95. They are written out as a sum because floating-point results
    // depend on the order of addition, although EXPECT_DOUBLE_EQ tolerates a few units in the last
    // place.
    EXPECT_DOUBLE_EQ(*recipe.confidence, 0.1 + 0.1 + 0.1 + 0.2 + 0.2 + 0.15 + 0.1);
}

struct ConfidenceCase {
    const char* name;
    QString title;
    QStringList ingredients;
    QStringList instructions;
    // The text is separate from the recipe's lists because it supplies the header words and the
    // number of lines that the items are compared with.
    QString text;
    double confidence;
};

class MultiRecipeTextSplitterConfidence : public testing::TestWithParam<ConfidenceCase> {};

TEST_P(MultiRecipeTextSplitterConfidence, SumsTheTermsInOrder)
{
    const ConfidenceCase& c = GetParam();
    // The recipe is put together by hand, so these rows test the formula without the parser and
    // can hold combinations it might not produce.
    const ImportedRecipe recipe(c.title, c.ingredients, c.instructions);
    EXPECT_DOUBLE_EQ(MultiRecipeTextSplitter::scoreParseConfidence(recipe, c.text), c.confidence);
}

// In the half row, one of two ingredients has an amount (0.2 * 0.5), two items face four lines
// (0.25 * 0.5), and the ingredient count adds 0.15. That last term is missing with 1 ingredient
// and with 51. Three items against one line would give a ratio of 3, which is clamped to 1. Text
// with only blank lines scores 0 instead of dividing by zero. The amount check does not know ⅕,
// although the cleaning keeps it at the start of a line.
const ConfidenceCase kConfidenceCases[] = {
    {"NothingAtAll", "", {}, {}, "", 0.0},
    {"PlaceholderTitleScoresNothing", "Untitled Recipe", {}, {}, "\n  \n", 0.0},
    {"ImportedPlaceholderScoresNothing", "Imported Recipe", {}, {}, "x", 0.0},
    {"HeaderWordsAndTitle", "Toast", {}, {}, "What you'll need\nDirections", 0.1 + 0.1 + 0.1},
    {"HalfTheIngredientsCarryAmounts", "", {"½ lemon", "salt"}, {}, "a\nb\nc\nd", 0.2 * 0.5 + 0.25 * 0.5 + 0.15},
    {"FractionOutsideTheListDoesNotCount", "", {"⅕ lemon", "salt"}, {}, "a\nb", 0.0 + 0.25 + 0.15},
    {"MoreItemsThanLinesClampsTheRatio", "", {"1 egg"}, {"Fry.", "Eat."}, "one line", 0.2 + 0.25 + 0.1},
    {"FiftyOneIngredientsMissTheCountTerm", "", QStringList(51, "1 egg"), {}, QStringList(51, "1 egg").join(u'\n'),
     0.2 + 0.25},
};

INSTANTIATE_TEST_SUITE_P(MultiRecipeTextSplitter, MultiRecipeTextSplitterConfidence,
                         testing::ValuesIn(kConfidenceCases), caseName<ConfidenceCase>);

} // namespace multi_recipe_text_splitter_test
