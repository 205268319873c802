#pragma once

#include "platform/plugin_registry.h"

#include <QStringList>

namespace quillmere {

// Incoming links handed over by the desktop (the scheme handler, a second launch). Links that
// arrive before the app listens are kept and delivered when it subscribes, so the link that
// launched the app is not lost. Owned by the registry; UI thread.
class AppLinksPlugin final : public PlatformPlugin {
public:
    static constexpr auto kChannel = "quillmere/app_links";

    QString registrationName() const override { return QStringLiteral("AppLinksPlugin"); }
    void registerWith(PluginRegistrar& registrar) override;

    // Called by the host for each link it receives.
    void deliver(const QString& link);

private:
    MethodChannel* m_channel = nullptr;
    QStringList m_pending;
    bool m_subscribed = false;
};

} // namespace quillmere
