#pragma once

#include "platform/platform_channel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace quillmere {

class PluginRegistry;

// What one plugin gets from the registry: the channels it answers, under its own name.
class PluginRegistrar {
public:
    PluginRegistrar(PluginRegistry& registry, QString pluginName)
        : m_registry(registry), m_pluginName(std::move(pluginName)) {}
    const QString& pluginName() const { return m_pluginName; }
    // The channel of that name, created on first request.
    MethodChannel& channel(const QString& channelName);

private:
    PluginRegistry& m_registry;
    QString m_pluginName;
};

// One platform plugin: registers its channels and handlers with its registrar.
class PlatformPlugin {
public:
    virtual ~PlatformPlugin() = default;
    virtual QString registrationName() const = 0;
    virtual void registerWith(PluginRegistrar& registrar) = 0;
};

// The host's registry of platform plugins and their named channels. The host fills it at
// start-up in a fixed order; the app looks channels up by name. Owned by the host, UI thread.
class PluginRegistry {
public:
    // A registrar for the plugin; asking twice for the same name gives the same registrar.
    PluginRegistrar& registrarFor(const QString& pluginName);
    // Asks for the plugin's registrar and lets the plugin register; the registry keeps the plugin.
    void add(std::unique_ptr<PlatformPlugin> plugin);

    // The plugin names in the order their registrars were requested.
    const QStringList& requestOrder() const { return m_requestOrder; }
    // The plugin names in the order they registered.
    const QStringList& registrationOrder() const { return m_registrationOrder; }

    // The channel of that name, or none when no plugin made it.
    MethodChannel* channel(const QString& channelName) const;
    MethodChannel& ensureChannel(const QString& channelName);

private:
    std::map<QString, std::unique_ptr<PluginRegistrar>> m_registrars;
    std::map<QString, std::unique_ptr<MethodChannel>> m_channels;
    std::vector<std::unique_ptr<PlatformPlugin>> m_plugins;
    QStringList m_requestOrder;
    QStringList m_registrationOrder;
};

} // namespace quillmere
