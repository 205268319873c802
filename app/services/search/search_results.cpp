/*
 * Holds a search's matches and sorts them a prefix at a time as rows are asked for. Copies share
 * one Ranking, so what one copy has sorted serves the others, and first() holds the mutex while it
 * sorts and reads the order. size() takes no lock because the number of candidates stays fixed
 * after construction.
 */
#include "services/search/search_results.h"

#include "database/search_corpus.h"
#include "services/search/search_ranking.h"

#include <algorithm>
#include <mutex>

namespace quillmere {

struct SearchResults::Ranking {
    std::shared_ptr<const SearchCorpus> corpus;
    std::mutex mutex;
    // The first `ranked` stand in their final order; the rest rank after all of them.
    std::vector<Candidate> candidates;
    std::size_t ranked = 0;

    void rankTo(std::size_t count)
    {
        count = std::min(count, candidates.size());
        if (count <= ranked)
            return;
        // Ties by the corpus's order, so every way of sorting gives one order.
        const auto before = [](const Candidate& a, const Candidate& b) {
            if (SearchRanking::ranksBefore(a, b))
                return true;
            return !SearchRanking::ranksBefore(b, a) && a.entry < b.entry;
        };
        // Starts after the ranked prefix, whose members already precede the rest: with `ranked` 20
        // and `count` 50, places 20 to 49 are filled from everything behind the first 20.
        std::partial_sort(candidates.begin() + qsizetype(ranked), candidates.begin() + qsizetype(count),
            candidates.end(), before);
        ranked = count;
    }
};

SearchResults::SearchResults(std::shared_ptr<const SearchCorpus> corpus, std::vector<Candidate> candidates, qsizetype head)
    : m_ranking(std::make_shared<Ranking>())
{
    m_ranking->corpus = std::move(corpus);
    m_ranking->candidates = std::move(candidates);
    // A negative head would turn into a huge size_t and sort everything, so it is raised to 0.
    m_ranking->rankTo(std::size_t(std::max<qsizetype>(head, 0)));
}

qsizetype SearchResults::size() const
{
    return m_ranking ? qsizetype(m_ranking->candidates.size()) : 0;
}

QList<RecipeSummary> SearchResults::first(qsizetype count) const
{
    QList<RecipeSummary> rows;
    if (!m_ranking || count <= 0)
        return rows;
    const std::lock_guard lock(m_ranking->mutex);
    m_ranking->rankTo(std::size_t(count));
    const std::size_t end = std::min(std::size_t(count), m_ranking->candidates.size());
    rows.reserve(qsizetype(end));
    for (std::size_t i = 0; i < end; ++i)
        rows.append(m_ranking->corpus->entries[std::size_t(m_ranking->candidates[i].entry)].recipe);
    return rows;
}

} // namespace quillmere
