#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace quillmere {

// The sub-recipe link screen's search. The words of a query: parenthesised parts dropped,
// lower-cased, split at blanks and punctuation, words under two characters and common filler
// words ("see", "the", "recipe" ...) dropped.
QStringList linkSearchWords(QStringView query);
// Whether the lower-cased title holds every word anywhere; true when there are no words.
bool matchesLinkSearch(QStringView title, const QStringList& words);
// A recipe's total time on its card: "45 min", "1 hr", "1 hr 35 min".
QString formatLinkTime(qint64 minutes);

} // namespace quillmere
