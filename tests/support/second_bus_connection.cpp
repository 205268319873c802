/*
 * Opens a separately named session-bus connection, offers objects on it under service names, and
 * gives those names up again on destruction.
 */
#include "support/second_bus_connection.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>

namespace quillmere::test {

namespace {

QString nextConnectionName()
{
    // Qt hands back the existing connection when a name is reused, so each instance needs its own.
    static int count = 0;
    return QStringLiteral("quillmere-test-second-bus-%1").arg(++count);
}

} // namespace

SecondBusConnection::SecondBusConnection()
    : m_connectionName(nextConnectionName()),
      m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName))
{
}

SecondBusConnection::~SecondBusConnection()
{
    for (const QString& service : m_services)
        m_bus.unregisterService(service);
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool SecondBusConnection::serve(const QString& service, const QString& path, QObject* object)
{
    // The object goes first, so a caller that sees the name already finds something at the path.
    if (!m_bus.registerObject(path, object, QDBusConnection::ExportScriptableSlots))
        return false;
    if (!m_bus.registerService(service))
        return false;
    m_services.append(service);
    return true;
}

QString SecondBusConnection::serviceName(const QString& base)
{
    // The "p" is needed because a part of a bus name may not start with a digit: pid 4711 gives
    // "p4711".
    return QStringLiteral("org.quillmere.test.%1.p%2").arg(base).arg(QCoreApplication::applicationPid());
}

} // namespace quillmere::test
