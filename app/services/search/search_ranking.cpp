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

struct Candidate {
    int entry = 0;
    int score = 0;
};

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
    if (scoreA != scoreB)
        return scoreA > scoreB;
    if (a.recipe.isFavorite != b.recipe.isFavorite)
        return a.recipe.isFavorite;
    const std::optional<QDateTime>& viewedA = a.recipe.lastViewedAt;
    const std::optional<QDateTime>& viewedB = b.recipe.lastViewedAt;
    if (viewedA && viewedB)
        return *viewedA > *viewedB;
    if (viewedA || viewedB)
        return viewedA.has_value();
    return a.lowerTitle < b.lowerTitle;
}

QList<RecipeSummary> SearchRanking::rank(const SearchCorpus& corpus, const QString& key)
{
    if (key.isEmpty())
        return {};
    std::vector<Candidate> candidates;
    const int count = int(corpus.entries.size());
    for (int i = 0; i < count; ++i) {
        // Each recipe is in the corpus once, so adding or bumping its score is adding it.
        if (const int s = score(corpus, i, key); s > 0)
            candidates.push_back({i, s});
    }
    std::sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
        return ranksBefore(corpus.entries[size_t(a.entry)], a.score, corpus.entries[size_t(b.entry)], b.score);
    });
    QList<RecipeSummary> results;
    results.reserve(qsizetype(candidates.size()));
    for (const Candidate& candidate : candidates)
        results.append(corpus.entries[size_t(candidate.entry)].recipe);
    return results;
}

} // namespace quillmere
