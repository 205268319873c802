#pragma once

#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace quillmere {

// Reads the members of one object of a catalogue answer by the catalogues' type rules: a member
// that is absent or null reads as absent, one of another kind is a violation. The first
// violation is kept with the member's name, and the readers stop there. Whole numbers are JSON
// integers only: 4.0 and "4" are not 4. A plain value over an object it does not own.
class StrictJsonReader {
public:
    // A `value` that is no object reads every member as absent.
    explicit StrictJsonReader(const Json& value);

    std::optional<QString> text(std::string_view key);
    std::optional<qint64> wholeNumber(std::string_view key);
    // Any JSON number, unchanged (whole or real).
    const Json* number(std::string_view key);
    const Json* list(std::string_view key);
    const Json* object(std::string_view key);
    // Present under any kind.
    const Json* any(std::string_view key) const;

    bool failed() const { return !m_error.isEmpty(); }
    // Says which member broke which rule; empty while none did.
    const QString& error() const { return m_error; }
    void fail(const QString& error);

private:
    const Json* member(std::string_view key, bool (*accept)(const Json&), const char* kind);

    const Json* m_object = nullptr;
    QString m_error;
};

// A JSON integer that fits a qint64, else none.
std::optional<qint64> wholeNumberValue(const Json& value);

} // namespace quillmere
