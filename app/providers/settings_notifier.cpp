/*
 * Loads the settings record through the settings table and saves each change back through it. The
 * setters go through writeThenPublish(), which edits a copy, writes the named keys and then
 * publishes; resetToDefaults() removes keys instead, but also publishes only after a good write. A
 * setter must name the key of every field its edit changes: one left out would show in the running
 * app and be gone at the next launch.
 */
#include "providers/settings_notifier.h"

#include "providers/preference_reader.h"
#include "providers/settings_table.h"
#include "utils/text_scale.h"

namespace quillmere {
namespace {

namespace keys = settings_keys;

} // namespace

SettingsNotifier::SettingsNotifier(PreferenceStore& store)
    : m_store(store), m_state(load(store))
{
    // The three views are built on m_state, so they are made once it holds the loaded record. They
    // are also declared after it in the class, which destroys them before the value they watch.
    m_textScale = select(m_state, &AppSettings::textScaleFactor);
    m_themeMode = select(m_state, &AppSettings::themeMode);
    m_appColorTheme = select(m_state, &AppSettings::appTheme);
}

// Static, so the constructor can call it in its initialiser list to give m_state its first value.
AppSettings SettingsNotifier::load(PreferenceStore& store)
{
    PreferenceReader read(store);
    AppSettings s;
    // Each entry reads its own field into the record, so one bad value does not stop the others.
    // The errors gather in the one reader and are logged together after the last entry.
    for (const SettingEntry& entry : settingsTable())
        entry.load(read, store, entry.name(), s);
    read.logErrors("Settings");
    return s;
}

template <typename Edit>
PreferenceWriteResult SettingsNotifier::writeThenPublish(std::initializer_list<const char*> keys, Edit edit)
{
    AppSettings next = m_state.value();
    // Must run before the loop, because each entry takes the value to save from the edited copy.
    edit(next);
    QList<PreferenceChange> changes;
    for (const char* key : keys) {
        // The table entry knows how its field is stored, so setters name only keys and the stored
        // form stays in one place.
        const SettingEntry& entry = settingEntry(key);
        changes.append(entry.save(entry.name(), next));
    }
    // All changes go to the store in one call, so a setter with several keys gets a single result
    // that decides whether the whole record is published.
    const PreferenceWriteResult result = m_store.apply(changes);
    if (result.ok)
        m_state.set(std::move(next));
    return result;
}

PreferenceWriteResult SettingsNotifier::setAppTheme(AppColorTheme theme)
{
    return writeThenPublish({keys::appTheme}, [&](AppSettings& s) { s.appTheme = theme; });
}

PreferenceWriteResult SettingsNotifier::setThemeMode(ThemeMode mode)
{
    return writeThenPublish({keys::themeMode}, [&](AppSettings& s) { s.themeMode = mode; });
}

PreferenceWriteResult SettingsNotifier::setMeasurementSystem(MeasurementSystem system)
{
    return writeThenPublish({keys::measurementSystem}, [&](AppSettings& s) { s.measurementSystem = system; });
}

PreferenceWriteResult SettingsNotifier::setCurrentCookbook(const QString& cookbookId)
{
    return writeThenPublish({keys::currentCookbookId}, [&](AppSettings& s) { s.currentCookbookId = cookbookId; });
}

PreferenceWriteResult SettingsNotifier::setLanguage(const QString& languageCode)
{
    return writeThenPublish({keys::languageCode}, [&](AppSettings& s) { s.languageCode = languageCode; });
}

PreferenceWriteResult SettingsNotifier::setAllergens(const QList<Allergen>& allergens)
{
    return writeThenPublish({keys::allergens}, [&](AppSettings& s) { s.allergens = allergens; });
}

PreferenceWriteResult SettingsNotifier::setQuickAccessShowHistory(bool show)
{
    return writeThenPublish({keys::quickAccessShowHistory}, [&](AppSettings& s) { s.quickAccessShowHistory = show; });
}

PreferenceWriteResult SettingsNotifier::setQuickAccessHistoryCount(int count)
{
    return writeThenPublish({keys::quickAccessHistoryCount},
        [&](AppSettings& s) { s.quickAccessHistoryCount = count; });
}

PreferenceWriteResult SettingsNotifier::setQuickAccessShowMealPlan(bool show)
{
    return writeThenPublish({keys::quickAccessShowMealPlan},
        [&](AppSettings& s) { s.quickAccessShowMealPlan = show; });
}

PreferenceWriteResult SettingsNotifier::setQuickAccessShowPinned(bool show)
{
    return writeThenPublish({keys::quickAccessShowPinned}, [&](AppSettings& s) { s.quickAccessShowPinned = show; });
}

PreferenceWriteResult SettingsNotifier::setPlaceholderMode(PlaceholderImageMode mode)
{
    // One choice drives two fields, so recipes and cookbooks get the same mode in one write and
    // one publish.
    return writeThenPublish({keys::recipePlaceholderMode, keys::cookbookPlaceholderMode},
        [&](AppSettings& s) {
            s.recipePlaceholderMode = mode;
            s.cookbookPlaceholderMode = mode;
        });
}

PreferenceWriteResult SettingsNotifier::setRecipeLayoutMode(RecipeLayoutMode mode)
{
    return writeThenPublish({keys::recipeLayoutMode}, [&](AppSettings& s) { s.recipeLayoutMode = mode; });
}

PreferenceWriteResult SettingsNotifier::setIngredientLayout(IngredientLayout layout)
{
    return writeThenPublish({keys::ingredientLayout}, [&](AppSettings& s) { s.ingredientLayout = layout; });
}

PreferenceWriteResult SettingsNotifier::setNutritionChartStyle(NutritionChartStyle style)
{
    return writeThenPublish({keys::nutritionChartStyle}, [&](AppSettings& s) { s.nutritionChartStyle = style; });
}

PreferenceWriteResult SettingsNotifier::setNutritionPalette(NutritionPalette palette)
{
    return writeThenPublish({keys::nutritionPalette}, [&](AppSettings& s) { s.nutritionPalette = palette; });
}

PreferenceWriteResult SettingsNotifier::setEnabledNutrients(const QStringList& nutrients)
{
    // Duplicates go before the write, so the store and the published record hold the same list.
    QStringList unique = nutrients;
    unique.removeDuplicates();
    return writeThenPublish({keys::enabledNutrients}, [&](AppSettings& s) { s.enabledNutrients = unique; });
}

// A nutrient switched back on goes to the end of the list: with a, b, c, toggling a twice gives b,
// c, a. The edited list is saved through setEnabledNutrients(), so a toggle is also one write and
// one publish.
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
    // Clamped before the edit, so the saved factor and the published one are the same number.
    const double clamped = clampTextScale(factor);
    return writeThenPublish({keys::textScaleFactor}, [&](AppSettings& s) { s.textScaleFactor = clamped; });
}

