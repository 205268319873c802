/*
 * Tests the nutrition panel in two layers. NutritionPanelContent::make turns inputs, mode,
 * catalogue and primary colour into plain values, and most tests check those without a widget. The
 * others put a NutritionWidget into a themed host with a router attached and drive it by clicks,
 * toggling and new inputs, then read its parts or its content back. Small builders at the top
 * supply the records and a default set of enabled nutrients, and a test changes just the fields it
 * is about. The screenshot tests run last through the same host.
 */
#include "../../theme_fixture.h"

#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "ui/widgets/nutrition/donut_chart.h"
#include "ui/widgets/nutrition/macro_stat.h"
#include "ui/widgets/nutrition/nutrient_bar.h"
#include "ui/widgets/nutrition/nutrition_bar_view.h"
#include "ui/widgets/nutrition/nutrition_donut_view.h"
#include "ui/widgets/nutrition/nutrition_panel_content.h"
#include "ui/widgets/nutrition/nutrition_widget.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace quillmere;
using namespace quillmere::test;

namespace nutrition_panel_test {

const QColor kPrimary = QColor::fromRgba(0xFF3366CC);

const AppLocalizations& english()
{
    // Static, so the catalogue is looked up once and outlives the references handed out to the
    // tests.
    static const auto catalogue = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    return *catalogue;
}

// The preview's record: one serving.
NutritionData serving()
{
    return NutritionData{.calories = 520, .protein = 28, .carbohydrates = 62, .fat = 18, .fiber = 8, .sugar = 12,
        .saturatedFat = 5, .sodium = 680, .potassium = 820, .calcium = 120, .iron = 3.2, .vitaminA = 180,
        .vitaminC = 15, .cholesterol = 45};
}

// A saved estimate: the whole recipe.
NutritionData recipeTotal()
{
    // The calculatedServings field marks the amounts as those of the whole recipe. Without it the
    // same numbers would be read as one serving.
    return NutritionData{.calories = 2000, .protein = 100, .carbohydrates = 200, .fat = 80, .sodium = 2400}.copyWith(
        {.calculatedServings = 4});
}

// Leaves the chart style, the palette and the calculate action at their defaults; tests that need
// others set them on the result. The order of the enabled nutrients matters, because the bars are
// listed in it.
NutritionPanelInputs inputs(std::optional<NutritionData> record, std::optional<QString> servings, double scale = 1.0)
{
    NutritionPanelInputs in;
    in.nutrition = std::move(record);
    in.servingsText = std::move(servings);
    in.scale = scale;
    in.enabledNutrients = {QStringLiteral("calories"), QStringLiteral("protein"), QStringLiteral("carbohydrates"),
        QStringLiteral("fat"), QStringLiteral("fiber"), QStringLiteral("sugar"), QStringLiteral("sodium")};
    return in;
}

NutritionPanelContent contentOf(const NutritionPanelInputs& in, bool perServing = true)
{
    return NutritionPanelContent::make(in, perServing, english(), kPrimary);
}

// Keeps the order of the lines, so comparing the result checks both the selection and the sorting.
QStringList identifiersOf(const std::vector<NutritionPanelContent::NutrientLine>& lines)
{
    QStringList ids;
    for (const auto& line : lines)
        ids.append(line.identifier);
    return ids;
}

// --- Header ---

struct HeaderCase {
    const char* name;
    std::optional<QString> servings;
    double scale;
    bool perServing;
    const char* title;
    // Empty when no chip is expected, which is different from a chip with an empty text.
    std::optional<QString> chip;
};

class NutritionPanelHeader : public ::testing::TestWithParam<HeaderCase> {};

// Runs with a recipe total and varies the servings text, the scale and the mode.
TEST_P(NutritionPanelHeader, TitleAndChipFollowTheServingsAndTheMode)
{
    const HeaderCase& c = GetParam();
    const NutritionPanelContent content = contentOf(inputs(recipeTotal(), c.servings, c.scale), c.perServing);
    EXPECT_EQ(content.title, QString::fromLatin1(c.title));
    EXPECT_EQ(content.chip, c.chip);
}

// The chip counts scaled servings: "Serves 4 to 6" reads as 4, and 4 × 1.5 = 6. With no count, or
// a count of 1, there is nothing to switch between, so the chip disappears and the title says
// "Total Recipe" even though per-serving mode was asked for.
INSTANTIATE_TEST_SUITE_P(Servings, NutritionPanelHeader,
    ::testing::Values(
        HeaderCase{"ScaledRangePerServing", QStringLiteral("Serves 4 to 6"), 1.5, true, "Per Serving", QStringLiteral("1 of 6")},
        HeaderCase{"ScaledRangeTotal", QStringLiteral("Serves 4 to 6"), 1.5, false, "Total Recipe", QStringLiteral("All 6")},
        HeaderCase{"Unscaled", QStringLiteral("4 servings"), 1.0, true, "Per Serving", QStringLiteral("1 of 4")},
        HeaderCase{"NoDigitsHasNoChip", QStringLiteral("a crowd"), 2.0, true, "Total Recipe", std::nullopt},
        HeaderCase{"OneServingHasNoChip", QStringLiteral("1"), 1.0, true, "Total Recipe", std::nullopt}),
    ParamName());

// The chip speaks the catalogue's language like the title beside it.
TEST(NutritionPanelHeaderLanguage, TheServingsChipIsInTheCataloguesLanguage)
{
    const auto german = lookupAppLocalizations(AppLocale(QStringLiteral("de")));
    const auto japanese = lookupAppLocalizations(AppLocale(QStringLiteral("ja")));
    // A scale of 1.5 makes the count 6, so the number in the chip also shows that the scaled count
    // reaches the translated text.
    const NutritionPanelInputs in = inputs(recipeTotal(), QStringLiteral("Serves 4 to 6"), 1.5);
    EXPECT_EQ(NutritionPanelContent::make(in, true, *german, kPrimary).chip, QStringLiteral("1 von 6"));
    EXPECT_EQ(NutritionPanelContent::make(in, false, *german, kPrimary).chip, QStringLiteral("Alle 6"));
    // Japanese names the total before the one serving, the reverse of English, so the numbers have
    // to be placed by the catalogue and not joined in a fixed order.
    EXPECT_EQ(NutritionPanelContent::make(in, true, *japanese, kPrimary).chip, QStringLiteral("6人分中1人分"));
}

// --- Calories of the bar view ---

struct CaloriesCase {
    const char* name;
    bool recipeTotal;
    double scale;
    bool perServing;
    qint64 shown;
    // The calories of the mode that is not being shown.
    const char* line;
};

class NutritionPanelCalories : public ::testing::TestWithParam<CaloriesCase> {};

// Both lines count the servings the chip shows: the scaled total's per-serving figure is the
// unscaled one's, and the total at a scale is the scaled total.
TEST_P(NutritionPanelCalories, TheOtherModesLineAgreesWithTheChip)
{
    const CaloriesCase& c = GetParam();
    // The second record has no calculatedServings, so its 500 kcal are those of one serving.
    const NutritionData record = c.recipeTotal ? recipeTotal() : NutritionData{.calories = 500, .protein = 20};
    const NutritionPanelContent content = contentOf(inputs(record, QStringLiteral("4"), c.scale), c.perServing);
    EXPECT_EQ(content.barCalories, c.shown);
    EXPECT_EQ(content.servingsCalories, QString::fromLatin1(c.line));
}

// The total of 2000 for 4 servings is 500 each. At 1.5 it becomes 3000 for 6, still 500 each, so
// scaling changes just the total. The serving record reaches its total the other way: 500 × 4 × 2
// = 4000.
INSTANTIATE_TEST_SUITE_P(Modes, NutritionPanelCalories,
    ::testing::Values(CaloriesCase{"TotalPerServing", true, 1.0, true, 500, "2000 kcal total"},
        CaloriesCase{"TotalPerServingScaled", true, 1.5, true, 500, "3000 kcal total"},
        CaloriesCase{"TotalInTotalMode", true, 1.0, false, 2000, "500 kcal per serving"},
        CaloriesCase{"TotalInTotalModeScaled", true, 1.5, false, 3000, "500 kcal per serving"},
        CaloriesCase{"ServingPerServingScaled", false, 2.0, true, 500, "4000 kcal total"},
        CaloriesCase{"ServingInTotalModeScaled", false, 2.0, false, 4000, "500 kcal per serving"}),
    ParamName());

TEST(NutritionPanel, WithoutServingsOrCaloriesThereIsNoServingsLine)
{
    // Without a serving count there is no second mode to give calories for, so the line is left
    // out and not shown with a guess.
    EXPECT_EQ(contentOf(inputs(recipeTotal(), QStringLiteral("a crowd"))).servingsCalories, std::nullopt);
    EXPECT_EQ(contentOf(inputs(recipeTotal(), std::nullopt)).servingsCalories, std::nullopt);
    const NutritionPanelContent noCalories = contentOf(inputs(NutritionData{.protein = 10}, QStringLiteral("4")));
    EXPECT_EQ(noCalories.barCalories, std::nullopt);
    EXPECT_EQ(noCalories.servingsCalories, std::nullopt);
    // The bar view keeps missing calories as an empty optional, while the field for the donut is a
    // plain number and falls back to 0.
    EXPECT_EQ(noCalories.calories, 0) << "the donut's centre reads 0";
}

// --- What is listed ---

TEST(NutritionPanel, DonutDetailsFollowTheTableAndBarsTheSetsOrder)
{
    NutritionPanelInputs in = inputs(serving(), QStringLiteral("4"));
    // Mixes the order on purpose and adds two names that must not appear: water has no entry in
    // the nutrient table, and zinc has no value in serving().
    in.enabledNutrients = {QStringLiteral("iron"), QStringLiteral("fiber"), QStringLiteral("water"),
        QStringLiteral("calories"), QStringLiteral("sodium"), QStringLiteral("potassium"), QStringLiteral("protein"),
        QStringLiteral("zinc")};
    const NutritionPanelContent content = contentOf(in);
    EXPECT_EQ(identifiersOf(content.detailRows),
        (QStringList{QStringLiteral("sodium"), QStringLiteral("potassium"), QStringLiteral("iron")}))
        << "table order, never the macro set, only nutrients with a value, no row for water";
    EXPECT_EQ(identifiersOf(content.bars), (QStringList{QStringLiteral("iron"), QStringLiteral("fiber"),
                                               QStringLiteral("sodium"), QStringLiteral("potassium"), QStringLiteral("protein")}))
        << "the set's order, without calories, unknown or unset nutrients";
}

TEST(NutritionPanel, SodiumReadsWithItsUnitAndShareOfTheDailyValue)
{
    const NutritionPanelContent content = contentOf(inputs(serving(), QStringLiteral("4")));
    // Sodium is what remains of the default set, as the details leave out calories, protein,
    // carbohydrates, fat, fiber and sugar.
    ASSERT_EQ(content.detailRows.size(), 1u);
    const auto& sodium = content.detailRows[0];
    EXPECT_EQ(sodium.label, QStringLiteral("Sodium"));
    EXPECT_EQ(sodium.value, QStringLiteral("680mg"));
    // 680 mg is 29.6 percent of the daily value, rounded to 30.
    EXPECT_EQ(sodium.percent, 30);
    EXPECT_FALSE(sodium.isSubItem);
}

TEST(NutritionPanel, TransFatShowsAsABarWithoutAShareAndNeverInTheDonutDetails)
{
    // The record has no fiber, sugar or sodium, so those enabled nutrients drop out of the bars
    // and two lines are left.
    NutritionPanelInputs in = inputs(NutritionData{.calories = 200, .fat = 10, .transFat = 1.5}, std::nullopt);
    in.enabledNutrients.append(QStringLiteral("transFat"));
    const NutritionPanelContent content = contentOf(in);
    EXPECT_TRUE(content.detailRows.empty());
    ASSERT_EQ(identifiersOf(content.bars), (QStringList{QStringLiteral("fat"), QStringLiteral("transFat")}));
    // 1.5 is not below one, so it is shown whole, and the half rounds away from zero.
    EXPECT_EQ(content.bars[1].value, QStringLiteral("2g"));
    EXPECT_EQ(content.bars[1].percent, std::nullopt);
    // Marks the line as part of the fat above it; sodium in the test before is not marked.
    EXPECT_TRUE(content.bars[1].isSubItem);
}

TEST(NutritionPanel, DonutFiguresReadCarbohydratesFatThenProtein)
{
    const NutritionPanelContent content = contentOf(inputs(serving(), QStringLiteral("4")));
    ASSERT_EQ(content.macroFigures.size(), 3u);
    // 4 × 62 = 248, 9 × 18 = 162, 4 × 28 = 112 of 522 kcal.
    const std::tuple<const char*, qint64, const char*, const char*> expected[] = {
        {"carbohydrates", 48, "62 g", "Carbs"}, {"fat", 31, "18 g", "Fat"}, {"protein", 21, "28 g", "Protein"}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& [identifier, percent, grams, label] = expected[i];
        SCOPED_TRACE(identifier);
        EXPECT_EQ(content.macroFigures[i].identifier, QLatin1String(identifier));
        EXPECT_EQ(content.macroFigures[i].percent, percent);
        EXPECT_EQ(content.macroFigures[i].grams, QLatin1String(grams));
        EXPECT_EQ(content.macroFigures[i].label, QLatin1String(label));
    }
    // The calories come from the record and are not recomputed from the macronutrients, which
    // would give 522.
    EXPECT_EQ(content.calories, 520);
}

TEST(NutritionPanel, NoMacronutrientsGiveZeroSharesAndZeroFigures)
{
    const NutritionPanelContent content =
        contentOf(inputs(NutritionData{.calories = 0, .protein = 0, .carbohydrates = 0, .fat = 0}, std::nullopt));
    // The zeros are set values, so the panel has something to show. The shares still have to cope
    // with a total of 0.
    EXPECT_FALSE(content.isEmpty);
    EXPECT_EQ(content.shares, NutritionFigures::MacroShares{});
    for (const auto& figure : content.macroFigures)
        EXPECT_EQ(figure.percent, 0) << figure.identifier.toStdString();
}

TEST(NutritionPanel, ARecordOfSodiumAloneIsEmpty)
{
    // Sodium is not among the nutrients that decide whether a record counts as empty, so this one
    // is treated like no record.
    EXPECT_TRUE(contentOf(inputs(NutritionData{.sodium = 680}, QStringLiteral("4"))).isEmpty);
    EXPECT_TRUE(contentOf(inputs(std::nullopt, QStringLiteral("4"))).isEmpty);
}

// --- The widget ---

class NutritionPanelWidget : public ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        apply(AppColorTheme::quillmere, ThemeMode::light);
        m_host = std::make_unique<QWidget>();
        m_host->setObjectName(QStringLiteral("panelHost"));
        // Ties the router and the guard to the host before any panel exists, so a panel inside the
        // host can navigate. The settings link test relies on it.
        Navigator::attach(m_host.get(), m_router, m_guard);
        m_layout = new QVBoxLayout(m_host.get());
        m_layout->setContentsMargins(16, 16, 16, 16);
    }

    void TearDown() override
    {
        // Destroys the panel and the layout while the router, the guard and the themed base are
        // still alive.
        m_host.reset();
        ThemedTest::TearDown();
    }

    // Creates the panel as a child of the host, which owns it, and returns it laid out. The test
    // must not delete it.
    NutritionWidget* show(NutritionPanelInputs in, int width = 520)
    {
        auto* panel = new NutritionWidget(std::move(in), m_host.get());
        m_layout->addWidget(panel);
        // Takes up spare height below the panel, so that the panel is not stretched when the host
        // is taller than needed.
        m_layout->addStretch(1);
        // The height of 100 is provisional. The real one is taken from the size hint once the host
        // is shown at its final width.
        m_host->resize(width, 100);
        m_host->show();
        m_host->resize(width, m_host->sizeHint().height());
        QCoreApplication::processEvents();
        return panel;
    }

    // The router and the guard are declared before the host, so they are also destroyed after it
    // if TearDown has not already reset it.
    AppRouter m_router{QStringLiteral("/")};
    NavigationGuard m_guard;
    std::unique_ptr<QWidget> m_host;
    QVBoxLayout* m_layout = nullptr;
};

