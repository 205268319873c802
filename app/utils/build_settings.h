#pragma once

#include <QString>

namespace quillmere {

// The few settings fixed when the app is built: the service's addresses and the sign-in client
// ids. Each can be overridden by an environment variable of the same name in upper case with a
// QUILLMERE_ prefix (QUILLMERE_API_BASE_URL, ...), which is how tests point them at loopback.
struct BuildSettings {
    QString apiBaseUrl = QStringLiteral("https://api.quillmere.app");
    QString foodSearchBaseUrl = QStringLiteral("https://food.quillmere.app");
    QString webSiteUrl = QStringLiteral("https://quillmere.app");
    QString oauthClientId;
    QString groceryClientId;

    static BuildSettings fromEnvironment();
};

} // namespace quillmere
