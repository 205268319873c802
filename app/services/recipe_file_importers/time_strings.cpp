/*
 * Turns a free time text into minutes by scanning it by hand. The text is searched twice for a
 * number with a unit word behind it, once for hours and once for minutes, and the two are
 * combined. A text that yields zero this way falls back to its first run of digits. DurationWords
 * converts the digits and makes the last step from qint64 to int.
 */
#include "services/recipe_file_importers/time_strings.h"

#include "services/recipe_file_importers/duration_words.h"
#include "utils/js_string.h"

#include <array>

namespace quillmere {

namespace {

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A pattern's word character: ASCII letters, digits and the underscore.
bool isWordChar(QChar c)
{
    return isDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool startsWithWord(QStringView rest, QStringView word)
{
    if (!rest.startsWith(word, Qt::CaseInsensitive))
        return false;
    // The word must end here, so "2 medium" does not match "m", and "5 mins" matches "mins" but
    // not "min".
    return rest.size() == word.size() || !isWordChar(rest[word.size()]);
}

// The first run of digits followed, after optional white space, by one of `words` as a whole
// word, ignoring case.
template<std::size_t N>
std::optional<qint64> numberBeforeWord(QStringView text, const std::array<QStringView, N>& words)
{
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        // The look past the white space uses its own index and the scan resumes right after the
        // digits, so no digit is scanned twice.
        qsizetype after = i;
        while (after < text.size() && isJsWhiteSpace(text[after].unicode()))
            ++after;
        const QStringView rest = text.sliced(after);
        for (const QStringView word : words) {
            if (startsWithWord(rest, word))
                return DurationWords::wholeNumber(text.sliced(start, i - start));
        }
    }
    return std::nullopt;
}

std::optional<qint64> firstNumber(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && !isDigit(text[start]))
        ++start;
    qsizetype end = start;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return DurationWords::wholeNumber(text.sliced(start, end - start));
}

} // namespace

std::optional<int> TimeStrings::minutes(QStringView text)
{
    static constexpr std::array<QStringView, 5> kHourWords {u"hours", u"hour", u"hrs", u"hr", u"h"};
    static constexpr std::array<QStringView, 5> kMinuteWords {u"minutes", u"minute", u"mins", u"min", u"m"};

    const qint64 hours = numberBeforeWord(text, kHourWords).value_or(0);
    const qint64 mins = numberBeforeWord(text, kMinuteWords).value_or(0);
    qint64 total = DurationWords::combine(hours, 60, mins);
    // "45" has no unit word, so the total is 0 and the first number, 45, is taken as the minutes.
    if (total == 0)
        total = firstNumber(text).value_or(0);
    if (total < 1)
        return std::nullopt;
    return DurationWords::minutes(total);
}

} // namespace quillmere
