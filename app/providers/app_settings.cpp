/*
 * Supplies the default nutrient list and collects the preference keys from the settings table.
 */
#include "providers/app_settings.h"

#include "providers/settings_table.h"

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
    for (const SettingEntry& entry : settingsTable())
        keys.append(entry.name());
    // Older key of the kitchen buddy switch, added so a reset removes it too.
    keys.append(QString::fromLatin1(nerdMode));
    return keys;
}

} // namespace quillmere
