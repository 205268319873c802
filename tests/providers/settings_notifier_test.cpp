/*
 * Checks the settings record against the preference file it is loaded from, the setters that
 * change it and the watchers told of a change. SettingsFile puts a store and a notifier over a
 * temporary file, and two tables of cases run through one shared test body each. A successful
 * setter writes its keys and publishes one new record; a failed one leaves record and store as
 * they were. Results are checked in memory, as text on disk, and through a second load from a copy
 * of the file, which stands for the next launch.
 */
#include "providers/settings_notifier.h"

#include "support/preference_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <memory>

namespace quillmere {
namespace {

using test::TempDir;

// A preference file in a private folder, with a store and a settings notifier over it.
struct SettingsFile {
    // A null ini, the default, means that no file is written and the store starts fresh. Other
    // text is put under the [General] header, so callers pass bare key=value lines. The record is
    // loaded here, before a test can connect a watcher.
    explicit SettingsFile(const QByteArray& ini = {})
        : path(ini.isNull() ? dir.filePath("preferences.ini") : dir.write("preferences.ini", "[General]\n" + ini))
        , store(std::make_unique<PreferenceStore>(path))
        , notifier(std::make_unique<SettingsNotifier>(*store))
    {
    }

    // The record as the next launch of the app reads it from this file.
    AppSettings nextLaunch() const
    {
        // Reading a copy through a second store keeps the open store out of it: what comes back is
        // what reached the file.
        PreferenceStore next(test::copyAsNextLaunch(path));
        return SettingsNotifier::load(next);
    }
    // Gives the value as the file holds it, so numbers and booleans are strings such as "7" or
    // "false", and several entries are a string list. A missing key gives an invalid QVariant.
    QVariant onDisk(const QString& key) const { return test::storedOnDisk(path, key); }

