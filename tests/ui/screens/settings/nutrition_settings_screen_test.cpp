/*
 * Drives the nutrition settings page inside the app shell and checks what each control does to the
 * live settings, the preference file and the preview on the page. A test opens the page through
 * its route, clicks a switch, swatch or segment, lets the events run, and then compares. The file
 * is read back through a second store, so a change that stayed in memory would be noticed.
 * Settings that a test needs from the start are stored before the page is opened. The last part
 * saves a picture of the page in each theme.
 */
#include "../../shell_fixture.h"

#include "platform/preference_store.h"
#include "providers/settings_notifier.h"
#include "router/route_table.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/settings/nutrient_switch_row.h"
#include "ui/screens/settings/nutrition_settings_screen.h"
#include "ui/screens/settings/palette_swatch.h"
#include "ui/screens/settings/palette_swatches.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/group_label.h"
#include "ui/widgets/nutrition/nutrition_bar_view.h"
#include "ui/widgets/nutrition/nutrition_donut_view.h"
#include "ui/widgets/nutrition/nutrition_widget.h"
#include "ui/widgets/toggle_switch.h"
#include "ui/widgets/touch_segment_button.h"
#include "ui/widgets/touch_segmented.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace nutrition_settings_test {

using Screen = quillmere::NutritionSettingsScreen;

// Keeps the order of the names, so comparing against the result checks the order of a set as well
// as its members.
QStringList ids(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list.append(QString::fromLatin1(name));
    return list;
}

// Reduces the panel's lines to their identifiers in panel order, which makes them comparable with
// ids().
QStringList identifiersOf(const std::vector<NutritionPanelContent::NutrientLine>& lines)
{
    QStringList list;
    for (const auto& line : lines)
        list.append(line.identifier);
    return list;
}

// The page inside the shell, pushed from home, over a real preference file.
class NutritionSettingsScreen : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerScreens(m_pages, *m_context);
    }

    // The window gets its size before the push, so the page is built at that width. A missing page
    // is recorded with EXPECT and returned as null, because the fatal ASSERT form cannot be used
    // in a function that returns a value.
    Screen* open(int windowWidth = 1200)
    {
        m_window->resize(windowWidth, 900);
        m_router.push(routeLocation(Route::NutritionSettings));
        settle();
        auto* screen = m_window->findChild<Screen*>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // The settings as the next launch reads them, from a store of its own over the same file.
    AppSettings storedSettings() const
    {
        PreferenceStore fresh(m_dir.filePath(QStringLiteral("preferences.ini")));
        return SettingsNotifier::load(fresh);
    }

    // A failed ASSERT here leaves only this helper, not the calling test. The click is not
    // followed by settle(), so callers do that before they check anything.
    static void flip(Screen* screen, const char* identifier)
    {
        NutrientSwitchRow* row = screen->switchRow(QString::fromLatin1(identifier));
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(row->toggle(), Qt::LeftButton);
    }
};

TEST_F(NutritionSettingsScreen, ThePreviewShowsTheSampleAsOneServingOfFour)
{
    Screen* screen = open();
    NutritionWidget* preview = screen->preview();
    EXPECT_TRUE(preview->isPerServing());
    ASSERT_NE(preview->servingsChip(), nullptr);
    EXPECT_EQ(preview->servingsChip()->text(), QStringLiteral("1 of 4"));
    EXPECT_EQ(preview->settingsLink(), nullptr);
    EXPECT_NE(preview->donutView(), nullptr);
    EXPECT_EQ(preview->content().calories, 520);

    // One click on the chip changes what the open preview counts: 520 calories become 4 × 520 =
    // 2080.
    preview->servingsChip()->click();
    settle();
    EXPECT_EQ(preview->content().calories, 2080) << "the sample times four";
}

TEST_F(NutritionSettingsScreen, TheColumnIsAtMost760Wide)
{
    Screen* screen = open(1400);
    auto* scroll = screen->findChild<QScrollArea*>(QStringLiteral("nutritionSettingsScroll"));
    ASSERT_NE(scroll, nullptr);
    // The upper bound is the cap itself. The lower one catches a column that shrinks to its
    // contents although a 1400 wide window leaves plenty of room.
    EXPECT_LE(scroll->width(), 760);
    EXPECT_GE(scroll->width(), 700);
}

