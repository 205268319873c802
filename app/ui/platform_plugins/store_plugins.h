#pragma once

#include "platform/plugin_registry.h"

namespace quillmere {

class PreferenceStore;
class SecureStore;

// The preference store over its channel: "get" {key, type: bool|int|double|string|stringList},
// "set" {key, value}, "remove" {key}, "containsKey" {key}. The store itself is the app
// context's; the plugin is a view onto it.
class PreferenceStorePlugin final : public PlatformPlugin {
public:
    static constexpr auto kChannel = "quillmere/preferences";
    explicit PreferenceStorePlugin(PreferenceStore& store) : m_store(store) {}
    QString registrationName() const override { return QStringLiteral("PreferenceStorePlugin"); }
    void registerWith(PluginRegistrar& registrar) override;

private:
    PreferenceStore& m_store;
};

// The secure credential store over its channel: "read" {key}, "write" {key, value},
// "delete" {key}. Answers carry the secret only to the caller, never to a log.
class SecureStorePlugin final : public PlatformPlugin {
public:
    static constexpr auto kChannel = "quillmere/secure_store";
    explicit SecureStorePlugin(SecureStore& store) : m_store(store) {}
    QString registrationName() const override { return QStringLiteral("SecureStorePlugin"); }
    void registerWith(PluginRegistrar& registrar) override;

private:
    SecureStore& m_store;
};

} // namespace quillmere
