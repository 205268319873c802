#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace quillmere {

// Dates in the user's language through ICU's data, so that each of the app's languages gets
// its own order, month names and punctuation. Locales are ICU ids or language tags ("de",
// "pt_BR", "zh-Hant"); an unknown one falls back to ICU's root data. Safe from any thread.

// Formats `when` by an ICU skeleton (the fields wanted, in any order), which the locale turns
// into its own pattern: formatSkeleton(15 Dec 2026, u"yMMMd", u"de") gives "15. Dez. 2026".
// The wall-clock fields are those of `when` in its own offset. Empty for an invalid date-time.
QString formatSkeleton(const QDateTime& when, QStringView skeleton, QStringView locale);

// The locale's pattern for a skeleton, e.g. "d. MMM y" for u"yMMMd" in "de".
QString patternForSkeleton(QStringView skeleton, QStringView locale);

enum class NameWidth { Wide, Abbreviated, Narrow };
// Standalone names head a calendar ("Dezember", Russian "декабрь"); format names sit inside a
// date (Russian "декабря").
enum class NameContext { Standalone, Format };

// Month 1-12; empty outside that range.
QString monthName(int month, QStringView locale, NameWidth width = NameWidth::Wide,
                  NameContext context = NameContext::Standalone);
// Weekday as Qt counts it, 1 = Monday to 7 = Sunday; empty outside that range.
QString weekdayName(int weekday, QStringView locale, NameWidth width = NameWidth::Wide,
                    NameContext context = NameContext::Standalone);

} // namespace quillmere
