#include "services/search/search_corpus_cache.h"

#include "database/app_database.h"
#include "database/database_error.h"

#include <QPointer>
#include <QPromise>

#include <qcoro/qcorofuture.h>

namespace quillmere {

namespace {

QCoro::Task<void> fulfil(AppDatabase& database, QString cookbookId, std::shared_ptr<QPromise<SearchCorpusRead>> promise)
{
    SearchCorpusRead read;
    try {
        auto job = SearchCorpus::read(database, std::move(cookbookId));
        read.corpus = co_await job;
    } catch (const DatabaseError& failure) {
        read.failure = std::current_exception();
        read.error = failure.message();
    } catch (const std::exception& failure) {
        read.failure = std::current_exception();
        read.error = QString::fromUtf8(failure.what());
    }
    promise->addResult(std::move(read));
    promise->finish();
}

} // namespace

SearchCorpusCache::SearchCorpusCache(AppDatabase& database, QObject* parent) : QObject(parent), m_database(database)
{
    connect(&database, &AppDatabase::tablesChanged, this, &SearchCorpusCache::onTablesChanged);
}

void SearchCorpusCache::onTablesChanged(const QSet<QString>& tables)
{
    if (tables.contains(QStringLiteral("recipes")) || tables.contains(QStringLiteral("ingredients")))
        ++m_commits;
}

QFuture<SearchCorpusRead> SearchCorpusCache::startRead(const QString& cookbookId)
{
    auto promise = std::make_shared<QPromise<SearchCorpusRead>>();
    promise->start();
    QFuture<SearchCorpusRead> future = promise->future();
    ++m_reads;
    fulfil(m_database, cookbookId, std::move(promise));
    return future;
}

QCoro::Task<SearchCorpusRead> SearchCorpusCache::corpus(QString cookbookId)
{
    const QPointer<SearchCorpusCache> self(this);
    // The worker runs jobs in order and announces a job's tables before it resumes the next
    // caller: once this empty job is back, every commit made before the request has been counted.
    auto barrier = m_database.run([](SqliteConnection&) {});
    co_await barrier;
    if (!self)
        co_return SearchCorpusRead{nullptr, QStringLiteral("The search was closed"), {}};
    const quint64 wanted = m_commits;
    Slot& slot = m_slots[cookbookId];
    if (slot.corpus && slot.builtAt == wanted)
        co_return SearchCorpusRead{slot.corpus, {}, {}};
    if (!slot.isBuilding || slot.buildingAt != wanted) {
        slot.building = startRead(cookbookId);
        slot.buildingAt = wanted;
        slot.isBuilding = true;
    }
    QFuture<SearchCorpusRead> building = slot.building;
    const quint64 at = slot.buildingAt;
    SearchCorpusRead read = co_await building;
    if (!self)
        co_return read;
    Slot& done = m_slots[cookbookId];
    if (done.isBuilding && done.buildingAt == at)
        done.isBuilding = false;
    if (read.corpus && at >= done.builtAt) {
        done.corpus = read.corpus;
        done.builtAt = at;
    }
    co_return read;
}

} // namespace quillmere

#include "moc_search_corpus_cache.cpp"
