#pragma once

#include <QStringView>

#include <initializer_list>
#include <optional>

namespace quillmere {

// The small scans behind the archive readers' duration rules ("1 hour 30 mins", "45"), written
// out instead of as patterns: a time field is outside data and may be megabytes of digits, where
// a backtracking "(\d+)\s*hr" takes quadratic time. Pure functions.
class DurationWords {
public:
    // The number of the first run of ASCII digits that is followed, after optional white space,
    // by one of `words` (lower-case text expected). Saturates instead of overflowing.
    static std::optional<qint64> numberBefore(QStringView text, std::initializer_list<QStringView> words);
    // The text read as a whole decimal number of ASCII digits, nothing else.
    static std::optional<qint64> wholeNumber(QStringView text);
    // A value that fits the record's minutes, else nothing.
    static std::optional<int> minutes(qint64 value);
    // Saturating a * b + c for non-negative values.
    static qint64 combine(qint64 a, qint64 b, qint64 c);
};

} // namespace quillmere
