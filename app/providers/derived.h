#pragma once

#include "providers/observable.h"

#include <functional>
#include <memory>

namespace quillmere {

// A value computed from other values, recomputed whenever one of them changes and passed on only
// when the result differs (so a view of the text scale does not rebuild when the theme changes).
// Owned by whoever made it; its sources must outlive it. UI thread.
template <typename T>
    requires std::equality_comparable<T>
class Derived final : public ValueSource<T> {
public:
    template <typename... Sources>
    explicit Derived(std::function<T()> compute, const Sources&... sources)
        : m_compute(std::move(compute)), m_value(m_compute())
    {
        (QObject::connect(&sources, &ChangeNotifier::changed, this, &Derived::recompute), ...);
    }

    const T& value() const override { return m_value; }

private:
    void recompute()
    {
        T next = m_compute();
        if (next == m_value)
            return;
        m_value = std::move(next);
        emit this->changed();
    }

    std::function<T()> m_compute;
    T m_value;
};

// The narrow view of one field of a value: `select(settings, &AppSettings::textScaleFactor)` or
// with any function of the value.
template <typename S, typename F>
auto select(const ValueSource<S>& source, F pick)
{
    using R = std::decay_t<std::invoke_result_t<F, const S&>>;
    return std::make_unique<Derived<R>>(
        [&source, pick = std::move(pick)]() -> R { return std::invoke(pick, source.value()); },
        source);
}

} // namespace quillmere
