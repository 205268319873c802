#pragma once

#include <QDateTime>
#include <QFont>
#include <QString>
#include <QStringList>

namespace quillmere {

// The planner's clock text: the wall-clock time `minutes` after the start of `day`, as US English
// writes it ("6:00 PM", "12:30 AM") in every app language; only the planner's dates follow the
// language.
QString plannerClock(const QDateTime& day, int minutes);

// What a move says: "Moved to " and the short US English date ("Moved to Mar 5"), the same in
// every language; the catalogue has no text for it.
QString plannerMovedTo(const QDateTime& day);

// The short US English date of a day ("Mar 5").
QString plannerShortDate(const QDateTime& day);

// A title laid out in at most two lines of `width`, the second cut with an ellipsis.
QStringList plannerTitleLines(const QString& text, const QFont& font, double width);

} // namespace quillmere
