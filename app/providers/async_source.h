#pragma once

#include "providers/async_value.h"
#include "providers/observable.h"

namespace quillmere {

// What every asynchronous provider shares: it holds an AsyncValue and tells its watchers when
// that value changes (on every change when T cannot be compared). A base class; UI thread.
template <typename T>
class AsyncSource : public ValueSource<AsyncValue<T>> {
public:
    const AsyncValue<T>& value() const override { return m_value; }

protected:
    explicit AsyncSource(QObject* parent = nullptr) : ValueSource<AsyncValue<T>>(parent) {}

    void publish(AsyncValue<T> next)
    {
        if constexpr (std::equality_comparable<T>) {
            if (next == m_value)
                return;
        }
        m_value = std::move(next);
        emit this->changed();
    }

private:
    AsyncValue<T> m_value = AsyncValue<T>::loading();
};

} // namespace quillmere
