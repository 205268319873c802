/*
 * Decides whether a settings entry can be used, from the pages the factory has and the hooks that
 * are set; a bare value test on a hook is enough, as none is called here.
 */
#include "ui/screens/settings/settings_flows.h"

#include "router/page_factory.h"
#include "ui/screens/settings/settings_entry_table.h"

namespace quillmere {

bool settingsEntryAvailable(const SettingsEntry& entry, const PageFactory& pages, const SettingsFlows& flows)
{
    switch (entry.kind) {
    case SettingsEntryKind::Picker:
    case SettingsEntryKind::Switch:
        return true;
    case SettingsEntryKind::Page:
    case SettingsEntryKind::About:
        // A page entry without a route is judged by the pantry hook, whatever its id.
        return entry.route ? pages.hasPage(*entry.route) : bool(flows.pantryPage);
    case SettingsEntryKind::Flow:
        break;
    }
    switch (entry.id) {
    case SettingsEntryId::Export: return bool(flows.exportData);
    case SettingsEntryId::Import: return bool(flows.importData);
    case SettingsEntryId::RestoreDefaults: return bool(flows.restoreDefaultRecipes);
    case SettingsEntryId::DeleteData: return bool(flows.deleteData);
    default: return false;
    }
}

} // namespace quillmere
