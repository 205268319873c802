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

} // namespace
} // namespace quillmere
