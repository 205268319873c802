#pragma once

#include <QApplication>

namespace quillmere {

// The Qt application with the app's last-resort error hook: an exception that escapes an event
// handler is logged as one "[Uncaught] " line with the stack trace, and the app keeps running. Made by the host.
class GuardedApplication final : public QApplication {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuardedApplication)

public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // What follows "[Uncaught] " for an escaped error: its text, a line break and the trace.
    static QString uncaughtDetail(const char* what, const QString& trace);
};

} // namespace quillmere