PreferenceWriteResult SettingsNotifier::setWeekStartDay(int day)
{
    // As with the text scale, the clamped day is what gets both saved and published.
    const int clamped = clampWeekStartDay(day);
    return writeThenPublish({keys::weekStartDay}, [&](AppSettings& s) { s.weekStartDay = clamped; });
}

PreferenceWriteResult SettingsNotifier::setShowSurpriseMe(bool show)
{
    return writeThenPublish({keys::showSurpriseMe}, [&](AppSettings& s) { s.showSurpriseMe = show; });
}

PreferenceWriteResult SettingsNotifier::setCustomColors(const QColor& background, const QColor& primary,
    const QColor& accent)
{
    // Setting the colours also selects the custom theme, which is why appTheme is among the keys.
    return writeThenPublish({keys::customBg, keys::customPrimary, keys::customAccent, keys::appTheme},
        [&](AppSettings& s) {
            s.customBgColor = background;
            s.customPrimaryColor = primary;
            s.customAccentColor = accent;
            s.appTheme = AppColorTheme::custom;
        });
}

PreferenceWriteResult SettingsNotifier::setCustomDarkLinked(bool linked)
{
    // Only the flag changes; the dark colours in the record and the store stay as they were.
    return writeThenPublish({keys::customDarkLinked}, [&](AppSettings& s) { s.customDarkLinked = linked; });
}

PreferenceWriteResult SettingsNotifier::setCustomDarkColors(const QColor& background,
    const QColor& primary, const QColor& accent)
{
    // Unlike setCustomColors(), this neither selects the custom theme nor touches the linked flag.
    return writeThenPublish({keys::customDarkBg, keys::customDarkPrimary, keys::customDarkAccent},
        [&](AppSettings& s) {
            s.customDarkBgColor = background;
            s.customDarkPrimaryColor = primary;
            s.customDarkAccentColor = accent;
        });
}

PreferenceWriteResult SettingsNotifier::setCustomTheme(const CustomThemeColors& light, bool darkLinked,
    const CustomThemeColors& dark)
{
    // Shared by both writes below. Its darkLinked branch must match their key lists: a dark colour
    // edited here but not named there would be published without being saved.
    const auto edit = [&](AppSettings& s) {
        s.customBgColor = QColor::fromRgba(light.background);
        s.customPrimaryColor = QColor::fromRgba(light.primary);
        s.customAccentColor = QColor::fromRgba(light.accent);
        s.appTheme = AppColorTheme::custom;
        s.customDarkLinked = darkLinked;
        if (!darkLinked) {
            s.customDarkBgColor = QColor::fromRgba(dark.background);
            s.customDarkPrimaryColor = QColor::fromRgba(dark.primary);
            s.customDarkAccentColor = QColor::fromRgba(dark.accent);
        }
    };
    // While linked the dark colours are derived from the light ones, so none is written.
    if (darkLinked)
        return writeThenPublish(
            {keys::customBg, keys::customPrimary, keys::customAccent, keys::appTheme, keys::customDarkLinked}, edit);
    // Unlinked, all eight keys go out together; the linked case above names five.
    return writeThenPublish({keys::customBg, keys::customPrimary, keys::customAccent, keys::appTheme,
                                keys::customDarkLinked, keys::customDarkBg, keys::customDarkPrimary, keys::customDarkAccent},
        edit);
}

PreferenceWriteResult SettingsNotifier::resetToDefaults()
{
    QList<PreferenceChange> removals;
    // Keys are removed rather than overwritten with defaults, so the next load() finds them
    // absent.
    for (const QString& k : settings_keys::all())
        removals.append(PreferenceChange::remove(k));
    const PreferenceWriteResult result = m_store.apply(removals);
    // The default record is published without reading the store again, so the defaults of
    // AppSettings have to match what the table's entries give for absent keys, or the next launch
    // would show other values.
    if (result.ok)
        m_state.set(AppSettings{});
    return result;
}

} // namespace quillmere
