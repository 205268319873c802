/*
 * Reads digit runs out of duration text as capped 64-bit numbers and joins hours with minutes.
 * LivingCookbookImporter::parseTime shows the order: numberBefore or wholeNumber reads, combine
 * adds up, and minutes narrows the sum to int, where a capped value becomes nothing.
 */
#include "services/recipe_file_importers/duration_words.h"

#include "utils/js_string.h"

#include <limits>

namespace quillmere {

namespace {

// A quarter of the range leaves combine room for a product and an addend both at this limit: their
// sum is about half the range, so it cannot wrap before qMin caps it.
constexpr qint64 kSaturatedDuration = std::numeric_limits<qint64>::max() / 4;

bool isDurationDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qint64 saturatedDigits(QStringView digits)
{
    qint64 value = 0;
    for (const QChar c : digits) {
        const int digit = c.unicode() - u'0';
        // Checked before the step: twenty digits would wrap past the limit in one.
        if (value > (kSaturatedDuration - digit) / 10)
            return kSaturatedDuration;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::optional<qint64> DurationWords::numberBefore(QStringView text, std::initializer_list<QStringView> words)
{
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isDurationDigit(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && isDurationDigit(text[i]))
            ++i;
        qsizetype after = i;
        while (after < text.size() && isJsWhiteSpace(text[after].unicode()))
            ++after;
        const QStringView rest = text.sliced(after);
        // Words match as prefixes, so "min" also takes "mins". In "1 hour 30 mins" the 1 is passed
        // over, as "hour" follows it, and 30 is returned.
        for (const QStringView word : words) {
            if (rest.startsWith(word))
                return saturatedDigits(text.sliced(start, i - start));
        }
    }
    return std::nullopt;
}

std::optional<qint64> DurationWords::wholeNumber(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text) {
        if (!isDurationDigit(c))
            return std::nullopt;
    }
    return saturatedDigits(text);
}

std::optional<int> DurationWords::minutes(qint64 value)
{
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

qint64 DurationWords::combine(qint64 a, qint64 b, qint64 c)
{
    if (a > 0 && b > kSaturatedDuration / a)
        return kSaturatedDuration;
    return qMin(kSaturatedDuration, a * b + c);
}

} // namespace quillmere
