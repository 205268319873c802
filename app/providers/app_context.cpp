#include "providers/app_context.h"

#include "platform/keychain_secure_store.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "services/images/file_exists_cache.h"
#include "services/images/image_service.h"
#include "services/images/network_image_cache.h"
#include "services/ingredients/ingredient_suggestion_service.h"
#include "services/net/http_client.h"
#include "utils/build_settings.h"

#include <QFileInfo>

namespace quillmere {

AppContext::AppContext(Platform platform)
    : m_clock(std::move(platform.clock))
    , m_preferences(std::move(platform.preferences))
    , m_secureStore(std::move(platform.secureStore))
    , m_settings(std::make_unique<SettingsNotifier>(*m_preferences))
    , m_notificationPreferences(std::make_unique<NotificationPreferencesNotifier>(*m_preferences))
    , m_recipeFontScale(std::make_unique<RecipeFontScaleNotifier>(*m_preferences))
    , m_sidebarCollapsed(std::make_unique<SidebarCollapsedNotifier>(*m_preferences))
    , m_dismissedAllergyWarnings(std::make_unique<DismissedAllergyWarningsNotifier>(*m_preferences))
    , m_ingredientSuggestions(std::make_unique<IngredientSuggestionService>())
    , m_databasePath(platform.databasePath.isEmpty() ? AppDatabase::defaultFilePath() : platform.databasePath)
    , m_httpAddressPolicy(std::move(platform.httpAddressPolicy))
{
}

AppContext::~AppContext() = default;

DatabaseProviders& AppContext::database()
{
    if (!m_database)
        m_database = std::make_unique<DatabaseProviders>(m_databasePath, *m_clock);
    return *m_database;
}

CookbookProviders& AppContext::cookbooks()
{
    if (!m_cookbooks)
        m_cookbooks = std::make_unique<CookbookProviders>(database(), *m_settings);
    return *m_cookbooks;
}

HttpClient& AppContext::http()
{
    if (!m_http)
        m_http = std::make_unique<HttpClient>(m_httpAddressPolicy);
    return *m_http;
}

FileExistsCache& AppContext::fileExists()
{
    if (!m_fileExists)
        m_fileExists = std::make_unique<FileExistsCache>();
    return *m_fileExists;
}

NetworkImageCache& AppContext::networkImages()
{
    if (!m_networkImages)
        m_networkImages = std::make_unique<NetworkImageCache>(http(), NetworkImageCache::defaultFolder());
    return *m_networkImages;
}

ImageService& AppContext::images()
{
    if (!m_images) {
        const QUrl api(BuildSettings::fromEnvironment().apiBaseUrl);
        if (!http().isServiceUrl(api))
            http().setServiceOrigin(api);
        // Pictures live beside the library file, in the documents folder.
        m_images = std::make_unique<ImageService>(http(), api, [this] { return m_auth.value().token; },
            QFileInfo(m_databasePath).absolutePath(), fileExists());
    }
    return *m_images;
}

AppContext::Platform AppContext::desktopPlatform()
{
    return {std::make_unique<SystemClock>(),
        std::make_unique<PreferenceStore>(PreferenceStore::defaultFilePath()),
        std::make_unique<KeychainSecureStore>(), AppDatabase::defaultFilePath()};
}

} // namespace quillmere