TEST_F(NutritionPanelWidget, TheChipSwitchesBetweenOneServingAndTheWholeRecipe)
{
    NutritionWidget* panel = show(inputs(recipeTotal(), QStringLiteral("Serves 4 to 6"), 1.5));
    // An assertion that ends the test, because the next lines use the pointer.
    ASSERT_NE(panel->servingsChip(), nullptr);
    EXPECT_TRUE(panel->isPerServing());
    EXPECT_EQ(panel->servingsChip()->text(), QStringLiteral("1 of 6"));
    EXPECT_EQ(panel->titleLabel()->text(), QStringLiteral("Per Serving"));
    ASSERT_NE(panel->donutView(), nullptr);
    // 2000 for the 4 unscaled servings, the same 500 as 3000 for the 6 shown in the chip.
    EXPECT_EQ(panel->content().calories, 500);

    QTest::mouseClick(panel->servingsChip(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->isPerServing());
    // The chip is fetched from the panel again after the click, so the test does not depend on the
    // old button surviving the switch.
    EXPECT_EQ(panel->servingsChip()->text(), QStringLiteral("All 6"));
    EXPECT_EQ(panel->titleLabel()->text(), QStringLiteral("Total Recipe"));
    // The whole recipe at its scale: 2000 × 1.5.
    EXPECT_EQ(panel->content().calories, 3000);

    QTest::mouseClick(panel->servingsChip(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->isPerServing());
}

TEST_F(NutritionPanelWidget, NewInputsKeepTheModeAndSwitchTheView)
{
    NutritionWidget* panel = show(inputs(serving(), QStringLiteral("4")));
    // Leaves per-serving mode before the inputs change. The mode belongs to the panel and not to
    // the inputs, so it has to survive setInputs.
    panel->toggleServingsMode();
    NutritionPanelInputs bars = inputs(serving(), QStringLiteral("4"));
    bars.chartStyle = NutritionChartStyle::bars;
    panel->setInputs(bars);
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->isPerServing());
    EXPECT_EQ(panel->donutView(), nullptr);
    ASSERT_NE(panel->barView(), nullptr);
    EXPECT_EQ(panel->content().barCalories, 2080) << "the serving times four";
    // Searches below the host and not through the panel's accessor, so an old donut view that is
    // still in the widget tree would be found.
    EXPECT_EQ(m_host->findChildren<NutritionDonutView*>().size(), 0) << "the old view is gone";
}

TEST_F(NutritionPanelWidget, BarsAreDrawnOnlyForNutrientsWithADailyValue)
{
    // Iron at 21.6 is 120 percent of its daily value, past the end of a bar, and trans fat has no
    // daily value.
    NutritionPanelInputs in = inputs(NutritionData{.calories = 300, .protein = 60, .transFat = 1, .iron = 21.6}, std::nullopt);
    in.chartStyle = NutritionChartStyle::bars;
    in.enabledNutrients = {QStringLiteral("transFat"), QStringLiteral("iron"), QStringLiteral("protein")};
    NutritionWidget* panel = show(in);
    ASSERT_NE(panel->barView(), nullptr);
    // A nutrient's row is found by its object name, "nutrientBar_" followed by the identifier.
    // Renaming the rows in the view breaks these lookups.
    auto* transFat = panel->barView()->findChild<QWidget*>(QStringLiteral("nutrientBar_transFat"));
    ASSERT_NE(transFat, nullptr);
    // The row itself exists, but without a daily value it holds neither a bar nor a percentage.
    EXPECT_EQ(transFat->findChild<NutrientBar*>(), nullptr);
    EXPECT_EQ(transFat->findChild<QLabel*>(QStringLiteral("percent")), nullptr);

    auto* iron = panel->barView()->findChild<QWidget*>(QStringLiteral("nutrientBar_iron"))->findChild<NutrientBar*>();
    ASSERT_NE(iron, nullptr);
    // The fill is limited to 1.0. Going over the daily value shows in the colour checked next.
    EXPECT_DOUBLE_EQ(iron->fill(), 1.0) << "120 % fills the bar";
    EXPECT_EQ(iron->color().rgba(), 0xFFEF5350);
    auto* protein = panel->barView()->findChild<QWidget*>(QStringLiteral("nutrientBar_protein"))->findChild<NutrientBar*>();
    ASSERT_NE(protein, nullptr);
    // Protein keeps its palette colour whatever its share. The inputs set no palette, so this also
    // fixes classic as the default.
    EXPECT_EQ(protein->color(), NutritionColors::of(NutritionPalette::classic).protein);
}

TEST_F(NutritionPanelWidget, TappingTheEmptyPanelRunsTheCalculateAction)
{
    int runs = 0;
    // The record exists but counts as empty, so the panel offers the calculation although sodium
    // has a value.
    NutritionPanelInputs in = inputs(NutritionData{.sodium = 680}, QStringLiteral("4"));
    in.onCalculate = [&runs] { ++runs; };
    NutritionWidget* panel = show(in);
    EXPECT_TRUE(panel->content().isEmpty);
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("nutritionEmptyHint"))->text(),
        QStringLiteral("Tap to calculate nutrition"));
    // Clicks the centre of the panel itself and not a button, since the whole empty panel is the
    // target.
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->rect().center());
    EXPECT_EQ(runs, 1);
}

