#pragma once

#include "utils/exception_message.h"

#include <QString>

#include <concepts>
#include <exception>
#include <optional>
#include <utility>

namespace quillmere {

// The state of a value that arrives later: loading, data or error. A reload or a failure keeps
// the last value, so a list stays on screen while it refreshes. An error keeps the exception
// that caused it when there was one, so a screen can explain it; its text is for logs only.
// Immutable; any thread.
template <typename T>
class AsyncValue {
public:
    enum class State { loading, data, error };

    static AsyncValue loading() { return AsyncValue(State::loading, std::nullopt, {}); }
    static AsyncValue data(T value) { return AsyncValue(State::data, std::move(value), {}); }
    static AsyncValue error(QString message)
    {
        return AsyncValue(State::error, std::nullopt, std::move(message));
    }
    static AsyncValue error(std::exception_ptr cause)
    {
        return AsyncValue(State::error, std::nullopt, exceptionMessage(cause), cause);
    }
    // The error of `other`, a value of another type that this one is derived from.
    template <typename U>
    static AsyncValue errorOf(const AsyncValue<U>& other)
    {
        return AsyncValue(State::error, std::nullopt, other.errorText(), other.errorCause());
    }

    State state() const { return m_state; }
    bool isLoading() const { return m_state == State::loading; }
    bool hasError() const { return m_state == State::error; }
    // True whenever a value is at hand, also while reloading or after a failed reload.
    bool hasValue() const { return m_value.has_value(); }
    const T* valueOrNull() const { return m_value ? &*m_value : nullptr; }
    const QString& errorText() const { return m_error; }
    // Null when the error came as a text only.
    const std::exception_ptr& errorCause() const { return m_cause; }

    // This value marked as loading again, keeping what it holds.
    AsyncValue reloading() const { return AsyncValue(State::loading, m_value, {}); }
    // `next` with this value's last value carried over when `next` has none of its own.
    AsyncValue followedBy(AsyncValue next) const
    {
        if (!next.m_value)
            next.m_value = m_value;
        return next;
    }

    bool operator==(const AsyncValue& other) const
        requires std::equality_comparable<T>
    = default;

private:
    AsyncValue(State state, std::optional<T> value, QString error, std::exception_ptr cause = {})
        : m_state(state), m_value(std::move(value)), m_error(std::move(error)), m_cause(std::move(cause))
    {
    }

    State m_state = State::loading;
    std::optional<T> m_value;
    QString m_error;
    std::exception_ptr m_cause;
};

} // namespace quillmere
