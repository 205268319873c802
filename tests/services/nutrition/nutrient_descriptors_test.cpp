/*
 * Checks the table that describes nutrients for display, and the lookups built on it. The table is
 * compared with the field keys of NutritionData, then sampled by position for units, daily values
 * and grouping. The label tests pass its identifiers to localizedNutrientLabel with an English or
 * a German catalogue and compare the result with the table or with the catalogue's own texts.
 */
#include "services/nutrition/nutrient_descriptors.h"

#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "models/nutrition_data.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace quillmere;

namespace nutrient_descriptors_test {

std::shared_ptr<const AppLocalizations> catalogue(const char* code)
{
    return lookupAppLocalizations(AppLocale(QString::fromLatin1(code)));
}

TEST(NutrientDescriptors, EveryRowNamesARecordFieldOnceAndWaterHasNoRow)
{
    // Collected from the record itself, so a misspelt identifier in the table, or a field renamed
    // on one side only, fails the containment check below.
    QSet<QString> fields;
    for (const auto& field : NutritionData::nutrientFields())
        fields.insert(QString::fromLatin1(field.key));
    QSet<QString> seen;
    for (const NutrientInfo& info : nutrientTable()) {
        SCOPED_TRACE(info.identifier.toStdString());
        EXPECT_TRUE(fields.contains(info.identifier));
        EXPECT_FALSE(seen.contains(info.identifier));
        seen.insert(info.identifier);
    }
    // Since repeats are refused above, 34 distinct identifiers also means 34 rows. A nutrient
    // added to the table needs this number raised.
    EXPECT_EQ(seen.size(), 34);
    EXPECT_FALSE(seen.contains(QStringLiteral("water")));
}

TEST(NutrientDescriptors, RowsKeepTheirOrderUnitsDailyValuesGroupsAndIndents)
{
    struct Row {
        // Position in the table, counted from 0. Inserting a row shifts the indexes after it, so
        // the order is part of what is tested.
        int index;
        const char* identifier;
        const char* unit;
        std::optional<double> dailyValue;
        const char* group;
        bool isSubItem;
    };
    // A sample that includes the group borders: sodium at 11 is followed by potassium at 12, the
    // first mineral, and selenium at 20 by vitaminA at 21, the first vitamin. Index 33 is the last
    // of the 34 rows.
    const Row rows[] = {
        {0, "calories", "kcal", 2000, "Macronutrients", false},
        {2, "saturatedFat", "g", 20, "Macronutrients", true},
        {3, "transFat", "g", std::nullopt, "Macronutrients", true},
        {5, "polyunsaturatedFat", "g", std::nullopt, "Macronutrients", true},
        {7, "fiber", "g", 28, "Macronutrients", true},
        {11, "sodium", "mg", 2300, "Macronutrients", false},
        {12, "potassium", "mg", 4700, "Minerals", false},
        {18, "copper", "mg", 0.9, "Minerals", false},
        {20, "selenium", "mcg", 55, "Minerals", false},
        {21, "vitaminA", "mcg", 900, "Vitamins", false},
        {31, "vitaminB12", "mcg", 2.4, "Vitamins", false},
        {33, "choline", "mg", 550, "Vitamins", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.identifier);
        const NutrientInfo& info = nutrientTable()[std::size_t(row.index)];
        EXPECT_EQ(info.identifier, QLatin1String(row.identifier));
        EXPECT_EQ(info.unit, QLatin1String(row.unit));
        // Compares optionals, so a row without a daily value must be empty; a stored 0 would not
        // pass for transFat.
        EXPECT_EQ(info.dailyValue, row.dailyValue);
        EXPECT_EQ(info.group, QLatin1String(row.group));
        EXPECT_EQ(info.isSubItem, row.isSubItem);
    }
}

TEST(NutrientDescriptors, LookUpIsExactAndCaseSensitive)
{
    const std::optional<NutrientInfo> calories = getNutrientInfo(u"calories");
    ASSERT_TRUE(calories.has_value());
    EXPECT_EQ(*calories, nutrientTable()[0]);
    // Near misses: wrong case, a record field without a row, empty text and a trailing space. None
    // may be trimmed or folded into a match.
    for (const char* missing : {"Calories", "water", "", "calories "}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(getNutrientInfo(QString::fromLatin1(missing)).has_value());
    }
}

TEST(NutrientDescriptors, OnlyTransAndTheUnsaturatedFatsHaveNoDailyValue)
{
    QStringList without;
    for (const NutrientInfo& info : nutrientTable()) {
        if (!info.dailyValue)
            without.append(info.identifier);
    }
    // List equality also fixes the order, which is that of the table rows.
    EXPECT_EQ(without, (QStringList{QStringLiteral("transFat"), QStringLiteral("monounsaturatedFat"),
                           QStringLiteral("polyunsaturatedFat")}));
}

TEST(NutrientDescriptors, EnglishLabelsAreTheTablesExceptFiberAndAnUnknownIdentifierIsItself)
{
    const auto en = catalogue("en");
    for (const NutrientInfo& info : nutrientTable()) {
        SCOPED_TRACE(info.identifier.toStdString());
        // Fiber is the one row whose table label differs from the English catalogue text, so its
        // expected value is spelled out.
        const QString expected = info.identifier == u"fiber" ? QStringLiteral("Fiber") : info.label;
        EXPECT_EQ(localizedNutrientLabel(info.identifier, *en), expected);
    }
    // Water has no row, and the identifier comes back unchanged instead of an empty label.
    EXPECT_EQ(localizedNutrientLabel(u"water", *en), QStringLiteral("water"));
    EXPECT_EQ(localizedNutrientLabel(u"transFat", *en), QStringLiteral("Trans Fat"));
}

TEST(NutrientDescriptors, OtherLanguagesTakeTheCataloguesTextsForTheOpenLabelsToo)
{
    const auto de = catalogue("de");
    // The expected texts are read from the catalogue, so rewording a translation does not break
    // the test; only the pairing of identifier and text is fixed.
    const std::pair<const char*, QString> cases[] = {
        {"calories", de->nutritionCalories()},
        {"carbohydrates", de->nutritionCarbs()},
        {"cholesterol", de->nutritionCholesterol()},
        {"sodium", de->nutritionSodium()},
        {"potassium", de->nutritionPotassium()},
        {"vitaminB1", de->nutrientThiaminB1()},
        {"fat", de->nutrientTotalFat()},
    };
    for (const auto& [identifier, text] : cases) {
        SCOPED_TRACE(identifier);
        EXPECT_EQ(localizedNutrientLabel(QString::fromLatin1(identifier), *de), text);
    }
    // The loop above would still pass if the German catalogue returned English texts, as both
    // sides would agree. This line rules that out for sodium.
    EXPECT_NE(localizedNutrientLabel(u"sodium", *de), QStringLiteral("Sodium")) << "German has its own word";
}

} // namespace nutrient_descriptors_test
