/*
 * Stands in for the desktop's screen saver, session manager and notification services, recording
 * what the app asks and answering with predictable values. The slots append their arguments to
 * public lists, which a test compares with what the app should have sent. Calls arrive through the
 * event loop, so after calls that wait for no answer a test runs settleBus() before reading the
 * lists.
 */
#include "support/fake_desktop_services.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

namespace quillmere::test {

uint FakeScreenSaver::Inhibit(const QString& app, const QString& reason)
{
    if (refuse) {
        // Once an error reply is sent, Qt D-Bus ignores the slot's return value, so the caller
        // never sees the 0.
        sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), QStringLiteral("not now"));
        return 0;
    }
    inhibits.append({app, reason});
    return nextCookie++;
}

void FakeScreenSaver::UnInhibit(uint cookie)
{
    released.append(cookie);
}

uint FakeSessionManager::Inhibit(const QString& app, uint, const QString& reason, uint flags)
{
    if (refuse) {
        sendErrorReply(QStringLiteral("org.gnome.SessionManager.GeneralError"), QStringLiteral("broken"));
        return 0;
    }
    inhibits.append({app, reason, flags});
    return 55;
}

void FakeSessionManager::Uninhibit(uint cookie)
{
    released.append(cookie);
}

uint FakeNotificationServer::Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
    const QString& body, const QStringList&, const QVariantMap& hints, int timeout)
{
    sent.append({app, replaces, icon, summary, body, hints, timeout});
    // The entry is already appended, so the first id is 300 + 1 = 301. A replacement gets a new id
    // too; `replaces` is only recorded.
    return uint(300 + sent.size());
}

void FakeNotificationServer::CloseNotification(uint id)
{
    closed.append(id);
}

void settleBus()
{
    // A round trip to the daemon after each pass: what was sent before it has been delivered.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    }
    // Messages that came in during the last blocking call are still queued and are dispatched
    // here.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace quillmere::test
