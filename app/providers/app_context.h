#pragma once

#include "platform/image_picker_client.h"
#include "platform/pdf_font_provider.h"
#include "platform/preference_store.h"
#include "platform/secure_store.h"
#include "providers/auth_notifier.h"
#include "providers/checked_items_notifier.h"
#include "providers/collapsed_sections_notifier.h"
#include "providers/dismissed_allergy_warnings_notifier.h"
#include "providers/notification_preferences_notifier.h"
#include "providers/recipe_font_scale_notifier.h"
#include "providers/settings_notifier.h"
#include "providers/shopping_selection_notifier.h"
#include "providers/sidebar_collapsed_notifier.h"
#include "providers/sync_notifier.h"
#include "services/community/community_figures.h"
#include "services/import/ocr/ocr_service.h"
#include "services/net/http_address_policy.h"
#include "utils/build_settings.h"
#include "utils/clock.h"

#include <memory>

namespace quillmere {

class AdminService;
class AppleSignInClient;
class AuthService;
class CollabChannel;
class CollabJoinFollowUps;
class CollabService;
class CommunityService;
class CookbookProviders;
class DatabaseProviders;
class DesktopGoogleAuth;
class FamilyService;
class JoinFollowUps;
class SharedContentSyncService;
class FeedbackService;
class FileExistsCache;
class GroceryService;
class Haptics;
class HttpClient;
class NutritionCalculator;
class PantryService;
class PlannerState;
class UsdaService;
class ImageService;
class NetworkImageCache;
class IngredientSuggestionService;
class PluginRegistry;
class RecipeEditorSaver;
class SearchProviders;
class ServerImageAddresses;
class ServiceCaller;
class SyncService;
class TransferService;
class UrlLauncherClient;

// Owns every long-lived service and value of the app. Start-up makes exactly one and passes it by
// reference to whatever needs it; there are no global instances. Tests make their own with a
// temporary preference file, a manual clock and an in-memory secure store. UI thread.
class AppContext final {
public:
    // What the context is built on; the notifiers are made from these.
    struct Platform {
        std::unique_ptr<Clock> clock;
        std::unique_ptr<PreferenceStore> preferences;
        std::unique_ptr<SecureStore> secureStore;
        // The database file; empty means "quillmere.sqlite" in the documents directory.
        QString databasePath = {};
        // Strict unless a test admits its loopback server; chosen here in code only.
        HttpAddressPolicy httpAddressPolicy = {};
        // The service's addresses and sign-in ids; the built defaults unless start-up reads them.
        BuildSettings buildSettings = {};
        // The host's plugins (browser, Sign in with Apple); none reads as unavailable.
        const PluginRegistry* plugins = nullptr;
        // Where picked and cropped photos wait; empty means "picks" in the user's cache folder.
        QString picksFolder = {};
    };

    explicit AppContext(Platform platform);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // The real parts: system clock, preferences in the user's config folder, desktop keyring.
    static Platform desktopPlatform();

