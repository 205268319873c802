#pragma once

#include "platform/plugin_registry.h"

namespace quillmere {

// A plugin that is one channel and one handler. Most platform plugins on this desktop are just
// that: device facts, the URL launcher, and the stand-ins that answer "unavailable".
class SimplePlugin final : public PlatformPlugin {
public:
    SimplePlugin(QString registrationName, QString channelName, MethodChannel::SyncHandler handler);
    SimplePlugin(QString registrationName, QString channelName, MethodChannel::AsyncHandler handler);

    QString registrationName() const override { return m_registrationName; }
    void registerWith(PluginRegistrar& registrar) override;

    // A plugin whose every call answers that the feature is not on this desktop.
    static std::unique_ptr<SimplePlugin> unavailable(QString registrationName, QString channelName);

private:
    QString m_registrationName;
    QString m_channelName;
    MethodChannel::SyncHandler m_sync;
    MethodChannel::AsyncHandler m_async;
};

} // namespace quillmere
