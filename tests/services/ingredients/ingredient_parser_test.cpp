/*
 * Checks how a free-text ingredient line is split into amount, unit and name, and how amounts are
 * read, scaled and printed. Most tables hold LineCase rows and feed the one parameterised test of
 * IngredientLineParsing, so a new kind of line needs only a row or a table with its own
 * INSTANTIATE_TEST_SUITE_P. Ranges have their own fixture, because they are also passed on to the
 * scaler, and parseAmount is tested on bare amount texts. The last test holds the hand-written
 * readLeadingAmount to the regular expression it has to agree with.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "services/ingredients/ingredient_parser.h"
#include "services/ingredients/ingredient_scaler.h"
#include "services/ingredients/parsed_ingredient_checks.h"
#include "utils/js_regexp.h"

#include <cmath>
#include <limits>

using quillmere::parseAmount;
using quillmere::parseIngredient;
using quillmere::ParsedIngredient;

namespace {

// Lets a table row give a unit as a plain literal next to std::nullopt. The text is decoded as
// UTF-8, so that units such as "stück" or "päckchen" compare correctly.
std::optional<QString> unit(const char* word)
{
    return QString::fromUtf8(word);
}

struct LineCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only ASCII letters, digits and underscores; gtest aborts otherwise.
    const char* name;
    const char* line;
    // std::nullopt stands for a line without a readable amount, which is not the same as 0: "0 g
    // salt" expects 0.
    std::optional<double> amount;
    // The unit in its stored form, not as written: "cups" and "c." both expect "cup".
    std::optional<QString> unit;
    // What is left after amount and unit are taken out, or the whole line if nothing is left.
    const char* ingredientName;
};

// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of
// LineCase. Without it, a failing case would be shown as the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.line;
}

class IngredientLineParsing : public ::testing::TestWithParam<LineCase> {};

TEST_P(IngredientLineParsing, SplitsAmountUnitAndName)
{
    const LineCase& c = GetParam();
    quillmere::test::expectLineSplitsInto(c.line, c.amount, c.unit, c.ingredientName);
}

// Basic splitting and its fallbacks. A comma counts as a decimal sign in "1,5 kg" (1.5), but
// "1,000 g flour" reads 1 and leaves ",000 g flour", and "1,2,3 eggs" reads 1 as well. "2 cups"
// has no name left, so the name is the whole line although amount and unit are set. In "1/0 cup
// milk" the number yields no amount but is still taken out of the name. English units are reduced
// to one form, while "Tassen" or "tazas" are only lower-cased.
const LineCase kLines[] = {
    {"Empty", "", std::nullopt, std::nullopt, ""},
    {"AllBlank", " \t\u00A0 ", std::nullopt, std::nullopt, ""},
    {"NameOnly", "Salt", std::nullopt, std::nullopt, "Salt"},
    {"ToTasteStaysWhole", "salt to taste", std::nullopt, std::nullopt, "salt to taste"},
    {"UnitWithoutAmount", "Pinch of salt", std::nullopt, unit("pinch"), "salt"},
    {"MixedNumber", "1 1/2 cups flour", 1.5, unit("cup"), "flour"},
    {"DigitWithVulgarFraction", "1½ Tbsp. olive oil", 1.5, unit("tbsp"), "olive oil"},
    {"DigitSpaceVulgarFraction", "1 ½ tsp salt", 1.5, unit("tsp"), "salt"},
    {"LoneVulgarFraction", "½ tsp salt", 0.5, unit("tsp"), "salt"},
    {"AbbreviatedCupWithDot", "3 c. sugar", 3, unit("cup"), "sugar"},
    {"Decimal", "2.5 kg potatoes", 2.5, unit("kg"), "potatoes"},
    {"FractionWithSpaces", "3 / 4 cup milk", 0.75, unit("cup"), "milk"},
    {"NoUnit", "2 eggs", 2, std::nullopt, "eggs"},
    {"NothingLeftKeepsWholeLine", "2 cups", 2, unit("cup"), "2 cups"},
    {"MultiDigitNumberStaysWhole", "12 eggs", 12, std::nullopt, "eggs"},
    {"MultiDigitNumberAlone", "12", 12, std::nullopt, "12"},
    {"MultiDigitMixedNumber", "12 1/2 oz chocolate", 12.5, unit("oz"), "chocolate"},
    {"OfIsDropped", "1 cup of milk", 1, unit("cup"), "milk"},
    {"GermanGrams", "200 g Mehl", 200, unit("g"), "Mehl"},
    {"GermanSpoonKeepsCleanedWord", "3 EL Öl", 3, unit("el"), "Öl"},
    {"GermanCloves", "2 Zehen Knoblauch", 2, unit("zehen"), "Knoblauch"},
    {"GermanVonIsDropped", "1 Prise von Salz", 1, unit("prise"), "Salz"},
    {"UpperCaseUmlautUnit", "2 STÜCK Eier", 2, unit("stück"), "Eier"},
    {"SpanishDeIsDropped", "2 tazas de harina", 2, unit("tazas"), "harina"},
    {"PluralAbbreviationIsCanonical", "2 Tbsps butter", 2, unit("tbsp"), "butter"},
    {"ForeignWordKeepsCleanedWord", "2 Tassen Mehl", 2, unit("tassen"), "Mehl"},
    {"ZeroDenominatorStillRemovesNumber", "1/0 cup milk", std::nullopt, unit("cup"), "milk"},
    {"ZeroIsAnAmount", "0 g salt", 0, unit("g"), "salt"},
    {"DecimalComma", "1,5 kg potatoes", 1.5, unit("kg"), "potatoes"},
    {"CommaListIsNoDecimal", "1,2,3 eggs", 1, std::nullopt, ",2,3 eggs"},
    {"ThousandsCommaIsNoDecimal", "1,000 g flour", 1, std::nullopt, ",000 g flour"},
    {"OfCourse", "of course", std::nullopt, std::nullopt, "course"},
    {"OfAlone", "of", std::nullopt, std::nullopt, "of"},
    {"UnitNeedsWordBoundary", "2 large eggs", 2, std::nullopt, "large eggs"},
    {"CloveIsNotCup", "3 cloves garlic", 3, unit("clove"), "garlic"},
    {"HyphenAfterUnitWordMakesItAName", "2 rib-eye steaks", 2, std::nullopt, "rib-eye steaks"},
    {"SurroundingSpaceTrimmed", "  1 lb  beef  ", 1, unit("lb"), "beef"},
};

// The prefix given here keeps equal row names of different tables apart: FluidOunces, for example,
// occurs under both MetricImperialPairs and KitchenUnits.
INSTANTIATE_TEST_SUITE_P(Lines, IngredientLineParsing, ::testing::ValuesIn(kLines),
    [](const auto& info) { return std::string(info.param.name); });

// British sites write both measures; only the first is kept, the other leaves the name.
const LineCase kMetricImperialPairs[] = {
    {"SlashNoSpaces", "150g/5oz canned chickpeas", 150, unit("g"), "canned chickpeas"},
    {"SlashWithVulgarFraction", "100g/3½oz plain flour", 100, unit("g"), "plain flour"},
    {"SlashWithSpaces", "150 g / 5 oz chickpeas", 150, unit("g"), "chickpeas"},
    {"Parenthesised", "150g (5oz) chickpeas", 150, unit("g"), "chickpeas"},
    {"FluidOunces", "200ml/7fl oz milk", 200, unit("ml"), "milk"},
    {"VolumeThenMetric", "1 tbsp/15ml olive oil", 1, unit("tbsp"), "olive oil"},
    {"LitresAndPints", "1.2 litres/2 pints chicken stock", 1.2, unit("l"), "chicken stock"},
    {"CountAsSecondMeasure", "1 cup (2 sticks) butter", 1, unit("cup"), "butter"},
    {"NothingElseKeepsWholeLine", "150g/5oz", 150, unit("g"), "150g/5oz"},
    {"WithoutFirstUnitIsASize", "2 (200g) chicken breasts", 2, std::nullopt, "(200g) chicken breasts"},
    {"NoteInParenthesesStays", "2 cups (about 8 oz) cheese", 2, unit("cup"), "(about 8 oz) cheese"},
};

// The last two rows mark the limit of the rule. In "2 (200g) chicken breasts" no unit precedes the
// bracket, so it is a size and not a second measure, and it stays in the name. "(about 8 oz)"
// holds more than a measure, so it is kept as a note.
INSTANTIATE_TEST_SUITE_P(MetricImperialPairs, IngredientLineParsing, ::testing::ValuesIn(kMetricImperialPairs),
    [](const auto& info) { return std::string(info.param.name); });

// Units people write that the first pattern lacked, stored in their one canonical form.
const LineCase kKitchenUnits[] = {
    {"Litre", "1 litre chicken stock", 1, unit("l"), "chicken stock"},
    {"Millilitres", "500 millilitres milk", 500, unit("ml"), "milk"},
    {"Centilitres", "4 centilitres rum", 4, unit("cl"), "rum"},
    {"Cl", "4 cl rum", 4, unit("cl"), "rum"},
    {"FluidOunces", "4 fl oz cream", 4, unit("fl oz"), "cream"},
    {"FluidOuncesWithDots", "4 fl. oz. cream", 4, unit("fl oz"), "cream"},
    {"FluidOuncesWritten", "8 fluid ounces cream", 8, unit("fl oz"), "cream"},
    {"Pinches", "2 pinches salt", 2, unit("pinch"), "salt"},
    {"Dashes", "3 dashes bitters", 3, unit("dash"), "bitters"},
    {"Handful", "1 handful basil", 1, unit("handful"), "basil"},
    {"Sticks", "2 sticks butter", 2, unit("stick"), "butter"},
    {"Sheets", "2 sheets puff pastry", 2, unit("sheet"), "puff pastry"},
    {"Rashers", "4 rashers smoked bacon", 4, unit("rasher"), "smoked bacon"},
    {"Splash", "1 splash milk", 1, unit("splash"), "milk"},
    {"Sprigs", "3 sprigs thyme", 3, unit("sprig"), "thyme"},
    {"Bulb", "1 bulb garlic", 1, unit("bulb"), "garlic"},
    {"Punnet", "1 punnet strawberries", 1, unit("punnet"), "strawberries"},
    {"Tins", "2 tins chopped tomatoes", 2, unit("tin"), "chopped tomatoes"},
    {"Packet", "1 packet yeast", 1, unit("packet"), "yeast"},
    {"Ears", "4 ears corn", 4, unit("ear"), "corn"},
    {"Ribs", "2 ribs celery", 2, unit("rib"), "celery"},
    {"Strips", "6 strips bacon", 6, unit("strip"), "bacon"},
    {"Loaves", "2 loaves bread", 2, unit("loaf"), "bread"},
    {"Drops", "2 drops vanilla", 2, unit("drop"), "vanilla"},
    {"Inch", "1 inch ginger", 1, unit("inch"), "ginger"},
    {"Centimetres", "5 cm piece ginger", 5, unit("cm"), "piece ginger"},
    {"InIsNotReadAsInch", "2 in a bowl", 2, std::nullopt, "in a bowl"},
};

// Plurals and spellings end in one form, so "fl. oz." and "fluid ounces" both give "fl oz", and
// "loaves" gives "loaf". The last row guards the word "in": set apart from its number, it belongs
// to the name.
INSTANTIATE_TEST_SUITE_P(KitchenUnits, IngredientLineParsing, ::testing::ValuesIn(kKitchenUnits),
    [](const auto& info) { return std::string(info.param.name); });

// An article before a number is dropped ("a 400g tin" reads 400 g), but directly before a unit it
// counts as one: "A pinch of salt" gives 1, where "Pinch of salt" in kLines gives no amount.
// Before anything else it stays, as in "an onion". Words like "about" go only if a number follows
// at once, so "about a cup of rice" is left whole, without amount or unit.
const LineCase kLeadingWords[] = {
    {"About", "about 1 cup shredded lettuce", 1, unit("cup"), "shredded lettuce"},
    {"Approx", "approx. 200g flour", 200, unit("g"), "flour"},
    {"Approximately", "Approximately 2 cups flour", 2, unit("cup"), "flour"},
    {"Tilde", "~2 tbsp sugar", 2, unit("tbsp"), "sugar"},
    {"TildeAndSpace", "~ 1 1/2 lb beef", 1.5, unit("lb"), "beef"},
    {"ArticleBeforeAmount", "a 400g tin chopped tomatoes", 400, unit("g"), "tin chopped tomatoes"},
    {"AnBeforeAmount", "an 8 oz package cream cheese", 8, unit("oz"), "package cream cheese"},
    {"ArticleBeforeUnitIsOne", "A pinch of salt", 1, unit("pinch"), "salt"},
    {"ArticleBeforeCount", "a handful of spinach", 1, unit("handful"), "spinach"},
    {"VagueCountReadsTheUnitWithoutAmount", "a few sprigs thyme", std::nullopt, unit("sprig"), "thyme"},
    {"AnBeforeNameStays", "an onion", std::nullopt, std::nullopt, "an onion"},
    {"AboutWithoutAmountStays", "about a cup of rice", std::nullopt, std::nullopt, "about a cup of rice"},
    {"WordsThatOnlyBeginLikeOne", "abouts 2 eggs", std::nullopt, std::nullopt, "abouts 2 eggs"},
};

INSTANTIATE_TEST_SUITE_P(LeadingWords, IngredientLineParsing, ::testing::ValuesIn(kLeadingWords),
    [](const auto& info) { return std::string(info.param.name); });

// The fruit is measured, but what is used names the ingredient; garlic counts its cloves.
const LineCase kNamedByWhatIsUsed[] = {
    {"JuiceOf", "juice of 1 lemon", 1, std::nullopt, "lemon juice"},
    {"ZestOfPlural", "zest of 2 limes", 2, std::nullopt, "lime zest"},
    {"ZestAndJuice", "Zest and juice of 1 orange", 1, std::nullopt, "orange zest and juice"},
    {"JuiceKeepsTheNote", "Juice of 1/2 lemon (about 3 tablespoons)", 0.5, std::nullopt,
        "lemon juice (about 3 tablespoons)"},
    {"JuiceKeepsACommaNote", "juice of 2 large lemons, strained", 2, std::nullopt, "large lemon juice, strained"},
    {"JuiceWithoutNumberStays", "Juice of one lime", std::nullopt, std::nullopt, "Juice of one lime"},
    {"JuiceAsAName", "juice", std::nullopt, std::nullopt, "juice"},
    {"GarlicCloves", "3 garlic cloves", 3, unit("clove"), "garlic"},
    {"GarlicCloveWithNote", "1 Garlic Clove, minced", 1, unit("clove"), "Garlic, minced"},
    {"GarlicPowderIsNoClove", "1 garlic clovepowder", 1, std::nullopt, "garlic clovepowder"},
};

// For "juice of 2 large lemons, strained" the amount is 2, the fruit is put in the singular and
// the part follows it, ahead of the note: "large lemon juice, strained". The turn needs a number
// in digits here, so "Juice of one lime" stays as written. "clove" becomes the unit only as a
// whole word, which the last row checks with "clovepowder".
INSTANTIATE_TEST_SUITE_P(NamedByWhatIsUsed, IngredientLineParsing, ::testing::ValuesIn(kNamedByWhatIsUsed),
    [](const auto& info) { return std::string(info.param.name); });

// Lines as cookbooks write them: each table is one class of line.
const LineCase kSizeBeforeTheUnit[] = {
    {"SizeWord", "1 medium bunch chard", 1, unit("bunch"), "medium chard"},
    {"ExtraLarge", "2 extra-large cans tomatoes", 2, unit("can"), "extra-large tomatoes"},
    {"QualifierBecomesANote", "2 heaped teaspoons cumin", 2, unit("tsp"), "cumin, heaped"},
    {"QualifierNoteBeforeTheFoodsNote", "1 level tbsp sugar, sifted", 1, unit("tbsp"), "sugar, level, sifted"},
    {"QualifierBeforeTheAmount", "scant 3/4 cup milk", 0.75, unit("cup"), "milk, scant"},
    {"SizeOfTheFoodStays", "2 large eggs", 2, std::nullopt, "large eggs"},
    {"SizeInBrackets", "1 (12-ounce) jar salsa", 1, unit("jar"), "(12-ounce) salsa"},
    {"SizeInBracketsWithSpace", "2 (15 oz) cans beans, drained", 2, unit("can"), "(15 oz) beans, drained"},
    {"HyphenatedSize", "1 14-ounce can coconut milk", 1, unit("can"), "14-ounce coconut milk"},
    {"FractionOfTheSizeIsNoAmount", "8 1/4-inch-thick slices bacon", 8, unit("slice"), "1/4-inch-thick bacon"},
    {"BracketsWithoutUnitAfterStay", "2 (200g) chicken breasts", 2, std::nullopt, "(200g) chicken breasts"},
};

// The unit may stand behind a size, and the size then moves into the name: "1 medium bunch chard"
// gives 1, "bunch" and "medium chard". Words about how the measure is filled become a note
// instead, placed before the food's own: "sugar, level, sifted". In "8 1/4-inch-thick slices" the
// fraction belongs to the hyphenated size, so the amount must be 8 and not 8.25.
INSTANTIATE_TEST_SUITE_P(SizeBeforeTheUnit, IngredientLineParsing, ::testing::ValuesIn(kSizeBeforeTheUnit),
    [](const auto& info) { return std::string(info.param.name); });

// With no count in front, a number joined to a measure is the amount: "13-ounce can tomatoes" is
// 13 oz, whereas "1 14-ounce can" in the table above is one can. A second hyphen, or a count word
// such as "pack", means that no unit is read, and the text behind the number stays as it is,
// hyphen included.
const LineCase kHyphenatedMeasures[] = {
    {"Ounces", "13-ounce can tomatoes", 13, unit("oz"), "can tomatoes"},
    {"Grams", "400-g tin chickpeas", 400, unit("g"), "tin chickpeas"},
    {"Inch", "2-inch piece ginger", 2, unit("inch"), "piece ginger"},
    {"MoreHyphensStayInTheName", "2-inch-thick steaks", 2, std::nullopt, "-inch-thick steaks"},
    {"CountWordIsNoMeasure", "6-pack beer", 6, std::nullopt, "-pack beer"},
};

INSTANTIATE_TEST_SUITE_P(HyphenatedMeasures, IngredientLineParsing, ::testing::ValuesIn(kHyphenatedMeasures),
    [](const auto& info) { return std::string(info.param.name); });

// Here the unit comes after the food: "3 celery ribs" gives 3, "rib" and "celery", and a note
// behind the comma is kept. The piece word alone does not decide it: "celery ribs" is split but
// "pork ribs" is not, and "cinnamon sticks" and "bay leaves" stay whole too. At most two words may
// precede the piece word, as in "thick-cut bacon strips"; with three, the line keeps its name and
// gets no unit.
const LineCase kPiecesAfterTheFood[] = {
    {"CeleryRibs", "3 celery ribs", 3, unit("rib"), "celery"},
    {"FennelBulbs", "2 fennel bulbs, trimmed", 2, unit("bulb"), "fennel, trimmed"},
    {"BaconSlices", "4 bacon slices", 4, unit("slice"), "bacon"},
    {"TwoFoodWords", "2 thick-cut bacon strips", 2, unit("strip"), "thick-cut bacon"},
    {"ThymeSprigs", "6 thyme sprigs", 6, unit("sprig"), "thyme"},
    {"LimeWedges", "4 lime wedges, to serve", 4, unit("wedge"), "lime, to serve"},
    {"CinnamonSticksAreTheProduct", "2 cinnamon sticks", 2, std::nullopt, "cinnamon sticks"},
    {"BayLeavesAreTheProduct", "3 bay leaves", 3, std::nullopt, "bay leaves"},
    {"PorkRibsAreTheMeat", "2 pork ribs", 2, std::nullopt, "pork ribs"},
    {"ThreeWordsAreNoPieceOfOneFood", "2 red onion halves slices", 2, std::nullopt, "red onion halves slices"},
};

INSTANTIATE_TEST_SUITE_P(PiecesAfterTheFood, IngredientLineParsing, ::testing::ValuesIn(kPiecesAfterTheFood),
    [](const auto& info) { return std::string(info.param.name); });

// If the line starts with a name and an amount follows the comma, the two change places. What
// remains behind the amount is joined to the name with a comma: "Eggs, 3 large" gives 3 and "Eggs,
// large". A line that already starts with an amount is not turned round, so the 1 in "2 cups
// flour, 1 sifted" stays in the name.
const LineCase kNameBeforeTheAmount[] = {
    {"WithUnit", "Dark rum, 2 tablespoons", 2, unit("tbsp"), "Dark rum"},
    {"WithSize", "Eggs, 3 large", 3, std::nullopt, "Eggs, large"},
    {"WithNote", "Butter, 50 g, softened", 50, unit("g"), "Butter, softened"},
    {"NoAmountAfterTheComma", "Salt, to taste", std::nullopt, std::nullopt, "Salt, to taste"},
    {"AmountFirstStaysAsItWas", "2 cups flour, 1 sifted", 2, unit("cup"), "flour, 1 sifted"},
};

INSTANTIATE_TEST_SUITE_P(NameBeforeTheAmount, IngredientLineParsing, ::testing::ValuesIn(kNameBeforeTheAmount),
    [](const auto& info) { return std::string(info.param.name); });

// "Up to" and "around" vanish, but "optional" matters to the cook and is moved behind the food,
// before any comma note: "capers (optional), rinsed". When no name remains, the fallback is the
// line as written, so "About 200 g" keeps its first word.
const LineCase kQualifierBeforeTheAmount[] = {
    {"UpTo", "Up to 2 cups stock", 2, unit("cup"), "stock"},
    {"OptionalWithColon", "Optional: 1 tsp chilli flakes", 1, unit("tsp"), "chilli flakes (optional)"},
    {"OptionalInBrackets", "(optional) 2 tbsp capers, rinsed", 2, unit("tbsp"), "capers (optional), rinsed"},
    {"AboutAndNothingElse", "About 200 g", 200, unit("g"), "About 200 g"},
    {"Around", "around 1 kg potatoes", 1, unit("kg"), "potatoes"},
    {"UpToWithoutAmountStays", "up to you", std::nullopt, std::nullopt, "up to you"},
};

INSTANTIATE_TEST_SUITE_P(QualifierBeforeTheAmount, IngredientLineParsing, ::testing::ValuesIn(kQualifierBeforeTheAmount),
    [](const auto& info) { return std::string(info.param.name); });

// The amount measures the whole, while the name says which part is used: "yolks of 3 eggs" gives 3
// and "egg yolks". A unit after the number is still read, so "leaves from 4 sprigs thyme" is 4,
// "sprig" and "thyme leaves". "white wine, 1 cup" starts with a similar word but has no "of" or
// "from", and is read as a name before its amount.
const LineCase kPartOfTheWhole[] = {
    {"ZestAndJuice", "Zest and juice of 2 lemons", 2, std::nullopt, "lemon zest and juice"},
    {"LeavesFromSprigs", "leaves from 4 sprigs thyme", 4, unit("sprig"), "thyme leaves"},
    {"YolksOfEggs", "yolks of 3 eggs", 3, std::nullopt, "egg yolks"},
    {"WhitesOfLargeEggs", "Whites of 2 large eggs, beaten", 2, std::nullopt, "large egg whites, beaten"},
    {"SeedsFrom", "seeds from 1 pomegranate", 1, std::nullopt, "pomegranate seeds"},
    {"WhiteWineIsNoPart", "white wine, 1 cup", 1, unit("cup"), "white wine"},
};

INSTANTIATE_TEST_SUITE_P(PartOfTheWhole, IngredientLineParsing, ::testing::ValuesIn(kPartOfTheWhole),
    [](const auto& info) { return std::string(info.param.name); });

// Vague counts give a unit but no amount, because no number can be scaled from "a few". They
// differ in this from "a handful", which counts as 1. Without a unit behind them the line stays
// whole, and "a couple of cloves" keeps the full line as its name since nothing follows the unit.
const LineCase kVagueCounts[] = {
    {"AFewSprigs", "A few sprigs parsley", std::nullopt, unit("sprig"), "parsley"},
    {"SeveralLeaves", "several leaves basil", std::nullopt, unit("leaf"), "basil"},
    {"ACoupleOfCloves", "a couple of cloves", std::nullopt, unit("clove"), "a couple of cloves"},
    {"ACoupleOfClovesGarlic", "a couple of cloves garlic", std::nullopt, unit("clove"), "garlic"},
    {"AFewWithoutUnitStays", "a few eggs", std::nullopt, std::nullopt, "a few eggs"},
};

INSTANTIATE_TEST_SUITE_P(VagueCounts, IngredientLineParsing, ::testing::ValuesIn(kVagueCounts),
    [](const auto& info) { return std::string(info.param.name); });

// English abbreviations are mapped to the stored unit ("dsp" to "dessertspoon", "Tb" to "tbsp"),
// while German and Spanish words are kept in lower case as written, so "ramitas" stays plural.
// "1,5dl" combines a decimal comma with a unit that has no space before it.
const LineCase kCookbookUnits[] = {
    {"Sachet", "1 sachet fast-action yeast", 1, unit("sachet"), "fast-action yeast"},
    {"Envelopes", "2 envelopes gelatin", 2, unit("envelope"), "gelatin"},
    {"Tub", "1 tub crème fraîche", 1, unit("tub"), "crème fraîche"},
    {"Knob", "a knob of butter", 1, unit("knob"), "butter"},
    {"Wedges", "2 wedges lemon", 2, unit("wedge"), "lemon"},
    {"Dessertspoon", "1 dessertspoon honey", 1, unit("dessertspoon"), "honey"},
    {"DessertspoonAbbreviated", "2 dsp honey", 2, unit("dessertspoon"), "honey"},
    {"Decilitres", "2 dl cream", 2, unit("dl"), "cream"},
    {"DecilitresGlued", "1,5dl milk", 1.5, unit("dl"), "milk"},
    {"TbIsTablespoon", "1 Tb butter", 1, unit("tbsp"), "butter"},
    {"GermanPacket", "1 Päckchen Backpulver", 1, unit("päckchen"), "Backpulver"},
    {"GermanCube", "1 Würfel Hefe", 1, unit("würfel"), "Hefe"},
    {"SpanishSachet", "1 sobre de levadura", 1, unit("sobre"), "levadura"},
    {"SpanishSprigs", "2 ramitas de romero", 2, unit("ramitas"), "romero"},
};

INSTANTIATE_TEST_SUITE_P(CookbookUnits, IngredientLineParsing, ::testing::ValuesIn(kCookbookUnits),
    [](const auto& info) { return std::string(info.param.name); });

const LineCase kNumbers[] = {
    {"FractionSlash", "1\u20442 cup sugar", 0.5, unit("cup"), "sugar"},
    {"MixedWithFractionSlash", "1 1\u20442 cups milk", 1.5, unit("cup"), "milk"},
    {"PercentIsNoAmount", "2% milk", std::nullopt, std::nullopt, "2% milk"},
    {"PercentAfterTheAmount", "1 cup 2% milk", 1, unit("cup"), "2% milk"},
    {"NumberWord", "Two eggs", 2, std::nullopt, "eggs"},
    {"NumberWordBeforeASize", "One 14-ounce can tomatoes", 1, unit("can"), "14-ounce tomatoes"},
    {"NumberWordBeforeAUnit", "three cups flour", 3, unit("cup"), "flour"},
    {"NumberWordInAWordStays", "Onions", std::nullopt, std::nullopt, "Onions"},
    {"NumberWordWithHyphenStays", "One-pot sauce", std::nullopt, std::nullopt, "One-pot sauce"},
    {"GluedInches", "2in/5cm piece ginger", 2, unit("in"), "piece ginger"},
    {"SpacedInIsStillNoInch", "2 in a bowl", 2, std::nullopt, "in a bowl"},
};

INSTANTIATE_TEST_SUITE_P(Numbers, IngredientLineParsing, ::testing::ValuesIn(kNumbers),
    [](const auto& info) { return std::string(info.param.name); });

// A line with the low and high end it should yield, plus the text after doubling, so that one row
// covers both parsing and scaling.
struct RangeCase {
    const char* name;
    const char* line;
    double amount;
    // std::nullopt if the line is no range, or if its second number is smaller than the first.
    std::optional<double> upper;
    std::optional<QString> unit;
    const char* ingredientName;
    // Amount and unit after scaling by 2, with the unit in its stored form: "2 to 3 cups" expects
    // "4-6 cup".
    const char* doubled;
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.line;
}

class IngredientRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(IngredientRanges, ReadTheLowEndAndKeepTheRangeForScaling)
{
    const RangeCase& c = GetParam();
    const ParsedIngredient parsed = parseIngredient(QString::fromUtf8(c.line));
    // Has to be an ASSERT: the next line dereferences the optional, which is undefined behaviour
    // when it is empty.
    ASSERT_TRUE(parsed.amount.has_value());
    EXPECT_DOUBLE_EQ(*parsed.amount, c.amount);
    // Compares the optionals as a whole, so a missing upper end must be missing on both sides. The
    // comparison of the numbers is exact, which works because the upper ends in the table are
    // whole numbers.
    EXPECT_EQ(parsed.upperAmount, c.upper);
    EXPECT_EQ(parsed.unit, c.unit);
    EXPECT_EQ(parsed.ingredientName, QString::fromUtf8(c.ingredientName));
    // Scaling works on text, so the range has to survive amountText() for both ends to be doubled.
    // A line without a unit passes an empty string.
    const auto scaled = quillmere::scaleQuantityString(parsed.amountText(), parsed.unit.value_or(QString()), 2);
    // Without a unit the joined text ends in a blank, "2-4 " for the onions, which trimmed() takes
    // off.
    EXPECT_EQ((scaled.amount + u' ' + scaled.unit).trimmed(), QString::fromUtf8(c.doubled));
}

// A hyphen can also join a mixed number: "1-1/2 cups" is 1.5 and doubles to 3, while "1/2-1 cup"
// runs from 0.5 to 1. "3-2 eggs" falls instead of rising, so only the 3 is kept and doubled to 6.
// In "250g-300g" the unit stands at both ends but is stored once. "to" separates only as a word of
// its own, not at the start of "tomatoes".
const RangeCase kRanges[] = {
    {"Hyphen", "1-2 tsp salt", 1, 2, unit("tsp"), "salt", "2-4 tsp"},
    {"To", "2 to 3 cups flour", 2, 3, unit("cup"), "flour", "4-6 cup"},
    {"Or", "1 or 2 onions", 1, 2, std::nullopt, "onions", "2-4"},
    {"EnDash", "1–2 tsp salt", 1, 2, unit("tsp"), "salt", "2-4 tsp"},
    {"SpacedHyphen", "4 - 5 cups strawberries", 4, 5, unit("cup"), "strawberries", "8-10 cup"},
    {"FractionToWhole", "1/2-1 cup milk", 0.5, 1, unit("cup"), "milk", "1-2 cup"},
    {"UpperCaseTo", "2 TO 3 tbsp oil", 2, 3, unit("tbsp"), "oil", "4-6 tbsp"},
    {"HyphenatedMixedNumberIsNoRange", "1-1/2 cups sugar", 1.5, std::nullopt, unit("cup"), "sugar", "3 cup"},
    {"BackwardsRangeKeepsItsFirstNumber", "3-2 eggs", 3, std::nullopt, std::nullopt, "eggs", "6"},
    {"GluedMetricRange", "250g-300g flour", 250, 300, unit("g"), "flour", "500-600 g"},
    {"ToBeforeAWordIsNoRange", "2 tomatoes", 2, std::nullopt, std::nullopt, "tomatoes", "4"},
};

INSTANTIATE_TEST_SUITE_P(Ranges, IngredientRanges, ::testing::ValuesIn(kRanges),
    [](const auto& info) { return std::string(info.param.name); });

struct AmountCase {
    const char* name;
    const char* text;
    // std::nullopt means that parseAmount must give no value at all, not 0.
    std::optional<double> amount;
};

void PrintTo(const AmountCase& c, std::ostream* os)
{
    *os << c.text;
}

class AmountReading : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountReading, ReadsTheAmountText)
{
    const AmountCase& c = GetParam();
    const std::optional<double> amount = parseAmount(QString::fromUtf8(c.text));
    if (c.amount) {
        ASSERT_TRUE(amount.has_value());
        // Allows for the last few bits of rounding, which an exact comparison of sums and
        // quotients would not.
        EXPECT_DOUBLE_EQ(*amount, *c.amount);
    } else {
        // The streamed value is evaluated only when the expectation fails, and then the optional
        // does hold a number, so the dereference is valid.
        EXPECT_FALSE(amount.has_value()) << *amount;
    }
}

// Pieces between blanks are added if a fraction is among them: "1 2 1/2" is 1 + 2 + 0.5 = 3.5, but
// "1 2" gives nothing. Inside a fraction an unreadable numerator counts as 0 and an unreadable
// denominator as 1, so "2 x/3" is 2 + 0/3 = 2 and "3/y" is 3. "⅓" is stored as 0.333, not as a
// third. "¼½" yields 0.5, so the order of the parser's own list decides, not the order in the
// text. In "1e308/1e-308" both parts are finite and only the quotient overflows.
const AmountCase kAmounts[] = {
    {"Empty", "", std::nullopt},
    {"Blank", "   ", std::nullopt},
    {"Whole", "2", 2},
    {"MultiDigit", "12", 12},
    {"Decimal", "1.5", 1.5},
    {"LeadingPoint", ".5", 0.5},
    {"TrailingPoint", "5.", 5},
    {"Exponent", "1e2", 100},
    {"Zero", "0", 0},
    {"Fraction", "3/4", 0.75},
    {"FractionWithSpaces", "1 / 4", 0.25},
    {"MixedNumber", "1 1/2", 1.5},
    {"ThreePiecesAdd", "1 2 1/2", 3.5},
    {"TwoNumbersWithoutSlash", "1 2", std::nullopt},
    {"Word", "abc", std::nullopt},
    {"ZeroNumerator", "0/4", std::nullopt},
    {"ZeroDenominator", "1/0", std::nullopt},
    {"NonNumericNumeratorCountsZero", "2 x/3", 2},
    {"NonNumericDenominatorCountsOne", "3/y", 3},
    {"DoubleSlashPieceAddsNothing", "2 1/2/3", 2},
    {"LoneVulgarFraction", "½", 0.5},
    {"ThirdIsThreeDecimals", "⅓", 0.333},
    {"DigitAndVulgarFraction", "1½", 1.5},
    {"DigitSpaceVulgarFraction", "2 ¾", 2.75},
    {"TextBeforeFractionCountsZero", "about ½", 0.5},
    {"TextAfterFractionIgnored", "1½ cups", 1.5},
    {"FirstListedFractionWins", "¼½", 0.5},
    // Guards: nothing that later code rounds or counts with may be NaN, infinite or negative.
    {"NotANumberWord", "NaN", std::nullopt},
    {"InfinityWord", "Infinity", std::nullopt},
    {"NegativeInfinityWord", "-Infinity", std::nullopt},
    {"Overflow", "1e400", std::nullopt},
    {"OverflowingFraction", "1e308/1e-308", std::nullopt},
    {"InfinityBeforeFraction", "Infinity½", std::nullopt},
    {"NotANumberBeforeFraction", "NaN½", std::nullopt},
    {"NotANumberPiece", "NaN 1/2", std::nullopt},
    {"InfinityPiece", "Infinity 1/2", std::nullopt},
    {"Negative", "-2", std::nullopt},
    {"NegativeFraction", "-1/2", std::nullopt},
    {"NegativeBeforeFraction", "-1½", std::nullopt},
    {"NegativeZeroIsZero", "-0", 0},
};

INSTANTIATE_TEST_SUITE_P(Texts, AmountReading, ::testing::ValuesIn(kAmounts),
    [](const auto& info) { return std::string(info.param.name); });

// Being a plain TEST, this is registered under the bare suite name, while the table rows carry a
// prefix such as "Lines/".
TEST(IngredientLineParsing, NeverYieldsAnAmountThatCannotBeRoundedSafely)
{
    const char* hostile[] = {"NaN cups flour", "Infinity g sugar", "1e999 ml water",
        "99999999999999999999999999 eggs", "1/0 tsp salt", "0/0 tsp salt"};
    for (const char* line : hostile) {
        SCOPED_TRACE(line);
        const ParsedIngredient parsed = parseIngredient(QString::fromUtf8(line));
        // Either outcome is accepted, no amount or a usable one; the test only rules out values
        // that would break later arithmetic.
        if (parsed.amount) {
            // The check for >= 0 would let positive infinity through, so finiteness is tested
            // separately.
            EXPECT_TRUE(std::isfinite(*parsed.amount));
            EXPECT_GE(*parsed.amount, 0);
        }
    }
}

// Absent parts must leave no stray blank: without amount and unit the text is just "Salt". The
// fraction is printed as a sign after a space, 1.5 as "1 ½", and an upper end joins the amount
// with a hyphen.
TEST(ParsedIngredientText, JoinsThePresentPartsWithTheAmountAsCooksReadIt)
{
    struct Case {
        ParsedIngredient parsed;
        const char* text;
    };
    // The braces give amount, unit and name in this order, then the upper end of a range, which
    // only the last row sets.
    const Case cases[] = {
        {{1.5, QStringLiteral("cup"), QStringLiteral("flour")}, "1 ½ cup flour"},
        {{2, std::nullopt, QStringLiteral("eggs")}, "2 eggs"},
        {{std::nullopt, QStringLiteral("pinch"), QStringLiteral("salt")}, "pinch salt"},
        {{std::nullopt, std::nullopt, QStringLiteral("Salt")}, "Salt"},
        {{1, QStringLiteral("tsp"), QStringLiteral("salt"), 2}, "1-2 tsp salt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.parsed.toString(), QString::fromUtf8(c.text));
    }
}

} // namespace

namespace {

// The leading amount is read by hand for speed; it must split every line as the pattern does.
TEST(LeadingAmount, ReadsAsTheAmountPatternMatches)
{
    // Chosen around the places where the two readers could part: commas that are decimal or not,
    // numbers ending in a point, separators with no number behind them ("2 to", "2 -", "3 -x"),
    // words that begin like one ("2 tomatoes"), unfinished fractions ("1 /", "10 1/"), and
    // no-break spaces. Whoever extends the pattern should add the new spelling here, since the
    // hand-written reader does not follow by itself.
    const char* subjects[] = {"1 1/2 cups flour", "12 eggs", "1½ Tbsp.", "1 ½ tsp", "⅔ cup", "1,5 kg", "1,25 l",
        "1,000 g", "1,2,3 eggs", "1,5,", "3 / 4 cup", "2.5\u00A0kg", "1.", "1. Flour", ".5 cup", "1 2 eggs",
        "Salt", "", "1-2 tsp", "1 – 2 tsp", "1—2", "2 to 3 cups", "2 TO 3", "1 or 2 onions", "2 tomatoes",
        "2 to", "2 -", "1-1/2 cups", "1/2-1 cup", "3 -x", "4 - 5 cups", "1 1/2-2 cups", "½-¾ cup", "2\t1/2",
        "1 /", "10 1/", "7 ⅓", "8 1/4-inch", "200g", "1\u00A0to\u00A02"};
    for (const char* subject : subjects) {
        SCOPED_TRACE(subject);
        const QString text = QString::fromUtf8(subject);
        // The pattern serves as the reference, so no expected values are listed; a subject that
        // neither side matches passes too.
        const auto match = quillmere::ingredientAmountPattern().exec(text);
        const auto read = quillmere::readLeadingAmount(text);
        // Stops the test on a disagreement. After it, a match guarantees that read holds a value,
        // which the dereferences below rely on.
        ASSERT_EQ(read.has_value(), match.has_value());
        if (!match)
            continue;
        // Compares the text of the amount, not its value, so "1 1/2" must be cut out with the same
        // characters.
        EXPECT_EQ(read->amount.toString(), match->captured(1));
        // Tells a missing upper end from an empty one: the reader must leave it null exactly when
        // the second group took no part in the match.
        EXPECT_EQ(read->upper.isNull(), !match->hasCaptured(2));
        if (match->hasCaptured(2))
            EXPECT_EQ(read->upper.toString(), match->captured(2));
        // The end of the whole match, not of a group. Both readers must consume the same number of
        // characters, or the unit and name would be read from a different place.
        EXPECT_EQ(read->end, match->capturedEnd(0));
    }
}

} // namespace
