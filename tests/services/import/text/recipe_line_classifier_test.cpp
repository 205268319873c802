/*
 * Pins down how single recipe lines are scored, filtered and searched for verbs and units, by
 * running small tables through the static functions of RecipeLineClassifier. A row holds a line
 * and its expected result, and a loop traces the row's name so that a failure can be told from its
 * neighbours. The tests share constant tables but no mutable state, and may run in any order. The
 * score table is read by two of them, so its row order matters.
 */
#include <gtest/gtest.h>

#include "services/import/text/recipe_line_classifier.h"

#include <QString>
#include <QStringList>

using quillmere::RecipeLineClassifier;

namespace line_classifier_test {

struct ScoreCase {
    const char* name;
    const char16_t* line;
    double ingredient;
    double instruction;
};

// Serves the six yes-or-no tables below, whose tests differ just in the function they call.
struct FlagCase {
    const char* name;
    const char16_t* line;
    bool expected;
};

// Expected scores are written as the sums the rules add, in their order, so the doubles are
// exactly those a correct implementation reaches.
const ScoreCase kScores[] = {
    // "2 c" is a unit and a "temperature" both; the latter only offsets the short-line penalty.
    {"CupsOfFlour", u"2 cups flour", 1.0, 0.0},
    {"PreheatLineFindsUnitCInTemperature", u"Preheat the oven to 180°C and bake for 25 minutes.",
     0.1 + 0.1 + 0.3 + 0.1, 1.0},
    {"EmptyLine", u"", 0.1 + 0.1 + 0.1 + 0.1, 0.0},
    {"AccentedVerbIsNoVerb", u"Sauté the onions until soft.", 0.1 + 0.1 + 0.1 + 0.1, 0.1},
    // 0.4 + 0.3 + 0.2 + 0.1 stays just below 1.
    {"ShortBakeStepStaysBelowOne", u"Bake for 20 minutes.", 0.1 + 0.1 + 0.1, 0.4 + 0.3 + 0.2 + 0.1},
    {"LongPlainLineJustAboveThreeTenths",
     u"A rich and silky custard that everyone in the family will ask for again and again, always",
     0.1 + 0.1 + 0.1, 0.2 + 0.1},
    {"FractionAndTeaspoon", u"1/2 tsp salt", 1.0, 0.0},
    {"FractionCharacterAndCup", u"½ cup sugar", 1.0, 0.0},
    {"SecondSentenceCountsForInstructions", u"Mix well. Then rest the dough, covered",
     0.1 + 0.1, 0.4 + 0.3 + 0.1},
    {"VeryLongLineLosesIngredientScore",
     u"Whisk the eggs with the sugar until pale and thick, then fold in the flour gently so the "
     u"batter keeps its air, and pour it into the tin lined with baking paper before you bake",
     0.0, 1.0},
};

// EXPECT_EQ compares the doubles without a tolerance, so a rule moved within the sum can fail a
// row: 0.4 + 0.3 + 0.2 + 0.1 gives 0.9999999999999999, while 0.1 + 0.2 + 0.3 + 0.4 gives 1.0.
TEST(RecipeLineClassifier, ScoresAreTheSumsOfTheirRulesInOrder)
{
    for (const ScoreCase& c : kScores) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecipeLineClassifier::ingredientScore(c.line), c.ingredient);
        EXPECT_EQ(RecipeLineClassifier::instructionScore(c.line), c.instruction);
    }
}

// The index 5 picks the custard sentence, the sixth row of kScores, by position; a row inserted
// above it would point this test at another line.
TEST(RecipeLineClassifier, DoubleSumsDecideAtTheThresholds)
{
    // What integer tenths would get wrong: 0.2 + 0.1 is above 0.3, 0.2 + 0.1 + 0.1 is not above 0.4.
    const double longPlain = RecipeLineClassifier::instructionScore(kScores[5].line);
    EXPECT_GT(longPlain, 0.3);
    EXPECT_FALSE(RecipeLineClassifier::ingredientScore(u"Sauté the onions until soft.") > 0.4);
}

const FlagCase kValidIngredients[] = {
    {"SingleWord", u"Salt", true},
    {"ThreeLettersWithoutSpace", u"Egg", false},
    {"BareFraction", u"1/2", false},
    {"EndsWithColon", u"Sauce:", false},
    {"PreparationWords", u"to taste", false},
    {"SizeWordAnyCase", u"Large", false},
    {"HeaderWord", u"Ingredients", false},
    {"HeaderPhrase", u"prep time", false},
    {"TooShort", u"ab", false},
    {"OnlyDigits", u"123", false},
    {"OnlyNumbersAndPunctuation", u"(1, 2-3)", false},
    {"NoAsciiLetter", u"½ ½ ½", false},
    {"AmountAndName", u"1 egg", true},
    {"ShortWithSpace", u"a b", true},
};

// "Egg" and "a b" both have three characters, and the space saves the second. "Salt" passes with
// four letters and no space; "½ ½ ½" is long enough but has no ASCII letter.
TEST(RecipeLineClassifier, IngredientFilterTakesTheFirstRuleThatApplies)
{
    for (const FlagCase& c : kValidIngredients) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecipeLineClassifier::isValidIngredient(c.line), c.expected);
    }
}

const FlagCase kValidInstructions[] = {
    {"OneSpaceOnly", u"Stir well.", false},
    {"TwoSpaces", u"Stir well, then rest.", true},
    {"TenCharactersTwoSpaces", u"Mix it all", true},
    {"NineCharacters", u"Mix it up", false},
    {"BareNumber", u"1234567890.", false},
    {"HeaderWord", u"Instructions", false},
    {"HeaderPhraseWithSpaces", u"Total time", false},
    {"NoSpaces", u"Mixeverythingwell", false},
};

