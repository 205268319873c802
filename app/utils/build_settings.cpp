/*
 * Starts from the defaults in BuildSettings and replaces a field when its environment variable is
 * set. The environment is read on each call and nothing is cached, so a result keeps the values it
 * was built with.
 */
#include "utils/build_settings.h"

#include <QtGlobal>

namespace quillmere {

namespace {

void override(QString& value, const char* variable)
{
    // Set but empty counts as set, so it replaces the default with empty text; other values are
    // taken as they are, without trimming or checks.
    if (qEnvironmentVariableIsSet(variable))
        value = qEnvironmentVariable(variable);
}

} // namespace

BuildSettings BuildSettings::fromEnvironment()
{
    BuildSettings settings;
    // A new field needs its own line here, or its variable has no effect.
    override(settings.apiBaseUrl, "QUILLMERE_API_BASE_URL");
    override(settings.foodSearchBaseUrl, "QUILLMERE_FOOD_SEARCH_BASE_URL");
    override(settings.webSiteUrl, "QUILLMERE_WEB_SITE_URL");
    override(settings.supportEmail, "QUILLMERE_SUPPORT_EMAIL");
    override(settings.discordInviteUrl, "QUILLMERE_DISCORD_INVITE_URL");
    override(settings.storeListingUrl, "QUILLMERE_STORE_LISTING_URL");
    override(settings.makerName, "QUILLMERE_MAKER_NAME");
    override(settings.oauthClientId, "QUILLMERE_OAUTH_CLIENT_ID");
    override(settings.googleAuthorizeUrl, "QUILLMERE_GOOGLE_AUTHORIZE_URL");
    override(settings.groceryClientId, "QUILLMERE_GROCERY_CLIENT_ID");
    override(settings.groceryAuthorizeUrl, "QUILLMERE_GROCERY_AUTHORIZE_URL");
    override(settings.tiktokOembedUrl, "QUILLMERE_TIKTOK_OEMBED_URL");
    override(settings.pinterestOembedUrl, "QUILLMERE_PINTEREST_OEMBED_URL");
    override(settings.openLibraryBaseUrl, "QUILLMERE_OPEN_LIBRARY_BASE_URL");
    override(settings.googleBooksBaseUrl, "QUILLMERE_GOOGLE_BOOKS_BASE_URL");
    override(settings.openFoodFactsBaseUrl, "QUILLMERE_OPEN_FOOD_FACTS_BASE_URL");
    override(settings.upcItemDbBaseUrl, "QUILLMERE_UPC_ITEM_DB_BASE_URL");
    override(settings.userAgentContact, "QUILLMERE_USER_AGENT_CONTACT");
    return settings;
}

} // namespace quillmere