TEST_F(NutritionPanelWidget, WithoutAnActionTheEmptyPanelPointsToTheEditor)
{
    NutritionWidget* panel = show(inputs(std::nullopt, std::nullopt));
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("nutritionEmptyHint"))->text(),
        QStringLiteral("Calculate from the edit screen"));
    // With no action set, the click must pass without calling an empty std::function, which would
    // throw.
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->rect().center()); // nothing to run
    // The empty panel has neither the chip nor the settings link, though a filled one shows the
    // link by default.
    EXPECT_EQ(panel->servingsChip(), nullptr);
    EXPECT_EQ(panel->settingsLink(), nullptr);
}

TEST_F(NutritionPanelWidget, TheSettingsLinkOpensTheNutritionSettingsAsANewPage)
{
    NutritionWidget* panel = show(inputs(serving(), QStringLiteral("4")));
    ASSERT_NE(panel->settingsLink(), nullptr);
    EXPECT_EQ(panel->settingsLink()->text(), QStringLiteral("Nutrition settings"));
    panel->settingsLink()->click();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::NutritionSettings));
    // The settings were added on top of the current page; replacing it would leave nothing to go
    // back to.
    EXPECT_TRUE(m_router.canGoBack());

    NutritionPanelInputs preview = inputs(serving(), QStringLiteral("4"));
    preview.showSettingsLink = false;
    // Changes the inputs of a panel that already shows the link, so this checks that the link is
    // removed and not merely left out at creation.
    panel->setInputs(preview);
    EXPECT_EQ(panel->settingsLink(), nullptr);
}

