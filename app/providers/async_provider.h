#pragma once

#include "providers/async_source.h"

#include <QPointer>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>

namespace quillmere {

// A value computed once by an asynchronous loader (a count, a look-up), exposed as loading, data
// or error. `refresh()` loads again and keeps the last value meanwhile; a result that arrives
// after a newer refresh started, or after the provider is gone, is dropped. Owned by whoever made
// it (often a Family); UI thread.
template <typename T>
class AsyncProvider final : public AsyncSource<T> {
public:
    using Loader = std::function<QCoro::Task<AsyncValue<T>>()>;

    explicit AsyncProvider(Loader loader, QObject* parent = nullptr)
        : AsyncSource<T>(parent), m_loader(std::move(loader))
    {
        refresh();
    }

    void refresh()
    {
        const quint64 generation = ++m_generation;
        this->publish(this->value().reloading());
        run(QPointer<AsyncProvider>(this), generation);
    }

private:
    static QCoro::Task<> run(QPointer<AsyncProvider> self, quint64 generation)
    {
        AsyncValue<T> result = AsyncValue<T>::loading();
        // The loader's own frame may refer to the function object: keep a copy alive here, so a
        // provider destroyed mid-load does not pull it away.
        const Loader loader = self->m_loader;
        try {
            result = co_await loader();
        } catch (...) {
            result = AsyncValue<T>::error(std::current_exception());
        }
        if (!self || self->m_generation != generation)
            co_return;
        self->publish(self->value().followedBy(std::move(result)));
    }

    Loader m_loader;
    quint64 m_generation = 0;
};

} // namespace quillmere
