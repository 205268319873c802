/*
 * Keeps at most one desktop notification on display, using asynchronous D-Bus calls so the UI
 * thread does not wait for the server. show() sends the request and its answer brings the id that
 * close() needs later. Because that answer can arrive after another show(), a close() or the
 * notifier's destruction, each request remembers the value of m_generation it was sent under, and
 * an answer that no longer matches has its notification closed at once.
 */
#include "platform/timer_alert_notifier.h"

#include "utils/diagnostics.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

namespace quillmere {

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// Desktop notification urgency levels: 0 low, 1 normal, 2 critical.
constexpr uchar kCritical = 2;

void sendClose(QDBusConnection& bus, const QString& service, uint id)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, kPath, kInterface, QStringLiteral("CloseNotification"));
    call << id;
    // No answer needed: a notification the user already dismissed is simply gone.
    bus.send(call);
}

} // namespace

TimerAlertNotifier::TimerAlertNotifier(QString service, QDBusConnection bus, QObject* parent)
    : QObject(parent), m_service(std::move(service)), m_bus(std::move(bus))
{
}

TimerAlertNotifier::~TimerAlertNotifier()
{
    close();
}

void TimerAlertNotifier::show(const QString& title, const QString& body)
{
    close();
    // close() has already advanced the counter, so each show() moves it by two. A first show()
    // waits under 2 and a second under 4; when the answer for 2 arrives, it differs from 4 and its
    // alert is closed.
    const quint64 generation = ++m_generation;
    if (!m_bus.isConnected()) {
        logLine(u"TimerAlert", u"no session bus: the alert shows in the window only");
        // Emitted before show() returns, whereas the other outcomes arrive later from the event
        // loop; connect to the signal before calling show().
        emit shown(0);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, kPath, kInterface, QStringLiteral("Notify"));
    // The urgency must travel as a D-Bus byte, so the uchar type is kept in the variant instead of
    // widening to int.
    const QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(kCritical)},
        {QStringLiteral("category"), QStringLiteral("alarm")},
        {QStringLiteral("desktop-entry"), QString::fromLatin1(kIconName)}};
    // Order and types must match the Notify signature, hence the explicit uint and int. The id 0
    // asks for a new notification, and -1 leaves the display time to the server.
    call << QStringLiteral("Quillmere") << uint(0) << QString::fromLatin1(kIconName) << title << body << QStringList()
         << hints << int(-1);
    // Not a child of the notifier: an answer that comes after it has gone still closes its alert.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call));
    // Bus and service are captured by value so that the alert can still be closed once the
    // notifier is gone, which the QPointer reveals by turning null.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [self = QPointer(this), bus = m_bus, service = m_service, watcher, generation]() mutable {
        // The watcher has no parent and frees itself, deferred because it is still emitting this
        // signal.
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (!self) {
            if (!reply.isError())
                sendClose(bus, service, reply.value());
            return;
        }
        TimerAlertNotifier* notifier = self.data();
        if (reply.isError()) {
            logLine(u"TimerAlert", QStringLiteral("no desktop notification, the alert shows in the window only: ")
                    + reply.error().message());
            emit notifier->shown(0);
            return;
        }
        if (generation != notifier->m_generation) {
            sendClose(bus, service, reply.value()); // closed or replaced while the answer was on its way
            return;
        }
        // Stored before the signal, so a slot that asks shownId() gets the same id.
        notifier->m_id = reply.value();
        emit notifier->shown(notifier->m_id);
    });
}

void TimerAlertNotifier::close()
{
    // Advanced even when no id is known: a request may still be on its way, and this is what makes
    // its answer close the alert.
    ++m_generation;
    if (m_id == 0)
        return;
    sendClose(m_bus, m_service, m_id);
    m_id = 0;
}

} // namespace quillmere

#include "moc_timer_alert_notifier.cpp"
