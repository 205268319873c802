#pragma once

#include <QStringView>

#include <optional>

namespace quillmere {

// Free time texts from other apps' files ("1 hour 30 minutes", "45", "PT20M", "2 hrs") read as
// whole minutes. Scanned rather than matched with a pattern: the text is outside data and a
// field of megabytes of digits must stay linear.
class TimeStrings {
public:
    // Hours (hour, hours, hr, hrs, h) times 60 plus minutes (minute, minutes, min, mins, m), each
    // the first number written before its word; with neither, the first number in the text.
    // Below one minute, or beyond what the record holds, gives nothing.
    static std::optional<int> minutes(QStringView text);
};

} // namespace quillmere
