#pragma once

#include "providers/change_notifier.h"

#include <functional>

namespace quillmere {

// Turns the change signals of every value a view watches into at most one rebuild per turn of
// the event loop: ten changes in one handler give one rebuild, after the handler. Made by the
// view as its child, so a rebuild never reaches a view that is gone. UI thread.
class RebuildScheduler final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RebuildScheduler)

public:
    RebuildScheduler(QObject* view, std::function<void()> rebuild);
    ~RebuildScheduler() override;

    void watch(const ChangeNotifier& source);
    void schedule();
    bool isPending() const { return m_pending; }

private:
    std::function<void()> m_rebuild;
    bool m_pending = false;
};

} // namespace quillmere
