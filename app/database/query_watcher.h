#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;

// The untyped core of a watch stream. Re-runs its query after a change to any table it reads;
// changes that arrive together (or while a run is under way) lead to one more run, and a result
// computed before the latest change is dropped, so a listener never sees a stale list. Lives on
// the thread that made it and delivers there. Owned by its WatchStream.
class QueryWatcher final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QueryWatcher)

public:
    // Runs the query once; resolves to the call that hands the result to the listener.
    using Run = std::function<QCoro::Task<std::function<void()>>()>;

    QueryWatcher(AppDatabase& database, QSet<QString> tables, QObject* parent = nullptr);

    // A failed run hands its exception to `onError`; the screen decides what the user reads.
    using OnError = std::function<void(const std::exception_ptr&)>;

    void start(Run run, OnError onError);
    // How many times the query has run; for tests of the coalescing.
    int runCount() const { return m_runCount; }

private:
    void onTablesChanged(const QSet<QString>& tables);
    void schedule();
    QCoro::Task<void> drain();

    QPointer<AppDatabase> m_database;
    QSet<QString> m_tables;
    Run m_run;
    OnError m_onError;
    quint64 m_generation = 0;
    bool m_dirty = false;
    bool m_scheduled = false;
    bool m_running = false;
    int m_runCount = 0;
};

// A live query: the result of `query` now and again after each change to the tables it reads,
// delivered on the thread that created the stream. Dropping the stream ends it.
template <typename T>
class WatchStream {
public:
    WatchStream(AppDatabase& database, QSet<QString> tables, std::function<QCoro::Task<T>()> query)
        : m_watcher(std::make_unique<QueryWatcher>(database, std::move(tables))), m_query(std::move(query))
    {
    }

    void listen(std::function<void(const T&)> onValue, QueryWatcher::OnError onError = {})
    {
        m_watcher->start([query = m_query, onValue]() { return runOnce(query, onValue); }, std::move(onError));
    }

    const QueryWatcher& watcher() const { return *m_watcher; }

private:
    static QCoro::Task<std::function<void()>> runOnce(std::function<QCoro::Task<T>()> query,
        std::function<void(const T&)> onValue)
    {
        T value = co_await query();
        co_return [onValue, value = std::move(value)] { onValue(value); };
    }

    std::unique_ptr<QueryWatcher> m_watcher;
    std::function<QCoro::Task<T>()> m_query;
};

} // namespace quillmere