    // The order of these members matters. The path is made from the folder, the store from the
    // path and the notifier from the store, and they are destroyed the other way round.
    TempDir dir;
    QString path;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<SettingsNotifier> notifier;
};

QColor argb(quint32 value)
{
    // fromRgba keeps the alpha byte; constructing a QColor directly from the number would make the
    // colour opaque.
    return QColor::fromRgba(value);
}

TEST(SettingsLoad, AFreshStoreGivesEveryDefault)
{
    SettingsFile file;
    const AppSettings& s = file.notifier->value();
    EXPECT_EQ(s.appTheme, AppColorTheme::quillmere);
    EXPECT_EQ(s.themeMode, ThemeMode::system);
    EXPECT_FALSE(s.kitchenBuddyEnabled);
    EXPECT_EQ(s.measurementSystem, MeasurementSystem::us);
    EXPECT_EQ(s.currentCookbookId, std::nullopt);
    EXPECT_EQ(s.languageCode, "system");
    EXPECT_TRUE(s.allergens.isEmpty());
    EXPECT_TRUE(s.quickAccessShowHistory);
    EXPECT_EQ(s.quickAccessHistoryCount, 20);
    EXPECT_TRUE(s.quickAccessShowMealPlan);
    EXPECT_TRUE(s.quickAccessShowPinned);
    EXPECT_EQ(s.recipePlaceholderMode, PlaceholderImageMode::custom);
    EXPECT_EQ(s.cookbookPlaceholderMode, PlaceholderImageMode::custom);
    EXPECT_EQ(s.recipeLayoutMode, RecipeLayoutMode::stacked);
    EXPECT_EQ(s.recipeEditLayoutMode, RecipeEditLayoutMode::stacked);
    EXPECT_EQ(s.nutritionDisplayMode, NutritionDisplayMode::perServing);
    EXPECT_EQ(s.nutritionChartStyle, NutritionChartStyle::donut);
    EXPECT_EQ(s.nutritionPalette, NutritionPalette::classic);
    EXPECT_FALSE(s.showExpandedNutrition);
    // The order counts as well, since string lists compare item by item. The toggleNutrient cases
    // further down start from this list.
    EXPECT_EQ(s.enabledNutrients,
        (QStringList{"calories", "protein", "carbohydrates", "fat", "fiber", "sugar", "sodium"}));
    EXPECT_EQ(s.textScaleFactor, 1.0);
    EXPECT_EQ(s.weekStartDay, 1);
    EXPECT_EQ(s.ingredientLayout, IngredientLayout::inline_);
    EXPECT_TRUE(s.showSurpriseMe);
    EXPECT_EQ(s.customBgColor, std::nullopt);
    EXPECT_EQ(s.customPrimaryColor, std::nullopt);
    EXPECT_EQ(s.customAccentColor, std::nullopt);
    EXPECT_TRUE(s.customDarkLinked);
    EXPECT_EQ(s.customDarkBgColor, std::nullopt);
    EXPECT_EQ(s.customDarkPrimaryColor, std::nullopt);
    EXPECT_EQ(s.customDarkAccentColor, std::nullopt);
    // Loading a fresh store writes nothing.
    EXPECT_TRUE(file.store->readString("kitchen_buddy_enabled").value == std::nullopt);
}

TEST(SettingsLoad, ReadsEveryKeyAsAnEarlierVersionWroteIt)
{
    SettingsFile file(R"(app_theme=forest
theme_mode=dark
kitchen_buddy_enabled=true
measurement_system=metric
current_cookbook_id=cb_42
language_code=de
allergens=tree_nuts, milk
quick_access_show_history=false
quick_access_history_count=7
quick_access_show_meal_plan=false
quick_access_show_pinned=false
recipe_placeholder_mode=gradient
cookbook_placeholder_mode=theme
recipe_layout_mode=tabbed
recipe_edit_layout=1
defaultNutritionView=total
nutritionChartStyle=bars
nutritionPalette=mono
showExpandedNutrition=true
enabledNutrients=fat, calories
text_scale_factor=1.2
week_start_day=7
ingredient_layout=columnar
show_surprise_me=false
custom_theme_bg=4294901760
custom_theme_primary=4278255360
custom_theme_accent=2164260863
custom_theme_dark_linked=false
custom_theme_dark_bg=4278190080
custom_theme_dark_primary=4294967295
custom_theme_dark_accent=16711935
)");
    const AppSettings& s = file.notifier->value();
    EXPECT_EQ(s.appTheme, AppColorTheme::forest);
    EXPECT_EQ(s.themeMode, ThemeMode::dark);
    EXPECT_TRUE(s.kitchenBuddyEnabled);
    EXPECT_EQ(s.measurementSystem, MeasurementSystem::metric);
    EXPECT_EQ(s.currentCookbookId, QStringLiteral("cb_42"));
    EXPECT_EQ(s.languageCode, "de");
    // QSettings splits the value at the comma and drops the space after it. The stored key
    // tree_nuts stands for the enum value treeNuts.
    EXPECT_EQ(s.allergens, (QList<Allergen>{Allergen::treeNuts, Allergen::milk}));
    EXPECT_FALSE(s.quickAccessShowHistory);
    EXPECT_EQ(s.quickAccessHistoryCount, 7);
    EXPECT_FALSE(s.quickAccessShowMealPlan);
    EXPECT_FALSE(s.quickAccessShowPinned);
    EXPECT_EQ(s.recipePlaceholderMode, PlaceholderImageMode::gradient);
    EXPECT_EQ(s.cookbookPlaceholderMode, PlaceholderImageMode::theme);
    EXPECT_EQ(s.recipeLayoutMode, RecipeLayoutMode::tabbed);
    // This mode is stored as an index, here 1, while the other layout mode is stored by its name.
    EXPECT_EQ(s.recipeEditLayoutMode, RecipeEditLayoutMode::tabbed);
    EXPECT_EQ(s.nutritionDisplayMode, NutritionDisplayMode::total);
    EXPECT_EQ(s.nutritionChartStyle, NutritionChartStyle::bars);
    EXPECT_EQ(s.nutritionPalette, NutritionPalette::mono);
    EXPECT_TRUE(s.showExpandedNutrition);
    // The stored order is kept and not sorted back into the order of the defaults.
    EXPECT_EQ(s.enabledNutrients, (QStringList{"fat", "calories"}));
    EXPECT_EQ(s.textScaleFactor, 1.2);
    EXPECT_EQ(s.weekStartDay, 7);
    EXPECT_EQ(s.ingredientLayout, IngredientLayout::columnar);
    EXPECT_FALSE(s.showSurpriseMe);
    // Colours are stored as the decimal form of their ARGB value: 4294901760 is 0xFFFF0000, an
    // opaque red.
    EXPECT_EQ(s.customBgColor, argb(0xFFFF0000));
    EXPECT_EQ(s.customPrimaryColor, argb(0xFF00FF00));
    EXPECT_EQ(s.customAccentColor, argb(0x80FFFFFF));
    EXPECT_EQ(s.customAccentColor->alpha(), 128);
    EXPECT_FALSE(s.customDarkLinked);
    EXPECT_EQ(s.customDarkBgColor, argb(0xFF000000));
    EXPECT_EQ(s.customDarkPrimaryColor, argb(0xFFFFFFFF));
    // 16711935 is 0x00FF00FF. The alpha byte is zero, and loading must keep it so instead of
    // taking the colour for an opaque one.
    EXPECT_EQ(s.customDarkAccentColor, argb(0x00FF00FF));
}

// A preference file, and what loading it gives (the file may be checked too: migrations write).
struct LoadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    QByteArray ini;
    std::function<void(const AppSettings&, const SettingsFile&)> check;
};

class SettingsLoadCases : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SettingsLoadCases, Loads)
{
    // The constructor has already loaded the record, migrations included, so the check sees the
    // finished state.
    SettingsFile file(GetParam().ini);
    GetParam().check(file.notifier->value(), file);
}

