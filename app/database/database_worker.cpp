#include "database/database_worker.h"

#include "database/database_error.h"

namespace quillmere {

DatabaseWorker::DatabaseWorker(QString filePath, Opener opener, Notifier notifier)
    : m_connection(std::move(filePath)), m_opener(std::move(opener)), m_notifier(std::move(notifier)),
      m_thread([this] { loop(); })
{
}

DatabaseWorker::~DatabaseWorker()
{
    close();
}

void DatabaseWorker::submit(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_closing) {
            m_queue.push_back(std::move(job));
            m_wake.notify_one();
            return;
        }
    }
    job.fail(std::make_exception_ptr(
        DatabaseError(DatabaseError::Kind::Closed, QStringLiteral("The database is closed"))));
}

void DatabaseWorker::close()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return;
        m_closing = true;
        m_wake.notify_one();
    }
    if (m_thread.joinable())
        m_thread.join();
    m_closed = true;
}

bool DatabaseWorker::takeNext(Job& job)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
            if (m_activeTransaction == 0 || it->transaction == m_activeTransaction) {
                job = std::move(*it);
                m_queue.erase(it);
                return true;
            }
        }
        // A transaction whose owner vanished would hold the queue forever; on close, let the
        // waiting jobs through so they can fail or finish.
        if (m_closing) {
            if (m_queue.empty())
                return false;
            m_activeTransaction = 0;
            continue;
        }
        m_wake.wait(lock);
    }
}

void DatabaseWorker::loop()
{
    Job job;
    while (takeNext(job)) {
        execute(job);
        job = Job{};
    }
    m_connection.close();
}

void DatabaseWorker::execute(Job& job)
{
    if (!m_opened) {
        m_opened = true;
        try {
            m_connection.open();
            m_opener(m_connection);
        } catch (...) {
            m_openError = std::current_exception();
            m_connection.close();
        }
    }
    if (m_openError) {
        job.fail(m_openError);
        return;
    }
    try {
        job.run(m_connection);
    } catch (...) {
        if (job.kind == JobKind::Statement && job.transaction == 0)
            m_connection.takeChangedTables();
        if (job.kind == JobKind::Rollback) {
            std::lock_guard lock(m_mutex);
            m_activeTransaction = 0;
            m_pendingChanges.erase(job.transaction);
        }
        job.fail(std::current_exception());
        return;
    }
    QSet<QString> changed = m_connection.takeChangedTables();
    switch (job.kind) {
    case JobKind::Begin: {
        std::lock_guard lock(m_mutex);
        m_activeTransaction = job.transaction;
        break;
    }
    case JobKind::Statement:
        if (job.transaction != 0 && job.transaction == m_activeTransaction)
            m_pendingChanges[job.transaction].unite(changed);
        else if (!changed.isEmpty())
            m_notifier(std::move(changed));
        break;
    case JobKind::Commit: {
        QSet<QString> released = std::move(m_pendingChanges[job.transaction]);
        m_pendingChanges.erase(job.transaction);
        {
            std::lock_guard lock(m_mutex);
            m_activeTransaction = 0;
        }
        if (!released.isEmpty())
            m_notifier(std::move(released));
        break;
    }
    case JobKind::Rollback: {
        std::lock_guard lock(m_mutex);
        m_activeTransaction = 0;
        m_pendingChanges.erase(job.transaction);
        break;
    }
    }
}

} // namespace quillmere
