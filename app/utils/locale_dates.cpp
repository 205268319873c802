/*
 * Formats dates and looks up month and weekday names through ICU, with Qt strings on both sides.
 * Formatting and pattern lookups share one process-wide cache, which works out a locale's pattern
 * for a skeleton once and keeps the formatter. Its lock is held for the whole call, because
 * formatting first changes the time zone of the shared formatter. Name lookups build their own
 * symbols each time and need no lock. An ICU failure or an out-of-range number gives an empty
 * string.
 */
#include "utils/locale_dates.h"

#include <QHash>
#include <QMutex>

#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>

#include <map>
#include <memory>

namespace quillmere {

namespace {

// Both sides hold UTF-16, so only the pointer type changes and nothing is transcoded.
icu::UnicodeString toIcu(QStringView text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::Locale toLocale(QStringView id)
{
    QByteArray name = id.toLatin1();
    // Language tags use hyphens where ICU ids use underscores: "zh-Hant" becomes "zh_Hant".
    name.replace('-', '_');
    return icu::Locale(name.constData());
}

// ICU's generators and formatters are not safe to share between threads, and are slow to
// build, so one of each per locale (and skeleton) is kept and used under this cache's lock.
class FormatterCache {
public:
    QString format(const QDateTime& when, QStringView skeleton, QStringView localeId)
    {
        QMutexLocker locker(&m_mutex);
        icu::SimpleDateFormat* formatter = formatterFor(skeleton, localeId);
        if (!formatter)
            return {};
        // Set on every call, since the last user of this formatter may have had another offset.
        // ICU wants milliseconds: UTC+2 gives 7200 * 1000 = 7200000. The formatter takes ownership
        // of the zone and deletes it.
        formatter->adoptTimeZone(new icu::SimpleTimeZone(when.offsetFromUtc() * 1000, u"local"));
        icu::UnicodeString result;
        formatter->format(UDate(when.toMSecsSinceEpoch()), result);
        return fromIcu(result);
    }

    QString pattern(QStringView skeleton, QStringView localeId)
    {
        QMutexLocker locker(&m_mutex);
        icu::SimpleDateFormat* formatter = formatterFor(skeleton, localeId);
        icu::UnicodeString pattern;
        // toPattern fills the local string and returns it; the copy to QString is made while the
        // lock is still held.
        return formatter ? fromIcu(formatter->toPattern(pattern)) : QString();
    }

private:
    // The caller must hold m_mutex. The pointer stays owned by the cache and remains valid, as
    // entries are never removed. Failures give null and store no formatter, so the next call tries
    // again.
    icu::SimpleDateFormat* formatterFor(QStringView skeleton, QStringView localeId)
    {
        // The separator keeps pairs apart that would otherwise join alike: "de" with "yMd" and "d"
        // with "eyMd".
        const QString key = localeId.toString() + QChar(u'\x1f') + skeleton.toString();
        const auto found = m_formatters.find(key);
        if (found != m_formatters.end())
            return found->second.get();

        const icu::Locale locale = toLocale(localeId);
        UErrorCode status = U_ZERO_ERROR;
        // A reference to the map's own slot, created empty on first use and filled below; one
        // generator then serves all skeletons of the locale.
        std::unique_ptr<icu::DateTimePatternGenerator>& generator = m_generators[localeId.toString()];
        if (!generator) {
            generator.reset(icu::DateTimePatternGenerator::createInstance(locale, status));
            if (U_FAILURE(status)) {
                generator.reset();
                return nullptr;
            }
        }
        const icu::UnicodeString pattern = generator->getBestPattern(toIcu(skeleton), status);
        if (U_FAILURE(status))
            return nullptr;
        auto formatter = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
        if (U_FAILURE(status))
            return nullptr;
        return m_formatters.emplace(key, std::move(formatter)).first->second.get();
    }

    QMutex m_mutex;
    std::map<QString, std::unique_ptr<icu::DateTimePatternGenerator>> m_generators;
    std::map<QString, std::unique_ptr<icu::SimpleDateFormat>> m_formatters;
};

FormatterCache& cache()
{
    // Built on first use; the language makes this initialisation safe between threads.
    static FormatterCache instance;
    return instance;
}

icu::DateFormatSymbols::DtWidthType icuWidth(NameWidth width)
{
    switch (width) {
    case NameWidth::Abbreviated:
        return icu::DateFormatSymbols::ABBREVIATED;
    case NameWidth::Narrow:
        return icu::DateFormatSymbols::NARROW;
    case NameWidth::Wide:
        break;
    }
    return icu::DateFormatSymbols::WIDE;
}

icu::DateFormatSymbols::DtContextType icuContext(NameContext context)
{
    return context == NameContext::Format ? icu::DateFormatSymbols::FORMAT
                                          : icu::DateFormatSymbols::STANDALONE;
}

// One entry of a list of names from the locale's date symbols; empty when there is none.
template<typename Pick>
QString symbolName(QStringView locale, int index, Pick pick)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(toLocale(locale), status);
    if (U_FAILURE(status))
        return {};
    int32_t count = 0;
    // The names belong to `symbols`, which ends with this function, so the chosen one is copied
    // out. Only the upper bound is tested; callers pass no negative index.
    const icu::UnicodeString* names = pick(symbols, count);
    return index < count ? fromIcu(names[index]) : QString();
}

} // namespace

QString formatSkeleton(const QDateTime& when, QStringView skeleton, QStringView locale)
{
    if (!when.isValid())
        return {};
    return cache().format(when, skeleton, locale);
}

QString patternForSkeleton(QStringView skeleton, QStringView locale)
{
    return cache().pattern(skeleton, locale);
}

QString monthName(int month, QStringView locale, NameWidth width, NameContext context)
{
    if (month < 1 || month > 12)
        return {};
    // ICU's month list starts at 0, so December (12) reads entry 11.
    return symbolName(locale, month - 1, [&](const icu::DateFormatSymbols& symbols, int32_t& count) {
        return symbols.getMonths(count, icuContext(context), icuWidth(width));
    });
}

QString weekdayName(int weekday, QStringView locale, NameWidth width, NameContext context)
{
    if (weekday < 1 || weekday > 7)
        return {};
    // ICU counts from Sunday = 1 and leaves index 0 empty.
    const int index = weekday == 7 ? 1 : weekday + 1;
    // Monday (1) thus reads entry 2 and Sunday (7) entry 1.
    return symbolName(locale, index, [&](const icu::DateFormatSymbols& symbols, int32_t& count) {
        return symbols.getWeekdays(count, icuContext(context), icuWidth(width));
    });
}

} // namespace quillmere