// Three kinds of rule are covered: older keys are carried over, numbers beyond a range are
// clamped, and unreadable values fall back to the default. Clamping takes the nearest end, so a
// text scale of 2.0 loads as 1.3 and a weekday of 9 as 7. QSettings writes an empty list as
// @Invalid(), which therefore loads as no nutrients, whereas a missing key gives the default
// seven.
const LoadCase kLoadCases[] = {
    {"OlderNerdModeBecomesKitchenBuddyAndIsCopiedToItsNewKey", "nerd_mode=true\n",
        [](const AppSettings& s, const SettingsFile& f) {
            EXPECT_TRUE(s.kitchenBuddyEnabled);
            EXPECT_EQ(f.onDisk("kitchen_buddy_enabled"), QVariant("true"));
            // The value is copied, not moved: the older key stays in the file next to the new one.
            EXPECT_EQ(f.onDisk("nerd_mode"), QVariant("true"));
        }},
    {"KitchenBuddyKeyWinsOverTheOlderOne", "kitchen_buddy_enabled=false\nnerd_mode=true\n",
        [](const AppSettings& s, const SettingsFile& f) {
            // The older key counts only when the new one is missing, so a user's false is not
            // turned back on by it.
            EXPECT_FALSE(s.kitchenBuddyEnabled);
            EXPECT_EQ(f.onDisk("kitchen_buddy_enabled"), QVariant("false"));
        }},
    {"CarbsBecomeCarbohydratesAtTheEndAndAreWrittenBack", "enabledNutrients=calories, carbs, protein\n",
        [](const AppSettings& s, const SettingsFile& f) {
            // The old name is taken out of the middle and the new one is appended, so calories,
            // carbs, protein becomes calories, protein, carbohydrates.
            const QStringList migrated{"calories", "protein", "carbohydrates"};
            EXPECT_EQ(s.enabledNutrients, migrated);
            EXPECT_EQ(f.onDisk("enabledNutrients"), QVariant(migrated));
        }},
    {"CarbsNextToCarbohydratesLeaveOneCarbohydrates", "enabledNutrients=carbohydrates, carbs, fat\n",
        [](const AppSettings& s, const SettingsFile& f) {
            // The new name is already present and keeps its place at the front; the old one is
            // dropped without adding a second.
            EXPECT_EQ(s.enabledNutrients, (QStringList{"carbohydrates", "fat"}));
            EXPECT_EQ(f.onDisk("enabledNutrients"), QVariant(QStringList{"carbohydrates", "fat"}));
        }},
    {"NutrientsWithoutCarbsAreNotRewritten", "enabledNutrients=fat\n",
        [](const AppSettings& s, const SettingsFile& f) {
            // A single word comes back from the file as a string and not as a list, and it must
            // still load as one nutrient.
            EXPECT_EQ(s.enabledNutrients, QStringList{"fat"});
            EXPECT_EQ(f.onDisk("enabledNutrients"), QVariant("fat"));
        }},
    {"NoNutrientsStoredIsAnEmptySet", "enabledNutrients=@Invalid()\n",
        [](const AppSettings& s, const SettingsFile&) { EXPECT_TRUE(s.enabledNutrients.isEmpty()); }},
    {"TextScaleAboveTheRangeIsClampedTo1_3", "text_scale_factor=2.0\n",
        [](const AppSettings& s, const SettingsFile&) { EXPECT_EQ(s.textScaleFactor, 1.3); }},
    {"TextScaleBelowTheRangeIsClampedTo0_8", "text_scale_factor=0.5\n",
        [](const AppSettings& s, const SettingsFile&) { EXPECT_EQ(s.textScaleFactor, 0.8); }},
    {"WeekStartDayZeroIsMonday", "week_start_day=0\n",
        [](const AppSettings& s, const SettingsFile&) { EXPECT_EQ(s.weekStartDay, 1); }},
    {"WeekStartDayNineIsSunday", "week_start_day=9\n",
        [](const AppSettings& s, const SettingsFile&) { EXPECT_EQ(s.weekStartDay, 7); }},
    {"UnknownColourThemeIsTheDefaultTheme", "app_theme=AppColorTheme.forest\n",
        [](const AppSettings& s, const SettingsFile&) { EXPECT_EQ(s.appTheme, AppColorTheme::quillmere); }},
    {"UnknownThemeModeIsSystem", "theme_mode=Dark\n",
        [](const AppSettings& s, const SettingsFile&) { EXPECT_EQ(s.themeMode, ThemeMode::system); }},
    {"UnknownEnumNamesFallBackToEachDefault",
        "measurement_system=imperial\nrecipe_placeholder_mode=photo\nnutritionPalette=neon\ningredient_layout=grid\n",
        [](const AppSettings& s, const SettingsFile&) {
            // Each of the four fields falls back by itself. Names must match exactly, as the case
            // above shows with "Dark", which is not taken for "dark".
            EXPECT_EQ(s.measurementSystem, MeasurementSystem::us);
            EXPECT_EQ(s.recipePlaceholderMode, PlaceholderImageMode::custom);
            EXPECT_EQ(s.nutritionPalette, NutritionPalette::classic);
            EXPECT_EQ(s.ingredientLayout, IngredientLayout::inline_);
        }},
    {"UnknownAllergenKeysAreDroppedKeepingTheOrder", "allergens=gelatin, treeNuts, tree_nuts\n",
        [](const AppSettings& s, const SettingsFile&) {
            // treeNuts is the spelling of the enum value, not of the stored key, so it is dropped.
            // The two known keys keep their order.
            EXPECT_EQ(s.allergens, (QList<Allergen>{Allergen::gelatin, Allergen::treeNuts}));
        }},
    {"EditLayoutIndexOutsideTheRangeIsStacked", "recipe_edit_layout=5\n",
        [](const AppSettings& s, const SettingsFile&) {
            // An index is not clamped the way a weekday is: 5 gives the same result as a missing
            // key.
            EXPECT_EQ(s.recipeEditLayoutMode, RecipeEditLayoutMode::stacked);
        }},
    {"NegativeEditLayoutIndexIsStacked", "recipe_edit_layout=-1\n",
        [](const AppSettings& s, const SettingsFile&) {
            EXPECT_EQ(s.recipeEditLayoutMode, RecipeEditLayoutMode::stacked);
        }},
    {"DuplicateNutrientsLoadOnce", "enabledNutrients=fat, fat, sugar\n",
        [](const AppSettings& s, const SettingsFile&) { EXPECT_EQ(s.enabledNutrients, (QStringList{"fat", "sugar"})); }},
    // Regression: one key of the wrong type used to leave the whole record at its defaults, so
    // every launch lost the user's other settings from view.
    {"AKeyOfTheWrongTypeFallsBackAloneAndTheRestLoads",
        "week_start_day=monday\ntheme_mode=dark\nshow_surprise_me=maybe\ncustom_theme_bg=red\n",
        [](const AppSettings& s, const SettingsFile&) {
            // "monday" is not a number, so this 1 is the default and not a translation of the
            // word.
            EXPECT_EQ(s.weekStartDay, 1);
            EXPECT_TRUE(s.showSurpriseMe);
            EXPECT_EQ(s.customBgColor, std::nullopt);
            // The one readable key of this file. It shows that its three neighbours did not stop
            // the load.
            EXPECT_EQ(s.themeMode, ThemeMode::dark);
        }},
};

