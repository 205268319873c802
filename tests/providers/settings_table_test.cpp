// The settings table against a real preference file: every key it lists is stored from its
// field and read back into it, and a reset covers exactly its keys.
#include "providers/settings_notifier.h"
#include "providers/settings_table.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QSet>

namespace quillmere {
namespace {

// A record in which every field differs from its default.
AppSettings everyFieldChanged()
{
    // A new field of AppSettings needs a line here with a non-default value. Left at its default,
    // it would compare equal after a reload even if no table entry stored it.
    AppSettings s;
    s.appTheme = AppColorTheme::forest;
    s.themeMode = ThemeMode::dark;
    s.kitchenBuddyEnabled = true;
    s.measurementSystem = MeasurementSystem::metric;
    s.currentCookbookId = QStringLiteral("cb_1");
    s.languageCode = QStringLiteral("ja");
    s.allergens = {Allergen::milk, Allergen::redMeat};
    s.quickAccessShowHistory = false;
    s.quickAccessHistoryCount = 5;
    s.quickAccessShowMealPlan = false;
    s.quickAccessShowPinned = false;
    s.recipePlaceholderMode = PlaceholderImageMode::gradient;
    s.cookbookPlaceholderMode = PlaceholderImageMode::theme;
    s.recipeLayoutMode = RecipeLayoutMode::tabbed;
    s.recipeEditLayoutMode = RecipeEditLayoutMode::tabbed;
    s.nutritionDisplayMode = NutritionDisplayMode::total;
    s.nutritionChartStyle = NutritionChartStyle::bars;
    s.nutritionPalette = NutritionPalette::mono;
    s.showExpandedNutrition = true;
    s.enabledNutrients = {QStringLiteral("fat"), QStringLiteral("protein")};
    s.textScaleFactor = 1.2;
    s.weekStartDay = 7;
    s.ingredientLayout = IngredientLayout::columnar;
    s.showSurpriseMe = false;
    s.customBgColor = QColor::fromRgba(0xFF102030);
    s.customPrimaryColor = QColor::fromRgba(0xFFAABBCC);
    // The one colour here that is not opaque: alpha 0x80 has to survive the round trip too.
    s.customAccentColor = QColor::fromRgba(0x80FF0000);
    s.customDarkLinked = false;
    s.customDarkBgColor = QColor::fromRgba(0xFF000001);
    s.customDarkPrimaryColor = QColor::fromRgba(0xFF000002);
    s.customDarkAccentColor = QColor::fromRgba(0xFF000003);
    return s;
}

// Writes the given entries in one batch and loads the record through a second store on the same
// path, so the result comes from what was stored. Keys not in the batch load as defaults, which is
// why each call needs a file name not used before in dir.
AppSettings storeAndReload(const test::TempDir& dir, const QString& name, const QList<const SettingEntry*>& entries,
    const AppSettings& record)
{
    PreferenceStore store(dir.filePath(name));
    QList<PreferenceChange> changes;
    for (const SettingEntry* entry : entries)
        changes.append(entry->save(entry->name(), record));
    // A fatal ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(store.apply(changes).ok);
    PreferenceStore reopened(dir.filePath(name));
    return SettingsNotifier::load(reopened);
}

TEST(SettingsTable, EveryKeyStoresItsFieldAndTheNextLaunchReadsItBack)
{
    test::TempDir dir;
    const AppSettings changed = everyFieldChanged();
    ASSERT_NE(changed, AppSettings{});
    QList<const SettingEntry*> all;
    for (const SettingEntry& entry : settingsTable()) {
        SCOPED_TRACE(entry.key);
        // The pointers are used after the loop, so the entries have to outlive it.
        all.append(&entry);
        // Stored alone, the key moves the next launch's record off the defaults.
        EXPECT_NE(storeAndReload(dir, entry.name() + QStringLiteral(".ini"), {&entry}, changed), AppSettings{});
    }
    // With all keys in one file, a field without an entry comes back as its default, and two
    // entries sharing a key overwrite each other; either breaks the equality.
    EXPECT_EQ(storeAndReload(dir, QStringLiteral("all.ini"), all, changed), changed);
}

TEST(SettingsTable, KeysAreUniqueAndAResetRemovesExactlyThemAndTheOlderKey)
{
    QSet<QString> keys;
    QStringList inOrder;
    for (const SettingEntry& entry : settingsTable()) {
        keys.insert(entry.name());
        inOrder.append(entry.name());
    }
    EXPECT_EQ(keys.size(), inOrder.size());
    // This key has no table entry, yet a reset must cover it. The lists are compared in order, so
    // it has to come last.
    inOrder.append(QStringLiteral("nerd_mode"));
    EXPECT_EQ(settings_keys::all(), inOrder);
}

} // namespace
} // namespace quillmere
