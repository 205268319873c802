/*
 * Holds the fixed table of settings sections and entries, and answers lookups and searches over
 * it. The table is built once, on first use, and stores titles as pointers to catalogue methods,
 * not as strings, so the same table serves whichever language's catalogue is passed in. The helper
 * functions fill in the fields that each kind of entry needs. visibleSettings() resolves the
 * titles, tests them against the query and returns only ids and section titles; settingsEntry()
 * leads from an id back to the full entry.
 */
#include "ui/screens/settings/settings_entry_table.h"

#include "l10n/app_localizations.h"

namespace quillmere {

namespace {


// The name is the bare file name in the resources: "bolt" becomes ":/icons/bolt.svg".
QString entryIcon(const char* name)
{
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
}

// Pickers get a null subtitle, so a caller must test the subtitle pointer before calling through
// it. The same holds for some page and flow entries in the table.
SettingsEntry pickerEntry(SettingsEntryId id, const char* glyph, SettingsText title, const char* keywords = "")
{
    return {id, SettingsEntryKind::Picker, entryIcon(glyph), title, nullptr, QString::fromLatin1(keywords)};
}

// The route is optional because a page entry can do without one, as the pantry does; test it
// before reading it. The maximum size is a QSize, so {600, 500} means 600 wide and 500 high.
SettingsEntry pageEntry(SettingsEntryId id, const char* glyph, SettingsText title, SettingsText subtitle, const char* keywords,
    std::optional<Route> route, QSize maxSize)
{
    return {id, SettingsEntryKind::Page, entryIcon(glyph), title, subtitle, QString::fromLatin1(keywords), route, maxSize};
}

// A flow has neither route nor size, so whoever handles the click must tell flows apart by their
// id.
SettingsEntry flowEntry(SettingsEntryId id, const char* glyph, SettingsText title, SettingsText subtitle, const char* keywords)
{
    return {id, SettingsEntryKind::Flow, entryIcon(glyph), title, subtitle, QString::fromLatin1(keywords)};
}

// Sizes are width x height; the table they come from gives height first.
QList<SettingsSection> buildSettingsSections()
{
    // Written out in full because no helper makes a switch. It goes in as the last entry of the
    // appearance section.
    SettingsEntry surprise{SettingsEntryId::SurpriseMe, SettingsEntryKind::Switch, entryIcon("auto_fix_high"), &AppLocalizations::settingsSurpriseMe,
        &AppLocalizations::settingsSurpriseMeSubtitle, QStringLiteral("surprise recipe suggestion")};
    SettingsEntry deleteData = flowEntry(SettingsEntryId::DeleteData, "delete_forever_outlined", &AppLocalizations::settingsDeleteData,
        &AppLocalizations::settingsDeleteDataSubtitle, "erase reset");
    // flowEntry() has no parameter for this flag, so it is set on a named entry before the table
    // copies it. No other entry in the table sets it.
    deleteData.destructive = true;
    // The keywords stay empty because the search does not read them for this entry;
    // visibleSettings() tests its own words instead.
    SettingsEntry about{SettingsEntryId::About, SettingsEntryKind::About, entryIcon("info_outlined"), &AppLocalizations::appTitle, nullptr, {}, Route::About};
    // The order here is the order visibleSettings() returns, for sections and for the entries
    // within them. Each id should appear once, as settingsEntry() stops at the first match.
    // Keywords are plain English in any language and are searched but not returned, so they hold
    // words a user might type that the title may lack, such as "backup" for the export.
    return {
        {SettingsSectionId::Appearance, entryIcon("palette_outlined"), &AppLocalizations::settingsAppearance,
            {pickerEntry(SettingsEntryId::Theme, "palette_outlined", &AppLocalizations::settingsTheme),
                pickerEntry(SettingsEntryId::ThemeMode, "brightness_auto", &AppLocalizations::settingsThemeMode),
                pickerEntry(SettingsEntryId::Language, "language", &AppLocalizations::settingsLanguage),
                pickerEntry(SettingsEntryId::TextSize, "text_fields_rounded", &AppLocalizations::textSize, "accessibility font"),
                pageEntry(SettingsEntryId::NutritionDisplay, "tune", &AppLocalizations::nutritionDisplay, &AppLocalizations::nutritionDisplaySubtitle, "",
                    Route::NutritionSettings, {600, 500}),
                pickerEntry(SettingsEntryId::WeekStart, "calendar_today", &AppLocalizations::settingsWeekStartDay), surprise}},
        {SettingsSectionId::Recipes, entryIcon("menu_book_outlined"), &AppLocalizations::recipesTitle,
            {pageEntry(SettingsEntryId::QuickAccess, "bolt", &AppLocalizations::settingsQuickAccess, &AppLocalizations::settingsQuickAccessSubtitle, "",
                 Route::QuickAccessSettings, {700, 500}),
                pageEntry(SettingsEntryId::IngredientLayout, "format_align_left", &AppLocalizations::settingsIngredientLayout, nullptr, "",
                    Route::IngredientLayout, {700, 500}),
                pickerEntry(SettingsEntryId::Measurements, "straighten", &AppLocalizations::settingsMeasurements, "metric imperial"),
                pageEntry(SettingsEntryId::Allergies, "warning_outlined", &AppLocalizations::settingsAllergies, &AppLocalizations::settingsAllergiesSubtitle, "allergy",
                    Route::AllergySettings, {800, 600})}},
        {SettingsSectionId::ShoppingPlanning, entryIcon("shopping_cart_outlined"), &AppLocalizations::settingsShoppingPlanning,
            {pageEntry(SettingsEntryId::Pantry, "kitchen", &AppLocalizations::myPantry, &AppLocalizations::itemsAlwaysOnHand, "always on hand", std::nullopt, {800, 600}),
                pageEntry(SettingsEntryId::ShoppingCategories, "view_list", &AppLocalizations::settingsShoppingCategories,
                    &AppLocalizations::settingsShoppingCategoriesSubtitle, "", Route::ManageShoppingCategories, {700, 550}),
                pageEntry(SettingsEntryId::Trash, "delete_outlined", &AppLocalizations::trashTitle, &AppLocalizations::trashSubtitle, "deleted", Route::Trash, {800, 600})}},
        {SettingsSectionId::Notifications, entryIcon("notifications_outlined"), &AppLocalizations::settingsNotifications,
            {pageEntry(SettingsEntryId::Notifications, "notifications_outlined", &AppLocalizations::settingsNotifications,
                &AppLocalizations::settingsNotifManagePreferences, "", Route::NotificationSettings, {600, 500})}},
        {SettingsSectionId::Manage, entryIcon("tune"), &AppLocalizations::manage,
            {pageEntry(SettingsEntryId::ManageTags, "local_offer_outlined", &AppLocalizations::settingsManageTags, &AppLocalizations::settingsManageTagsSubtitle,
                 "tag label", Route::ManageTags, {800, 600}),
                pageEntry(SettingsEntryId::ManageCourses, "restaurant_menu", &AppLocalizations::settingsManageCourses, &AppLocalizations::settingsManageCoursesSubtitle,
                    "course meal", Route::ManageCourses, {700, 550}),
                pageEntry(SettingsEntryId::ManageCategories, "category_outlined", &AppLocalizations::settingsManageCategories,
                    &AppLocalizations::settingsManageCategoriesSubtitle, "category", Route::ManageCategories, {700, 550})}},
        // The subtitle stays the invitation until the family service can say whether the user has one.
        {SettingsSectionId::Family, entryIcon("family_restroom"), &AppLocalizations::settingsFamily,
            {pageEntry(SettingsEntryId::Family, "family_restroom", &AppLocalizations::familySharing, &AppLocalizations::familySharingSubtitle,
                "invite share cookbook list", Route::Family, {700, 550})}},
        {SettingsSectionId::Data, entryIcon("storage_outlined"), &AppLocalizations::settingsData,
            {flowEntry(SettingsEntryId::Export, "upload_outlined", &AppLocalizations::settingsExport, &AppLocalizations::settingsExportSubtitle, "backup"),
                flowEntry(SettingsEntryId::Import, "download_outlined", &AppLocalizations::settingsImport, &AppLocalizations::settingsImportSubtitle, "restore"),
                // Its subtitle counts the starter recipes, so the screen fills it in.
                flowEntry(SettingsEntryId::RestoreDefaults, "auto_fix_high", &AppLocalizations::settingsRestoreDefaults, nullptr,
                    "starter recipes default"),
                deleteData}},
        {SettingsSectionId::About, entryIcon("info_outlined"), &AppLocalizations::settingsAbout, {about}},
    };
}

} // namespace

const QList<SettingsSection>& settingsSections()
{
    // A function-local static is initialised once, even with several threads calling, and lives
    // until the program ends. That is why references into the table can be handed out and kept.
    static const QList<SettingsSection> sections = buildSettingsSections();
    return sections;
}

const SettingsEntry& settingsEntry(SettingsEntryId id)
{
    // A linear search through all sections, which is enough for a table this small.
    for (const SettingsSection& section : settingsSections()) {
        for (const SettingsEntry& entry : section.entries) {
            if (entry.id == id)
                return entry;
        }
    }
    // Reaching this point is undefined behaviour, not a reported error. An id added to the enum
    // therefore needs its row in the table before anything looks it up.
    Q_UNREACHABLE();
}

QString settingsEntryTitle(const SettingsEntry& entry, const AppLocalizations& l10n)
{
    // Calls the catalogue method the entry points to, so the text is looked up anew each time. The
    // title must not be null; unlike the subtitle, each entry in the table sets it.
    return (l10n.*entry.title)();
}

QString settingsSectionTitle(const SettingsSection& section, const AppLocalizations& l10n)
{
    return (l10n.*section.title)();
}

bool settingsQueryMatches(const QString& query, const QString& title, const QString& keywords)
{
    // An empty query matches everything, which gives the full list when nothing is typed.
    if (query.isEmpty())
        return true;
    // The whole query is one piece of text to find, with case ignored and spaces kept. "Access" is
    // found in "accessibility font", but "font accessibility" is not, because the words are not
    // tried one by one. Title and keywords are tested separately, so a match cannot run from one
    // into the other.
    const QString needle = query.toLower();
    return title.toLower().contains(needle) || keywords.toLower().contains(needle);
}

// Filters the table by the query and keeps its order. Subtitles are not searched. For "BACKUP" the
// export entry passes through its keyword, and the data section is returned with it and any other
// entry that matches.
QList<VisibleSettingsSection> visibleSettings(const AppLocalizations& l10n, const QString& query)
{
    QList<VisibleSettingsSection> visible;
    for (const SettingsSection& section : settingsSections()) {
        const QString title = settingsSectionTitle(section, l10n);
        VisibleSettingsSection shown{section.id, title, {}};
        if (section.id == SettingsSectionId::About) {
            // The About entry is not tested on its own: the app's name and "version about" gate it.
            if (settingsQueryMatches(query, l10n.appTitle(), QStringLiteral("version about")))
                shown.entries.append(SettingsEntryId::About);
        } else if (section.id == SettingsSectionId::Family
            && !settingsQueryMatches(query, title, QStringLiteral("sharing invite members household"))) {
            // The family section has to match by its own title or these words before its entry is
            // tried, and the entry must then match as well. "invite" is in both word lists, so it
            // passes both tests.
            continue;
        } else {
            for (const SettingsEntry& entry : section.entries) {
                if (settingsQueryMatches(query, settingsEntryTitle(entry, l10n), entry.keywords))
                    shown.entries.append(entry.id);
            }
        }
        // A section without a matching entry is left out, so no heading stands over an empty list.
        // A match on the section's title alone does not keep it.
        if (!shown.entries.isEmpty())
            visible.append(shown);
    }
    return visible;
}

} // namespace quillmere
