#pragma once

#include "database/recipe_summary.h"
#include "services/search/search_results.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace quillmere {

struct SearchCorpus;
struct SearchCorpusEntry;

// The search's ranking over a cookbook's folded corpus: a plain substring test of the whole key,
// insensitive to case and accents, over titles, descriptions and ingredient names, scored by
// where it was found and sorted by score, favourite, last viewed time and title. Pure functions;
// any thread.
class SearchRanking final {
public:
    SearchRanking() = delete;

    static constexpr int kTitleEquals = 100;
    static constexpr int kTitleStarts = 80;
    static constexpr int kTitleContains = 60;
    static constexpr int kDescription = 30;
    static constexpr int kIngredient = 10;

    // The key of a search text: its trimmed text folded; empty for a blank text, which finds
    // nothing without reading anything.
    static QString searchKey(QStringView text);
    // The score of the first rule that holds, or 0 when the entry is no result.
    static int score(const SearchCorpus& corpus, int entry, const QString& key);
    // The first key that differs decides; two equal last-viewed times end the comparison.
    static bool ranksBefore(const SearchCorpusEntry& a, int scoreA, const SearchCorpusEntry& b, int scoreB);
    static bool ranksBefore(const SearchResults::Candidate& a, const SearchResults::Candidate& b);
    // The matching recipes, best first; candidates that compare equal keep no guaranteed order.
    static QList<RecipeSummary> rank(const SearchCorpus& corpus, const QString& key);
    // The same over the entries `within` only (all when null), with the indexes of the entries
    // found put in `found` (ascending) when given: a key that holds the last one as a part
    // finds nothing the last one did not, so typing on scores only the last matches.
    static QList<RecipeSummary> rank(const SearchCorpus& corpus, const QString& key, const std::vector<int>* within,
        std::vector<int>* found);
    // The same as results that rank only the first `head` at once (SearchResults ranks on as
    // they are read); equal matches in the corpus's order.
    static SearchResults results(const std::shared_ptr<const SearchCorpus>& corpus, const QString& key,
        const std::vector<int>* within, std::vector<int>* found, qsizetype head);
    // The ids of the recipes the key finds, for a list that keeps an order of its own.
    static QSet<QString> matchingIds(const SearchCorpus& corpus, const QString& key);
};

} // namespace quillmere
