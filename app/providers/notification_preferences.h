#pragma once

namespace quillmere {

// The user's notification switches as one immutable value, each stored under "notif_" and its
// name. Achievement alerts and quest reminders are loaded but no setting changes them. Any thread.
struct NotificationPreferences {
    bool cookingReminders = true;
    bool communityUpdates = false;
    bool achievementAlerts = false;
    bool questReminders = false;
    bool communityDownloads = false;
    bool communityRatings = false;
    bool communityComments = false;

    bool operator==(const NotificationPreferences&) const = default;
};

} // namespace quillmere
