#include "utils/build_settings.h"

#include <QtGlobal>

namespace quillmere {

namespace {

void override(QString& value, const char* variable)
{
    if (qEnvironmentVariableIsSet(variable))
        value = qEnvironmentVariable(variable);
}

} // namespace

BuildSettings BuildSettings::fromEnvironment()
{
    BuildSettings settings;
    override(settings.apiBaseUrl, "QUILLMERE_API_BASE_URL");
    override(settings.foodSearchBaseUrl, "QUILLMERE_FOOD_SEARCH_BASE_URL");
    override(settings.webSiteUrl, "QUILLMERE_WEB_SITE_URL");
    override(settings.oauthClientId, "QUILLMERE_OAUTH_CLIENT_ID");
    override(settings.groceryClientId, "QUILLMERE_GROCERY_CLIENT_ID");
    return settings;
}

} // namespace quillmere
