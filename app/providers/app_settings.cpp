#include "providers/app_settings.h"

namespace quillmere {

QStringList AppSettings::defaultEnabledNutrients()
{
    return {QStringLiteral("calories"), QStringLiteral("protein"), QStringLiteral("carbohydrates"),
        QStringLiteral("fat"), QStringLiteral("fiber"), QStringLiteral("sugar"),
        QStringLiteral("sodium")};
}

QStringList settings_keys::all()
{
    QStringList keys;
    for (const char* key : {appTheme, themeMode, kitchenBuddyEnabled, measurementSystem,
             currentCookbookId, languageCode, allergens, quickAccessShowHistory,
             quickAccessHistoryCount, quickAccessShowMealPlan, quickAccessShowPinned,
             recipePlaceholderMode, cookbookPlaceholderMode, recipeLayoutMode, recipeEditLayout,
             nutritionDisplayMode, nutritionChartStyle, nutritionPalette, showExpandedNutrition,
             enabledNutrients, textScaleFactor, weekStartDay, ingredientLayout, showSurpriseMe,
             customBg, customPrimary, customAccent, customDarkLinked, customDarkBg,
             customDarkPrimary, customDarkAccent, nerdMode})
        keys.append(QString::fromLatin1(key));
    return keys;
}

} // namespace quillmere
