#pragma once

#include <QApplication>

namespace quillmere {

// The Qt application with the app's last-resort error hook: an exception that escapes an event
// handler is logged as one "[Uncaught] " line and the app keeps running. Made by the host.
class GuardedApplication final : public QApplication {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuardedApplication)

public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The line logged for an escaped error.
    static QString uncaughtLine(const char* what);
};

} // namespace quillmere
