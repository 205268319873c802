#pragma once

#include "providers/change_notifier.h"

#include <concepts>
#include <utility>

namespace quillmere {

// Read side of every watchable value: its current value and the changed() signal.
template <typename T>
class ValueSource : public ChangeNotifier {
public:
    using ValueType = T;
    virtual const T& value() const = 0;

protected:
    explicit ValueSource(QObject* parent = nullptr) : ChangeNotifier(parent) {}
};

// When a value tells its watchers: on a value that differs from the current one, or on every set
// (for records without value equality, such as the settings record).
enum class Notify { OnInequality, Always };

// A value that screens and services watch. Set it and every watcher hears of it once, on the UI
// thread, synchronously. Owned by whoever made it (mostly the application context).
template <typename T, Notify N = Notify::OnInequality>
    requires(N == Notify::Always || std::equality_comparable<T>)
class Observable final : public ValueSource<T> {
public:
    explicit Observable(T initial = T{}, QObject* parent = nullptr)
        : ValueSource<T>(parent), m_value(std::move(initial))
    {
    }

    const T& value() const override { return m_value; }

    // Returns whether the watchers were told.
    bool set(T next)
    {
        if constexpr (N == Notify::OnInequality) {
            if (m_value == next)
                return false;
        }
        m_value = std::move(next);
        emit this->changed();
        return true;
    }

private:
    T m_value;
};

// Calls `onChange(value)` on every change of `source` while `context` lives. A view passes itself
// as the context, so the connection ends with the view and never calls into a dead widget.
template <typename T, typename Context, typename F>
QMetaObject::Connection watch(const ValueSource<T>& source, Context* context, F onChange)
{
    return QObject::connect(&source, &ChangeNotifier::changed, context,
        [&source, onChange = std::move(onChange)]() mutable { onChange(source.value()); });
}

} // namespace quillmere
