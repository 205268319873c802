#pragma once

#include "providers/async_source.h"
#include "providers/watch_handle.h"

#include <QPointer>

#include <exception>
#include <functional>

namespace quillmere {

// How a live query is started: given where to deliver each new result and each error (on the
// caller's thread), start watching and return the handle that stops it. A database watch stream,
// a stream of one value or a test's fake all fit this shape.
template <typename T>
using WatchStart =
    std::function<WatchHandle(std::function<void(T)> onValue, std::function<void(std::exception_ptr)> onError)>;

// The latest result of a watch stream as an asynchronous value: loading until the first result,
// then data, or error with the stream's exception. When one of the values it depends on changes it
// stops the old watch and starts again (keeping the last result while the new one loads); late
// results of a stopped watch are dropped. Owned by whoever made it (often a Family); UI thread.
template <typename T>
class LiveQuery final : public AsyncSource<T> {
public:
    template <typename... Sources>
    explicit LiveQuery(WatchStart<T> start, const Sources&... dependsOn) : m_start(std::move(start))
    {
        (QObject::connect(&dependsOn, &ChangeNotifier::changed, this, &LiveQuery::restart), ...);
        restart();
    }

    // Stops the watch for good (a family calls this when nobody watches any more).
    void dispose()
    {
        ++m_generation;
        m_handle.cancel();
    }

    void restart()
    {
        m_handle.cancel();
        const quint64 generation = ++m_generation;
        this->publish(this->value().reloading());
        const QPointer<LiveQuery> self(this);
        m_handle = m_start(
            [self, generation](T result) {
                if (self && self->m_generation == generation)
                    self->publish(AsyncValue<T>::data(std::move(result)));
            },
            [self, generation](std::exception_ptr error) {
                if (self && self->m_generation == generation)
                    self->publish(self->value().followedBy(AsyncValue<T>::error(std::move(error))));
            });
    }

private:
    WatchStart<T> m_start;
    WatchHandle m_handle;
    quint64 m_generation = 0;
};

} // namespace quillmere