// --- Screenshots ---

struct ShotCase {
    const char* name;
    ThemeMode mode;
};

class NutritionPanelShots : public NutritionPanelWidget, public ::testing::WithParamInterface<ShotCase> {
protected:
    // Fits the host to the current content before saving, as the views differ in height. The theme
    // goes into the file name, so the light and dark runs do not overwrite each other.
    void shoot(NutritionWidget* panel, const char* name)
    {
        m_host->resize(m_host->width(), m_host->sizeHint().height());
        QCoreApplication::processEvents();
        const QString suffix = GetParam().mode == ThemeMode::dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        // An empty result counts as a failure. The picture itself is not compared with anything
        // here.
        EXPECT_FALSE(saveScreenshot(m_host.get(), QString::fromLatin1(name) + suffix).isEmpty());
        Q_UNUSED(panel);
    }
};

TEST_P(NutritionPanelShots, DonutBarsEmptyAndTotalInBothThemes)
{
    // Applied before the panel is created, replacing the light theme set in SetUp.
    apply(AppColorTheme::quillmere, GetParam().mode);
    NutritionPanelInputs in = inputs(serving(), QStringLiteral("4 servings"));
    in.enabledNutrients << QStringLiteral("saturatedFat") << QStringLiteral("potassium") << QStringLiteral("iron")
                        << QStringLiteral("vitaminC") << QStringLiteral("cholesterol");
    NutritionWidget* panel = show(in);
    shoot(panel, "nutrition_panel_donut");

    // The four pictures come from one panel taken through its states in order, so each step builds
    // on the one before.
    in.chartStyle = NutritionChartStyle::bars;
    panel->setInputs(in);
    shoot(panel, "nutrition_panel_bars");

    // The panel now shows the whole recipe, 4 × 520 = 2080 kcal, and stays in this mode for the
    // last picture.
    panel->toggleServingsMode();
    shoot(panel, "nutrition_panel_total");

    NutritionPanelInputs empty = inputs(std::nullopt, QStringLiteral("4"));
    // An action that does nothing is enough to get the hint that invites a tap instead of the one
    // about the edit screen.
    empty.onCalculate = [] {};
    panel->setInputs(empty);
    shoot(panel, "nutrition_panel_empty");
}

INSTANTIATE_TEST_SUITE_P(Themes, NutritionPanelShots,
    ::testing::Values(ShotCase{"Light", ThemeMode::light}, ShotCase{"Dark", ThemeMode::dark}), ParamName());

} // namespace nutrition_panel_test
