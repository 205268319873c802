/*
 * Takes out and gives back an idle inhibition over D-Bus, driven by method names arriving on the
 * channel. enable() tries the screen saver service, then the session manager, and remembers which
 * one answered along with its cookie, since the release must go to that same service. Other calls
 * can run while one is suspended at a co_await, so enable() looks at m_wanted and m_holder again
 * after waiting.
 */
#include "platform/keep_awake_plugin.h"

#include "utils/diagnostics.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>

#include <qcoro/qcorodbuspendingcall.h>
#include <qcoro/qcorodbuspendingreply.h>

namespace quillmere {

namespace {

const QString kAppName = QStringLiteral("Quillmere");
const QString kReason = QStringLiteral("Cooking mode");
// org.gnome.SessionManager's flag for "do not let the session go idle".
constexpr uint kInhibitIdle = 8;

QDBusMessage inhibitMessage(const KeepAwakePlugin::Services& services, bool screenSaver)
{
    if (screenSaver) {
        QDBusMessage call = QDBusMessage::createMethodCall(services.screenSaver,
            QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver"),
            QStringLiteral("Inhibit"));
        call << kAppName << kReason;
        return call;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(services.sessionManager,
        QStringLiteral("/org/gnome/SessionManager"), QStringLiteral("org.gnome.SessionManager"),
        QStringLiteral("Inhibit"));
    // D-Bus matches arguments by type as well as order, so the zero must stay a uint; a plain 0
    // would be sent as a signed integer.
    call << kAppName << uint(0) << kReason << kInhibitIdle;
    return call;
}

QDBusMessage releaseMessage(const KeepAwakePlugin::Services& services, bool screenSaver, uint cookie)
{
    // The two services spell the method differently, UnInhibit and Uninhibit, and D-Bus names are
    // case-sensitive.
    QDBusMessage call = screenSaver
        ? QDBusMessage::createMethodCall(services.screenSaver, QStringLiteral("/org/freedesktop/ScreenSaver"),
              QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("UnInhibit"))
        : QDBusMessage::createMethodCall(services.sessionManager, QStringLiteral("/org/gnome/SessionManager"),
              QStringLiteral("org.gnome.SessionManager"), QStringLiteral("Uninhibit"));
    call << cookie;
    return call;
}

} // namespace

KeepAwakePlugin::KeepAwakePlugin(Services services, QDBusConnection bus)
    : m_services(std::move(services)), m_bus(std::move(bus))
{
}

KeepAwakePlugin::KeepAwakePlugin() : KeepAwakePlugin(Services{}) {}

KeepAwakePlugin::~KeepAwakePlugin()
{
    // The app is going away with the display still held: release it before the bus does. Sent
    // without waiting, since the answer could only come through the loop that is ending.
    if (m_holder != Holder::none && m_bus.isConnected())
        m_bus.send(releaseMessage(m_services, m_holder == Holder::screenSaver, m_cookie));
}

void KeepAwakePlugin::registerWith(PluginRegistrar& registrar)
{
    // The handler captures the bare plugin pointer, so it must not be called once the plugin is
    // gone.
    registrar.channel(QString::fromLatin1(kChannel)).setAsyncHandler([this](QString method, QVariant arguments) {
        return handle(std::move(method), std::move(arguments));
    });
}

QCoro::Task<ChannelReply> KeepAwakePlugin::handle(QString method, QVariant)
{
    // Tasks are named before they are awaited (GCC 12 and co_await temporaries).
    if (method == QLatin1String("enable")) {
        auto enabling = enable();
        co_return co_await enabling;
    }
    if (method == QLatin1String("disable")) {
        auto disabling = disable();
        co_return co_await disabling;
    }
    // Reports what is held, not what is wanted: while an Inhibit is still under way the answer is
    // false.
    if (method == QLatin1String("isEnabled"))
        co_return ChannelReply::success(m_holder != Holder::none);
    co_return ChannelReply::notImplemented(method);
}

// Adds its failure to `error` instead of replacing it, so when both services refuse, the text
// names both, joined by "; ". The pointer must stay valid across the await; enable() passes a
// local of its own frame, which is suspended meanwhile.
QCoro::Task<std::optional<uint>> KeepAwakePlugin::inhibit(Holder holder, QString* error)
{
    QDBusPendingReply<uint> reply = m_bus.asyncCall(inhibitMessage(m_services, holder == Holder::screenSaver));
    co_await reply;
    if (reply.isError()) {
        *error += (error->isEmpty() ? QString() : QStringLiteral("; ")) + reply.error().name() + QLatin1Char(' ')
            + reply.error().message();
        co_return std::nullopt;
    }
    co_return reply.value();
}

QCoro::Task<ChannelReply> KeepAwakePlugin::enable()
{
    // Set before the first suspension, so a disable() that runs during the wait can clear it and
    // be noticed below.
    m_wanted = true;
    if (m_holder != Holder::none)
        co_return ChannelReply::success(true);
    if (!m_bus.isConnected())
        co_return ChannelReply::unavailable(QStringLiteral("no session bus"));
    QString error;
    Holder holder = Holder::screenSaver;
    auto first = inhibit(holder, &error);
    std::optional<uint> cookie = co_await first;
    // Any failure of the first service leads to the second, a refusal as much as a missing
    // service.
    if (!cookie) {
        holder = Holder::sessionManager;
        auto second = inhibit(holder, &error);
        cookie = co_await second;
    }
    if (!cookie)
        co_return ChannelReply::unavailable(error);
    // If two enables overlap and the first stores cookie 5, the second comes back with 6, finds a
    // holder, releases 6 and answers true. After a disable() in between, the new cookie is
    // released and the answer is false.
    if (m_holder != Holder::none || !m_wanted) {
        // Another enable got there first, or the app let go meanwhile: this one is not needed.
        m_bus.asyncCall(releaseMessage(m_services, holder == Holder::screenSaver, *cookie));
        co_return ChannelReply::success(m_wanted);
    }
    m_holder = holder;
    m_cookie = *cookie;
    co_return ChannelReply::success(true);
}

QCoro::Task<ChannelReply> KeepAwakePlugin::disable()
{
    // Cleared even when nothing is held, because that is how an enable() still waiting learns to
    // give its cookie back.
    m_wanted = false;
    if (m_holder == Holder::none)
        co_return ChannelReply::success(false);
    const bool screenSaver = m_holder == Holder::screenSaver;
    const uint cookie = m_cookie;
    // The holder is cleared before the wait, so a second disable() does not release the same
    // cookie again, and an enable() arriving now asks for a new inhibition instead of relying on
    // the one being released. A failed release therefore also leaves the plugin holding nothing.
    m_holder = Holder::none;
    m_cookie = 0;
    QDBusPendingReply<> reply = m_bus.asyncCall(releaseMessage(m_services, screenSaver, cookie));
    co_await reply;
    if (reply.isError()) {
        // The service forgets the cookie with our connection at the latest; nothing else to do.
        logLine(u"KeepAwake", QStringLiteral("release failed: ") + reply.error().message());
        co_return ChannelReply::error(QStringLiteral("release_failed"), reply.error().message());
    }
    // The value is the resulting state, false for not kept awake, and not a sign of failure.
    co_return ChannelReply::success(false);
}

} // namespace quillmere

#include "moc_keep_awake_plugin.cpp"
