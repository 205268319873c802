#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "utils/iso8601.h"
#include "utils/json.h"

namespace quillmere {

// Builds one row object of the sync wire whose keys are each written once, in order: room for all
// of them up front and no search for an existing key, since a push serialises hundreds of
// thousands of rows. The generated wire rows drive it; a plain value on any thread.
class WireObjectFields {
public:
    explicit WireObjectFields(std::size_t fields) { m_object.get_ref<Json::object_t&>().reserve(fields + 4); }
    void add(const char* key, Json value) { m_object.get_ref<Json::object_t&>().emplace_back(key, std::move(value)); }
    Json take() { return std::move(m_object); }

    void text(const char* key, const QString& value) { add(key, toJson(value)); }
    void text(const char* key, const std::optional<QString>& value) { add(key, value ? toJson(*value) : Json(nullptr)); }
    void integer(const char* key, qint64 value) { add(key, value); }
    void integer(const char* key, const std::optional<qint64>& value) { add(key, value ? Json(*value) : Json(nullptr)); }
    void boolean(const char* key, bool value) { add(key, value); }
    void real(const char* key, double value) { add(key, value); }
    void time(const char* key, const QDateTime& when) { add(key, toJson(formatIso8601Utc(when))); }
    // Null when absent or invalid.
    void instant(const char* key, const std::optional<QDateTime>& when)
    {
        add(key, when && when->isValid() ? toJson(formatIso8601Utc(*when)) : Json(nullptr));
    }

private:
    Json m_object = Json::object();
};

} // namespace quillmere
