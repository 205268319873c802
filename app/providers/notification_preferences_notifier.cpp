/*
 * Loads the notification switches from the preference store and saves changes to them one at a
 * time. A single table ties each stored key to its field; load walks the whole table, while the
 * public setters pick their row and pass it to setSwitch. The state changes only after the store
 * has accepted the write.
 */
#include "providers/notification_preferences_notifier.h"

#include "providers/preference_reader.h"

namespace quillmere {
namespace {

struct Switch {
    const char* key;
    bool NotificationPreferences::*field;
};

// The setters address rows by position, so inserting or reordering rows means updating their
// indexes too, or a setter would change another switch. Rows 2 and 3 are only loaded.
constexpr Switch kSwitches[] = {
    {"notif_cooking_reminders", &NotificationPreferences::cookingReminders},
    {"notif_community_updates", &NotificationPreferences::communityUpdates},
    {"notif_achievement_alerts", &NotificationPreferences::achievementAlerts},
    {"notif_quest_reminders", &NotificationPreferences::questReminders},
    {"notif_community_downloads", &NotificationPreferences::communityDownloads},
    {"notif_community_ratings", &NotificationPreferences::communityRatings},
    {"notif_community_comments", &NotificationPreferences::communityComments},
};

} // namespace

NotificationPreferencesNotifier::NotificationPreferencesNotifier(PreferenceStore& store)
    : m_store(store), m_state(load(store))
{
}

NotificationPreferences NotificationPreferencesNotifier::load(const PreferenceStore& store)
{
    PreferenceReader read(store);
    NotificationPreferences prefs;
    // The field's initial value serves as the fallback, so the defaults live in the struct alone:
    // cooking reminders fall back to on, the others to off.
    for (const Switch& s : kSwitches)
        prefs.*s.field = read.boolOr(QString::fromLatin1(s.key), prefs.*s.field);
    read.logErrors("Notifications");
    return prefs;
}

PreferenceWriteResult NotificationPreferencesNotifier::setSwitch(const char* key,
    bool NotificationPreferences::*field, bool on)
{
    const PreferenceWriteResult result = m_store.write(PreferenceChange::set(QString::fromLatin1(key), on));
    // A refused write leaves the state as it was and gives the caller the store's result to show.
    if (!result.ok)
        return result;
    // Copying the current value keeps the other switches. Setting a switch to the value it already
    // has writes the key again but tells no watcher.
    NotificationPreferences next = m_state.value();
    next.*field = on;
    m_state.set(next);
    return result;
}

PreferenceWriteResult NotificationPreferencesNotifier::setCookingReminders(bool on)
{
    return setSwitch(kSwitches[0].key, kSwitches[0].field, on);
}

PreferenceWriteResult NotificationPreferencesNotifier::setCommunityUpdates(bool on)
{
    return setSwitch(kSwitches[1].key, kSwitches[1].field, on);
}

PreferenceWriteResult NotificationPreferencesNotifier::setCommunityDownloads(bool on)
{
    return setSwitch(kSwitches[4].key, kSwitches[4].field, on);
}

PreferenceWriteResult NotificationPreferencesNotifier::setCommunityRatings(bool on)
{
    return setSwitch(kSwitches[5].key, kSwitches[5].field, on);
}

PreferenceWriteResult NotificationPreferencesNotifier::setCommunityComments(bool on)
{
    return setSwitch(kSwitches[6].key, kSwitches[6].field, on);
}

} // namespace quillmere
