/*
 * Ranks a key over the previous matches when it contains the previous key and the corpus is the
 * same one, else over the whole corpus, and keeps what it found for the next call.
 */
#include "services/search/search_narrowing.h"

#include "database/search_corpus.h"
#include "services/search/search_ranking.h"

namespace quillmere {

SearchResults SearchNarrowing::rank(const std::shared_ptr<const SearchCorpus>& corpus, const QString& key, qsizetype head)
{
    std::optional<std::vector<int>> within;
    {
        const std::lock_guard lock(m_mutex);
        // An empty key is part of every key but found nothing, so narrowing from it would lose all
        // matches.
        if (!m_key.isEmpty() && m_corpus.lock() == corpus && key.contains(m_key))
            within = m_found;
    }
    std::vector<int> found;
    SearchResults results = SearchRanking::results(corpus, key, within ? &*within : nullptr, &found, head);
    const std::lock_guard lock(m_mutex);
    m_corpus = corpus;
    m_key = key;
    m_found = std::move(found);
    return results;
}

} // namespace quillmere
