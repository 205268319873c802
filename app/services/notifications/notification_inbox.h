#pragma once

#include "platform/preference_store.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

class PreferenceStore;

// One message of the inbox as stored: a JSON object whose keys are all optional. Fields of
// another JSON type than expected read as absent; keys this app does not know are kept and
// written back as they were.
struct InboxEntry {
    Json fields = Json::object();

    QString title() const;  // "Notification" when absent
    QString body() const;
    std::optional<qint64> timestamp() const; // milliseconds since the epoch
    QString category() const; // "cooking", "community", "achievement", "quest", or "" for general
    bool isRead() const;      // only the JSON value true counts
    std::optional<QString> route() const; // "data"."route", the location a tap opens
    void markRead();
};

// What the store holds: the entries that decode, newest first, and the texts that do not
// (kept verbatim so that marking other entries read never deletes them).
struct InboxContents {
    QList<InboxEntry> entries;
    QStringList undecodable;
    // Set when the key held something other than a list of texts: it is then never written over.
    QString readError;

    int unreadCount() const;
};

// The notification inbox in the preference "notification_inbox", a list of texts each holding
// one entry as a JSON object. Nothing in the app adds entries; the inbox screen reads them and
// writes back read marks. Owned by the screen that reads it; UI thread.
class NotificationInbox {
public:
    static inline const QString kKey = QStringLiteral("notification_inbox");

    explicit NotificationInbox(PreferenceStore& preferences);

    // Sorted by timestamp, greatest first; an entry without one sorts as 0. A key holding
    // something other than a list of texts reads as an empty inbox.
    InboxContents load() const;
    // The whole list: the entries in their order, then the undecodable texts. Refused for
    // contents whose read failed.
    PreferenceWriteResult save(const InboxContents& contents);

    static InboxContents decode(const QStringList& texts);
    static QStringList encode(const InboxContents& contents);

private:
    PreferenceStore& m_preferences;
};

// The age of an entry: "" without a timestamp, "Just now" under a minute (and for a time in
// the future), then "5m ago", "3h ago", "2d ago", and whole weeks from 7 days on ("1w ago").
QString inboxTimeAgo(std::optional<qint64> timestampMs, qint64 nowMs);

} // namespace quillmere
