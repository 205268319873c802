#include "ui/shell/guarded_application.h"

#include "utils/diagnostics.h"

#include <exception>

namespace quillmere {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quillmere"));
    setOrganizationName(QStringLiteral("Quillmere"));
    setApplicationVersion(QStringLiteral("0.1.0"));
}

QString GuardedApplication::uncaughtLine(const char* what)
{
    return formatLogLine(u"Uncaught", QString::fromUtf8(what ? what : "unknown error"));
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        logLine(u"Uncaught", QString::fromUtf8(error.what()));
    } catch (...) {
        logLine(u"Uncaught", u"unknown error");
    }
    return false;
}

} // namespace quillmere
