#pragma once

#include "database/recipe_summary.h"
#include "providers/async_state.h"
#include "providers/observable.h"

#include <QList>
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
// for the selected cookbook (`searchResults`, keeps its last result). The results are computed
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
    // Scores and sorts a corpus snapshot for a key; by default on a pooled thread.
    using Runner = std::function<QCoro::Task<QList<RecipeSummary>>(std::shared_ptr<const SearchCorpus>, QString key)>;

    SearchProviders(AppDatabase& database, const ValueSource<std::optional<QString>>& selectedCookbookId,
        QObject* parent = nullptr);
    ~SearchProviders() override;

    Observable<QString>& searchQuery() { return m_query; }
    const AsyncSource<QList<RecipeSummary>>& searchResults() const { return m_results; }
    // Computes the results again for the same text, keeping the last ones meanwhile. The search
    // page's own writes (its favourite entry, its bulk members) call it, since a change of the
    // library alone never does.
    void invalidate();

    // Tests hold and release computations through this seam.
    void setRunner(Runner runner) { m_runner = std::move(runner); }
    SearchCorpusCache& corpora() { return *m_corpora; }

    static QCoro::Task<QList<RecipeSummary>> rankOnWorker(std::shared_ptr<const SearchCorpus> corpus, QString key);

private:
    static QCoro::Task<void> compute(QPointer<SearchProviders> self, quint64 generation, QString cookbookId, QString key);
    void recompute(bool keepValue);

    const ValueSource<std::optional<QString>>& m_selectedCookbookId;
    std::unique_ptr<SearchCorpusCache> m_corpora;
    Observable<QString> m_query;
    AsyncState<QList<RecipeSummary>> m_results;
    Runner m_runner;
    quint64 m_generation = 0;
};

} // namespace quillmere
