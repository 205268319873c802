#include "ui/shell/guarded_application.h"

#include "utils/app_version.h"
#include "utils/diagnostics.h"
#include "utils/stack_trace.h"

#include <exception>

namespace quillmere {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quillmere"));
    setOrganizationName(QStringLiteral("Quillmere"));
    setApplicationVersion(appVersion());
}

QString GuardedApplication::uncaughtDetail(const char* what, const QString& trace)
{
    const QString error = QString::fromUtf8(what ? what : "unknown error");
    return trace.isEmpty() ? error : error + u'\n' + trace;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        // The frames of the throw are unwound by now: the trace shows where the event that
        // failed was delivered from, which names the handler's caller.
        logLine(u"Uncaught", uncaughtDetail(error.what(), currentStackTrace()));
    } catch (...) {
        logLine(u"Uncaught", uncaughtDetail(nullptr, currentStackTrace()));
    }
    return false;
}

} // namespace quillmere

#include "moc_guarded_application.cpp"