// Without this function the cases would be numbered; with it, a failure names the case.
INSTANTIATE_TEST_SUITE_P(Files, SettingsLoadCases, ::testing::ValuesIn(kLoadCases),
    [](const auto& info) { return std::string(info.param.name); });

// One setter call, the keys it must leave on disk (as the file holds them), and its record.
struct SetterCase {
    const char* name;
    // An empty pair of braces in the table is a null QByteArray, so that case starts without a
    // file.
    QByteArray startingFile;
    std::function<PreferenceWriteResult(SettingsNotifier&)> call;
    // An invalid QVariant as the expected value means that the setter must leave the key out of
    // the file.
    QList<std::pair<QString, QVariant>> onDisk;
    // Receives the record in memory. The shared body compares it with the next launch, so a case
    // need not repeat that.
    std::function<void(const AppSettings&)> check;
};

class SettingsSetters : public ::testing::TestWithParam<SetterCase> {};

TEST_P(SettingsSetters, WriteTheirKeysThenPublishARecordTheNextLaunchReadsBack)
{
    SettingsFile file(GetParam().startingFile);
    int published = 0;
    // Connected after the load, so the count covers the setter call alone.
    QObject::connect(&file.notifier->state(), &ChangeNotifier::changed, [&] { ++published; });

    const PreferenceWriteResult result = GetParam().call(*file.notifier);
    // Stops here on a failed write, since the comparisons below would then only repeat the same
    // failure.
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // One call gives one publish, also for setters that write several keys, such as the one for
    // custom colours.
    EXPECT_EQ(published, 1);
    for (const auto& [key, expected] : GetParam().onDisk) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(file.onDisk(key), expected);
    }
    GetParam().check(file.notifier->value());
    // Compares whole records, so a setter that publishes something other than what it stored is
    // caught. A text scale of 2.0, for example, must be 1.3 in both places.
    EXPECT_EQ(file.nextLaunch(), file.notifier->value());
}

// The table expects these colours in decimal: 0xFF102030 is 4279246896, 0xFFAABBCC is 4289379276
// and 0x80FF0000 is 2164195328. The last one is half transparent, so a lost alpha byte would show.
const QColor kBg = argb(0xFF102030);
const QColor kPrimary = argb(0xFFAABBCC);
const QColor kAccent = argb(0x80FF0000);

