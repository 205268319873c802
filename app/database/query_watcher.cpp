/*
 * Turns notices of changed tables into runs of one stored query, never two at a time. A start or a
 * matching notice raises the generation and sets the dirty flag; a zero timer then enters the
 * drain loop, which repeats until a run ends with no newer change. The generation noted before a
 * run decides whether its result is delivered or dropped.
 */
#include "database/query_watcher.h"

#include <QTimer>

#include "database/app_database.h"

namespace quillmere {

QueryWatcher::QueryWatcher(AppDatabase& database, QSet<QString> tables, QObject* parent)
    : QObject(parent), m_database(&database), m_tables(std::move(tables))
{
    connect(&database, &AppDatabase::tablesChanged, this, &QueryWatcher::onTablesChanged);
}

void QueryWatcher::start(Run run, OnError onError)
{
    m_run = std::move(run);
    m_onError = std::move(onError);
    ++m_generation;
    m_dirty = true;
    schedule();
}

void QueryWatcher::onTablesChanged(const QSet<QString>& tables)
{
    if (!m_run || !m_tables.intersects(tables))
        return;
    ++m_generation;
    m_dirty = true;
    schedule();
}

void QueryWatcher::schedule()
{
    // While a drain is under way its loop picks up m_dirty by itself, so no second drain may
    // start.
    if (m_running || m_scheduled)
        return;
    m_scheduled = true;
    // A zero timer lets the rest of a burst of change notices arrive before the re-run.
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        drain();
    });
}

QCoro::Task<void> QueryWatcher::drain()
{
    // The watcher can be destroyed during the await or by the listener, so this guard is tested
    // before members are used again.
    QPointer<QueryWatcher> self(this);
    m_running = true;
    while (m_dirty) {
        m_dirty = false;
        const quint64 started = m_generation;
        Run run = m_run;
        ++m_runCount;
        if (m_database)
            m_database->countWatchRun();
        std::function<void()> deliver;
        std::exception_ptr error;
        try {
            deliver = co_await run();
        } catch (...) {
            error = std::current_exception();
        }
        if (!self)
            co_return;
        if (started != m_generation)
            continue; // stale: a newer change arrived while this ran
        if (deliver)
            deliver();
        else if (m_onError)
            m_onError(error);
        if (!self)
            co_return;
    }
    m_running = false;
}

} // namespace quillmere

#include "moc_query_watcher.cpp"
