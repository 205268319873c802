#pragma once

#include "database/recipe_summary.h"

#include <QList>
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
    QList<RecipeSummary> rank(const std::shared_ptr<const SearchCorpus>& corpus, const QString& key);

private:
    std::mutex m_mutex;
    std::weak_ptr<const SearchCorpus> m_corpus;
    QString m_key;
    std::vector<int> m_found;
};

} // namespace quillmere