// Setters differ in how they treat their argument. Text scale and weekday are clamped before they
// are stored, so 0.5 becomes 0.8 and 9 becomes 7, while the history count is stored as given, even
// -5. Enum values are stored by name, and inline_ without the underscore that keeps it apart from
// the C++ keyword.
const SetterCase kSetterCases[] = {
    {"SetAppTheme", {}, [](SettingsNotifier& n) { return n.setAppTheme(AppColorTheme::alchemist); },
        {{"app_theme", "alchemist"}},
        [](const AppSettings& s) { EXPECT_EQ(s.appTheme, AppColorTheme::alchemist); }},
    {"SetThemeMode", {}, [](SettingsNotifier& n) { return n.setThemeMode(ThemeMode::light); },
        {{"theme_mode", "light"}}, [](const AppSettings& s) { EXPECT_EQ(s.themeMode, ThemeMode::light); }},
    {"SetMeasurementSystem", {}, [](SettingsNotifier& n) { return n.setMeasurementSystem(MeasurementSystem::metric); },
        {{"measurement_system", "metric"}},
        [](const AppSettings& s) { EXPECT_EQ(s.measurementSystem, MeasurementSystem::metric); }},
    {"SetCurrentCookbook", {}, [](SettingsNotifier& n) { return n.setCurrentCookbook("cb_1700000000000"); },
        {{"current_cookbook_id", "cb_1700000000000"}},
        [](const AppSettings& s) { EXPECT_EQ(s.currentCookbookId, QStringLiteral("cb_1700000000000")); }},
    {"SetLanguage", {}, [](SettingsNotifier& n) { return n.setLanguage("ja"); }, {{"language_code", "ja"}},
        [](const AppSettings& s) { EXPECT_EQ(s.languageCode, "ja"); }},
    {"SetAllergensStoresKeysInListOrder", {},
        [](SettingsNotifier& n) { return n.setAllergens({Allergen::redMeat, Allergen::milk}); },
        {{"allergens", QStringList{"red_meat", "milk"}}},
        [](const AppSettings& s) { EXPECT_EQ(s.allergens, (QList<Allergen>{Allergen::redMeat, Allergen::milk})); }},
    {"SetQuickAccessShowHistory", {}, [](SettingsNotifier& n) { return n.setQuickAccessShowHistory(false); },
        {{"quick_access_show_history", "false"}},
        [](const AppSettings& s) { EXPECT_FALSE(s.quickAccessShowHistory); }},
    {"SetQuickAccessHistoryCountStoresTheNumberUnchanged", {},
        [](SettingsNotifier& n) { return n.setQuickAccessHistoryCount(-5); },
        {{"quick_access_history_count", "-5"}},
        [](const AppSettings& s) { EXPECT_EQ(s.quickAccessHistoryCount, -5); }},
    {"SetQuickAccessShowMealPlan", {}, [](SettingsNotifier& n) { return n.setQuickAccessShowMealPlan(false); },
        {{"quick_access_show_meal_plan", "false"}},
        [](const AppSettings& s) { EXPECT_FALSE(s.quickAccessShowMealPlan); }},
    {"SetQuickAccessShowPinned", {}, [](SettingsNotifier& n) { return n.setQuickAccessShowPinned(false); },
        {{"quick_access_show_pinned", "false"}},
        [](const AppSettings& s) { EXPECT_FALSE(s.quickAccessShowPinned); }},
    {"SetPlaceholderModeChangesRecipeAndCookbook", {},
        [](SettingsNotifier& n) { return n.setPlaceholderMode(PlaceholderImageMode::gradient); },
        {{"recipe_placeholder_mode", "gradient"}, {"cookbook_placeholder_mode", "gradient"}},
        [](const AppSettings& s) {
            // One call sets both modes, so the two keys and the two fields must move together.
            EXPECT_EQ(s.recipePlaceholderMode, PlaceholderImageMode::gradient);
            EXPECT_EQ(s.cookbookPlaceholderMode, PlaceholderImageMode::gradient);
        }},
    {"SetRecipeLayoutMode", {}, [](SettingsNotifier& n) { return n.setRecipeLayoutMode(RecipeLayoutMode::tabbed); },
        {{"recipe_layout_mode", "tabbed"}},
        [](const AppSettings& s) { EXPECT_EQ(s.recipeLayoutMode, RecipeLayoutMode::tabbed); }},
    {"SetIngredientLayout", {}, [](SettingsNotifier& n) { return n.setIngredientLayout(IngredientLayout::columnar); },
        {{"ingredient_layout", "columnar"}},
        [](const AppSettings& s) { EXPECT_EQ(s.ingredientLayout, IngredientLayout::columnar); }},
    {"SetIngredientLayoutInlineStoresTheBareWord", {},
        [](SettingsNotifier& n) { return n.setIngredientLayout(IngredientLayout::inline_); },
        {{"ingredient_layout", "inline"}},
        [](const AppSettings& s) { EXPECT_EQ(s.ingredientLayout, IngredientLayout::inline_); }},
    {"SetNutritionChartStyle", {}, [](SettingsNotifier& n) { return n.setNutritionChartStyle(NutritionChartStyle::bars); },
        {{"nutritionChartStyle", "bars"}},
        [](const AppSettings& s) { EXPECT_EQ(s.nutritionChartStyle, NutritionChartStyle::bars); }},
    {"SetNutritionPalette", {}, [](SettingsNotifier& n) { return n.setNutritionPalette(NutritionPalette::cool); },
        {{"nutritionPalette", "cool"}},
        [](const AppSettings& s) { EXPECT_EQ(s.nutritionPalette, NutritionPalette::cool); }},
    {"SetEnabledNutrientsKeepsTheGivenOrder", {},
        [](SettingsNotifier& n) { return n.setEnabledNutrients({"iron", "calories"}); },
        {{"enabledNutrients", QStringList{"iron", "calories"}}},
        [](const AppSettings& s) { EXPECT_EQ(s.enabledNutrients, (QStringList{"iron", "calories"})); }},
    {"ToggleNutrientRemovesOneThatIsOn", {}, [](SettingsNotifier& n) { return n.toggleNutrient("protein"); },
        {{"enabledNutrients", QStringList{"calories", "carbohydrates", "fat", "fiber", "sugar", "sodium"}}},
        [](const AppSettings& s) { EXPECT_FALSE(s.enabledNutrients.contains("protein")); }},
    {"ToggleNutrientAppendsOneThatIsOff", {}, [](SettingsNotifier& n) { return n.toggleNutrient("iron"); },
        {{"enabledNutrients",
            QStringList{"calories", "protein", "carbohydrates", "fat", "fiber", "sugar", "sodium", "iron"}}},
        [](const AppSettings& s) { EXPECT_EQ(s.enabledNutrients.last(), "iron"); }},
    {"SetTextScaleFactorClampsLowValuesTo0_8", {}, [](SettingsNotifier& n) { return n.setTextScaleFactor(0.5); },
        {{"text_scale_factor", "0.8"}}, [](const AppSettings& s) { EXPECT_EQ(s.textScaleFactor, 0.8); }},
    {"SetTextScaleFactorClampsHighValuesTo1_3", {}, [](SettingsNotifier& n) { return n.setTextScaleFactor(2.0); },
        {{"text_scale_factor", "1.3"}}, [](const AppSettings& s) { EXPECT_EQ(s.textScaleFactor, 1.3); }},
    {"SetTextScaleFactorInRange", {}, [](SettingsNotifier& n) { return n.setTextScaleFactor(1.15); },
        {{"text_scale_factor", "1.15"}}, [](const AppSettings& s) { EXPECT_EQ(s.textScaleFactor, 1.15); }},
    {"SetWeekStartDayClampsZeroToMonday", {}, [](SettingsNotifier& n) { return n.setWeekStartDay(0); },
        {{"week_start_day", "1"}}, [](const AppSettings& s) { EXPECT_EQ(s.weekStartDay, 1); }},
    {"SetWeekStartDayClampsNineToSunday", {}, [](SettingsNotifier& n) { return n.setWeekStartDay(9); },
        {{"week_start_day", "7"}}, [](const AppSettings& s) { EXPECT_EQ(s.weekStartDay, 7); }},
    {"SetShowSurpriseMe", {}, [](SettingsNotifier& n) { return n.setShowSurpriseMe(false); },
        {{"show_surprise_me", "false"}}, [](const AppSettings& s) { EXPECT_FALSE(s.showSurpriseMe); }},
    {"SetCustomColorsStoresArgbAndSwitchesToTheCustomTheme", "app_theme=ocean\n",
        [](SettingsNotifier& n) { return n.setCustomColors(kBg, kPrimary, kAccent); },
        {{"custom_theme_bg", "4279246896"}, {"custom_theme_primary", "4289379276"},
            {"custom_theme_accent", "2164195328"}, {"app_theme", "custom"}},
        [](const AppSettings& s) {
            EXPECT_EQ(s.customBgColor, kBg);
            EXPECT_EQ(s.customPrimaryColor, kPrimary);
            EXPECT_EQ(s.customAccentColor, kAccent);
            // The case starts from the ocean theme, which shows that saving colours also selects
            // the custom theme.
            EXPECT_EQ(s.appTheme, AppColorTheme::custom);
        }},
    {"SetCustomDarkLinked", {}, [](SettingsNotifier& n) { return n.setCustomDarkLinked(false); },
        {{"custom_theme_dark_linked", "false"}}, [](const AppSettings& s) { EXPECT_FALSE(s.customDarkLinked); }},
    {"SetCustomDarkColorsLeavesTheLinkAlone", {},
        [](SettingsNotifier& n) { return n.setCustomDarkColors(kBg, kPrimary, kAccent); },
        {{"custom_theme_dark_bg", "4279246896"}, {"custom_theme_dark_primary", "4289379276"},
            {"custom_theme_dark_accent", "2164195328"}, {"custom_theme_dark_linked", QVariant()},
            {"app_theme", QVariant()}},
        [](const AppSettings& s) {
            EXPECT_EQ(s.customDarkBgColor, kBg);
            EXPECT_EQ(s.customDarkPrimaryColor, kPrimary);
            EXPECT_EQ(s.customDarkAccentColor, kAccent);
            // The dark colours are stored without being put to use: neither the link nor the
            // selected theme changes, and the table expects both keys to be absent from the file.
            EXPECT_TRUE(s.customDarkLinked);
            EXPECT_EQ(s.appTheme, AppColorTheme::quillmere);
        }},
};

