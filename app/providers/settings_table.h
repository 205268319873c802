#pragma once

#include "platform/preference_store.h"
#include "providers/app_settings.h"

#include <QString>

#include <span>

namespace quillmere {

class PreferenceReader;

// One preference of the settings record: its key, how a launch reads it into the record, and
// the change that stores the record's current value under it. The one place that ties a key
// to its field, for load, setters and reset alike.
struct SettingEntry {
    const char* key;
    // `store` is there for the one-time carry-overs of older keys and values.
    void (*load)(PreferenceReader& read, PreferenceStore& store, const QString& key, AppSettings& settings);
    PreferenceChange (*save)(const QString& key, const AppSettings& settings);

    QString name() const { return QString::fromLatin1(key); }
};

// Every key of the record, in load order. Stateless constant data; any thread.
std::span<const SettingEntry> settingsTable();
// The entry of one of the settings_keys; a key outside the table is a programming error.
const SettingEntry& settingEntry(const char* key);

// 1 = Monday through 7 = Sunday; anything outside comes to the nearer end.
int clampWeekStartDay(qint64 day);

} // namespace quillmere
