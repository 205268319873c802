#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace quillmere {

// How long ago an instant was, in English words whatever the interface language ("a moment
// ago", "3 minutes ago", "about a month ago", "2 years ago"). Every number is rounded to the
// nearest whole; an instant in the future reads as "a moment ago".
QString formatRelativeAgeMs(qint64 ageMs);

// The same for the instant `then` seen from `now`.
QString formatRelativeTime(const QDateTime& then, const QDateTime& now);

} // namespace quillmere
