/*
 * Holds the plugins, their registrars and their channels, the latter two keyed by name. add()
 * gives a plugin its registrar, whose channel() leads back to ensureChannel(); a later lookup
 * through the registry's own channel() creates nothing.
 */
#include "platform/plugin_registry.h"

namespace quillmere {

MethodChannel& PluginRegistrar::channel(const QString& channelName)
{
    return m_registry.ensureChannel(channelName);
}

PluginRegistrar& PluginRegistry::registrarFor(const QString& pluginName)
{
    auto it = m_registrars.find(pluginName);
    if (it == m_registrars.end()) {
        it = m_registrars.emplace(pluginName, std::make_unique<PluginRegistrar>(*this, pluginName)).first;
        m_requestOrder.append(pluginName);
    }
    return *it->second;
}

void PluginRegistry::add(std::unique_ptr<PlatformPlugin> plugin)
{
    if (!plugin)
        return;
    // Two plugins of one name share a registrar, so the name appears once in the request order but
    // twice in the registration order.
    PluginRegistrar& registrar = registrarFor(plugin->registrationName());
    plugin->registerWith(registrar);
    m_registrationOrder.append(plugin->registrationName());
    // Moved last, since the lines above still use the pointer.
    m_plugins.push_back(std::move(plugin));
}

MethodChannel* PluginRegistry::channel(const QString& channelName) const
{
    const auto it = m_channels.find(channelName);
    return it == m_channels.end() ? nullptr : it->second.get();
}

MethodChannel& PluginRegistry::ensureChannel(const QString& channelName)
{
    auto it = m_channels.find(channelName);
    if (it == m_channels.end())
        it = m_channels.emplace(channelName, std::make_unique<MethodChannel>(channelName)).first;
    return *it->second;
}

} // namespace quillmere
