// The results view's warnings, nutrient card, status lines and match ring, as plain functions
// and as widgets offscreen.
#include <gtest/gtest.h>

#include "../../theme_fixture.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/localization_scope.h"
#include "services/nutrition/nutrition_review.h"
#include "support/screenshot.h"
#include "ui/widgets/nutrition/ingredient_breakdown_row.h"
#include "ui/widgets/nutrition/match_rate_ring.h"
#include "ui/widgets/nutrition/nutrition_results_view.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace quillmere {
namespace nutrition_results_view_test {

using test::ThemedTest;

// The warning sign U+26A0 is followed by the variation selector U+FE0F. Expected texts are
// compared as whole strings, so a warning that carried the sign without the selector would fail
// here, even where the two look the same on screen.
const QString k_sign = QStringLiteral("\u26A0\uFE0F");

// One row of the table below. The name becomes part of the test's name, so it has to be unique and
// made of characters gtest accepts there. Fields a case leaves out of the total keep their
// defaults, which is how a missing nutrient is expressed.
struct WarningCase {
    const char* name;
    NutritionData total;
    QStringList warnings;
};

// Carries the parameter for TEST_P only. The plain TEST with the same suite name does not use this
// class. The two do not clash, because the parameterised cases are registered with the
// instantiation's prefix, as NutritionResultsView/NutritionResultsViewWarnings.
class NutritionResultsViewWarnings : public testing::TestWithParam<WarningCase> {};

TEST_P(NutritionResultsViewWarnings, FireOnlyAboveTheirBoundsInOrder)
{
    const auto english = lookupAppLocalizations(AppLocale::fromName(QStringLiteral("en")));
    // Comparing the whole lists checks the wording, the order and that no further warning is
    // present; an empty list in the table means that nothing may fire.
    EXPECT_EQ(nutritionValidationWarnings(GetParam().total, *english), GetParam().warnings);
}

TEST(NutritionResultsViewWarnings, AreWrittenInTheCataloguesLanguage)
{
    const auto german = lookupAppLocalizations(AppLocale::fromName(QStringLiteral("de")));
    // The same total as the AllFiveInOrder case, so each of the five warnings has a translation
    // checked. The expected energy is 4 per gram of protein and carbohydrate and 9 per gram of
    // fat: 120.5 * 4 + 10 * 4 + 160 * 9 = 482 + 40 + 1440 = 1962. Protein of 120.5 is written as
    // 121.
    const QStringList warnings = nutritionValidationWarnings(
        NutritionData{.calories = 100, .protein = 120.5, .carbohydrates = 10, .fat = 160, .fiber = 60, .sugar = 12}, *german);
    EXPECT_EQ(warnings,
        (QStringList{k_sign + QString::fromUtf8(" Ballaststoffe (60 g) wirken sehr hoch. Übliche Rezepte haben insgesamt 5–30 g."),
            k_sign + QString::fromUtf8(" Zucker (12 g) übersteigt die Kohlenhydrate (10 g). Prüfe die Zuordnungen der Zutaten."),
            k_sign + QString::fromUtf8(" Eiweiß (121 g) ist ungewöhnlich hoch. Prüfe die Zuordnungen der Zutaten."),
            k_sign + QString::fromUtf8(" Die Kalorien passen womöglich nicht zu den Makros. Erwartet: ~1962 aus E/K/F."),
            k_sign + QString::fromUtf8(" Fett (160 g) wirkt hoch. Prüfe die Mengen von Butter und Öl.")}));
}

// The cases sit on either side of each bound. Fiber of 50.4 warns although it is written as 50g,
// so the check uses the unrounded value. Macros of 20, 60 and 20 g give 80 + 240 + 180 = 500, so
// 700 calories are exactly 200 off and pass, while 701 warn. Without fat the calorie check is
// skipped, even at 5000 against 320. Sugar equal to the carbohydrates, or without any
// carbohydrates given, stays silent.
INSTANTIATE_TEST_SUITE_P(NutritionResultsView, NutritionResultsViewWarnings,
    testing::Values(WarningCase{"AtTheBounds", NutritionData{.protein = 100, .fat = 150, .fiber = 50}, {}},
        WarningCase{"FiberJustAbove", NutritionData{.fiber = 50.4},
            {k_sign + " Fiber (50g) seems very high. Typical recipes have 5-30g total."}},
        WarningCase{"CaloriesMatchMacros",
            NutritionData{.calories = 700, .protein = 20, .carbohydrates = 60, .fat = 20}, {}},
        WarningCase{"CaloriesOffByMoreThan200",
            NutritionData{.calories = 701, .protein = 20, .carbohydrates = 60, .fat = 20},
            {k_sign + " Calories may be inconsistent with macros. Expected ~500 from P/C/F."}},
        WarningCase{"NoFatNoCaloriesCheck", NutritionData{.calories = 5000, .protein = 20, .carbohydrates = 60}, {}},
        WarningCase{"SugarEqualToCarbs", NutritionData{.carbohydrates = 30, .sugar = 30}, {}},
        WarningCase{"SugarWithoutCarbs", NutritionData{.sugar = 30}, {}},
        WarningCase{"AllFiveInOrder",
            NutritionData{.calories = 100, .protein = 120.5, .carbohydrates = 10, .fat = 160, .fiber = 60, .sugar = 12},
            {k_sign + " Fiber (60g) seems very high. Typical recipes have 5-30g total.",
                k_sign + " Sugar (12g) exceeds total carbs (10g). Check ingredient matches.",
                k_sign + " Protein (121g) is unusually high. Verify ingredient matches.",
                k_sign + " Calories may be inconsistent with macros. Expected ~1962 from P/C/F.",
                k_sign + " Fat (160g) seems high. Check butter/oil amounts."}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets just the name and the status. The matched flag, the food and the nutrition stay at their
// defaults, so a caller that needs them must fill them in; a status of matched does not set the
// flag.
IngredientNutritionResult line(const char* name, MatchStatus status)
{
    IngredientNutritionResult result;
    result.ingredient.name = QString::fromUtf8(name);
    result.status = status;
    return result;
}

TEST(NutritionResultsView, StatusLinesTakeTheFirstCaseThatFits)
{
    const auto l10n = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    using Kind = IngredientStatusLine::Kind;
    // A matched row takes its text from the food's description, whereas the uncertain butter row
    // below has no food and falls back on matchedName.
    IngredientNutritionResult matched = line("onion", MatchStatus::matched);
    matched.usdaFood = UsdaFoodResult{.fdcId = 1, .description = QStringLiteral("Onions, raw")};
    IngredientNutritionResult local = line("butter", MatchStatus::uncertain);
    local.matchedName = QStringLiteral("butter");
    IngredientNutritionResult failed = line("zqx", MatchStatus::error);
    IngredientNutritionResult linked = line("dough", MatchStatus::linkedRecipe);
    linked.linkedRecipeTitle = QStringLiteral("Pizza Dough");
    IngredientNutritionResult scaled = line("crust", MatchStatus::linkedRecipe);
    scaled.linkedRecipeTitle = QStringLiteral("Crust");
    IngredientNutritionResult missing = line("sauce", MatchStatus::linkedRecipeMissing);
    // The two maps overlap on purpose. Crust has a chosen scale of 0.25 and a stored one of 2.0,
    // and the expected "Crust (0.25x)" shows that the chosen one wins. Dough has just a stored
    // 1.0, which adds no suffix to the title.
    const QMap<QString, double> chosen{{QStringLiteral("crust"), 0.25}};
    const QMap<QString, double> stored{{QStringLiteral("dough"), 1.0}, {QStringLiteral("crust"), 2.0}};
    // Pesto is listed here while its row's status is notFound. The expected kind is edited, so the
    // check for a manual edit has to come before the look at the status.
    const QSet<QString> edited{QStringLiteral("pesto")};
    const struct {
        IngredientNutritionResult row;
        Kind kind;
        QString text;
    } cases[] = {{matched, Kind::matched, QStringLiteral("Onions, raw")},
        {local, Kind::uncertain, QStringLiteral("butter (verify match)")},
        {line("zqx root", MatchStatus::notFound), Kind::notFound, QStringLiteral("No match found - tap to search")},
        {failed, Kind::error, QStringLiteral("Something went wrong")},
        {linked, Kind::linked, QStringLiteral("Pizza Dough")},
        {scaled, Kind::linked, QStringLiteral("Crust (0.25x)")},
        {missing, Kind::linkedMissing, QStringLiteral("Linked recipe \u2014 no nutrition data")},
        {line("pesto", MatchStatus::notFound), Kind::edited, QStringLiteral("Manually edited")}};
    for (const auto& c : cases) {
        // Names the ingredient in a failure message, since the rows share the two expectations
        // below.
        SCOPED_TRACE(c.row.ingredient.name.toStdString());
        const IngredientStatusLine status = ingredientStatusLine(c.row, edited, chosen, stored, *l10n);
        EXPECT_EQ(status.kind, c.kind);
        EXPECT_EQ(status.text, c.text);
    }
    // A whole scale keeps one decimal, so 2 reads "2.0" and not "2".
    EXPECT_EQ(scaleText(2), QStringLiteral("2.0"));
    EXPECT_EQ(scaleText(0.5), QStringLiteral("0.5"));
}

// The theme is fixed to light quillmere after the base set-up has run, so the widgets and the
// match colours do not depend on a theme left by another test.
class NutritionResultsViewWidget : public ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        apply(AppColorTheme::quillmere, ThemeMode::light);
    }
};

// Five ingredients, of which onion, dough, pepper and saffron are flagged as matched and zqx root
// is not: 4 of 5 gives the 80% that the ring test below expects. Tests refer to these rows by
// index, so a new one belongs at the end, and changes the share as well.
NutritionCalculationResult sampleResult()
{
    NutritionCalculationResult result;
    // The values are picked for the card test: sodium and iron need rounding, trans fat is present
    // but zero, and calcium is left out altogether.
    result.nutrition = NutritionData{.calories = 1850, .protein = 64, .carbohydrates = 210, .fat = 82,
        .fiber = 14, .sugar = 22, .saturatedFat = 31, .transFat = 0, .sodium = 1150.4, .iron = 0.25};
    IngredientNutritionResult onion = line("onion", MatchStatus::matched);
    onion.ingredient.amount = QStringLiteral("2");
    onion.matched = true;
    onion.usdaFood = UsdaFoodResult{.fdcId = 1, .description = QStringLiteral("Onions, raw")};
    onion.nutrition = NutritionData{.calories = 88};
    IngredientNutritionResult dough = line("dough", MatchStatus::linkedRecipe);
    dough.matched = true;
    dough.isLinkedRecipe = true;
    dough.linkedRecipeTitle = QStringLiteral("Pizza Dough");
    dough.nutrition = NutritionData{.calories = 1200};
    result.ingredientResults = {onion, dough, line("zqx root", MatchStatus::notFound),
        line("pepper", MatchStatus::uncertain), line("saffron", MatchStatus::matched)};
    // The flags are set on the list's own elements, because line() gives no way to pass them.
    // Index 4 is saffron and index 3 is pepper.
    result.ingredientResults[4].matched = true;
    result.ingredientResults[3].matched = true;
    return result;
}

TEST_F(NutritionResultsViewWidget, CardRowsRoundLikeTheLabelAndLeaveTheColumnEmptyWithoutADailyValue)
{
    NutritionResultsView view({sampleResult(), {}, {}, {}, QStringLiteral("4")});
    const QList<NutritionResultsView::NutrientRowTexts> rows = NutritionResultsView::nutrientRows(
        sampleResult().nutrition, &view);
    // Looks a row up by its label and falls back on a default row. An absent nutrient therefore
    // shows up as an empty label, which is what the calcium check relies on.
    const auto find = [&](const QString& label) {
        for (const auto& row : rows) {
            if (row.label == label)
                return row;
        }
        return NutritionResultsView::NutrientRowTexts{};
    };
    // Iron of 0.25 is written with one decimal and rounds up to 0.3, whereas sodium of 1150.4 has
    // no decimals. Trans fat still gets a row at zero, with an empty daily value column instead of
    // "0%".
    EXPECT_EQ(find(QStringLiteral("Iron")), (NutritionResultsView::NutrientRowTexts{"Iron", "0.3 mg", "1%", false}));
    EXPECT_EQ(find(QStringLiteral("Sodium")), (NutritionResultsView::NutrientRowTexts{"Sodium", "1150 mg", "50%", false}));
    EXPECT_EQ(find(QStringLiteral("Trans Fat")), (NutritionResultsView::NutrientRowTexts{"Trans Fat", "0.0 g", "", true}));
    EXPECT_EQ(find(QStringLiteral("Calcium")).label, QString()) << "an absent nutrient gives no row";
    // Two dividers stay whatever is absent.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.label.isEmpty(); }), 2);
}

TEST_F(NutritionResultsViewWidget, TheRingRoundsTheShareAndColoursByTheRoundedValue)
{
    const struct {
        double percent;
        const char* text;
        qint64 rounded;
    } cases[] = {{79.6, "80%", 80}, {79.4, "79%", 79}, {49.6, "50%", 50}, {49.4, "49%", 49}};
    QWidget host;
    // Reference colours from the lower edges of the green and orange bands and from just below the
    // orange one. Comparing them with one another avoids tying the test to the theme's actual
    // colour values.
    const QColor green = NutritionResultsView::matchColor(80, &host);
    const QColor orange = NutritionResultsView::matchColor(50, &host);
    const QColor red = NutritionResultsView::matchColor(49, &host);
    EXPECT_NE(green, orange);
    EXPECT_NE(orange, red);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The share is rounded before the colour is chosen, so text and colour agree: 79.6 shows
        // "80%" and is green, while by its raw value it would fall below the bound of 80.
        MatchRateRing ring(c.percent, NutritionResultsView::matchColor(std::llround(c.percent), &host), Qt::gray);
        EXPECT_EQ(ring.centreText(), QString::fromUtf8(c.text));
        EXPECT_EQ(ring.size(), QSize(56, 56));
    }
    EXPECT_EQ(NutritionResultsView::matchColor(std::llround(79.6), &host), green);
}

TEST_F(NutritionResultsViewWidget, TappingARowReportsItsIndexAndEditedNamesAreCounted)
{
    // Pepper is row 3 and has the status uncertain, so the "Manually edited" expected there also
    // shows the edit taking precedence inside the widget.
    NutritionResultsView view({sampleResult(), {QStringLiteral("pepper")}, {}, {}, QStringLiteral("4")});
    view.resize(480, 1400);
    view.show();
    ASSERT_EQ(view.rows().size(), 5);
    EXPECT_EQ(view.rows()[0]->title(), QStringLiteral("2 onion"));
    EXPECT_EQ(view.rows()[0]->caloriesChip(), QStringLiteral("88 cal"));
    // Zqx root has no nutrition, so its chip is an empty string and not "0 cal".
    EXPECT_EQ(view.rows()[2]->caloriesChip(), QString());
    EXPECT_EQ(view.rows()[3]->status(), QStringLiteral("Manually edited"));
    ASSERT_TRUE(view.editedCountLabel());
    EXPECT_EQ(view.editedCountLabel()->text(), QStringLiteral("1 manually edited"));
    EXPECT_EQ(view.ring()->centreText(), QStringLiteral("80%"));
    QSignalSpy tapped(&view, &NutritionResultsView::ingredientTapped);
    // Without a position QTest clicks the middle of the widget. The signal has to carry 1, the
    // row's index in the ingredient list.
    QTest::mouseClick(view.rows()[1], Qt::LeftButton);
    ASSERT_EQ(tapped.size(), 1);
    EXPECT_EQ(tapped[0][0].toInt(), 1);
}

TEST_F(NutritionResultsViewWidget, ItsTextsAreWrittenInTheWindowsLanguage)
{
    QWidget window;
    auto* scope = new LocalizationScope(&window);
    // The locale is set on the window before the view is built beneath it, so the view's texts are
    // German from the start.
    ASSERT_TRUE(scope->setLocale(AppLocale::fromName(QStringLiteral("de"))));
    NutritionCalculationResult result = sampleResult();
    // Raises fiber above its bound of 50 so that one warning appears. The other checks stay quiet:
    // the macros give 256 + 840 + 738 = 1834, which is 16 away from the 1850 calories.
    result.nutrition.fiber = 60;
    auto* view = new NutritionResultsView({result, {QStringLiteral("pepper")}, {}, {}, QStringLiteral("4")}, &window);
    window.resize(480, 1600);
    window.show();
    ASSERT_EQ(view->rows().size(), 5);
    EXPECT_EQ(view->rows()[0]->caloriesChip(), QStringLiteral("88 kcal"));
    EXPECT_EQ(view->rows()[3]->status(), QStringLiteral("Von Hand bearbeitet"));
    ASSERT_TRUE(view->editedCountLabel());
    EXPECT_EQ(view->editedCountLabel()->text(), QStringLiteral("1 von Hand bearbeitet"));
    QStringList labels;
    // Gathers the texts of labels at any depth, so the checks below do not depend on how the view
    // nests its layout.
    for (const QLabel* label : view->findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"4 Portionen", "Nährwerte prüfen",
             "Tippe auf eine Zutat, um ihre USDA-Zuordnung zu ändern oder Nährwerte von Hand einzugeben.",
             "Tippe unten auf Zutaten, um ihre USDA-Zuordnung zu ändern oder Werte von Hand einzugeben."})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(labels.filter(QStringLiteral("Ballaststoffe (60 g)")).size() == 1) << labels.join(u'|').toStdString();
}

} // namespace nutrition_results_view_test
} // namespace quillmere
