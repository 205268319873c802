#include "database/database_worker.h"

#include "database/database_error.h"

#include <chrono>

namespace quillmere {

namespace {

constexpr auto k_spinBeforeSleep = std::chrono::microseconds(100);

} // namespace

DatabaseWorker::DatabaseWorker(QString filePath, Opener opener, Notifier notifier)
    : m_connection(std::move(filePath)), m_opener(std::move(opener)), m_notifier(std::move(notifier)),
      m_thread([this] { loop(); })
{
}

DatabaseWorker::~DatabaseWorker()
{
    close();
    m_alive->store(false);
}

void DatabaseWorker::submit(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_closing) {
            m_queue.push_back(std::move(job));
            // Woken under the lock: once it is let go, the job may finish and its owner may
            // destroy this worker before a late notify would run.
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
    // A caller that awaited a job often sends its next one as soon as the result is in: looking
    // for it a little while before going to sleep saves waking a sleeping thread for each.
    const auto spinUntil = std::chrono::steady_clock::now() + k_spinBeforeSleep;
    while (m_queue.empty() && !m_closing && std::chrono::steady_clock::now() < spinUntil) {
        lock.unlock();
        std::this_thread::yield();
        lock.lock();
    }
    m_wake.wait(lock, [this] { return !m_queue.empty() || m_closing; });
    if (m_queue.empty())
        return false;
    job = std::move(m_queue.front());
    m_queue.pop_front();
    return true;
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
    std::exception_ptr error;
    try {
        job.run(m_connection);
    } catch (...) {
        error = std::current_exception();
    }
    // A transaction that rolled back took its tables off the list; what is left was written,
    // also by a job that failed later on.
    if (QSet<QString> changed = m_connection.takeChangedTables(); !changed.isEmpty())
        m_notifier(std::move(changed));
    if (error)
        job.fail(error);
}

} // namespace quillmere
