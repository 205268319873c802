#pragma once

#include "services/search/search_results.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace quillmere {

struct SearchCorpus;

// What typing on keeps of the last keystroke: the corpus it searched, its key and the entries
// it found. A key that holds the last key as a part is scored over those entries only, so a
// keystroke costs what its matches cost; another key, or another corpus (a cookbook switched, a
// commit read it again), is scored over the whole corpus. Any thread; rankings may overlap.
class SearchNarrowing final {
public:
    // The matches with the first `head` of them ranked (SearchRanking::results).
    SearchResults rank(const std::shared_ptr<const SearchCorpus>& corpus, const QString& key, qsizetype head = 0);

private:
    std::mutex m_mutex;
    std::weak_ptr<const SearchCorpus> m_corpus;
    QString m_key;
    std::vector<int> m_found;
};

} // namespace quillmere
