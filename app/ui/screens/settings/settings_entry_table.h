#pragma once

#include "router/route.h"

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace quillmere {

class AppLocalizations;

// The settings list: eight sections and their 24 entries, in page order, with what each entry
// opens. Both layouts of the settings screen are built from it, and the search rule reads it.
// Constant data and pure functions; any thread.

enum class SettingsSectionId { Appearance, Recipes, ShoppingPlanning, Notifications, Manage, Family, Data, About };

enum class SettingsEntryId {
    Theme, ThemeMode, Language, TextSize, NutritionDisplay, WeekStart, SurpriseMe,
    QuickAccess, IngredientLayout, Measurements, Allergies,
    Pantry, ShoppingCategories, Trash,
    Notifications,
    ManageTags, ManageCourses, ManageCategories,
    Family,
    Export, Import, RestoreDefaults, DeleteData,
    About,
};

// Picker: an inline control with its sheet. Switch: the surprise switch. Page: opens a settings
// page (by route, or the pantry's page hook when route is none). Flow: a Data flow's hook.
// About: pushes "/about" in both layouts.
enum class SettingsEntryKind { Picker, Switch, Page, Flow, About };

using SettingsText = QString (AppLocalizations::*)() const;

struct SettingsEntry {
    SettingsEntryId id;
    SettingsEntryKind kind;
    QString icon;
    SettingsText title;
    // None where the subtitle follows a setting (the controls, ingredient layout, About).
    SettingsText subtitle = nullptr;
    QString keywords; // English in every language
    std::optional<Route> route = {};
    // The dialog's limits when the wide layout has no pane to push the page on.
    QSize maxSize = {};
    bool destructive = false;
};

struct SettingsSection {
    SettingsSectionId id;
    QString icon;
    SettingsText title;
    QList<SettingsEntry> entries;
};

const QList<SettingsSection>& settingsSections();
const SettingsEntry& settingsEntry(SettingsEntryId id);
// The text an entry shows as its title, which the search reads too.
QString settingsEntryTitle(const SettingsEntry& entry, const AppLocalizations& l10n);
QString settingsSectionTitle(const SettingsSection& section, const AppLocalizations& l10n);

// The search rule: an empty query matches; else the title, then the keywords, lower-cased, must
// contain the lower-cased query as one piece. No word splitting and no accent folding.
bool settingsQueryMatches(const QString& query, const QString& title, const QString& keywords = {});

struct VisibleSettingsSection {
    SettingsSectionId id;
    QString title;
    QList<SettingsEntryId> entries;
};

// The sections and entries a query leaves, in order, with the Family and About gates applied.
// The query is the trimmed search text.
QList<VisibleSettingsSection> visibleSettings(const AppLocalizations& l10n, const QString& query);

} // namespace quillmere
