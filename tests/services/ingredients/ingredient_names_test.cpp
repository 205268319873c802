/*
 * Pins down two ways of reducing an ingredient name. normalizeIngredientName gives a lower-case
 * key without size, quality and count words, while baseIngredientName only cuts preparation and
 * bracketed text and keeps the case. Each row of a NameCase table becomes one test: the input is
 * decoded from UTF-8 and the result is compared as UTF-8 bytes. When nothing but droppable words
 * is left, the first function gives an empty string, whereas the second falls back to the trimmed
 * input.
 */
#include "services/ingredients/ingredient_names.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

struct NameCase {
    const char* name;
    const char* input;
    const char* expected;
};

class IngredientNameNormalisation : public testing::TestWithParam<NameCase> {};

TEST_P(IngredientNameNormalisation, GivesTheStackingKey)
{
    EXPECT_EQ(normalizeIngredientName(QString::fromUtf8(GetParam().input)).toStdString(),
        GetParam().expected);
}

// A count word goes only where a name remains: "3 cloves garlic" gives "3 garlic", but "cloves"
// alone stays and "cans jars" keeps its last word. Cutting a bracket leaves the blank on either
// side of it, hence two spaces in "salt  pepper".
const NameCase kNames[] = {
    {"DropsFreshAndLeaves", "Fresh Basil Leaves", "basil"},
    {"DropsSizeButKeepsTheCount", "2 large eggs", "2 eggs"},
    {"DropsQualityWords", "Extra Virgin Olive Oil", "olive oil"},
    {"CleansCommasLeftAtBothEnds", "boneless, skinless chicken breasts,", "chicken breasts"},
    {"KeepsALoneCountWord", "cloves", "cloves"},
    {"DropsACountWordBetweenAmountAndName", "3 cloves garlic", "3 garlic"},
    {"DropsAParenthesisedNote", "flour (sifted)", "flour"},
    {"LeavesTwoSpacesWhereAParenthesisWas", "salt (to taste) pepper", "salt  pepper"},
    {"DropsFreshlyAndGround", "freshly ground black pepper", "black pepper"},
    {"KeepsSpoonUnits", "1 tsp salt", "1 tsp salt"},
    {"DescriptorsOnlyAsWholeWords", "freshwater smallmouth bass", "freshwater smallmouth bass"},
    {"HyphenatedDescriptors", "low-fat milk", "milk"},
    {"CountWordsIgnoreCase", "2 CANS tomatoes", "2 tomatoes"},
    {"PluralCountWords", "two bunches cilantro", "two cilantro"},
    {"SpanishCountWords", "2 dientes ajo", "2 ajo"},
    {"GermanCountWords", "3 Zehen Knoblauch", "3 knoblauch"},
    {"GermanWordWithUmlaut", "2 Stück Äpfel", "2 äpfel"},
    {"KeepsTheNameWhenOnlyCountWordsAreLeft", "cans jars", "jars"},
    {"MergesCommasLeftByRemovedWords", "onion, chopped, diced", "onion"},
    {"DropsALeadingRunOfCommas", ", , chicken thighs", "chicken thighs"},
    {"Empty", "", ""},
    {"OnlyDescriptors", "fresh frozen", ""},
};

INSTANTIATE_TEST_SUITE_P(Names, IngredientNameNormalisation, testing::ValuesIn(kNames), test::ParamName{});

class BaseIngredientName : public testing::TestWithParam<NameCase> {};

TEST_P(BaseIngredientName, LeavesThePreparationOut)
{
    EXPECT_EQ(baseIngredientName(QString::fromUtf8(GetParam().input)).toStdString(), GetParam().expected);
}

// Not every comma starts a preparation: "boneless, skinless chicken thighs, cubed" loses only
// "cubed", because the text before its first comma is a descriptor and names no food yet. Brackets
// go with everything inside them, nested or never closed.
const NameCase kBaseNames[] = {
    {"TrailingPreparation", "black eyed peas, drained and rinsed", "black eyed peas"},
    {"ParenthesisedMeasure", "firm tofu (about 8 oz)", "firm tofu"},
    {"SeveralPreparations", "raw shrimp, thawed, peeled, deveined and cut into ¾-inch chunks", "raw shrimp"},
    {"SpaceBeforeTheComma", "firm tofu , pressed", "firm tofu"},
    {"CommaInsideParentheses", "green onions (, minced)", "green onions"},
    {"NestedParentheses", "Soy Milk ((300ml) or Almond Milk)", "Soy Milk"},
    {"UnclosedParenthesis", "Raw Cashews (75g", "Raw Cashews"},
    {"ParenthesisInTheMiddle", "1 (15 oz) can black beans, drained", "1 can black beans"},
    {"LeadingDescriptorsBeforeAComma", "boneless, skinless chicken breasts", "boneless, skinless chicken breasts"},
    {"DescriptorsThenPreparation", "boneless, skinless chicken thighs, cubed", "boneless, skinless chicken thighs"},
    {"LeadingCommas", ", , chicken thighs", "chicken thighs"},
    {"ForGarnish", "Fresh herbs, for garnish", "Fresh herbs"},
    {"PlainName", "  plain flour ", "plain flour"},
    {"NothingLeftKeepsTheName", " (optional) ", "(optional)"},
    {"Empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Names, BaseIngredientName, testing::ValuesIn(kBaseNames), test::ParamName{});

} // namespace
} // namespace quillmere