TEST_F(NutritionSettingsScreen, ChoosingBarsIsStoredAndShownAtOnce)
{
    Screen* screen = open();
    EXPECT_EQ(screen->styleSwitch()->selectedIndex(), 0);
    // Segment 0 is the donut and segment 1 the bars. The choice is then looked for in the live
    // settings, in the file and in the widgets, since each of them could miss it separately.
    QTest::mouseClick(screen->styleSwitch()->segmentAt(1), Qt::LeftButton);
    settle();
    EXPECT_EQ(m_context->settings().value().nutritionChartStyle, NutritionChartStyle::bars);
    EXPECT_EQ(storedSettings().nutritionChartStyle, NutritionChartStyle::bars);
    EXPECT_EQ(screen->styleSwitch()->selectedIndex(), 1);
    EXPECT_NE(screen->preview()->barView(), nullptr);
    // The preview holds one view at a time, so the donut has to be gone and not just covered.
    EXPECT_EQ(screen->preview()->donutView(), nullptr);
    EXPECT_TRUE(screen->preview()->isPerServing()) << "the preview keeps its mode";
}

TEST_F(NutritionSettingsScreen, ASwatchStoresItsPaletteAndMarksItselfEvenWhenAlreadyCurrent)
{
    Screen* screen = open();
    PaletteSwatches* swatches = screen->swatches();
    EXPECT_TRUE(swatches->swatch(NutritionPalette::classic)->isSelected());
    // Counts notices, not distinct values. Choosing the same palette a second time must raise it
    // from 1 to 2 although the setting stays equal.
    int published = 0;
    QObject::connect(&m_context->settings().state(), &ChangeNotifier::changed, m_window.get(), [&published] { ++published; });

    QTest::mouseClick(swatches->swatch(NutritionPalette::cool), Qt::LeftButton);
    settle();
    EXPECT_EQ(storedSettings().nutritionPalette, NutritionPalette::cool);
    EXPECT_TRUE(swatches->swatch(NutritionPalette::cool)->isSelected());
    EXPECT_FALSE(swatches->swatch(NutritionPalette::classic)->isSelected());
    EXPECT_EQ(screen->preview()->content().colors, NutritionColors::of(NutritionPalette::cool));
    EXPECT_EQ(published, 1);

    QTest::mouseClick(swatches->swatch(NutritionPalette::cool), Qt::LeftButton);
    settle();
    EXPECT_EQ(published, 2) << "the current swatch writes too";
    EXPECT_TRUE(swatches->swatch(NutritionPalette::cool)->isSelected());
}

// Turning a nutrient off takes its identifier out of the set, and turning it on appends it. Fiber
// therefore moves from its default place between fat and sugar to the place after sodium, and the
// bars follow the order of the set.
TEST_F(NutritionSettingsScreen, TurningFiberOffAndOnMovesItToTheEndOfTheSetAndOfTheBars)
{
    ASSERT_TRUE(m_context->settings().setNutritionChartStyle(NutritionChartStyle::bars).ok);
    Screen* screen = open();
    flip(screen, "fiber");
    settle();
    EXPECT_FALSE(screen->switchRow(QStringLiteral("fiber"))->toggle()->isChecked());
    EXPECT_FALSE(storedSettings().enabledNutrients.contains(QStringLiteral("fiber")));
    flip(screen, "fiber");
    settle();
    const QStringList expected = ids({"calories", "protein", "carbohydrates", "fat", "sugar", "sodium", "fiber"});
    EXPECT_EQ(m_context->settings().value().enabledNutrients, expected);
    EXPECT_EQ(storedSettings().enabledNutrients, expected);
    EXPECT_TRUE(screen->switchRow(QStringLiteral("fiber"))->toggle()->isChecked());
    // Calories belong to the set but get no bar, so seven enabled nutrients give six bars.
    EXPECT_EQ(identifiersOf(screen->preview()->content().bars),
        ids({"protein", "carbohydrates", "fat", "sugar", "sodium", "fiber"}));
}

TEST_F(NutritionSettingsScreen, ResetRestoresTheSevenDefaultsInTheirOrder)
{
    // Overlaps the defaults in sodium alone. The reset has to drop iron and zinc and bring back
    // the other six, with sodium last again, so merely adding the missing names would not pass.
    ASSERT_TRUE(m_context->settings().setEnabledNutrients(ids({"iron", "sodium", "zinc"})).ok);
    Screen* screen = open();
    EXPECT_FALSE(screen->switchRow(QStringLiteral("protein"))->toggle()->isChecked());
    screen->resetButton()->click();
    settle();
    const QStringList defaults = ids({"calories", "protein", "carbohydrates", "fat", "fiber", "sugar", "sodium"});
    EXPECT_EQ(storedSettings().enabledNutrients, defaults);
    EXPECT_TRUE(screen->switchRow(QStringLiteral("protein"))->toggle()->isChecked());
    EXPECT_FALSE(screen->switchRow(QStringLiteral("iron"))->toggle()->isChecked());
}

