#pragma once

#include "data/allergen.h"
#include "data/app_enums.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

// The three colours of one brightness of the custom theme, as 32-bit ARGB values: the form they
// are stored in and compared by (QColor's equality also compares how a colour was specified).
struct CustomThemeColors {
    QRgb background = 0;
    QRgb primary = 0;
    QRgb accent = 0;

    bool operator==(const CustomThemeColors&) const = default;
};

// Every general preference of the user as one immutable value. The settings notifier loads it
// from the preference store, replaces it on every change and publishes each new record; views
// copy it freely. Any thread (a plain value).
struct AppSettings {
    AppColorTheme appTheme = AppColorTheme::quillmere;
    ThemeMode themeMode = ThemeMode::system;
    bool kitchenBuddyEnabled = false;
    MeasurementSystem measurementSystem = MeasurementSystem::us;
    std::optional<QString> currentCookbookId;
    QString languageCode = QStringLiteral("system");
    QList<Allergen> allergens;
    bool quickAccessShowHistory = true;
    int quickAccessHistoryCount = 20;
    bool quickAccessShowMealPlan = true;
    bool quickAccessShowPinned = true;
    PlaceholderImageMode recipePlaceholderMode = PlaceholderImageMode::custom;
    PlaceholderImageMode cookbookPlaceholderMode = PlaceholderImageMode::custom;
    RecipeLayoutMode recipeLayoutMode = RecipeLayoutMode::stacked;
    RecipeEditLayoutMode recipeEditLayoutMode = RecipeEditLayoutMode::stacked;
    NutritionDisplayMode nutritionDisplayMode = NutritionDisplayMode::perServing;
    NutritionChartStyle nutritionChartStyle = NutritionChartStyle::donut;
    NutritionPalette nutritionPalette = NutritionPalette::classic;
    bool showExpandedNutrition = false;
    // An ordered set: no key twice, in the order the user built it.
    QStringList enabledNutrients = defaultEnabledNutrients();
    double textScaleFactor = 1.0;
    // 1 = Monday through 7 = Sunday.
    int weekStartDay = 1;
    IngredientLayout ingredientLayout = IngredientLayout::inline_;
    bool showSurpriseMe = true;
    std::optional<QColor> customBgColor;
    std::optional<QColor> customPrimaryColor;
    std::optional<QColor> customAccentColor;
    // True: the dark custom colours follow the light ones and the three stored below are ignored.
    bool customDarkLinked = true;
    std::optional<QColor> customDarkBgColor;
    std::optional<QColor> customDarkPrimaryColor;
    std::optional<QColor> customDarkAccentColor;

    static QStringList defaultEnabledNutrients();

    bool operator==(const AppSettings&) const = default;
};

// The preference keys of the record, and the older key that the kitchen buddy switch had. Each
// key's field, reading and storing live in the settings table (settings_table.h).
namespace settings_keys {
inline constexpr auto appTheme = "app_theme";
inline constexpr auto themeMode = "theme_mode";
inline constexpr auto kitchenBuddyEnabled = "kitchen_buddy_enabled";
inline constexpr auto nerdMode = "nerd_mode";
inline constexpr auto measurementSystem = "measurement_system";
inline constexpr auto currentCookbookId = "current_cookbook_id";
inline constexpr auto languageCode = "language_code";
inline constexpr auto allergens = "allergens";
inline constexpr auto quickAccessShowHistory = "quick_access_show_history";
inline constexpr auto quickAccessHistoryCount = "quick_access_history_count";
inline constexpr auto quickAccessShowMealPlan = "quick_access_show_meal_plan";
inline constexpr auto quickAccessShowPinned = "quick_access_show_pinned";
inline constexpr auto recipePlaceholderMode = "recipe_placeholder_mode";
inline constexpr auto cookbookPlaceholderMode = "cookbook_placeholder_mode";
inline constexpr auto recipeLayoutMode = "recipe_layout_mode";
inline constexpr auto recipeEditLayout = "recipe_edit_layout";
inline constexpr auto nutritionDisplayMode = "defaultNutritionView";
inline constexpr auto nutritionChartStyle = "nutritionChartStyle";
inline constexpr auto nutritionPalette = "nutritionPalette";
inline constexpr auto showExpandedNutrition = "showExpandedNutrition";
inline constexpr auto enabledNutrients = "enabledNutrients";
inline constexpr auto textScaleFactor = "text_scale_factor";
inline constexpr auto weekStartDay = "week_start_day";
inline constexpr auto ingredientLayout = "ingredient_layout";
inline constexpr auto showSurpriseMe = "show_surprise_me";
inline constexpr auto customBg = "custom_theme_bg";
inline constexpr auto customPrimary = "custom_theme_primary";
inline constexpr auto customAccent = "custom_theme_accent";
inline constexpr auto customDarkLinked = "custom_theme_dark_linked";
inline constexpr auto customDarkBg = "custom_theme_dark_bg";
inline constexpr auto customDarkPrimary = "custom_theme_dark_primary";
inline constexpr auto customDarkAccent = "custom_theme_dark_accent";

// The keys of the settings table followed by "nerd_mode": what a reset removes.
QStringList all();
} // namespace settings_keys

} // namespace quillmere
