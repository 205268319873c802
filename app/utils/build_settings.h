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
    // Where help goes: the support mailbox and the community chat's invite link.
    QString supportEmail = QStringLiteral("support@quillmere.app");
    QString discordInviteUrl = QStringLiteral("https://discord.gg/quillmere");
    // The About page's "Rate the App": this desktop has no store, so the download page (the one
    // the invite message names) stands for the listing.
    QString storeListingUrl = QStringLiteral("https://quillmere.app/download");
    // Who the About page's footer names after the year.
    QString makerName = QStringLiteral("Quillmere");
    QString oauthClientId;
    // Google's OAuth 2.0 authorization endpoint for the desktop sign-in.
    QString googleAuthorizeUrl = QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth");
    QString groceryClientId;
    // Kroger's OAuth 2.0 authorization page for the grocery cart connection.
    QString groceryAuthorizeUrl = QStringLiteral("https://api.kroger.com/v1/connect/oauth2/authorize");
    // Outside services the import asks directly: the oEmbed endpoints and the public catalogues.
    QString tiktokOembedUrl = QStringLiteral("https://www.tiktok.com/oembed");
    QString pinterestOembedUrl = QStringLiteral("https://www.pinterest.com/oembed.json");
    QString openLibraryBaseUrl = QStringLiteral("https://openlibrary.org");
    QString googleBooksBaseUrl = QStringLiteral("https://www.googleapis.com");
    QString openFoodFactsBaseUrl = QStringLiteral("https://world.openfoodfacts.org");
    QString upcItemDbBaseUrl = QStringLiteral("https://api.upcitemdb.com");
    // The contact address in the User-Agent of catalogue requests.
    QString userAgentContact = QStringLiteral("support@quillmere.app");

    static BuildSettings fromEnvironment();
};

} // namespace quillmere
