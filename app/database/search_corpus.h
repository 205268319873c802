#pragma once

#include "database/recipe_summary.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;
class SqliteConnection;

// One live recipe of a cookbook as search reads it: the row for the result list, its title and
// description folded (foldAccents, not trimmed), the title lower-cased only (the sort's last key)
// and every ingredient name folded into one buffer, joined by kNameSeparator.
struct SearchCorpusEntry {
    RecipeSummary recipe;
    QString foldedTitle;
    QString foldedDescription;
    QString foldedNames;
    QString lowerTitle;
    // The last-viewed time in ms since the epoch, taken once: a local QDateTime compares slowly.
    std::optional<qint64> viewedMs;
    // The place of lowerTitle among the corpus's titles (equal titles share one), so the sort's
    // last key compares two numbers.
    int titleRank = 0;
    // The recipe's rowid, by which a change notice names it.
    qint64 rowId = 0;
};

// What one keystroke searches instead of reading the cookbook again: its live recipes in the order
// the recipes select returns them, each once. Made on the database worker by read(), then never
// changed, so a snapshot is shared with a scoring thread as it is.
struct SearchCorpus {
    // A search key holding it cannot match across two names of the buffer, so it is tested
    // against the names one by one (namesHoldingSeparator).
    static constexpr char16_t kNameSeparator = u'\x1f';

    QString cookbookId;
    std::vector<SearchCorpusEntry> entries;
    // Entry index to its folded names, only for the recipes with a name that holds the separator.
    QHash<int, QStringList> namesHoldingSeparator;

    // The two selects with the cookbook bound (the recipes, then their ingredient names, section
    // headings included), folded as they are stepped. One worker job, so both see one commit.
    static QCoro::Task<std::shared_ptr<const SearchCorpus>> read(AppDatabase& database, QString cookbookId);
    static SearchCorpus readOn(SqliteConnection& connection, const QString& cookbookId);
    // `corpus` with the recipes of the changed rows read again, their ingredient names kept:
    // for changes to recipes alone that leave every one where it was (a favourite, a viewed
    // mark, a title). Nothing when a changed row joined, left or became another recipe: the
    // corpus is then read whole.
    static std::optional<SearchCorpus> patchedOn(SqliteConnection& connection, const SearchCorpus& corpus,
        const QSet<qint64>& rows);
    // The statements, for the benchmark's plain floor.
    static QString recipesSql();
    static QString namesSql();
};

} // namespace quillmere