TEST_F(NutritionSettingsScreen, CaloriesStayOnAndLockedEvenWhenMissingFromTheSet)
{
    // The stored set leaves calories out on purpose. The page must show them as on without putting
    // them into the file.
    ASSERT_TRUE(m_context->settings().setEnabledNutrients(ids({"protein"})).ok);
    Screen* screen = open();
    NutrientSwitchRow* calories = screen->switchRow(QStringLiteral("calories"));
    EXPECT_TRUE(calories->toggle()->isChecked());
    EXPECT_FALSE(calories->toggle()->isEnabled());
    EXPECT_NE(calories->findChild<QLabel*>(), nullptr);
    // The row may hold several labels, so the text is searched for in all of them and does not
    // depend on their order.
    bool saysAlwaysVisible = false;
    for (QLabel* label : calories->findChildren<QLabel*>())
        saysAlwaysVisible = saysAlwaysVisible || label->text() == QStringLiteral("Always visible");
    EXPECT_TRUE(saysAlwaysVisible);
    // The toggle is disabled, so this click must write nothing and the stored set remains protein
    // alone.
    QTest::mouseClick(calories->toggle(), Qt::LeftButton);
    settle();
    EXPECT_EQ(storedSettings().enabledNutrients, ids({"protein"}));
    EXPECT_EQ(screen->preview()->content().calories, 520) << "the panel shows calories regardless";
}

TEST_F(NutritionSettingsScreen, TurningOnTransFatIsStoredAndTheDonutNeverListsIt)
{
    Screen* screen = open();
    // Trans fat is outside the default set, so a single flip turns it on.
    flip(screen, "transFat");
    settle();
    EXPECT_TRUE(storedSettings().enabledNutrients.contains(QStringLiteral("transFat")));
    // The sample has no trans fat, so neither view lists it.
    EXPECT_FALSE(identifiersOf(screen->preview()->content().detailRows).contains(QStringLiteral("transFat")));
    EXPECT_FALSE(identifiersOf(screen->preview()->content().bars).contains(QStringLiteral("transFat")));
}

TEST_F(NutritionSettingsScreen, EverySwitchFollowsTheTableWithGroupHeadings)
{
    Screen* screen = open();
    // Samples a few identifiers across the groups; the count below catches a row that is missing
    // or doubled elsewhere. A nutrient added to the page changes that count of 34.
    for (const char* identifier : {"calories", "saturatedFat", "potassium", "selenium", "vitaminA", "choline"})
        EXPECT_NE(screen->switchRow(QString::fromLatin1(identifier)), nullptr) << identifier;
    EXPECT_EQ(screen->switchRow(QStringLiteral("water")), nullptr);
    EXPECT_EQ(screen->findChildren<NutrientSwitchRow*>().size(), 34);
    QStringList headings;
    for (GroupLabel* group : screen->findChildren<GroupLabel*>())
        headings.append(group->label()->text());
    // Compares the whole list, so an extra heading or a different order fails too.
    EXPECT_EQ(headings, ids({"Macronutrients", "Minerals", "Vitamins"}));
}

TEST_F(NutritionSettingsScreen, TheRouteOpensThePageFromADeepLink)
{
    // The path is spelled out instead of taken from routeLocation(), so a change to the path
    // itself fails here even when the route table agrees with it.
    m_router.push(QStringLiteral("/settings/nutrition"));
    settle();
    auto* screen = m_window->findChild<Screen*>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
}

// --- Screenshots ---

struct ShotCase {
    const char* name;
    ThemeMode mode;
};

// Builds on the page's own fixture to reuse open() and the registered screens; only the theme
// varies between cases.
class NutritionSettingsScreenShots : public NutritionSettingsScreen, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(NutritionSettingsScreenShots, ThePageInBothThemes)
{
    apply(AppColorTheme::quillmere, GetParam().mode);
    // Palette and nutrients are stored before the page opens, so it starts out with them. The set
    // holds nine names: the seven defaults plus potassium and iron.
    ASSERT_TRUE(m_context->settings().setNutritionPalette(NutritionPalette::warm).ok);
    ASSERT_TRUE(m_context->settings().setEnabledNutrients(
        ids({"calories", "protein", "carbohydrates", "fat", "fiber", "sugar", "sodium", "potassium", "iron"})).ok);
    open(1100);
    // Each theme gets a file name of its own, nutrition_settings_light or nutrition_settings_dark,
    // so the second picture does not replace the first.
    const QString suffix = GetParam().mode == ThemeMode::dark ? QStringLiteral("_dark") : QStringLiteral("_light");
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("nutrition_settings") + suffix).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Themes, NutritionSettingsScreenShots,
    ::testing::Values(ShotCase{"Light", ThemeMode::light}, ShotCase{"Dark", ThemeMode::dark}), ParamName());

} // namespace nutrition_settings_test
