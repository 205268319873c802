/*
 * Checks how an ingredient's amount and unit become what the reader sees. UnitConverter changes
 * between metric and imperial and picks the number of decimals by size; ingredientDisplayLine
 * builds on it by scaling first, then converting, then choosing the localised unit name, and it
 * also reports which of the reader's chosen allergens the row contains. The converter is tested
 * alone with plain strings, the display line with rows from ingredientRow and an English
 * catalogue. Two small functions that decide which conversion a screen uses are covered in
 * between.
 */
#include "services/recipe_view/ingredient_display_line.h"
#include "services/recipe_view/unit_converter.h"

#include "l10n/app_localizations_delegate.h"
#include "services/ingredients/localized_units.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace unit_converter_test {

struct ConvertCase {
    // Used to tell the cases apart in test output. GoogleTest accepts only unique suffixes of
    // letters, digits and underscores, so new names should keep to that form.
    const char* name;
    const char16_t* amount;
    const char16_t* unit;
    UnitConversion mode;
    const char16_t* expectedAmount;
    const char16_t* expectedUnit;
};

class Conversions : public testing::TestWithParam<ConvertCase> {};

// Both halves of the result are compared, because a quantity that cannot be converted must come
// back with its amount and its unit untouched. Changing just one of them would show a wrong
// quantity: "2-3" cups must not turn into "2-3" ml.
TEST_P(Conversions, ShowTheAmountInTheOtherSystem)
{
    const ConvertCase& c = GetParam();
    const ScaledQuantity converted = UnitConverter::convert(QString::fromUtf16(c.amount), QString::fromUtf16(c.unit), c.mode);
    EXPECT_EQ(converted.amount, QString::fromUtf16(c.expectedAmount));
    EXPECT_EQ(converted.unit, QString::fromUtf16(c.expectedUnit));
}

// Short names keep each row of the table below on one line. A row converts only if its amount
// reads as a single number, its unit is known and that unit belongs to the other system. Case and
// surrounding blanks in the unit are ignored, but spelling matters: "fl oz" is a volume and
// "ounce" a weight, while "fluid ounce" is unknown and stays as typed instead of being taken for a
// weight.
constexpr auto toMetric = UnitConversion::toMetric;
constexpr auto toImperial = UnitConversion::toImperial;
constexpr auto none = UnitConversion::none;

// The fourteen worked values first, then the edges.
INSTANTIATE_TEST_SUITE_P(UnitConverter, Conversions, testing::Values(
    ConvertCase {"OneCup", u"1", u"cup", toMetric, u"237", u"ml"},
    ConvertCase {"HalfACup", u"1/2", u"cup", toMetric, u"118", u"ml"},
    ConvertCase {"OneTeaspoon", u"1", u"tsp", toMetric, u"4.9", u"ml"},
    ConvertCase {"QuarterTeaspoon", u"\u00BC", u"tsp", toMetric, u"1.2", u"ml"},
    ConvertCase {"TwoTablespoons", u"2", u"tbsp", toMetric, u"30", u"ml"},
    ConvertCase {"OnePound", u"1", u"lb", toMetric, u"0.45", u"kg"},
    ConvertCase {"ThreePounds", u"3", u"lb", toMetric, u"1.4", u"kg"},
    ConvertCase {"TenOunces", u"10", u"oz", toMetric, u"283", u"g"},
    ConvertCase {"FiveHundredGrams", u"500", u"g", toImperial, u"18", u"oz"},
    ConvertCase {"TwoHundredFiftyGrams", u"250", u"g", toImperial, u"8.8", u"oz"},
    ConvertCase {"FiveMillilitres", u"5", u"ml", toImperial, u"0.17", u"fl oz"},
    ConvertCase {"OneLitre", u"1", u"l", toImperial, u"1.1", u"qt"},
    ConvertCase {"OneMillimetre", u"1", u"mm", toImperial, u"0.039", u"in"},
    ConvertCase {"ATenthOfAGram", u"0.1", u"g", toImperial, u"0.0035", u"oz"},
    ConvertCase {"MixedNumberOfCups", u"1 \u00BD", u"cups", toMetric, u"355", u"ml"},
    ConvertCase {"CapitalisedUnit", u"1", u"Cups", toMetric, u"237", u"ml"},
    ConvertCase {"UnitWithBlanksAround", u"1", u" cups ", toMetric, u"237", u"ml"},
    ConvertCase {"FluidOuncesWrittenShort", u"2", u"fl oz", toMetric, u"59", u"ml"},
    ConvertCase {"OuncesAreAWeight", u"1", u"ounce", toMetric, u"28", u"g"},
    ConvertCase {"ZeroConvertsToZero", u"0", u"cup", toMetric, u"0", u"ml"},
    ConvertCase {"MetricUnitUnderToMetric", u"200", u"g", toMetric, u"200", u"g"},
    ConvertCase {"ImperialUnitUnderToImperial", u"1", u"cup", toImperial, u"1", u"cup"},
    ConvertCase {"FluidOunceSpelledOut", u"2", u"fluid ounce", toMetric, u"2", u"fluid ounce"},
    ConvertCase {"FluidOunceSpelledOutToImperial", u"2", u"fluid ounce", toImperial, u"2", u"fluid ounce"},
    ConvertCase {"RangeStays", u"2-3", u"cups", toMetric, u"2-3", u"cups"},
    ConvertCase {"WordsStay", u"a few", u"cups", toMetric, u"a few", u"cups"},
    ConvertCase {"EmptyAmountStays", u"", u"cup", toMetric, u"", u"cup"},
    ConvertCase {"NoUnitStays", u"3", u"", toMetric, u"3", u""},
    ConvertCase {"ModeNoneStays", u"1", u"cup", none, u"1", u"cup"},
    ConvertCase {"ShortCupIsNotKnown", u"1", u"c", toMetric, u"1", u"c"}),
    test::ParamName());

