#pragma once

#include "providers/async_source.h"

namespace quillmere {

// An asynchronous value its owner sets by hand, for providers that run their own computations.
// Owned by that provider; UI thread.
template <typename T>
class AsyncState final : public AsyncSource<T> {
public:
    explicit AsyncState(QObject* parent = nullptr) : AsyncSource<T>(parent) {}

    void set(AsyncValue<T> next) { this->publish(std::move(next)); }
};

} // namespace quillmere
