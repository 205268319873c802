#pragma once

#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace quillmere::test {

// Desktop services of our own for the session-bus tests, answering as the desktops' do. Serve
// them from a SecondBusConnection so the app's calls go through the bus daemon.

struct Inhibition {
    QString app;
    QString reason;
    uint flags = 0;
};

// org.freedesktop.ScreenSaver: a cookie per Inhibit, counting up from 7001.
class FakeScreenSaver final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    static constexpr auto kPath = "/org/freedesktop/ScreenSaver";
    QList<Inhibition> inhibits;
    QList<uint> released;
    uint nextCookie = 7001;
    bool refuse = false;

public slots:
    Q_SCRIPTABLE uint Inhibit(const QString& app, const QString& reason);
    Q_SCRIPTABLE void UnInhibit(uint cookie);
};

// org.gnome.SessionManager's inhibitor calls; the cookie is always 55.
class FakeSessionManager final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.SessionManager")

public:
    static constexpr auto kPath = "/org/gnome/SessionManager";
    QList<Inhibition> inhibits;
    QList<uint> released;
    bool refuse = false;

public slots:
    Q_SCRIPTABLE uint Inhibit(const QString& app, uint toplevelXid, const QString& reason, uint flags);
    Q_SCRIPTABLE void Uninhibit(uint cookie);
};

struct SentNotification {
    QString app;
    uint replaces = 0;
    QString icon;
    QString summary;
    QString body;
    QVariantMap hints;
    int timeout = 0;
};

// org.freedesktop.Notifications: ids 301, 302, ... in the order sent.
class FakeNotificationServer final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    static constexpr auto kPath = "/org/freedesktop/Notifications";
    QList<SentNotification> sent;
    QList<uint> closed;

public slots:
    Q_SCRIPTABLE uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
        const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);
    Q_SCRIPTABLE void CloseNotification(uint id);
};

// Runs the event loop until calls sent without waiting for an answer have reached the services.
void settleBus();

} // namespace quillmere::test
