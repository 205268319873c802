#pragma once

#include "platform/preference_store.h"
#include "providers/notification_preferences.h"
#include "providers/observable.h"

namespace quillmere {

// Holds the notification switches: read from the store while it is made, and changed by the
// notification settings screen through one setter per switch, which writes its key first and
// publishes only when the write was kept. Owned by the application context; UI thread.
class NotificationPreferencesNotifier final {
public:
    explicit NotificationPreferencesNotifier(PreferenceStore& store);
    NotificationPreferencesNotifier(const NotificationPreferencesNotifier&) = delete;
    NotificationPreferencesNotifier& operator=(const NotificationPreferencesNotifier&) = delete;

    const NotificationPreferences& value() const { return m_state.value(); }
    const ValueSource<NotificationPreferences>& state() const { return m_state; }

    static NotificationPreferences load(const PreferenceStore& store);

    PreferenceWriteResult setCookingReminders(bool on);
    PreferenceWriteResult setCommunityUpdates(bool on);
    PreferenceWriteResult setCommunityDownloads(bool on);
    PreferenceWriteResult setCommunityRatings(bool on);
    PreferenceWriteResult setCommunityComments(bool on);

private:
    PreferenceWriteResult setSwitch(const char* key, bool NotificationPreferences::*field, bool on);

    PreferenceStore& m_store;
    Observable<NotificationPreferences> m_state;
};

} // namespace quillmere
