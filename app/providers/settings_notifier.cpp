#include "providers/settings_notifier.h"

#include "providers/preference_reader.h"

#include <QDebug>

#include <algorithm>

namespace quillmere {
namespace {

namespace keys = settings_keys;

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

QStringList withoutDuplicates(const QStringList& list)
{
    QStringList unique;
    for (const QString& item : list) {
        if (!unique.contains(item))
            unique.append(item);
    }
    return unique;
}

double clampTextScale(double factor)
{
    return std::clamp(factor, 0.8, 1.3);
}

int clampWeekStartDay(qint64 day)
{
    return int(std::clamp<qint64>(day, 1, 7));
}

qint64 argb(const QColor& color)
{
    return qint64(color.rgba());
}

void logMigrationFailure(const PreferenceWriteResult& result)
{
    if (!result.ok)
        qDebug().noquote() << "[Settings] Migration not saved:" << result.error;
}

} // namespace

SettingsNotifier::SettingsNotifier(PreferenceStore& store)
    : m_store(store), m_state(load(store))
{
    m_textScale = select(m_state, &AppSettings::textScaleFactor);
    m_themeMode = select(m_state, &AppSettings::themeMode);
    m_appColorTheme = select(m_state, &AppSettings::appTheme);
}

AppSettings SettingsNotifier::load(PreferenceStore& store)
{
    PreferenceReader read(store);
    AppSettings s;
    s.appTheme = read.enumOr(key(keys::appTheme), s.appTheme);
    s.nutritionDisplayMode = read.enumOr(key(keys::nutritionDisplayMode), s.nutritionDisplayMode);
    s.nutritionChartStyle = read.enumOr(key(keys::nutritionChartStyle), s.nutritionChartStyle);
    s.nutritionPalette = read.enumOr(key(keys::nutritionPalette), s.nutritionPalette);
    s.showExpandedNutrition = read.boolOr(key(keys::showExpandedNutrition), s.showExpandedNutrition);
    s.themeMode = read.enumOr(key(keys::themeMode), s.themeMode);

    // The kitchen buddy switch was once called "nerd_mode"; carry it over once, leaving the old key.
    if (const auto enabled = read.optionalBool(key(keys::kitchenBuddyEnabled))) {
        s.kitchenBuddyEnabled = *enabled;
    } else if (const auto older = read.optionalBool(key(keys::nerdMode))) {
        s.kitchenBuddyEnabled = *older;
        logMigrationFailure(store.write(PreferenceChange::set(key(keys::kitchenBuddyEnabled), *older)));
    }

    s.measurementSystem = read.enumOr(key(keys::measurementSystem), s.measurementSystem);
    s.currentCookbookId = read.optionalString(key(keys::currentCookbookId));
    s.languageCode = read.stringOr(key(keys::languageCode), s.languageCode);
    s.quickAccessShowHistory = read.boolOr(key(keys::quickAccessShowHistory), s.quickAccessShowHistory);
    s.quickAccessHistoryCount = int(std::clamp<qint64>(
        read.intOr(key(keys::quickAccessHistoryCount), s.quickAccessHistoryCount),
        std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    s.quickAccessShowMealPlan = read.boolOr(key(keys::quickAccessShowMealPlan), s.quickAccessShowMealPlan);
    s.quickAccessShowPinned = read.boolOr(key(keys::quickAccessShowPinned), s.quickAccessShowPinned);
    s.recipePlaceholderMode = read.enumOr(key(keys::recipePlaceholderMode), s.recipePlaceholderMode);
    s.cookbookPlaceholderMode = read.enumOr(key(keys::cookbookPlaceholderMode), s.cookbookPlaceholderMode);
    s.recipeLayoutMode = read.enumOr(key(keys::recipeLayoutMode), s.recipeLayoutMode);

    for (const QString& stored : read.optionalStringList(key(keys::allergens)).value_or(QStringList{})) {
        if (const auto allergen = allergenFromKey(stored))
            s.allergens.append(*allergen);
    }

    // Stored by index; anything but 1 reads as the first layout.
    s.recipeEditLayoutMode = read.intOr(key(keys::recipeEditLayout), 0) == 1
        ? RecipeEditLayoutMode::tabbed
        : RecipeEditLayoutMode::stacked;

    if (const auto nutrients = read.optionalStringList(key(keys::enabledNutrients))) {
        s.enabledNutrients = withoutDuplicates(*nutrients);
        // Older versions called carbohydrates "carbs".
        if (s.enabledNutrients.contains(u"carbs")) {
            s.enabledNutrients.removeAll(QStringLiteral("carbs"));
            if (!s.enabledNutrients.contains(u"carbohydrates"))
                s.enabledNutrients.append(QStringLiteral("carbohydrates"));
            logMigrationFailure(
                store.write(PreferenceChange::set(key(keys::enabledNutrients), s.enabledNutrients)));
        }
    }

    s.textScaleFactor = clampTextScale(read.doubleOr(key(keys::textScaleFactor), s.textScaleFactor));
    s.weekStartDay = clampWeekStartDay(read.intOr(key(keys::weekStartDay), s.weekStartDay));
    s.ingredientLayout = read.enumOr(key(keys::ingredientLayout), s.ingredientLayout);
    s.showSurpriseMe = read.boolOr(key(keys::showSurpriseMe), s.showSurpriseMe);
    s.customBgColor = read.optionalColor(key(keys::customBg));
    s.customPrimaryColor = read.optionalColor(key(keys::customPrimary));
    s.customAccentColor = read.optionalColor(key(keys::customAccent));
    s.customDarkLinked = read.boolOr(key(keys::customDarkLinked), s.customDarkLinked);
    s.customDarkBgColor = read.optionalColor(key(keys::customDarkBg));
    s.customDarkPrimaryColor = read.optionalColor(key(keys::customDarkPrimary));
    s.customDarkAccentColor = read.optionalColor(key(keys::customDarkAccent));

    read.logErrors("Settings");
    return s;
}

template <typename Edit>
PreferenceWriteResult SettingsNotifier::writeThenPublish(const QList<PreferenceChange>& changes, Edit edit)
{
    const PreferenceWriteResult result = m_store.apply(changes);
    if (!result.ok)
        return result;
    AppSettings next = m_state.value();
    edit(next);
    m_state.set(std::move(next));
    return result;
}

PreferenceWriteResult SettingsNotifier::setAppTheme(AppColorTheme theme)
{
    return writeThenPublish({PreferenceChange::set(key(keys::appTheme), enumName(theme))},
        [&](AppSettings& s) { s.appTheme = theme; });
}

PreferenceWriteResult SettingsNotifier::setThemeMode(ThemeMode mode)
{
    return writeThenPublish({PreferenceChange::set(key(keys::themeMode), enumName(mode))},
        [&](AppSettings& s) { s.themeMode = mode; });
}

PreferenceWriteResult SettingsNotifier::setMeasurementSystem(MeasurementSystem system)
{
    return writeThenPublish({PreferenceChange::set(key(keys::measurementSystem), enumName(system))},
        [&](AppSettings& s) { s.measurementSystem = system; });
}

PreferenceWriteResult SettingsNotifier::setCurrentCookbook(const QString& cookbookId)
{
    return writeThenPublish({PreferenceChange::set(key(keys::currentCookbookId), cookbookId)},
        [&](AppSettings& s) { s.currentCookbookId = cookbookId; });
}

PreferenceWriteResult SettingsNotifier::setLanguage(const QString& languageCode)
{
    return writeThenPublish({PreferenceChange::set(key(keys::languageCode), languageCode)},
        [&](AppSettings& s) { s.languageCode = languageCode; });
}

PreferenceWriteResult SettingsNotifier::setAllergens(const QList<Allergen>& allergens)
{
    QStringList stored;
    for (Allergen allergen : allergens)
        stored.append(allergenKey(allergen));
    return writeThenPublish({PreferenceChange::set(key(keys::allergens), stored)},
        [&](AppSettings& s) { s.allergens = allergens; });
}

PreferenceWriteResult SettingsNotifier::setQuickAccessShowHistory(bool show)
{
    return writeThenPublish({PreferenceChange::set(key(keys::quickAccessShowHistory), show)},
        [&](AppSettings& s) { s.quickAccessShowHistory = show; });
}

PreferenceWriteResult SettingsNotifier::setQuickAccessHistoryCount(int count)
{
    return writeThenPublish({PreferenceChange::set(key(keys::quickAccessHistoryCount), count)},
        [&](AppSettings& s) { s.quickAccessHistoryCount = count; });
}

PreferenceWriteResult SettingsNotifier::setQuickAccessShowMealPlan(bool show)
{
    return writeThenPublish({PreferenceChange::set(key(keys::quickAccessShowMealPlan), show)},
        [&](AppSettings& s) { s.quickAccessShowMealPlan = show; });
}

PreferenceWriteResult SettingsNotifier::setQuickAccessShowPinned(bool show)
{
    return writeThenPublish({PreferenceChange::set(key(keys::quickAccessShowPinned), show)},
        [&](AppSettings& s) { s.quickAccessShowPinned = show; });
}

PreferenceWriteResult SettingsNotifier::setPlaceholderMode(PlaceholderImageMode mode)
{
    return writeThenPublish({PreferenceChange::set(key(keys::recipePlaceholderMode), enumName(mode)),
                                PreferenceChange::set(key(keys::cookbookPlaceholderMode), enumName(mode))},
        [&](AppSettings& s) {
            s.recipePlaceholderMode = mode;
            s.cookbookPlaceholderMode = mode;
        });
}

PreferenceWriteResult SettingsNotifier::setRecipeLayoutMode(RecipeLayoutMode mode)
{
    return writeThenPublish({PreferenceChange::set(key(keys::recipeLayoutMode), enumName(mode))},
        [&](AppSettings& s) { s.recipeLayoutMode = mode; });
}

PreferenceWriteResult SettingsNotifier::setIngredientLayout(IngredientLayout layout)
{
    return writeThenPublish({PreferenceChange::set(key(keys::ingredientLayout), enumName(layout))},
        [&](AppSettings& s) { s.ingredientLayout = layout; });
}

PreferenceWriteResult SettingsNotifier::setNutritionChartStyle(NutritionChartStyle style)
{
    return writeThenPublish({PreferenceChange::set(key(keys::nutritionChartStyle), enumName(style))},
        [&](AppSettings& s) { s.nutritionChartStyle = style; });
}

PreferenceWriteResult SettingsNotifier::setNutritionPalette(NutritionPalette palette)
{
    return writeThenPublish({PreferenceChange::set(key(keys::nutritionPalette), enumName(palette))},
        [&](AppSettings& s) { s.nutritionPalette = palette; });
}

PreferenceWriteResult SettingsNotifier::setEnabledNutrients(const QStringList& nutrients)
{
    const QStringList unique = withoutDuplicates(nutrients);
    return writeThenPublish({PreferenceChange::set(key(keys::enabledNutrients), unique)},
        [&](AppSettings& s) { s.enabledNutrients = unique; });
}

PreferenceWriteResult SettingsNotifier::toggleNutrient(const QString& nutrient)
{
    QStringList nutrients = value().enabledNutrients;
    if (nutrients.contains(nutrient))
        nutrients.removeAll(nutrient);
    else
        nutrients.append(nutrient);
    return setEnabledNutrients(nutrients);
}

PreferenceWriteResult SettingsNotifier::setTextScaleFactor(double factor)
{
    const double clamped = clampTextScale(factor);
    return writeThenPublish({PreferenceChange::set(key(keys::textScaleFactor), clamped)},
        [&](AppSettings& s) { s.textScaleFactor = clamped; });
}

PreferenceWriteResult SettingsNotifier::setWeekStartDay(int day)
{
    const int clamped = clampWeekStartDay(day);
    return writeThenPublish({PreferenceChange::set(key(keys::weekStartDay), clamped)},
        [&](AppSettings& s) { s.weekStartDay = clamped; });
}

PreferenceWriteResult SettingsNotifier::setShowSurpriseMe(bool show)
{
    return writeThenPublish({PreferenceChange::set(key(keys::showSurpriseMe), show)},
        [&](AppSettings& s) { s.showSurpriseMe = show; });
}

PreferenceWriteResult SettingsNotifier::setCustomColors(const QColor& background, const QColor& primary,
    const QColor& accent)
{
    return writeThenPublish(
        {PreferenceChange::set(key(keys::customBg), argb(background)),
            PreferenceChange::set(key(keys::customPrimary), argb(primary)),
            PreferenceChange::set(key(keys::customAccent), argb(accent)),
            PreferenceChange::set(key(keys::appTheme), enumName(AppColorTheme::custom))},
        [&](AppSettings& s) {
            s.customBgColor = background;
            s.customPrimaryColor = primary;
            s.customAccentColor = accent;
            s.appTheme = AppColorTheme::custom;
        });
}

PreferenceWriteResult SettingsNotifier::setCustomDarkLinked(bool linked)
{
    return writeThenPublish({PreferenceChange::set(key(keys::customDarkLinked), linked)},
        [&](AppSettings& s) { s.customDarkLinked = linked; });
}

PreferenceWriteResult SettingsNotifier::setCustomDarkColors(const QColor& background,
    const QColor& primary, const QColor& accent)
{
    return writeThenPublish(
        {PreferenceChange::set(key(keys::customDarkBg), argb(background)),
            PreferenceChange::set(key(keys::customDarkPrimary), argb(primary)),
            PreferenceChange::set(key(keys::customDarkAccent), argb(accent))},
        [&](AppSettings& s) {
            s.customDarkBgColor = background;
            s.customDarkPrimaryColor = primary;
            s.customDarkAccentColor = accent;
        });
}

PreferenceWriteResult SettingsNotifier::resetToDefaults()
{
    QList<PreferenceChange> removals;
    for (const QString& k : settings_keys::all())
        removals.append(PreferenceChange::remove(k));
    return writeThenPublish(removals, [](AppSettings& s) { s = AppSettings{}; });
}

} // namespace quillmere
