#pragma once

#include "router/app_router.h"

#include <functional>

class QWidget;

namespace quillmere {

class PageFactory;
struct SettingsEntry;

// What the settings screen starts that is not a page with a route: the Data section's flows, the
// pantry's page and the custom theme editor behind the theme picker's Custom card. A hook left
// empty draws its row disabled ("not available yet"); the screen that builds the flow sets it
// where the settings screen is registered. A plain value; UI thread.
struct SettingsFlows {
    std::function<void(QWidget* from)> exportData;
    std::function<void(QWidget* from)> importData;
    std::function<void(QWidget* from)> restoreDefaultRecipes;
    std::function<void(QWidget* from)> deleteData;
    PageBuilder pantryPage;
    PageBuilder customThemePage;
};

// The one rule of the settings hub: an entry that opens a page or starts a flow is usable exactly
// when that page or flow exists (a route with a registered screen, a hook that is set); controls
// and the switch always are.
bool settingsEntryAvailable(const SettingsEntry& entry, const PageFactory& pages, const SettingsFlows& flows);

} // namespace quillmere
