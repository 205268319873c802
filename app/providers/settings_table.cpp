/*
 * Pairs each preference key with a function that reads it into an AppSettings record and one that
 * turns the field back into a stored change. Templates produce the entries for enums, switches and
 * colours; fields with their own rules have handwritten entries. Many loads use the value already
 * in the record as the fallback, so the caller's defaults survive a missing key. Two loaders also
 * write to the store, to carry over an older key or value.
 */
#include "providers/settings_table.h"

#include "providers/preference_reader.h"
#include "utils/text_scale.h"

#include <QDebug>

#include <algorithm>
#include <cstring>
#include <limits>

namespace quillmere {
namespace {

namespace keys = settings_keys;

// The loader has already put the value into the record, so a failed write does not affect this run
// and is only logged.
void logMigrationFailure(const PreferenceWriteResult& result)
{
    if (!result.ok)
        qDebug().noquote() << "[Settings] Migration not saved:" << result.error;
}

// No colour is stored as an absent key. The qint64 keeps the unsigned 32-bit ARGB number positive:
// opaque white, 0xFFFFFFFF, is stored as 4294967295 rather than -1.
PreferenceChange colorChange(const QString& key, const std::optional<QColor>& color)
{
    return color ? PreferenceChange::set(key, qint64(color->rgba())) : PreferenceChange::remove(key);
}

// The field is a template argument because SettingEntry holds plain function pointers, and a
// lambda that captured the member pointer would not convert to one.
template <auto Member>
constexpr SettingEntry enumSetting(const char* key)
{
    return {key,
        [](PreferenceReader& read, PreferenceStore&, const QString& k, AppSettings& s) {
            s.*Member = read.enumOr(k, s.*Member);
        },
        [](const QString& k, const AppSettings& s) { return PreferenceChange::set(k, enumName(s.*Member)); }};
}

template <auto Member>
constexpr SettingEntry boolSetting(const char* key)
{
    return {key,
        [](PreferenceReader& read, PreferenceStore&, const QString& k, AppSettings& s) {
            s.*Member = read.boolOr(k, s.*Member);
        },
        [](const QString& k, const AppSettings& s) { return PreferenceChange::set(k, bool(s.*Member)); }};
}

template <auto Member>
constexpr SettingEntry colorSetting(const char* key)
{
    return {key,
        [](PreferenceReader& read, PreferenceStore&, const QString& k, AppSettings& s) {
            // There is no fallback here, unlike the enum and switch entries: the result replaces
            // whatever colour the record held, even when it is none.
            s.*Member = read.optionalColor(k);
        },
        [](const QString& k, const AppSettings& s) { return colorChange(k, s.*Member); }};
}

// The kitchen buddy switch was once called "nerd_mode"; carry it over once, leaving the old key.
void loadKitchenBuddy(PreferenceReader& read, PreferenceStore& store, const QString& k, AppSettings& s)
{
    // A value under the current key wins; the old key is read only while the current one yields
    // nothing. Once the write below has succeeded, later loads take this first branch.
    if (const auto enabled = read.optionalBool(k)) {
        s.kitchenBuddyEnabled = *enabled;
    } else if (const auto older = read.optionalBool(QString::fromLatin1(keys::nerdMode))) {
        s.kitchenBuddyEnabled = *older;
        logMigrationFailure(store.write(PreferenceChange::set(k, *older)));
    }
}

void loadEnabledNutrients(PreferenceReader& read, PreferenceStore& store, const QString& k, AppSettings& s)
{
    const auto nutrients = read.optionalStringList(k);
    // No list leaves the record's nutrients as they were, while an empty list that is returned
    // does replace them.
    if (!nutrients)
        return;
    s.enabledNutrients = *nutrients;
    s.enabledNutrients.removeDuplicates();
    // Older versions called carbohydrates "carbs".
    if (s.enabledNutrients.contains(u"carbs")) {
        // With "carbs, fat, carbs" stored, removing duplicates leaves "carbs, fat" and the rename
        // then gives "fat, carbohydrates". If carbohydrates is already listed it keeps its place
        // and is not added again.
        s.enabledNutrients.removeAll(QStringLiteral("carbs"));
        if (!s.enabledNutrients.contains(u"carbohydrates"))
            s.enabledNutrients.append(QStringLiteral("carbohydrates"));
        // Only a rename is written back; a list that merely held duplicates is shortened in the
        // record alone.
        logMigrationFailure(store.write(PreferenceChange::set(k, s.enabledNutrients)));
    }
}

// Keys must be unique, because settingEntry returns the first match. The array has static
// lifetime, so spans and references into it stay valid after the functions below return.
constexpr SettingEntry kSettings[] = {
    enumSetting<&AppSettings::appTheme>(keys::appTheme),
    enumSetting<&AppSettings::nutritionDisplayMode>(keys::nutritionDisplayMode),
    enumSetting<&AppSettings::nutritionChartStyle>(keys::nutritionChartStyle),
    enumSetting<&AppSettings::nutritionPalette>(keys::nutritionPalette),
    boolSetting<&AppSettings::showExpandedNutrition>(keys::showExpandedNutrition),
    enumSetting<&AppSettings::themeMode>(keys::themeMode),
    {keys::kitchenBuddyEnabled, &loadKitchenBuddy,
        [](const QString& k, const AppSettings& s) { return PreferenceChange::set(k, s.kitchenBuddyEnabled); }},
    enumSetting<&AppSettings::measurementSystem>(keys::measurementSystem),
    {keys::currentCookbookId,
        [](PreferenceReader& read, PreferenceStore&, const QString& k, AppSettings& s) {
            s.currentCookbookId = read.optionalString(k);
        },
        [](const QString& k, const AppSettings& s) {
            return s.currentCookbookId ? PreferenceChange::set(k, *s.currentCookbookId) : PreferenceChange::remove(k);
        }},
    {keys::languageCode,
        [](PreferenceReader& read, PreferenceStore&, const QString& k, AppSettings& s) {
            s.languageCode = read.stringOr(k, s.languageCode);
        },
        [](const QString& k, const AppSettings& s) { return PreferenceChange::set(k, s.languageCode); }},
    boolSetting<&AppSettings::quickAccessShowHistory>(keys::quickAccessShowHistory),
    {keys::quickAccessHistoryCount,
        [](PreferenceReader& read, PreferenceStore&, const QString& k, AppSettings& s) {
            // Clamped while still 64 bits wide, so a stored 3000000000 becomes 2147483647 instead
            // of wrapping to a negative count in the cast.
            s.quickAccessHistoryCount = int(std::clamp<qint64>(read.intOr(k, s.quickAccessHistoryCount),
                std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        },
        [](const QString& k, const AppSettings& s) { return PreferenceChange::set(k, s.quickAccessHistoryCount); }},
    boolSetting<&AppSettings::quickAccessShowMealPlan>(keys::quickAccessShowMealPlan),
    boolSetting<&AppSettings::quickAccessShowPinned>(keys::quickAccessShowPinned),
    enumSetting<&AppSettings::recipePlaceholderMode>(keys::recipePlaceholderMode),
    enumSetting<&AppSettings::cookbookPlaceholderMode>(keys::cookbookPlaceholderMode),
    enumSetting<&AppSettings::recipeLayoutMode>(keys::recipeLayoutMode),
    {keys::allergens,
        [](PreferenceReader& read, PreferenceStore&, const QString& k, AppSettings& s) {
            // Stored names that allergenFromKey does not recognise are skipped, so a later save of
            // this entry writes the list without them.
            for (const QString& stored : read.optionalStringList(k).value_or(QStringList{})) {
                if (const auto allergen = allergenFromKey(stored))
                    s.allergens.append(*allergen);
            }
        },
        [](const QString& k, const AppSettings& s) {
            QStringList stored;
            for (Allergen allergen : s.allergens)
                stored.append(allergenKey(allergen));
            return PreferenceChange::set(k, stored);
        }},
    // Stored by index; anything but 1 reads as the first layout.
    {keys::recipeEditLayout,
        [](PreferenceReader& read, PreferenceStore&, const QString& k, AppSettings& s) {
            s.recipeEditLayoutMode =
                read.intOr(k, 0) == 1 ? RecipeEditLayoutMode::tabbed : RecipeEditLayoutMode::stacked;
        },
        [](const QString& k, const AppSettings& s) {
            return PreferenceChange::set(k, s.recipeEditLayoutMode == RecipeEditLayoutMode::tabbed ? 1 : 0);
        }},
    {keys::enabledNutrients, &loadEnabledNutrients,
        [](const QString& k, const AppSettings& s) { return PreferenceChange::set(k, s.enabledNutrients); }},
    {keys::textScaleFactor,
        [](PreferenceReader& read, PreferenceStore&, const QString& k, AppSettings& s) {
            s.textScaleFactor = clampTextScale(read.doubleOr(k, s.textScaleFactor));
        },
        [](const QString& k, const AppSettings& s) { return PreferenceChange::set(k, s.textScaleFactor); }},
    {keys::weekStartDay,
        [](PreferenceReader& read, PreferenceStore&, const QString& k, AppSettings& s) {
            s.weekStartDay = clampWeekStartDay(read.intOr(k, s.weekStartDay));
        },
        [](const QString& k, const AppSettings& s) { return PreferenceChange::set(k, s.weekStartDay); }},
    enumSetting<&AppSettings::ingredientLayout>(keys::ingredientLayout),
    boolSetting<&AppSettings::showSurpriseMe>(keys::showSurpriseMe),
    colorSetting<&AppSettings::customBgColor>(keys::customBg),
    colorSetting<&AppSettings::customPrimaryColor>(keys::customPrimary),
    colorSetting<&AppSettings::customAccentColor>(keys::customAccent),
    boolSetting<&AppSettings::customDarkLinked>(keys::customDarkLinked),
    colorSetting<&AppSettings::customDarkBgColor>(keys::customDarkBg),
    colorSetting<&AppSettings::customDarkPrimaryColor>(keys::customDarkPrimary),
    colorSetting<&AppSettings::customDarkAccentColor>(keys::customDarkAccent),
};

} // namespace

int clampWeekStartDay(qint64 day)
{
    // The clamp must come before the cast: 0 gives 1 and 9 gives 7, but 4294967297 cast first
    // would wrap to 1 instead of giving 7.
    return int(std::clamp<qint64>(day, 1, 7));
}

std::span<const SettingEntry> settingsTable()
{
    return kSettings;
}

const SettingEntry& settingEntry(const char* key)
{
    // Compares the characters, not the pointers, so any copy of the key's text matches; the key
    // must not be null.
    const auto it = std::find_if(std::begin(kSettings), std::end(kSettings),
        [key](const SettingEntry& entry) { return std::strcmp(entry.key, key) == 0; });
    // qFatal ends the program, so the end iterator is not dereferenced below.
    if (it == std::end(kSettings))
        qFatal("No setting has the key %s", key);
    return *it;
}

} // namespace quillmere