TEST(UnitConverter, FormatsByTheSizeOfTheValue)
{
    // Decimals grow as the value shrinks: none from 10 up, one from 1, two from 0.1, three from
    // 0.01 and four below that, with trailing zeros dropped. The band is chosen before rounding,
    // so 9.96 is rounded to 10.0 and prints "10". Halves go up, not to the even neighbour: 10.5
    // gives 11. With four decimals at most, 0.00001 prints "0".
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {236.588, "237"}, {10.0, "10"}, {10.5, "11"}, {11.5, "12"}, {9.96, "10"}, {9.94, "9.9"},
        {1.0, "1"}, {0.996, "1"}, {0.1, "0.1"}, {0.0999, "0.1"}, {0.01, "0.01"},
        {0.0035274, "0.0035"}, {0.00001, "0"}, {0.0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UnitConverter::formatConverted(c.value), QString::fromLatin1(c.text));
    }
}

TEST(UnitConverter, AFreshScreenConvertsTowardsTheUsersSystem)
{
    EXPECT_EQ(initialUnitConversion(MeasurementSystem::metric), UnitConversion::toMetric);
    EXPECT_EQ(initialUnitConversion(MeasurementSystem::us), UnitConversion::toImperial);
    // The first argument is the mode in use and the second the one just chosen. Choosing the
    // active mode again switches conversion off; any other choice replaces it.
    EXPECT_EQ(chooseUnitConversion(UnitConversion::toMetric, UnitConversion::toMetric), UnitConversion::none);
    EXPECT_EQ(chooseUnitConversion(UnitConversion::toMetric, UnitConversion::toImperial), UnitConversion::toImperial);
    EXPECT_EQ(chooseUnitConversion(UnitConversion::none, UnitConversion::toMetric), UnitConversion::toMetric);
}

std::shared_ptr<const AppLocalizations> catalogueFor(const char* code)
{
    return lookupAppLocalizations(AppLocale(QString::fromLatin1(code)));
}

// Every row gets the same id, which is enough here because each call looks at one row alone. Notes
// stay unset unless a test fills them in.
Ingredient ingredientRow(std::optional<QString> amount, std::optional<QString> unit, const QString& name)
{
    Ingredient row;
    row.id = QStringLiteral("i1");
    row.amount = std::move(amount);
    row.unit = std::move(unit);
    row.name = name;
    return row;
}

TEST(IngredientDisplayLine, ScalesThenConvertsThenLocalisesTheUnit)
{
    const LocalizedUnits units(catalogueFor("en"));
    // 3 tsp doubled is 2 tbsp, then converted as tablespoons.
    const IngredientDisplayLine line = ingredientDisplayLine(
        ingredientRow(QStringLiteral("3"), QStringLiteral("tsp"), QStringLiteral("salt")), 2.0,
        UnitConversion::toMetric, units, {});
    // 3 tsp at scale 2 is 6 tsp, which is 2 tbsp or about 29.57 ml, and values from 10 up are
    // rounded to whole numbers. The unit is compared with the catalogue's own text, so a change of
    // wording there does not break the test.
    EXPECT_EQ(line.amount, QStringLiteral("30"));
    EXPECT_EQ(line.unit, units.unitMilliliterAbbrev());
}

