/*
 * Serves a cookbook's corpus to a search and reads the database again only when a counted commit
 * has made the held one stale. Change notices advance a commit number, and each slot remembers the
 * number its corpus was built at. A stale corpus is patched with the rows of the commits in
 * between when those are all known; otherwise a whole read is started or joined. The cache may be
 * destroyed and its hash may change during an await, so corpus() checks that it still lives and
 * looks the slot up again afterwards.
 */
#include "services/search/search_corpus_cache.h"

#include "database/app_database.h"
#include "database/database_error.h"

#include <QPointer>
#include <QPromise>

#include <qcoro/qcorofuture.h>

namespace quillmere {

namespace {

// The commits kept for patching; a corpus older than these is read whole.
constexpr std::size_t kKeptCommits = 64;

// The id and the promise are taken by value because startRead drops the task and returns while the
// read still runs. A standard exception becomes part of the result, so those waiting on the future
// get an answer after a failed select too.
QCoro::Task<void> fulfil(AppDatabase& database, RowChangeLog* log, QString cookbookId,
    std::shared_ptr<QPromise<SearchCorpusRead>> promise)
{
    SearchCorpusRead read;
    try {
        // The read hooks the connection first, so the notices after it name their rows.
        auto job = database.run([log, cookbookId = std::move(cookbookId)](SqliteConnection& c) {
            log->hookOn(c);
            return std::make_shared<const SearchCorpus>(SearchCorpus::readOn(c, cookbookId));
        });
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

SearchCorpusCache::SearchCorpusCache(AppDatabase& database, QObject* parent)
    : QObject(parent), m_database(database), m_log(RowChangeLog::of(database))
{
    connect(&m_log, &RowChangeLog::rowsChanged, this, &SearchCorpusCache::onRowsChanged);
}

void SearchCorpusCache::onRowsChanged(const RowChangeLog::Changes& changes)
{
    const QString recipes = QStringLiteral("recipes");
    const QString ingredients = QStringLiteral("ingredients");
    if (!changes.tables.contains(recipes) && !changes.tables.contains(ingredients))
        return;
    Commit commit{++m_commits, {}};
    // Otherwise the rows stay unset, which makes rowsBetween give up and forces a whole read.
    if (!changes.tables.contains(ingredients) && !changes.whole.contains(recipes))
        commit.rows = changes.rows.value(recipes);
    m_recent.push_back(std::move(commit));
    if (m_recent.size() > kKeptCommits)
        m_recent.pop_front();
}

std::optional<QSet<qint64>> SearchCorpusCache::rowsBetween(quint64 builtAt, quint64 wanted) const
{
    // The commit right after builtAt must still be kept. With builtAt 5, a front at 6 misses
    // nothing, but a front at 7 means that the rows of commit 6 are lost.
    if (m_recent.empty() || m_recent.front().at > builtAt + 1)
        return std::nullopt;
    QSet<qint64> rows;
    for (const Commit& commit : m_recent) {
        if (commit.at <= builtAt || commit.at > wanted)
            continue;
        if (!commit.rows)
            return std::nullopt;
        rows.unite(*commit.rows);
    }
    return rows;
}

QFuture<SearchCorpusRead> SearchCorpusCache::startRead(const QString& cookbookId)
{
    auto promise = std::make_shared<QPromise<SearchCorpusRead>>();
    promise->start();
    QFuture<SearchCorpusRead> future = promise->future();
    ++m_reads;
    fulfil(m_database, &m_log, cookbookId, std::move(promise));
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
    // Fixed here for the rest of the request. A read may already see a later commit and still
    // carry this number; the next request then merely reads those changes again.
    const quint64 wanted = m_commits;
    Slot& slot = m_slots[cookbookId];
    if (slot.corpus && slot.builtAt == wanted)
        co_return SearchCorpusRead{slot.corpus, {}, {}};
    if (slot.corpus && !slot.isBuilding) {
        if (std::optional<QSet<qint64>> rows = rowsBetween(slot.builtAt, wanted)) {
            std::shared_ptr<const SearchCorpus> patched;
            try {
                // The job holds the old corpus and the rows itself, since the slot may be given
                // another corpus while it runs.
                auto job = m_database.run([old = slot.corpus, rows = *rows](SqliteConnection& c) {
                    std::optional<SearchCorpus> next = SearchCorpus::patchedOn(c, *old, rows);
                    return next ? std::make_shared<const SearchCorpus>(std::move(*next))
                                : std::shared_ptr<const SearchCorpus>();
                });
                patched = co_await job;
            } catch (...) {
                // The whole read below meets the same error and reports it.
            }
            if (!self)
                co_return SearchCorpusRead{nullptr, QStringLiteral("The search was closed"), {}};
            Slot& now = m_slots[cookbookId];
            if (patched) {
                // Another request may have stored a newer corpus during the await. An older patch
                // must not replace it, but still answers this caller.
                if (wanted >= now.builtAt) {
                    now.corpus = patched;
                    now.builtAt = wanted;
                }
                co_return SearchCorpusRead{patched, {}, {}};
            }
        }
    }
    // Looked up again: the hash may have grown while the patch ran.
    Slot& pending = m_slots[cookbookId];
    // A running read is shared only by requests for the same commit number: one started for 8
    // cannot serve a request that wants 9.
    if (!pending.isBuilding || pending.buildingAt != wanted) {
        pending.building = startRead(cookbookId);
        pending.buildingAt = wanted;
        pending.isBuilding = true;
    }
    QFuture<SearchCorpusRead> building = pending.building;
    const quint64 at = pending.buildingAt;
    SearchCorpusRead read = co_await building;
    if (!self)
        co_return read;
    Slot& done = m_slots[cookbookId];
    // Only the read still registered clears the flag; if a newer one has taken its place, later
    // requests must still be able to join that one.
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
