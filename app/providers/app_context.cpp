/*
 * Builds the app's services in two stages and wires them together. The constructor makes what the
 * rest depends on at once: stores, notifiers, HTTP, account, sync and collaboration. The database
 * and what reads it, the picture services, the editor save and the transfer wait for the first
 * call of their getter, which makes the object if its pointer is null and returns the same one
 * afterwards. Getters call one another, so one call can build a whole chain. The null checks take
 * no lock and rely on every caller being on the UI thread.
 */
#include "providers/app_context.h"

#include "platform/apple_sign_in_client.h"
#include "platform/desktop_haptics.h"
#include "platform/keychain_secure_store.h"
#include "platform/url_launcher_client.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "providers/gallery_picker.h"
#include "providers/planner_state.h"
#include "providers/search_providers.h"
#include "services/images/file_exists_cache.h"
#include "services/images/image_service.h"
#include "services/images/network_image_cache.h"
#include "services/images/server_image_addresses.h"
#include "services/ingredients/ingredient_suggestion_service.h"
#include "services/shopping/grocery_service.h"
#include "services/shopping/pantry_service.h"
#include "services/account/auth_service.h"
#include "services/account/desktop_google_auth.h"
#include "services/account/feedback_service.h"
#include "services/account/service_caller.h"
#include "services/collab/collab_channel.h"
#include "services/collab/collab_join_follow_ups.h"
#include "services/collab/collab_service.h"
#include "services/community/admin_service.h"
#include "services/community/community_service.h"
#include "services/family/family_service.h"
#include "services/editor/recipe_editor_saver.h"
#include "services/net/http_client.h"
#include "services/nutrition/nutrition_calculator.h"
#include "services/nutrition/usda_service.h"
#include "services/sync/shared_content_sync_service.h"
#include "services/sync/sync_service.h"
#include "services/transfer/transfer_service.h"
#include "utils/diagnostics.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillmere {

// The clock, preferences and secure store must not be null, because they are dereferenced right
// here. Members initialise in the order the header declares them, whatever this list says, so a
// new member has to be declared after everything its constructor uses. The lambdas capture `this`,
// which stays valid because the context cannot be copied or moved. The sync notifier's cookbook
// lambda returns null until cookbooks() has run once, so asking for the selected cookbook does not
// open the library.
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
    , m_pantry(std::make_unique<PantryService>(*m_preferences))
    , m_buildSettings(platform.buildSettings)
    , m_databasePath(platform.databasePath.isEmpty() ? AppDatabase::defaultFilePath() : platform.databasePath)
    , m_picksFolder(platform.picksFolder.isEmpty()
              ? QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("picks"))
              : platform.picksFolder)
    , m_imagePicker(platform.plugins, m_picksFolder)
    , m_foodSearchBaseUrl(platform.buildSettings.foodSearchBaseUrl)
    , m_http(std::make_unique<HttpClient>(std::move(platform.httpAddressPolicy)))
    , m_serviceCaller(std::make_unique<ServiceCaller>(*m_http, QUrl(platform.buildSettings.apiBaseUrl)))
    , m_urlLauncher(std::make_unique<UrlLauncherClient>(platform.plugins))
    , m_appleSignIn(std::make_unique<AppleSignInClient>(platform.plugins))
    , m_googleAuth(std::make_unique<DesktopGoogleAuth>(*m_urlLauncher,
          DesktopGoogleAuth::Settings{QUrl(platform.buildSettings.googleAuthorizeUrl), platform.buildSettings.oauthClientId}))
    , m_authService(std::make_unique<AuthService>(AuthService::Parts{*m_serviceCaller, *m_secureStore, *m_googleAuth, *m_appleSignIn}))
    , m_syncService(std::make_unique<SyncService>(*m_preferences, *m_authService, *m_clock))
    , m_collab(std::make_unique<CollabService>(*m_preferences))
    , m_community(std::make_unique<CommunityService>(*m_authService, *m_clock, *m_preferences))
    , m_admin(std::make_unique<AdminService>(*m_authService))
    , m_family(std::make_unique<FamilyService>(*m_authService, *m_http))
    , m_feedback(std::make_unique<FeedbackService>(*m_serviceCaller, [this] { return m_authService->isSignedIn(); }))
    , m_grocery(std::make_unique<GroceryService>(*m_secureStore, *m_authService, m_buildSettings, *m_urlLauncher, *m_clock))
    , m_auth(std::make_unique<AuthNotifier>(*m_authService, *m_syncService))
    , m_sync(std::make_unique<SyncNotifier>(SyncNotifier::Parts{*m_syncService, *m_auth, *m_collab, *m_settings, *m_clock,
          [this] { return m_cookbooks ? &m_cookbooks->selectedCookbookId() : nullptr; }},
          SyncNotifier::Timers::onEventLoop()))
    , m_collabChannel(std::make_unique<CollabChannel>(*m_collab, *m_family, *m_authService, *m_syncService, *m_preferences, *m_clock))
    , m_sharedContent(std::make_unique<SharedContentSyncService>(*m_syncService, *m_collab, *m_family))
    , m_joinFollowUps(std::make_unique<CollabJoinFollowUps>(*m_collabChannel, *m_sharedContent))
    , m_haptics(std::make_unique<DesktopHaptics>())
    , m_plugins(platform.plugins)
{
    // Without a refusal the HTTP client learns the service's origin. With one, no origin is set,
    // the reason is logged, and construction carries on, so the local parts of the app still work.
    if (m_serviceCaller->refusal().isEmpty())
        m_http->setServiceOrigin(m_serviceCaller->apiBaseUrl());
    else
        logLine(u"Auth", QStringLiteral("Nothing is sent to the service: ") + m_serviceCaller->refusal());
    // Recipe photos live in the images folder beside the library; only those are ever uploaded.
    m_syncService->setRunParts({m_collab.get(), [this](QString path) { return images().uploadFile(std::move(path)); },
        {QDir(QFileInfo(m_databasePath).absolutePath()).filePath(QStringLiteral("images"))}});
    // Set afterwards because the shared-content service is itself constructed from the sync
    // service. The context keeps ownership; only a plain pointer is handed over.
    m_syncService->setSharedContentSync(m_sharedContent.get());
    // The channel is made after the sync notifier, so it can only be connected once both exist.
    m_sync->setCollabSync([channel = m_collabChannel.get()] { channel->syncNow(); });
}