INSTANTIATE_TEST_SUITE_P(EachSetter, SettingsSetters, ::testing::ValuesIn(kSetterCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsSetter, PublishesEvenWhenTheValueDidNotChange)
{
    SettingsFile file("theme_mode=dark\n");
    int published = 0;
    QObject::connect(&file.notifier->state(), &ChangeNotifier::changed, [&] { ++published; });
    // The file already says dark, so neither call changes the value. Whoever needs real changes
    // only should watch the derived values, which are tested at the end.
    ASSERT_TRUE(file.notifier->setThemeMode(ThemeMode::dark).ok);
    ASSERT_TRUE(file.notifier->setThemeMode(ThemeMode::dark).ok);
    EXPECT_EQ(published, 2);
}

TEST(SettingsSetter, SettersOfDifferentFieldsInARowBothSurvive)
{
    SettingsFile file;
    ASSERT_TRUE(file.notifier->setLanguage("fr").ok);
    ASSERT_TRUE(file.notifier->setWeekStartDay(3).ok);
    // The second setter must build on the record the first one published. Starting from the record
    // as loaded would bring the language back to "system".
    EXPECT_EQ(file.notifier->value().languageCode, "fr");
    EXPECT_EQ(file.notifier->value().weekStartDay, 3);
    EXPECT_EQ(file.nextLaunch(), file.notifier->value());
}

TEST(SettingsSetter, AFailedWriteIsPassedOnAndLeavesTheRecordAndTheFileAsTheyWere)
{
    TempDir dir;
    PreferenceStore store(test::unwritablePreferencePath(dir.path()));
    SettingsNotifier notifier(store);
    int published = 0;
    QObject::connect(&notifier.state(), &ChangeNotifier::changed, [&] { ++published; });

    // This setter writes four keys, so a write that was only partly undone would show up in the
    // checks below.
    const PreferenceWriteResult result = notifier.setCustomColors(kBg, kPrimary, kAccent);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(published, 0);
    EXPECT_EQ(notifier.value(), AppSettings{});
    // The store must not hold on to the refused values either, or they could be read back as if
    // they had been saved.
    EXPECT_FALSE(store.contains("custom_theme_bg"));
    EXPECT_FALSE(store.contains("app_theme"));
}

// Regression: every colour of a saved custom theme must come back from the file exactly, alpha
// included, whether its ARGB value lies above the 32-bit signed range or far below it.
TEST(SettingsCustomTheme, EveryColourComesBackFromAFreshStoreBitForBit)
{
    // The values sit around the signed limit: 0x7FFFFFFF is the largest 32-bit signed number and
    // 0x80000000 the first one above it. Several have a low alpha, and 0x00000001 is fully
    // transparent and almost zero, yet must not be taken for an unset colour.
    const CustomThemeColors light{0x0F123456, 0xFFFFFFFF, 0x80000000};
    const CustomThemeColors dark{0x00000001, 0x7FFFFFFF, 0x01FEDCBA};
    SettingsFile file;
    // The middle argument is the dark link; false makes the dark colours independent of the light
    // ones.
    ASSERT_TRUE(file.notifier->setCustomTheme(light, false, dark).ok);

    const AppSettings next = file.nextLaunch();
    // Runs the same checks on the record in memory and on the reloaded one, and the trace tells
    // which of them failed.
    for (const AppSettings* s : {&file.notifier->value(), &next}) {
        SCOPED_TRACE(s == &next ? "next launch" : "in memory");
        const std::pair<std::optional<QColor>, QRgb> colours[] = {{s->customBgColor, light.background},
            {s->customPrimaryColor, light.primary}, {s->customAccentColor, light.accent},
            {s->customDarkBgColor, dark.background}, {s->customDarkPrimaryColor, dark.primary},
            {s->customDarkAccentColor, dark.accent}};
        for (const auto& [stored, saved] : colours) {
            // Ends the test on a missing colour, because the next line reads through the optional.
            ASSERT_TRUE(stored.has_value());
            // rgba includes the alpha byte, which rgb would replace with full opacity.
            EXPECT_EQ(stored->rgba(), saved) << std::hex << stored->rgba();
        }
        EXPECT_FALSE(s->customDarkLinked);
        EXPECT_EQ(s->appTheme, AppColorTheme::custom);
    }
    // Memory and file agree field for field, so a reload changes nothing the theme compares.
    EXPECT_EQ(next, file.notifier->value());
    // 0x0F123456 is written as the plain decimal 252851286, without a sign or a hexadecimal
    // prefix.
    EXPECT_EQ(file.onDisk("custom_theme_bg"), QVariant(QStringLiteral("252851286")));
}

// Regression: the editor's save used to be three writes and three publishes, restyling every window
// three times, and a failure between them left half a theme.
TEST(SettingsCustomTheme, SavesInOneWriteAndOnePublishOrNotAtAll)
{
    const CustomThemeColors light{0xFFFFF8E1, 0xFF00695C, 0xFFFF7043};
    const CustomThemeColors dark{0xFF101820, 0xFF80CBC4, 0xFFFFAB91};
    SettingsFile file("app_theme=ocean\n");
    int published = 0;
    QObject::connect(&file.notifier->state(), &ChangeNotifier::changed, [&] { ++published; });
    ASSERT_TRUE(file.notifier->setCustomTheme(light, false, dark).ok);
    // Six colours, the link and the theme name change together, and watchers hear of it once.
    EXPECT_EQ(published, 1);

    TempDir dir;
    PreferenceStore store(test::unwritablePreferencePath(dir.path()));
    SettingsNotifier failing(store);
    // Uses the same counter as the successful save above, so a count that stays at 1 means the
    // failed save told nobody.
    QObject::connect(&failing.state(), &ChangeNotifier::changed, [&] { ++published; });
    EXPECT_FALSE(failing.setCustomTheme(light, false, dark).ok);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(failing.value(), AppSettings{});
    // Goes through the full key list and not just the theme's keys, so that a leftover from any
    // part of the save is found.
    for (const QString& key : settings_keys::all())
        EXPECT_FALSE(store.contains(key)) << key.toStdString();
}

// Regression: the record used to be loaded after start-up had begun, so a choice made in the first
// moments was replaced by the stored value when the load finished.
TEST(SettingsSetter, AChoiceMadeRightAfterStartIsNotOverwrittenByTheStoredValue)
{
    SettingsFile file("theme_mode=dark\n");
    // The stored value is there as soon as the notifier has been constructed, before an event has
    // been processed.
    EXPECT_EQ(file.notifier->value().themeMode, ThemeMode::dark);
    ASSERT_TRUE(file.notifier->setThemeMode(ThemeMode::light).ok);
    // Gives queued calls and posted events their turn. A load that was still waiting would run now
    // and put dark back.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(file.notifier->value().themeMode, ThemeMode::light);
    EXPECT_EQ(file.nextLaunch().themeMode, ThemeMode::light);
}

TEST(SettingsReset, RemovesEveryKeyOfTheRecordAndNerdModeButNothingElse)
{
    // Mixes keys of the settings record with keys that belong to others; recipe_font_scale, for
    // one, is kept by RecipeFontScaleNotifier.
    SettingsFile file("app_theme=rose\nnerd_mode=true\nkitchen_buddy_enabled=true\n"
                      "custom_theme_bg=4294901760\ncustom_theme_dark_linked=false\n"
                      "enabledNutrients=fat\nnotif_community_updates=true\nrecipe_font_scale=1.4\n"
                      "desktop_sidebar_collapsed=true\nwindow_bounds_v1=x\n");
    int published = 0;
    QObject::connect(&file.notifier->state(), &ChangeNotifier::changed, [&] { ++published; });

    ASSERT_TRUE(file.notifier->resetToDefaults().ok);
    // Removing many keys still counts as one change for the watchers.
    EXPECT_EQ(published, 1);
    EXPECT_EQ(file.notifier->value(), AppSettings{});
    for (const QString& key : settings_keys::all()) {
        SCOPED_TRACE(key.toStdString());
        // An invalid value means that the key is gone. Writing the defaults into the file would
        // not pass.
        EXPECT_FALSE(file.onDisk(key).isValid());
    }
    // The load test above reads 31 keys, and nerd_mode makes 32. A key added to the list has to
    // raise this number.
    EXPECT_EQ(settings_keys::all().size(), 32);
    EXPECT_EQ(file.onDisk("notif_community_updates"), QVariant("true"));
    EXPECT_EQ(file.onDisk("recipe_font_scale"), QVariant("1.4"));
    EXPECT_EQ(file.onDisk("desktop_sidebar_collapsed"), QVariant("true"));
    EXPECT_EQ(file.onDisk("window_bounds_v1"), QVariant("x"));

    const AppSettings fresh = file.nextLaunch();
    // Were nerd_mode left behind, the next launch would use it in place of the missing newer key
    // and switch the kitchen buddy on again.
    EXPECT_EQ(fresh, AppSettings{});
    EXPECT_EQ(fresh.customBgColor, std::nullopt);
    EXPECT_TRUE(fresh.customDarkLinked);
}

TEST(SettingsDerivedValues, TellTheirWatchersOnlyWhenTheirOwnFieldChanges)
{
    SettingsFile file;
    // One counter for each derived value, so that a change of one field can be told apart from a
    // change of another.
    int textScale = 0;
    int themeMode = 0;
    int colorTheme = 0;
    QObject::connect(&file.notifier->textScale(), &ChangeNotifier::changed, [&] { ++textScale; });
    QObject::connect(&file.notifier->themeMode(), &ChangeNotifier::changed, [&] { ++themeMode; });
    QObject::connect(&file.notifier->appColorTheme(), &ChangeNotifier::changed, [&] { ++colorTheme; });

    EXPECT_TRUE(file.notifier->setLanguage("de").ok);
    EXPECT_TRUE(file.notifier->setThemeMode(ThemeMode::system).ok); // already system
    // Both calls published a new record, yet none of the three derived values changed. The sum is
    // zero only if each counter is.
    EXPECT_EQ(textScale + themeMode + colorTheme, 0);

    EXPECT_TRUE(file.notifier->setTextScaleFactor(1.2).ok);
    EXPECT_TRUE(file.notifier->setThemeMode(ThemeMode::dark).ok);
    // The colours are not a derived value here. What counts is that the theme goes from quillmere
    // to custom.
    EXPECT_TRUE(file.notifier->setCustomColors(kBg, kPrimary, kAccent).ok);
    EXPECT_EQ(textScale, 1);
    // The one change is from system to dark; setting system again earlier added nothing.
    EXPECT_EQ(themeMode, 1);
    EXPECT_EQ(colorTheme, 1);
    EXPECT_EQ(file.notifier->textScale().value(), 1.2);
    EXPECT_EQ(file.notifier->themeMode().value(), ThemeMode::dark);
    EXPECT_EQ(file.notifier->appColorTheme().value(), AppColorTheme::custom);
}

} // namespace
} // namespace quillmere
