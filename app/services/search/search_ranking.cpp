#include "services/search/search_ranking.h"

#include "database/search_corpus.h"
#include "utils/accent_folding.h"

#include <algorithm>
#include <vector>

namespace quillmere {

namespace {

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

// What the sort compares, copied out of the entry so that sorting stays within one array.
struct SortKey {
    int entry = 0;
    int score = 0;
    bool favorite = false;
    std::optional<qint64> viewed;
    int title = 0;
};

SortKey keyOf(const SearchCorpusEntry& e, int score, int index = 0)
{
    return {index, score, e.recipe.isFavorite, e.viewedMs, e.titleRank};
}

bool before(const SortKey& a, const SortKey& b)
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

} // namespace

QString SearchRanking::searchKey(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    return trimmed.isEmpty() ? QString() : foldAccents(trimmed);
}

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
    return before(keyOf(a, scoreA), keyOf(b, scoreB));
}

QList<RecipeSummary> SearchRanking::rank(const SearchCorpus& corpus, const QString& key)
{
    return rank(corpus, key, nullptr, nullptr);
}

QList<RecipeSummary> SearchRanking::rank(const SearchCorpus& corpus, const QString& key,
    const std::vector<int>* within, std::vector<int>* found)
{
    if (found)
        found->clear();
    if (key.isEmpty())
        return {};
    std::vector<SortKey> candidates;
    // Each recipe is in the corpus once, so adding or bumping its score is adding it.
    const auto consider = [&](int i) {
        if (const int s = score(corpus, i, key); s > 0) {
            candidates.push_back(keyOf(corpus.entries[size_t(i)], s, i));
            if (found)
                found->push_back(i);
        }
    };
    if (within) {
        for (const int i : *within)
            consider(i);
    } else {
        const int count = int(corpus.entries.size());
        for (int i = 0; i < count; ++i)
            consider(i);
    }
    std::sort(candidates.begin(), candidates.end(), before);
    QList<RecipeSummary> results;
    results.reserve(qsizetype(candidates.size()));
    for (const SortKey& candidate : candidates)
        results.append(corpus.entries[size_t(candidate.entry)].recipe);
    return results;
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
