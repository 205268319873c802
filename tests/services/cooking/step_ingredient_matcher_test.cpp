/*
 * Checks how ingredient rows end up as chips on recipe steps, from the stemmer for single words,
 * through the match of one name against one step, to the sections that heading rows open. Plain
 * strings become Ingredient and Step lists; a leading "#" marks a heading, and ids count the rows
 * from i0 with headings included. The matcher takes both lists at construction and is then asked
 * by position in them. Tests on whole recipes flatten its answers into one string, so a chip on
 * the wrong step shows up as a shifted id.
 */
#include "services/cooking/step_ingredient_matcher.h"

#include "support/param_name.h"
#include "support/recipe_rows.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace step_ingredient_matcher_test {

QList<Ingredient> ingredients(const std::vector<const char*>& names)
{
    return test::ingredientRows(names);
}

QList<Step> steps(const std::vector<const char*>& texts)
{
    return test::stepRows(texts);
}

// The chips of every page as "i1 i2||i3".
QString pages(const QList<Ingredient>& ingredientRows, const QList<Step>& stepRows)
{
    const StepIngredientMatcher matcher(ingredientRows, stepRows);
    QStringList result;
    for (qsizetype k = 0; k < stepRows.size(); ++k) {
        QStringList ids;
        for (const Ingredient& row : matcher.ingredientsForStep(k))
            ids.append(row.id);
        // A step without chips adds an empty string, so each step keeps its place: three steps
        // give two bars, and "i1 i2|i0 i3|" ends with a step that shows nothing.
        result.append(ids.join(u' '));
    }
    return result.join(u'|');
}

