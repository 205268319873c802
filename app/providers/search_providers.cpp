/*
 * Turns the query text and the selected cookbook into one published result. A change of either, or
 * invalidate(), leads to recompute(), which takes a new generation number and, for a text that
 * searches, starts compute(). That coroutine waits for the corpus, then for the runner's ranking,
 * and checks after each wait that it is still the latest before it publishes.
 */
#include "providers/search_providers.h"

#include "services/search/search_corpus_cache.h"
#include "services/search/search_narrowing.h"
#include "services/search/search_ranking.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <exception>

namespace quillmere {

namespace {

QCoro::Task<SearchResults> rankNarrowedOnWorker(std::shared_ptr<SearchNarrowing> narrowing,
    std::shared_ptr<const SearchCorpus> corpus, QString key)
{
    // The job owns the narrowing, corpus and key, so it can finish even if the provider is
    // destroyed meanwhile.
    QFuture<SearchResults> work = QtConcurrent::run(
        [narrowing = std::move(narrowing), corpus = std::move(corpus), key = std::move(key)] {
            return narrowing->rank(corpus, key, SearchProviders::kRankedHead);
        });
    co_return co_await work;
}

} // namespace

SearchProviders::SearchProviders(AppDatabase& database, const ValueSource<std::optional<QString>>& selectedCookbookId,
    QObject* parent)
    : QObject(parent), m_selectedCookbookId(selectedCookbookId),
      m_corpora(std::make_unique<SearchCorpusCache>(database))
{
    // Typing on scores only what the last keystroke found (SearchNarrowing).
    auto narrowing = std::make_shared<SearchNarrowing>();
    m_runner = [narrowing](std::shared_ptr<const SearchCorpus> corpus, QString key) {
        return rankNarrowedOnWorker(narrowing, std::move(corpus), std::move(key));
    };
    m_results.set(AsyncValue<SearchResults>::data({}));
    watch(m_query, this, [this](const QString&) { recompute(false); });
    // A blank text reads no cookbook, so only a text that searches follows the selection.
    watch(m_selectedCookbookId, this, [this](const std::optional<QString>&) {
        if (!SearchRanking::searchKey(m_query.value()).isEmpty())
            recompute(false);
    });
}

SearchProviders::~SearchProviders() = default;

void SearchProviders::invalidate()
{
    recompute(true);
}

// Ranks on a pool thread without the SearchNarrowing that the default runner shares between its
// calls.
QCoro::Task<SearchResults> SearchProviders::rankOnWorker(std::shared_ptr<const SearchCorpus> corpus, QString key)
{
    QFuture<SearchResults> work = QtConcurrent::run([corpus = std::move(corpus), key = std::move(key)] {
        return SearchRanking::results(corpus, key, nullptr, nullptr, kRankedHead);
    });
    co_return co_await work;
}

void SearchProviders::recompute(bool keepValue)
{
    // Raised before the blank check, so clearing the text also drops work under way: a ranking
    // started as 5 finds 6 and ends unpublished.
    const quint64 generation = ++m_generation;
    const QString key = SearchRanking::searchKey(m_query.value());
    if (key.isEmpty()) {
        m_results.set(AsyncValue<SearchResults>::data({}));
        return;
    }
    // A changed text shows its own progress; an invalidation keeps the list on screen meanwhile.
    m_results.set(keepValue ? m_results.value().reloading() : AsyncValue<SearchResults>::loading());
    const QString cookbookId = m_selectedCookbookId.value().value_or(QStringLiteral("starter"));
    compute(QPointer<SearchProviders>(this), generation, cookbookId, key);
}

// Static and given a QPointer because the coroutine can outlive the provider, so self is tested
// after each wait before it is used. The strings come by value, as references could dangle once
// the caller has returned.
QCoro::Task<void> SearchProviders::compute(QPointer<SearchProviders> self, quint64 generation, QString cookbookId,
    QString key)
{
    using Value = AsyncValue<SearchResults>;
    auto reading = self->m_corpora->corpus(std::move(cookbookId));
    const SearchCorpusRead read = co_await reading;
    if (!self || self->m_generation != generation)
        co_return;
    if (!read.corpus) {
        // When both are set, failure takes precedence over error.
        self->m_results.set(read.failure ? Value::error(read.failure) : Value::error(read.error));
        co_return;
    }
    // The runner is copied: a test may swap it while this computation waits.
    const Runner runner = self->m_runner;
    // Kept outside the try block so that an exception, like a result, passes the generation check
    // below before it is published.
    Value next = Value::loading();
    try {
        auto ranking = runner(read.corpus, std::move(key));
        next = Value::data(co_await ranking);
    } catch (...) {
        next = Value::error(std::current_exception());
    }
    if (!self || self->m_generation != generation)
        co_return;
    self->m_results.set(std::move(next));
}

} // namespace quillmere

#include "moc_search_providers.cpp"
