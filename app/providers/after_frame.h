#pragma once

#include <QCoreApplication>
#include <QPointer>

#include <utility>

namespace quillmere {

// Runs `fn` after the current turn of the event loop, and only if `target` still exists and, for
// anything that can be hidden (a widget), is still shown. This is how a view corrects provider
// state that it must not change while it is being built. UI thread.
template <typename Target, typename F>
void afterFrame(Target* target, F fn)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard = QPointer<Target>(target), fn = std::move(fn)]() mutable {
            if (!guard)
                return;
            if constexpr (requires { guard->isVisible(); }) {
                if (!guard->isVisible())
                    return;
            }
            fn();
        },
        Qt::QueuedConnection);
}

} // namespace quillmere
