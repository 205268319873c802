#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace quillmere {

// Tells a cook who is not looking at the window that the countdown is over: a desktop
// notification through the session bus's org.freedesktop.Notifications, urgent, with the app's
// icon, closed again by close() or when the notifier goes away. Without that service the
// window's own dialog is all there is, and one line says so. Owned by the cooking view; UI
// thread.
class TimerAlertNotifier final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TimerAlertNotifier)

public:
    static constexpr auto kIconName = "quillmere";

    explicit TimerAlertNotifier(QString service = QStringLiteral("org.freedesktop.Notifications"),
        QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~TimerAlertNotifier() override;

    // Shows the alert, replacing one still shown.
    void show(const QString& title, const QString& body);
    // Takes the alert down; nothing when none is shown.
    void close();

    // The server's id of the alert shown, 0 while none is (or its answer is still on the way).
    uint shownId() const { return m_id; }

signals:
    // The service answered the last show(): with an id, or 0 when it failed.
    void shown(uint id);

private:
    QString m_service;
    QDBusConnection m_bus;
    uint m_id = 0;
    // Counts show() and close() calls, so an answer that arrives after a later call is released.
    quint64 m_generation = 0;
};

} // namespace quillmere