    Clock& clock() { return *m_clock; }
    PreferenceStore& preferences() { return *m_preferences; }
    SecureStore& secureStore() { return *m_secureStore; }
    SettingsNotifier& settings() { return *m_settings; }
    NotificationPreferencesNotifier& notificationPreferences() { return *m_notificationPreferences; }
    RecipeFontScaleNotifier& recipeFontScale() { return *m_recipeFontScale; }
    SidebarCollapsedNotifier& sidebarCollapsed() { return *m_sidebarCollapsed; }
    DismissedAllergyWarningsNotifier& dismissedAllergyWarnings() { return *m_dismissedAllergyWarnings; }
    IngredientSuggestionService& ingredientSuggestions() { return *m_ingredientSuggestions; }
    // The pantry names over the preferences, loaded at the first use.
    PantryService& pantry() { return *m_pantry; }
    // The sign-in state screens watch; `sync()` is the sync state and the runs' timers.
    AuthNotifier& auth() { return *m_auth; }
    AuthService& authService() { return *m_authService; }
    SyncService& syncService() { return *m_syncService; }
    CollabService& collab() { return *m_collab; }
    const CommunityService& community() const { return *m_community; }
    // The moderation endpoints, for administrators.
    const AdminService& admin() const { return *m_admin; }
    // Shares and share links on the server, over the account's session.
    FamilyService& family() { return *m_family; }
    FeedbackService& feedback() { return *m_feedback; }
    // The Kroger cart connection: its sign-in and tokens, over the secure store.
    GroceryService& grocery() { return *m_grocery; }
    const UrlLauncherClient& urlLauncher() { return *m_urlLauncher; }
    SyncNotifier& sync() { return *m_sync; }
    // The collaborative lists' channel, the shared-content follow-ups of a sync run, and what a
    // joined collaboration link starts.
    CollabChannel& collabChannel() { return *m_collabChannel; }
    SharedContentSyncService& sharedContent() { return *m_sharedContent; }
    JoinFollowUps& joinFollowUps();
    // The service's addresses and the help links the context was made with.
    const BuildSettings& buildSettings() const { return m_buildSettings; }
    // The More page's community figures as last loaded; empty until then, kept for the process.
    Observable<std::optional<CommunityFigures>>& communityFigures() { return m_communityFigures; }
    // Whether the desktop asks for dark, as its settings portal last said; false (light) until start-up
    // connects the portal. The theme follows it while the mode is system, and so do screens that
    // show the desktop's mode (the custom theme editor's tab order).
    Observable<bool>& desktopPrefersDark() { return m_desktopPrefersDark; }
    // Unread inbox entries, as the inbox screen last counted them.
    Observable<int>& unreadNotificationCount() { return m_unreadNotificationCount; }
    // Ticks and folds of the recipe screens, per recipe, for as long as the app runs.
    CheckedItemsNotifier& checkedItems() { return m_checkedItems; }
    CollapsedSectionsNotifier& collapsedSections() { return m_collapsedSections; }
    // The shopping items selected on the shopping screen; it outlives the screen.
    ShoppingSelectionNotifier& shoppingSelection() { return m_shoppingSelection; }
    // The library file, resolved; start-up checks it before the first statement.
    const QString& databasePath() const { return m_databasePath; }
    // Made at the first read; nothing touches the file before the first statement.
    DatabaseProviders& database();
    CookbookProviders& cookbooks();
    // The meal planner's selected day, selection, meal streams and view mode, made at the first read.
    PlannerState& planner();
    // The search text and its ranked results for the selected cookbook, made at the first read.
    SearchProviders& search();
    // The food service and the nutrition calculator of the open database, made at the first read.
    UsdaService& usda();
    NutritionCalculator& nutritionCalculator();
    // The app's one HTTP client; its service channel is the API base URL when that may carry a token.
    HttpClient& http() { return *m_http; }
    // Pictures: whether local files exist, network pictures on disk, and the image service on
    // the service's address from the build settings. Each made at the first read.
    FileExistsCache& fileExists();
    NetworkImageCache& networkImages();
    ImageService& images();
    // The gallery picker, writing its copies into the picks folder.
    const QString& picksFolder() const { return m_picksFolder; }
    const ImagePickerClient& imagePicker() const { return m_imagePicker; }
    // The addresses of server pictures, asked once per key for the life of the process.
    ServerImageAddresses& serverImageAddresses();
    // The recipe editor's save, over the library, pictures and account; made at the first read
    // and kept, so a save outlives the editor page that started it.
    RecipeEditorSaver& recipeEditorSaver();
    // The device transfer over the open library and the account's session, made at the first read.
    TransferService& transfer();
    // Haptic feedback; this desktop has none, so it does nothing.
    Haptics& haptics() { return *m_haptics; }
    // The host's plugins, or none (tests without a host): the desktop's keep-awake, speech.
    const PluginRegistry* plugins() const { return m_plugins; }
    // The Noto Sans faces of printed and PDF documents, registered at the first document.
    PdfFontProvider& pdfFonts() { return m_pdfFonts; }
    // Text recognition of scanned documents for the import sheet's PDF path.
    const OcrService& ocr() const { return m_ocr; }

private:
    // Declared in the order they depend on each other: destroyed in reverse.
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<PreferenceStore> m_preferences;
    std::unique_ptr<SecureStore> m_secureStore;
    std::unique_ptr<SettingsNotifier> m_settings;
    std::unique_ptr<NotificationPreferencesNotifier> m_notificationPreferences;
    std::unique_ptr<RecipeFontScaleNotifier> m_recipeFontScale;
    std::unique_ptr<SidebarCollapsedNotifier> m_sidebarCollapsed;
    std::unique_ptr<DismissedAllergyWarningsNotifier> m_dismissedAllergyWarnings;
    std::unique_ptr<IngredientSuggestionService> m_ingredientSuggestions;
    std::unique_ptr<PantryService> m_pantry;
    BuildSettings m_buildSettings;
    Observable<int> m_unreadNotificationCount{0};
    Observable<bool> m_desktopPrefersDark{false};
    Observable<std::optional<CommunityFigures>> m_communityFigures;
    CheckedItemsNotifier m_checkedItems;
    CollapsedSectionsNotifier m_collapsedSections;
    ShoppingSelectionNotifier m_shoppingSelection;
    QString m_databasePath;
    QString m_picksFolder;
    ImagePickerClient m_imagePicker;
    std::unique_ptr<DatabaseProviders> m_database;
    QString m_foodSearchBaseUrl;
    std::unique_ptr<CookbookProviders> m_cookbooks;
    std::unique_ptr<PlannerState> m_planner;
    std::unique_ptr<SearchProviders> m_search;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<UsdaService> m_usda;
    std::unique_ptr<NutritionCalculator> m_nutritionCalculator;
    std::unique_ptr<ServiceCaller> m_serviceCaller;
    std::unique_ptr<UrlLauncherClient> m_urlLauncher;
    std::unique_ptr<AppleSignInClient> m_appleSignIn;
    std::unique_ptr<DesktopGoogleAuth> m_googleAuth;
    std::unique_ptr<AuthService> m_authService;
    std::unique_ptr<SyncService> m_syncService;
    std::unique_ptr<CollabService> m_collab;
    std::unique_ptr<CommunityService> m_community;
    std::unique_ptr<AdminService> m_admin;
    std::unique_ptr<FamilyService> m_family;
    std::unique_ptr<FeedbackService> m_feedback;
    std::unique_ptr<GroceryService> m_grocery;
    std::unique_ptr<AuthNotifier> m_auth;
    std::unique_ptr<SyncNotifier> m_sync;
    std::unique_ptr<CollabChannel> m_collabChannel;
    std::unique_ptr<SharedContentSyncService> m_sharedContent;
    std::unique_ptr<CollabJoinFollowUps> m_joinFollowUps;
    std::unique_ptr<FileExistsCache> m_fileExists;
    std::unique_ptr<NetworkImageCache> m_networkImages;
    std::unique_ptr<ImageService> m_images;
    std::unique_ptr<ServerImageAddresses> m_serverImageAddresses;
    std::unique_ptr<RecipeEditorSaver> m_recipeEditorSaver;
    std::unique_ptr<TransferService> m_transfer;
    std::unique_ptr<Haptics> m_haptics;
    const PluginRegistry* m_plugins = nullptr;
    PdfFontProvider m_pdfFonts;
    OcrService m_ocr;
};

} // namespace quillmere