// Words are told by spaces, so "Mix it all" meets both limits exactly with ten characters and two
// spaces. "Mix it up" has the spaces but nine characters; "Stir well." has ten characters but one
// space.
TEST(RecipeLineClassifier, InstructionFilterNeedsTenCharactersAndThreeWords)
{
    for (const FlagCase& c : kValidInstructions) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecipeLineClassifier::isValidInstruction(c.line), c.expected);
    }
}

const FlagCase kLikelyIngredients[] = {
    {"FractionAndUnit", u"½ cup sugar", true},
    {"ArticleAndUnit", u"A pinch of salt", true},
    {"ActionVerb", u"Add the sugar", false},
    {"CountWordWithSentenceBreak", u"Two eggs, beaten. Set aside.", false},
    {"ShortCountWithoutUnit", u"1 egg", true},
    {"TrimmedFirst", u"  3 large eggs  ", true},
    {"NoLeadingAmount", u"Salt and pepper", false},
    {"CountWordNeedsSpace", u"Halfway there", false},
    {"TooShort", u"1 ", false},
    {"LongWithUnitStillIngredient", u"2 cups of the best flour you can find, sifted twice. Really.", true},
    {"LongWithoutUnit", u"2 eggs from the farm down the road, beaten well", false},
    {"OverEightyCharacters",
     u"2 cups flour, sifted, plus a little more for dusting the counter and your hands as well", false},
};

// A unit excuses a long line: the 60-character flour sentence passes in spite of its sentence
// break, while the 47-character egg line without a unit fails. At 87 characters even a line with
// cups is refused.
TEST(RecipeLineClassifier, LikelyIngredientLinesStartWithAnAmountAndNoVerb)
{
    for (const FlagCase& c : kLikelyIngredients) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecipeLineClassifier::isLikelyIngredientLine(c.line), c.expected);
    }
}

const FlagCase kStartsWithVerb[] = {
    {"PlainVerb", u"stir well", true},
    {"PunctuationStripped", u"(bake) gently", true},
    {"TrailingComma", u"stir, then", true},
    {"AccentedLetterRemoved", u"sauté the onions", false},
    {"LeadingSpaceGivesEmptyPiece", u" stir", false},
    {"VerbNotFirst", u"then stir", false},
    {"CaseSensitiveTable", u"Stir", false},
    {"Empty", u"", false},
};

// The caller has to pass lower-case text, since "Stir" is not found, and no leading space, since "
// stir" splits into an empty first piece. Stripping removes what is not an ASCII word character:
// "(bake)" becomes "bake", but "sauté" becomes "saut", which is no entry.
TEST(RecipeLineClassifier, StartsWithActionVerbLooksUpTheFirstPieceStripped)
{
    for (const FlagCase& c : kStartsWithVerb) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecipeLineClassifier::startsWithActionVerb(c.line), c.expected);
    }
}

const FlagCase kContainsVerb[] = {
    {"UpperCaseVerbLater", u"Then STIR it", true},
    {"NoVerb", u"Salt and pepper", false},
    {"AccentedVerb", u"Sauté onions", false},
    {"VerbAfterTab", u"gently\tfold.", true},
    {"Empty", u"", false},
};

// Unlike startsWithActionVerb, this function lowers the case itself, so "STIR" is found. Tabs part
// the pieces as spaces do, and the dot of "fold." is stripped before the lookup.
TEST(RecipeLineClassifier, ContainsActionVerbLowercasesAndTriesEveryPiece)
{
    for (const FlagCase& c : kContainsVerb) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecipeLineClassifier::containsActionVerb(c.line), c.expected);
    }
}

const FlagCase kUnits[] = {
    {"ShortCup", u"2 c water", true},
    {"CInTemperature", u"bake at 180°c", true},
    {"FluidOunceKeepsItsDot", u"4 fl. oz milk", true},
    {"UpperCaseUnit", u"2 TBSP oil", true},
    {"UnitInsideWord", u"cupboard", false},
    {"UnitFollowedByDot", u"1 tsp. salt", true},
    {"SizeWord", u"1 large onion", true},
    {"NoUnit", u"3 eggs", false},
    {"DigitBeforeUnitIsNoBoundary", u"2kg", false},
};

// A unit needs a word boundary on either side. The degree sign gives one, so the c of "180°c"
// counts; in "2kg" the digit and the letter are both word characters, with no boundary between
// them.
TEST(RecipeLineClassifier, UnitsStandAsWordsOfTheirOwn)
{
    for (const FlagCase& c : kUnits) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecipeLineClassifier::containsMeasurementUnit(c.line), c.expected);
    }
}

// A deliberate change to the length of a table has to change its number here too. Swapping one
// word for another goes unnoticed.
TEST(RecipeLineClassifier, TablesHoldTheirWords)
{
    EXPECT_EQ(RecipeLineClassifier::actionVerbs().size(), 124);
    EXPECT_EQ(RecipeLineClassifier::measurementUnits().size(), 100);
    EXPECT_EQ(RecipeLineClassifier::unicodeFractions().size(), 15);
}

TEST(RecipeLineClassifier, MatchesAnyIsACaseSensitiveSubstringTest)
{
    // "pepper" is found inside "peppercorns" because no word boundary is asked for; an empty word
    // list matches nothing.
    const QStringList words{u"pepper"_qs, u"salt"_qs};
    EXPECT_TRUE(RecipeLineClassifier::matchesAny(u"black peppercorns", words));
    EXPECT_FALSE(RecipeLineClassifier::matchesAny(u"Salt", words));
    EXPECT_FALSE(RecipeLineClassifier::matchesAny(u"salt", QStringList()));
}

} // namespace line_classifier_test