// Defined here because the header only forward-declares CollabJoinFollowUps, and converting it to
// its base needs the full type.
JoinFollowUps& AppContext::joinFollowUps()
{
    return *m_joinFollowUps;
}

// Must stay in this file: destroying the unique_ptr members needs the complete types, which the
// header only forward-declares.
AppContext::~AppContext() = default;

// The path was resolved by the constructor, so an empty one has already become the default file.
DatabaseProviders& AppContext::database()
{
    if (!m_database)
        m_database = std::make_unique<DatabaseProviders>(m_databasePath, *m_clock);
    return *m_database;
}

UsdaService& AppContext::usda()
{
    if (!m_usda)
        m_usda = std::make_unique<UsdaService>(UsdaDao(database().database()), *m_http, m_foodSearchBaseUrl);
    return *m_usda;
}

// A first call here can make three objects: the calculator asks usda(), which in turn asks
// database().
NutritionCalculator& AppContext::nutritionCalculator()
{
    if (!m_nutritionCalculator)
        m_nutritionCalculator = std::make_unique<NutritionCalculator>(usda());
    return *m_nutritionCalculator;
}

// Once this has run, the sync notifier's lambda returns the selected cookbook id instead of null.
CookbookProviders& AppContext::cookbooks()
{
    if (!m_cookbooks)
        m_cookbooks = std::make_unique<CookbookProviders>(database(), *m_settings);
    return *m_cookbooks;
}

PlannerState& AppContext::planner()
{
    if (!m_planner)
        m_planner = std::make_unique<PlannerState>(database().mealPlanDao(), *m_clock, *m_preferences);
    return *m_planner;
}

// Also makes the cookbook providers if needed. The two arguments may be evaluated in either order,
// but both end at the same database object.
SearchProviders& AppContext::search()
{
    if (!m_search)
        m_search = std::make_unique<SearchProviders>(database().database(), cookbooks().selectedCookbookId());
    return *m_search;
}

// The image service, the editor save and the transfer all share this one cache.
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

// With the library at /home/u/Documents/quillmere.sqlite, the service gets /home/u/Documents. The
// token is read at each call of the lambda, so a later sign-in or sign-out takes effect without
// remaking the service. A sync run's upload can be the first caller.
ImageService& AppContext::images()
{
    if (!m_images) {
        // The service origin was set (or refused) when the context was made; pictures of a
        // refused base address are not sent either.
        // Pictures live beside the library file, in the documents folder.
        m_images = std::make_unique<ImageService>(*m_http, m_serviceCaller->apiBaseUrl(),
            [this] { return m_auth->value().token; }, QFileInfo(m_databasePath).absolutePath(), fileExists());
        // Attached once, when the service is made; the picker is declared earlier and so outlives
        // it.
        m_images->setGalleryPicker(galleryPickerFor(m_imagePicker));
    }
    return *m_images;
}

RecipeEditorSaver& AppContext::recipeEditorSaver()
{
    if (!m_recipeEditorSaver) {
        // A save starts a sync run; runs already going queue one follow-up.
        m_recipeEditorSaver = std::make_unique<RecipeEditorSaver>(RecipeEditorSaver::Parts{database().database(),
            images(), *m_http, *m_authService, *m_collab, fileExists(), QFileInfo(m_databasePath).absolutePath(),
            m_picksFolder, [this] { syncService().sync(); }});
    }
    return *m_recipeEditorSaver;
}

TransferService& AppContext::transfer()
{
    if (!m_transfer) {
        m_transfer = std::make_unique<TransferService>(TransferService::Parts{database().database(), *m_authService,
            *m_syncService, fileExists(), QFileInfo(m_databasePath).absolutePath()});
    }
    return *m_transfer;
}

// The image service is reached inside the lambda, so it is looked up when an address is asked for.
ServerImageAddresses& AppContext::serverImageAddresses()
{
    if (!m_serverImageAddresses)
        m_serverImageAddresses = std::make_unique<ServerImageAddresses>([this](QString key) { return images().getImageUrl(std::move(key)); });
    return *m_serverImageAddresses;
}

// Values are positional and must follow the field order of Platform. The fields left out keep
// their defaults, so plugins is null unless the caller sets it.
AppContext::Platform AppContext::desktopPlatform()
{
    return {std::make_unique<SystemClock>(),
        std::make_unique<PreferenceStore>(PreferenceStore::defaultFilePath()),
        std::make_unique<KeychainSecureStore>(), AppDatabase::defaultFilePath()};
}

} // namespace quillmere