// The recipe page showed "0.25 cups" unscaled but "¼ cup" scaled, kept a typed "1/2" and wrote
// "1 ½ cup": the amount and the unit's number read one way, scaled or not.
TEST(IngredientDisplayLine, ReadsTheAmountAndTheUnitsNumberOneWayScaledOrNot)
{
    const LocalizedUnits units(catalogueFor("en"));
    // The unit's number follows the amount after scaling, not the unit as typed: up to 1 is
    // singular and above 1 is plural. So "0.25 cups" reads ¼ cup, while 1 ½ takes cups. In the
    // scaled row 0.125 * 2 = 0.25 gives the same text as the unscaled 0.25. Without an amount the
    // unit is singular.
    const struct {
        std::optional<QString> amount;
        QString unit;
        double scale;
        QString shown;
        QString expected;
    } cases[] = {
        {QStringLiteral("2"), QStringLiteral("cup"), 1, QStringLiteral("2"), units.unitCups()},
        {QStringLiteral("1"), QStringLiteral("cup"), 1, QStringLiteral("1"), units.unitCup()},
        {QStringLiteral("1/2"), QStringLiteral("cup"), 1, QStringLiteral("\u00BD"), units.unitCup()},
        {QStringLiteral("1 \u00BD"), QStringLiteral("cup"), 1, QStringLiteral("1 \u00BD"), units.unitCups()},
        {QStringLiteral("0.25"), QStringLiteral("cups"), 1, QStringLiteral("\u00BC"), units.unitCup()},
        {QStringLiteral("0.125"), QStringLiteral("cups"), 2, QStringLiteral("\u00BC"), units.unitCup()},
        {QStringLiteral("2"), QStringLiteral("piece"), 1, QStringLiteral("2"), units.unitPieces()},
        {std::nullopt, QStringLiteral("pinch"), 1, QString(), units.unitPinch()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount.value_or(QStringLiteral("<none>")).toStdString());
        const IngredientDisplayLine line = ingredientDisplayLine(
            ingredientRow(c.amount, c.unit, QStringLiteral("flour")), c.scale, UnitConversion::none, units, {});
        EXPECT_EQ(line.amount, c.shown);
        EXPECT_EQ(line.unit, c.expected);
    }
}

TEST(IngredientDisplayLine, AnEmptyAmountIsNotScaled)
{
    const LocalizedUnits units(catalogueFor("en"));
    const IngredientDisplayLine line = ingredientDisplayLine(
        ingredientRow(std::nullopt, QStringLiteral("pinch"), QStringLiteral("salt")), 3.0,
        UnitConversion::none, units, {});
    // A null and an empty QString compare equal, so this accepts either; what matters is that no
    // "0" or "3" appears beside the unit.
    EXPECT_EQ(line.amount, QString());
    EXPECT_EQ(line.unit, units.unitPinch());
}

TEST(IngredientDisplayLine, KeepsOnlyTheChosenAllergensInDetectionOrder)
{
    const LocalizedUnits units(catalogueFor("en"));
    const Ingredient butter = ingredientRow(QStringLiteral("1"), std::nullopt, QStringLiteral("Butter"));
    // Butter is recognised as milk although its name lacks the word, so detection goes by more
    // than the key itself.
    EXPECT_EQ(ingredientDisplayLine(butter, 1.0, UnitConversion::none, units, {QStringLiteral("milk")}).allergenKeys,
        QStringList {QStringLiteral("milk")});
    // The same row detects milk, but only eggs were chosen, so nothing is reported.
    EXPECT_TRUE(ingredientDisplayLine(butter, 1.0, UnitConversion::none, units, {QStringLiteral("eggs")})
                    .allergenKeys.isEmpty());
    // Egg comes first both in the name and in the chosen keys below, yet milk leads the result.
    // The order therefore comes from detection, and the keys read the same way from row to row.
    const Ingredient eggWash = ingredientRow(std::nullopt, std::nullopt, QStringLiteral("egg and milk wash"));
    EXPECT_EQ(ingredientDisplayLine(eggWash, 1.0, UnitConversion::none, units,
                  {QStringLiteral("eggs"), QStringLiteral("milk")}).allergenKeys,
        (QStringList {QStringLiteral("milk"), QStringLiteral("eggs")}));
}

TEST(IngredientDisplayLine, FindsAllergensInTheNotesAsWellAsTheName)
{
    // The editor moved "(peanut)" out of "Spicy sauce (peanut)" into the notes.
    const LocalizedUnits units(catalogueFor("en"));
    Ingredient satay = ingredientRow(QStringLiteral("2"), QStringLiteral("tbsp"), QStringLiteral("Spicy sauce"));
    satay.notes = QStringLiteral("peanut");
    EXPECT_EQ(ingredientDisplayLine(satay, 1.0, UnitConversion::none, units, {QStringLiteral("peanuts")}).allergenKeys,
        QStringList {QStringLiteral("peanuts")});
    // The counter-check: with the notes cleared the name alone gives no match, so the key found
    // above can only have come from the notes.
    satay.notes = std::nullopt;
    EXPECT_TRUE(ingredientDisplayLine(satay, 1.0, UnitConversion::none, units, {QStringLiteral("peanuts")}).allergenKeys.isEmpty());
}

} // namespace unit_converter_test
} // namespace quillmere
