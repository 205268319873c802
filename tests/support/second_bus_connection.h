#pragma once

#include <QDBusConnection>
#include <QString>

namespace quillmere::test {

// A connection of its own to the test's session bus. Services a test registers here are
// reached by the app's connection through the bus daemon, as a desktop service would be, and
// answer from the same event loop. Test programs share one bus and run side by side, so
// serviceName() gives names that carry the program's pid.
class SecondBusConnection {
public:
    SecondBusConnection();
    ~SecondBusConnection();
    SecondBusConnection(const SecondBusConnection&) = delete;
    SecondBusConnection& operator=(const SecondBusConnection&) = delete;

    bool isConnected() const { return m_bus.isConnected(); }
    QDBusConnection& bus() { return m_bus; }
    // Exports the object's scriptable slots at path and takes the name; false when refused.
    bool serve(const QString& service, const QString& path, QObject* object);

    // "org.quillmere.test.<base>.p<pid>".
    static QString serviceName(const QString& base);

private:
    QString m_connectionName;
    QDBusConnection m_bus;
    QStringList m_services;
};

} // namespace quillmere::test
