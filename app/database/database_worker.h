#pragma once

#include <QSet>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "database/sqlite_connection.h"

namespace quillmere {

// The one thread that owns the SQLite connection. Jobs run one at a time in arrival order; a job
// that must be whole opens its own transaction (SqliteConnection::runInTransaction), so no
// transaction outlives its job and no job waits on another caller's awaits. The file is opened (and
// brought up to date by `opener`) before the first job; if that fails, every job fails with the
// same error. After a job it looks for the next one for about 100 µs before it sleeps: a caller
// that awaits one read and then sends the next finds it awake. Owned by AppDatabase.
class DatabaseWorker {
public:
    struct Job {
        std::function<void(SqliteConnection&)> run;
        std::function<void(std::exception_ptr)> fail;
    };
    using Opener = std::function<void(SqliteConnection&)>;
    // Called on the worker with the tables that a finished job changed, once per job.
    using Notifier = std::function<void(QSet<QString>)>;

    DatabaseWorker(QString filePath, Opener opener, Notifier notifier);
    ~DatabaseWorker();
    DatabaseWorker(const DatabaseWorker&) = delete;
    DatabaseWorker& operator=(const DatabaseWorker&) = delete;

    void submit(Job job);
    // Finishes the queued jobs, closes the file and ends the thread; later jobs fail.
    void close();
    // False once this worker is destroyed. A job's result already on its way to the caller's
    // thread must not resume a coroutine whose database (and everything made from it) is gone.
    std::shared_ptr<const std::atomic<bool>> lifeFlag() const { return m_alive; }

private:
    void loop();
    bool takeNext(Job& job);
    void execute(Job& job);

    SqliteConnection m_connection;
    Opener m_opener;
    Notifier m_notifier;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    bool m_closing = false;
    bool m_closed = false;
    // Worker-thread state.
    bool m_opened = false;
    std::exception_ptr m_openError;
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
};

} // namespace quillmere
