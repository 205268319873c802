/*
 * Scores the entries of a corpus against a key and collects the matches for sorting. results()
 * does this over the whole corpus or over given indexes and leaves the order to SearchResults,
 * which calls back into ranksBefore(). rank() takes the same path and reads it to the end, while
 * matchingIds() only scores. Keys are expected to come from searchKey(), because they are compared
 * with folded text as they are.
 */
#include "services/search/search_ranking.h"

#include "database/search_corpus.h"
#include "utils/accent_folding.h"

#include <algorithm>
#include <vector>

namespace quillmere {

namespace {

// A key without the separator cannot span two names, so one test of the entry's whole names text
// is enough. A key that contains it could match across a boundary there, and is tested against
// single names instead.
bool namesHold(const SearchCorpus& corpus, int entry, const QString& key)
{
    const QChar separator(SearchCorpus::kNameSeparator);
    if (!key.contains(separator))
        return corpus.entries[size_t(entry)].foldedNames.contains(key);
    // Only a name that itself holds the separator can hold such a key.
    const auto found = corpus.namesHoldingSeparator.constFind(entry);
    if (found == corpus.namesHoldingSeparator.cend())
        return false;
    return std::any_of(found->cbegin(), found->cend(), [&](const QString& name) { return name.contains(key); });
}

using Candidate = SearchResults::Candidate;

Candidate candidateOf(const SearchCorpusEntry& e, int score, int index = 0)
{
    return {index, score, e.recipe.isFavorite, e.viewedMs, e.titleRank};
}

} // namespace

QString SearchRanking::searchKey(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    return trimmed.isEmpty() ? QString() : foldAccents(trimmed);
}

// Goes from the best place to the worst, and the first hit decides: for "egg", the title "egg"
// gives 100, "eggplant" 80 and "fried egg" 60, whatever the description holds. An empty key would
// start every title, so results() and matchingIds() turn it away first.
int SearchRanking::score(const SearchCorpus& corpus, int entry, const QString& key)
{
    const SearchCorpusEntry& e = corpus.entries[size_t(entry)];
    // Titles are folded but not trimmed: a leading space keeps a title from 100 and 80.
    if (e.foldedTitle.startsWith(key))
        return e.foldedTitle.size() == key.size() ? kTitleEquals : kTitleStarts;
    if (e.foldedTitle.contains(key))
        return kTitleContains;
    if (e.foldedDescription.contains(key))
        return kDescription;
    if (namesHold(corpus, entry, key))
        return kIngredient;
    return 0;
}

bool SearchRanking::ranksBefore(const SearchCorpusEntry& a, int scoreA, const SearchCorpusEntry& b, int scoreB)
{
    return ranksBefore(candidateOf(a, scoreA), candidateOf(b, scoreB));
}

// Gives false both ways for candidates that rank equal; SearchResults relies on this to notice a
// tie and settle it by entry index.
bool SearchRanking::ranksBefore(const Candidate& a, const Candidate& b)
{
    if (a.score != b.score)
        return a.score > b.score;
    if (a.favorite != b.favorite)
        return a.favorite;
    if (a.viewed && b.viewed)
        return *a.viewed > *b.viewed;
    if (a.viewed || b.viewed)
        return a.viewed.has_value();
    return a.title < b.title;
}

QList<RecipeSummary> SearchRanking::rank(const SearchCorpus& corpus, const QString& key)
{
    return rank(corpus, key, nullptr, nullptr);
}

QList<RecipeSummary> SearchRanking::rank(const SearchCorpus& corpus, const QString& key,
    const std::vector<int>* within, std::vector<int>* found)
{
    // Not held beyond this call: an alias that owns nothing.
    const std::shared_ptr<const SearchCorpus> borrowed(std::shared_ptr<void>(), &corpus);
    // A head of 0 sorts nothing up front; all() then sorts the whole list in one go.
    return results(borrowed, key, within, found, 0).all();
}

SearchResults SearchRanking::results(const std::shared_ptr<const SearchCorpus>& corpus, const QString& key,
    const std::vector<int>* within, std::vector<int>* found, qsizetype head)
{
    // Cleared before the early return, so an empty key leaves no indexes of an earlier call
    // behind.
    if (found)
        found->clear();
    if (key.isEmpty())
        return {};
    std::vector<Candidate> candidates;
    // Each recipe is in the corpus once, so adding or bumping its score is adding it.
    const auto consider = [&](int i) {
        if (const int s = score(*corpus, i, key); s > 0) {
            candidates.push_back(candidateOf(corpus->entries[size_t(i)], s, i));
            if (found)
                found->push_back(i);
        }
    };
    // The indexes must come from this same corpus, as they are not checked against its size. Their
    // order carries over to `found`, so ascending in gives ascending out.
    if (within) {
        for (const int i : *within)
            consider(i);
    } else {
        const int count = int(corpus->entries.size());
        for (int i = 0; i < count; ++i)
            consider(i);
    }
    return SearchResults(corpus, std::move(candidates), head);
}

QSet<QString> SearchRanking::matchingIds(const SearchCorpus& corpus, const QString& key)
{
    QSet<QString> ids;
    if (key.isEmpty())
        return ids;
    const int count = int(corpus.entries.size());
    for (int i = 0; i < count; ++i) {
        if (score(corpus, i, key) > 0)
            ids.insert(corpus.entries[size_t(i)].recipe.id);
    }
    return ids;
}

} // namespace quillmere
