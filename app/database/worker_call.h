#pragma once

#include <QObject>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

#include "database/database_worker.h"

namespace quillmere {

// An object living on the calling thread, through which a finished worker job resumes the
// coroutine that awaits it, so results arrive on the caller's thread.
QObject* callerThreadResumer();

// Awaitable for one job on the database worker: submits the job when awaited, resumes the
// awaiting coroutine on its own thread with the job's result or rethrows the job's error. Once the
// worker is destroyed the coroutine is left suspended, never resumed: what it would go on with (the
// database, the services made over it) is gone, as at quit with a sync still running.
template <typename R>
class WorkerCall {
public:
    using Value = std::conditional_t<std::is_void_v<R>, std::monostate, R>;

    WorkerCall(DatabaseWorker& worker, std::function<R(SqliteConnection&)> body)
        : m_worker(worker), m_body(std::move(body))
    {
    }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> handle)
    {
        auto state = m_state;
        state->handle = handle;
        QObject* resumer = callerThreadResumer();
        auto resume = [state, resumer, alive = m_worker.lifeFlag()] {
            QMetaObject::invokeMethod(resumer, [state, alive] {
                if (alive->load())
                    state->handle.resume();
            }, Qt::QueuedConnection);
        };
        DatabaseWorker::Job job;
        job.run = [state, body = std::move(m_body), resume](SqliteConnection& connection) {
            if constexpr (std::is_void_v<R>) {
                body(connection);
                state->value.emplace();
            } else {
                state->value.emplace(body(connection));
            }
            resume();
        };
        job.fail = [state, resume](std::exception_ptr error) {
            state->error = error;
            resume();
        };
        m_worker.submit(std::move(job));
    }

    R await_resume()
    {
        if (m_state->error)
            std::rethrow_exception(m_state->error);
        if constexpr (!std::is_void_v<R>)
            return std::move(*m_state->value);
    }

private:
    struct State {
        std::coroutine_handle<> handle;
        std::optional<Value> value;
        std::exception_ptr error;
    };
    DatabaseWorker& m_worker;
    std::function<R(SqliteConnection&)> m_body;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace quillmere
