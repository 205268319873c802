/*
 * Chooses a plural category from the language code and the remainders of the count. Codes are
 * compared exactly, so a caller passes the bare lowercase language, without a region.
 */
#include "l10n/plural_rules.h"

namespace quillmere {

namespace {

bool isFew(quint64 n)
{
    const quint64 tens = n % 10;
    const quint64 hundreds = n % 100;
    // Endings 2 to 4 count except in 12 to 14: 22 is few, while 13 and 112 are not.
    return tens >= 2 && tens <= 4 && !(hundreds >= 12 && hundreds <= 14);
}

bool isMillions(quint64 n)
{
    // Zero also divides evenly by a million, so it has to be ruled out by itself.
    return n != 0 && n % 1000000 == 0;
}

} // namespace

// The size of a negative count is taken in unsigned arithmetic, because the smallest qint64 has no
// positive counterpart.
PluralCategory pluralCategory(QStringView language, qint64 count)
{
    // The rules are stated for non-negative counts; a negative count is judged by its size.
    const quint64 n = count < 0 ? quint64(0) - quint64(count) : quint64(count);
    if (language == u"en" || language == u"de" || language == u"nl")
        return n == 1 ? PluralCategory::One : PluralCategory::Other;
    if (language == u"es" || language == u"it") {
        if (n == 1) return PluralCategory::One;
        return isMillions(n) ? PluralCategory::Many : PluralCategory::Other;
    }
    if (language == u"fr" || language == u"pt") {
        if (n == 0 || n == 1) return PluralCategory::One;
        return isMillions(n) ? PluralCategory::Many : PluralCategory::Other;
    }
    if (language == u"pl") {
        // Only 1 itself is One in Polish, so 21 is Many; the Russian rule below makes 21 and 101
        // One, but not 11.
        if (n == 1) return PluralCategory::One;
        return isFew(n) ? PluralCategory::Few : PluralCategory::Many;
    }
    if (language == u"ru") {
        if (n % 10 == 1 && n % 100 != 11) return PluralCategory::One;
        return isFew(n) ? PluralCategory::Few : PluralCategory::Many;
    }
    return PluralCategory::Other;
}

} // namespace quillmere
