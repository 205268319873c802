#pragma once

#include "services/search/search_results.h"
#include "providers/async_state.h"
#include "providers/observable.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;
class SearchCorpusCache;
struct SearchCorpus;

// The app's search: the text (`searchQuery`, lives as long as the app) and its ranked results
// for the selected cookbook (`searchResults`, keeps its last result; the head a page shows is
// ranked at once, the rest as it is read). The results are computed
// again on a change of the text, a change of the selected cookbook or invalidate(), and on
// nothing else: a favourite toggled elsewhere leaves an open list as it is. A blank text gives
// the empty list at once without a read. Each computation takes the cookbook's corpus (read again
// only after a commit to recipes or ingredients) and scores it on a worker; it carries a
// generation, and a result that is not the latest one is dropped, also when it arrives after a
// newer one. Owned by the application context; UI thread.
class SearchProviders final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchProviders)

public:
    // Ranked at once: a screenful of results; the rest rank as a view reads on.
    static constexpr qsizetype kRankedHead = 60;
    // Scores a corpus snapshot for a key and ranks its head; by default on a pooled thread.
    using Runner = std::function<QCoro::Task<SearchResults>(std::shared_ptr<const SearchCorpus>, QString key)>;

    SearchProviders(AppDatabase& database, const ValueSource<std::optional<QString>>& selectedCookbookId,
        QObject* parent = nullptr);
    ~SearchProviders() override;

    Observable<QString>& searchQuery() { return m_query; }
    const AsyncSource<SearchResults>& searchResults() const { return m_results; }
    // Computes the results again for the same text, keeping the last ones meanwhile. The search
    // page's own writes (its favourite entry, its bulk members) call it, since a change of the
    // library alone never does.
    void invalidate();

    // Tests hold and release computations through this seam.
    void setRunner(Runner runner) { m_runner = std::move(runner); }
    SearchCorpusCache& corpora() { return *m_corpora; }

    static QCoro::Task<SearchResults> rankOnWorker(std::shared_ptr<const SearchCorpus> corpus, QString key);

private:
    static QCoro::Task<void> compute(QPointer<SearchProviders> self, quint64 generation, QString cookbookId, QString key);
    void recompute(bool keepValue);

    const ValueSource<std::optional<QString>>& m_selectedCookbookId;
    std::unique_ptr<SearchCorpusCache> m_corpora;
    Observable<QString> m_query;
    AsyncState<SearchResults> m_results;
    Runner m_runner;
    quint64 m_generation = 0;
};

} // namespace quillmere
