#pragma once

#include "platform/plugin_registry.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace quillmere {

// Keeps the display awake on the "quillmere/keep_awake" channel: "enable", "disable" and
// "isEnabled". It asks the session bus's org.freedesktop.ScreenSaver to Inhibit, or where that
// service is missing, org.gnome.SessionManager to Inhibit idling; with neither, "enable"
// answers unavailable. It holds one inhibition at most, released with its cookie on "disable"
// and when the plugin goes away. Owned by the registry; UI thread.
class KeepAwakePlugin final : public QObject, public PlatformPlugin {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeepAwakePlugin)

public:
    static constexpr auto kChannel = "quillmere/keep_awake";

    // The bus names it calls; tests give names of their own on a private bus.
    struct Services {
        QString screenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
        QString sessionManager = QStringLiteral("org.gnome.SessionManager");
    };

    explicit KeepAwakePlugin(Services services, QDBusConnection bus = QDBusConnection::sessionBus());
    KeepAwakePlugin();
    ~KeepAwakePlugin() override;

    QString registrationName() const override { return QStringLiteral("KeepAwakePlugin"); }
    void registerWith(PluginRegistrar& registrar) override;

    QCoro::Task<ChannelReply> handle(QString method, QVariant arguments);
    bool isHeld() const { return m_holder != Holder::none; }

private:
    enum class Holder { none, screenSaver, sessionManager };

    QCoro::Task<ChannelReply> enable();
    QCoro::Task<ChannelReply> disable();
    // Asks one service for an inhibition; the cookie, or none when it is missing or refused.
    QCoro::Task<std::optional<uint>> inhibit(Holder holder, QString* error);

    Services m_services;
    QDBusConnection m_bus;
    Holder m_holder = Holder::none;
    uint m_cookie = 0;
    // Whether the app last asked for the display to stay awake; a "disable" that arrives while
    // an Inhibit is under way releases what that Inhibit returns.
    bool m_wanted = false;
};

} // namespace quillmere