// A stem need not be a word, as "olif" and "sauc" show; it only has to agree between the forms
// compared. The ending decides what goes: "berries" turns to y while the short "ties" loses just
// its s, "dishes" drops es, and "glass" keeps its double s. Case and outer spaces are removed too,
// as in "EGGS ".
TEST(StepIngredientMatcher, TheStemmerTakesPluralEndingsOffInItsOrder)
{
    const struct {
        const char* word;
        const char* stem;
    } cases[] = {
        {"eggs", "egg"}, {"berries", "berry"}, {"dishes", "dish"}, {"boxes", "box"}, {"grapes", "grape"},
        {"olives", "olif"}, {"sauces", "sauc"}, {"glass", "glass"}, {"peas", "pea"}, {"potatoes", "potato"},
        {"tomatoes", "tomato"}, {"halves", "half"}, {"knives", "knife"}, {"ties", "tie"}, {"pies", "pie"},
        {"heroes", "hero"}, {"peaches", "peach"}, {"fizzes", "fizz"}, {"EGGS ", "egg"}, {"gas", "gas"},
        {"Oil", "oil"}, {"rice", "rice"}, {"lees", "lee"}, {"hummus", "hummu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(StepIngredientMatcher::stem(QString::fromUtf8(c.word)), QString::fromUtf8(c.stem));
    }
}

struct NamedCase {
    const char* name;
    const char* ingredient;
    const char* step;
    bool named;
};

class Naming : public testing::TestWithParam<NamedCase> {};

TEST_P(Naming, AStepNamesAnIngredientByItsWords)
{
    const NamedCase& c = GetParam();
    const StepIngredientMatcher matcher(ingredients({c.ingredient}), steps({c.step}));
    EXPECT_EQ(matcher.isNamedInStep(0, 0), c.named);
}

// A hit needs enough of the words and also the head word. One of three words is too few; one of
// two or two of three will do. Still, "rice vinegar" fails on "rice" with one of two, because its
// head, the last word before any comma or joining word, is "vinegar". In "zest lime lime" the one
// "lime" of the step scores two of three.
INSTANTIATE_TEST_SUITE_P(StepIngredientMatcher, Naming, testing::Values(
    NamedCase {"WholeMultiWordName", "olive oil", "Heat the olive oil in a pan.", true},
    NamedCase {"StopWordSkipped", "large eggs", "Beat the eggs.", true},
    NamedCase {"OneOfThreeWordsIsTooFew", "smoked paprika powder", "Add the paprika.", false},
    NamedCase {"TwoOfThreeWordsAreEnough", "smoked paprika powder", "Add the paprika powder and stir.", true},
    NamedCase {"OneOfTwoWordsIsEnough", "red onion", "Chop the onion.", true},
    NamedCase {"SynonymsCompareEqual", "aubergine", "Slice the eggplant thinly.", true},
    NamedCase {"AccentsFoldInNames", "Crème fraîche", "Stir in the creme fraiche.", true},
    NamedCase {"SlashSplitsStepWords", "butter", "Add butter/oil.", true},
    NamedCase {"ShortNamesNeverScore", "an", "Add an egg.", false},
    NamedCase {"AStopWordAloneNeverScores", "chopped", "Add the chopped herbs.", false},
    NamedCase {"PluralMatchesSingular", "tomato", "Dice the tomatoes.", true},
    NamedCase {"PartOfAWordIsNoHit", "ham", "Add the graham crackers.", false},
    NamedCase {"AccentedStopWordsCountAfterFolding", "rote Zwiebeln, fein gewürfelt", "Die Zwiebeln anbraten.", true},
    NamedCase {"ARepeatedWordCountsTwice", "zest lime lime", "Squeeze the lime.", true},
    NamedCase {"RiceVinegarIsNoRice", "rice vinegar", "Rinse the rice and cook it.", false},
    NamedCase {"SesameOilIsNoSesameSeeds", "sesame oil", "Sprinkle with sesame seeds.", false},
    NamedCase {"TheHeadWordNamesTheFood", "sesame seeds", "Sprinkle with the seeds.", true},
    NamedCase {"WhatFollowsACommaOnlyDescribes", "chicken, cut in strips", "Fry the chicken strips.", true},
    NamedCase {"ADescriptionAloneIsNoHit", "chicken, cut in strips", "Cut the peppers in strips.", false},
    NamedCase {"AJoiningWordEndsTheHead", "juice of 1 lime", "Squeeze the lime.", false},
    NamedCase {"TheHeadBeforeAJoiningWord", "aceite de oliva", "Calentar el aceite.", true},
    NamedCase {"EmptyName", "", "Anything at all.", false}),
    test::ParamName());

// The first step mentions eggs before sugar, yet its chips are i1 i2: the order comes from the
// ingredient list, not from the sentence.
TEST(StepIngredientMatcher, WithoutHeadingsTheChipsAreTheNamedIngredientsInStoredOrder)
{
    EXPECT_EQ(pages(ingredients({"flour", "sugar", "eggs", "salt"}),
                  steps({"Whisk the eggs with the sugar.", "Fold in flour and a pinch of salt.", "Bake."})),
        QStringLiteral("i1 i2|i0 i3|"));
}

// Butter and flour are named in no step, so they fall to "Make the sauce." and are not repeated on
// "Simmer the sauce.", which names the section again.
TEST(StepIngredientMatcher, UnnamedIngredientsOfASectionShowOnTheFirstStepThatNamesIt)
{
    EXPECT_EQ(pages(ingredients({"pasta", "#For the sauce", "butter", "flour"}),
                  steps({"Boil the pasta.", "Make the sauce.", "Simmer the sauce.", "Serve."})),
        QStringLiteral("i0|i2 i3||"));
}

TEST(StepIngredientMatcher, AnIngredientOfOneSectionStaysOffTheStepsOfAnother)
{
    // The headings take i0 and i3, so the two salt rows are i2 and i5.
    const QList<Ingredient> rows = ingredients({"#Dough", "flour", "salt", "#Sauce", "tomatoes", "salt"});
    const QList<Step> stepRows = steps({"Season with salt.", "Knead the dough with flour and salt.",
        "For the sauce, cook the tomatoes with salt.", "Rest."});
    // Before any section is named both salts show; afterwards only the section's own.
    EXPECT_EQ(pages(rows, stepRows), QStringLiteral("i2 i5|i1 i2|i4 i5|"));
}

// Each garlic row is named by a later step of its section, so the steps that introduce the
// sections stay empty. The fallback is for ingredients that no step names.
TEST(StepIngredientMatcher, AStepNamingNoSectionInheritsTheOneBefore)
{
    const QList<Ingredient> rows = ingredients({"#Sauce", "garlic", "#Dough", "garlic"});
    const QList<Step> stepRows = steps({"Start the sauce.", "Add the garlic.", "Now the dough.", "Add garlic."});
    const StepIngredientMatcher matcher(rows, stepRows);
    EXPECT_EQ(matcher.sectionOfStep(1), QStringLiteral("Sauce"));
    EXPECT_EQ(matcher.sectionOfStep(3), QStringLiteral("Dough"));
    EXPECT_EQ(pages(rows, stepRows), QStringLiteral("|i1||i3"));
}

TEST(StepIngredientMatcher, SectionWordsMatchInsideStepTextButOnlyAfterThePrefix)
{
    // "saucepan" holds "sauc"; the "the" of the heading is no section word, or the oven step
    // would already be a sauce step.
    EXPECT_EQ(pages(ingredients({"#For the sauce", "cream"}), steps({"Preheat the oven.", "Heat a saucepan."})),
        QStringLiteral("|i1"));
    // "Sahne" stands in no step, so its chip can come only from the heading being recognised in
    // the German text.
    EXPECT_EQ(pages(ingredients({"#Für die Soße", "Sahne"}), steps({"Die Soße kochen."})), QStringLiteral("i1"));
}

TEST(StepIngredientMatcher, ASlashJoinsWordsForSectionsButSplitsThemForScoring)
{
    // "egg" is a scoring word of the step; the section is found only as a plain substring.
    EXPECT_EQ(pages(ingredients({"#Glaze", "honey", "egg"}), steps({"Brush with glaze/egg."})),
        QStringLiteral("i1 i2"));
    // "Make the frosting." names no section, so honey waits for the second step, where "glaze" is
    // found behind the slash.
    EXPECT_EQ(pages(ingredients({"#Glaze", "honey"}), steps({"Make the frosting.", "Brush/glaze."})),
        QStringLiteral("|i1"));
}

// Butter and cream stand under separate headings of the same title, yet both land on the one sauce
// step; i2 is the repeated heading itself.
TEST(StepIngredientMatcher, ARepeatedHeadingAddsNoSecondSection)
{
    const QList<Ingredient> rows = ingredients({"#Sauce", "butter", "#Sauce", "cream"});
    EXPECT_EQ(pages(rows, steps({"Bake.", "Make the sauce."})), QStringLiteral("|i1 i3"));
}

TEST(StepIngredientMatcher, NothingToMatchGivesNoChips)
{
    EXPECT_TRUE(StepIngredientMatcher(ingredients({"flour"}), {}).ingredientsForStep(0).isEmpty());
    // One step without chips joins to an empty string without a bar, and Qt compares that equal to
    // a null QString.
    EXPECT_EQ(pages(ingredients({"#Only a heading"}), steps({"Only a heading here."})), QString());
    // A position past the last step gives an empty list, just as position 0 does when there are no
    // steps.
    EXPECT_TRUE(StepIngredientMatcher(ingredients({"flour"}), steps({"flour"})).ingredientsForStep(5).isEmpty());
}

} // namespace step_ingredient_matcher_test
} // namespace quillmere
