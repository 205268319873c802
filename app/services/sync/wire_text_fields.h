#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quillmere {

class JsonTextWriter;

// The members of one row object of the sync wire written straight as text into an object the
// caller has opened: the same bytes WireObjectFields gives, for the push's recipe chunks, which
// are too large to build as values first. Holds a reference to the writer; any thread.
class WireTextFields {
public:
    explicit WireTextFields(JsonTextWriter& out) : m_out(out) {}

    void text(const char* key, const QString& value);
    void text(const char* key, const std::optional<QString>& value);
    void integer(const char* key, qint64 value);
    void integer(const char* key, const std::optional<qint64>& value);
    void boolean(const char* key, bool value);
    void real(const char* key, double value);
    void time(const char* key, const QDateTime& when);
    // Null when absent or invalid.
    void instant(const char* key, const std::optional<QDateTime>& when);

private:
    JsonTextWriter& m_out;
};

} // namespace quillmere
