#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>

namespace quillmere {

// Starts the long-lived services once the first frame is up, in a fixed order, and asks for a
// sync whenever the app comes back to the foreground after that. The services themselves belong
// to the app context; this class only knows the order, so each step is a hook that start-up
// fills in (and tests replace). Made by start-up, lives as long as the window. UI thread.
class AppLifecycleManager final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppLifecycleManager)

public:
    struct Steps {
        // The look at every page of the library; started first, not awaited.
        std::function<void()> checkLibrary;
        std::function<void()> startDeepLinks;
        // The database handed to the services that work on it; started, not awaited.
        std::function<void()> handOverDatabase;
        // Restores the stored sign-in; awaited before the launch screen goes.
        std::function<QCoro::Task<void>()> restoreSignIn;
        std::function<void()> removeLaunchScreen;
        // An automatic sync, not forced; the sync engine applies its own rate limit.
        std::function<void()> autoSync;
        // The window came back to the foreground or left it, once the services run.
        std::function<void()> resumed;
        std::function<void()> hidden;
        // Deletes for good the recipes trashed more than 30 days ago; not awaited.
        std::function<QCoro::Task<void>()> purgeOldTrash;
    };

    explicit AppLifecycleManager(Steps steps, QObject* parent = nullptr);

    // Schedules the start for after the current event loop turn (the first frame).
    void scheduleStart();
    // The start itself; runs at most once.
    QCoro::Task<void> initServices();
    bool servicesStarted() const { return m_servicesStarted; }

    // What the application's move to the foreground does: a sync, once the services run.
    void onResumed();
    // What its move away from the foreground does, once the services run.
    void onHidden();

private:
    Steps m_steps;
    bool m_startRequested = false;
    bool m_servicesStarted = false;
};

} // namespace quillmere
