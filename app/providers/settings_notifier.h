#pragma once

#include "platform/preference_store.h"
#include "providers/app_settings.h"
#include "providers/derived.h"
#include "providers/observable.h"

#include <initializer_list>
#include <memory>

namespace quillmere {

// Holds the settings record and keeps it and the preference store in step. The record is read
// from the store while the notifier is made, so nothing a user changes early can be overwritten
// by a load finishing late. Each setter writes its own key(s) first and publishes the new record
// only when the write succeeded; every setter publishes, even an unchanged value. Owned by the
// application context; UI thread.
class SettingsNotifier final {
public:
    explicit SettingsNotifier(PreferenceStore& store);
    SettingsNotifier(const SettingsNotifier&) = delete;
    SettingsNotifier& operator=(const SettingsNotifier&) = delete;

    const AppSettings& value() const { return m_state.value(); }
    const ValueSource<AppSettings>& state() const { return m_state; }
    // Narrow views that tell their watchers only when their own field changes.
    const ValueSource<double>& textScale() const { return *m_textScale; }
    const ValueSource<ThemeMode>& themeMode() const { return *m_themeMode; }
    const ValueSource<AppColorTheme>& appColorTheme() const { return *m_appColorTheme; }

    // Reads the record from the store as a new launch would.
    static AppSettings load(PreferenceStore& store);

    PreferenceWriteResult setAppTheme(AppColorTheme theme);
    PreferenceWriteResult setThemeMode(ThemeMode mode);
    PreferenceWriteResult setMeasurementSystem(MeasurementSystem system);
    PreferenceWriteResult setCurrentCookbook(const QString& cookbookId);
    PreferenceWriteResult setLanguage(const QString& languageCode);
    PreferenceWriteResult setAllergens(const QList<Allergen>& allergens);
    PreferenceWriteResult setQuickAccessShowHistory(bool show);
    PreferenceWriteResult setQuickAccessHistoryCount(int count);
    PreferenceWriteResult setQuickAccessShowMealPlan(bool show);
    PreferenceWriteResult setQuickAccessShowPinned(bool show);
    PreferenceWriteResult setPlaceholderMode(PlaceholderImageMode mode);
    PreferenceWriteResult setRecipeLayoutMode(RecipeLayoutMode mode);
    PreferenceWriteResult setIngredientLayout(IngredientLayout layout);
    PreferenceWriteResult setNutritionChartStyle(NutritionChartStyle style);
    PreferenceWriteResult setNutritionPalette(NutritionPalette palette);
    // Duplicate keys are dropped, keeping the first.
    PreferenceWriteResult setEnabledNutrients(const QStringList& nutrients);
    PreferenceWriteResult toggleNutrient(const QString& nutrient);
    PreferenceWriteResult setTextScaleFactor(double factor);
    PreferenceWriteResult setWeekStartDay(int day);
    PreferenceWriteResult setShowSurpriseMe(bool show);
    PreferenceWriteResult setCustomColors(const QColor& background, const QColor& primary,
        const QColor& accent);
    PreferenceWriteResult setCustomDarkLinked(bool linked);
    PreferenceWriteResult setCustomDarkColors(const QColor& background, const QColor& primary,
        const QColor& accent);
    // The custom theme editor's save in one write and one publish: the light colours, the custom
    // theme selected, the linked flag and, only when unlinked, the dark colours. A failed write
    // keeps none of it, so no half-saved theme is ever shown.
    PreferenceWriteResult setCustomTheme(const CustomThemeColors& light, bool darkLinked,
        const CustomThemeColors& dark);
    // Removes every key of the record and "nerd_mode"; other preferences stay.
    PreferenceWriteResult resetToDefaults();

private:
    // Applies `edit` to a copy of the record, writes the keys it names (as the settings table
    // stores them) and publishes the copy only when the write was kept.
    template <typename Edit>
    PreferenceWriteResult writeThenPublish(std::initializer_list<const char*> keys, Edit edit);

    PreferenceStore& m_store;
    Observable<AppSettings, Notify::Always> m_state;
    std::unique_ptr<Derived<double>> m_textScale;
    std::unique_ptr<Derived<ThemeMode>> m_themeMode;
    std::unique_ptr<Derived<AppColorTheme>> m_appColorTheme;
};

} // namespace quillmere
