// After the first frame, start-up hands the library to the sync engine and the collaboration
// state, and the collaboration memberships of the last run are back.
#include <gtest/gtest.h>

#include "plugin_registration.h"

#include "database/app_database.h"
#include "platform/memory_secure_store.h"
#include "platform/plugin_registry.h"
#include "platform/preference_store.h"
#include "providers/database_providers.h"
#include "services/collab/collab_service.h"
#include "services/sync/sync_service.h"
#include "support/test_database.h"
#include "support/test_paths.h"
#include "ui/shell/app_entry.h"
#include "utils/clock.h"

#include <QApplication>
#include <QWidget>

using namespace quillmere;

// Runs a real start-up on a preference file filled beforehand, then compares what the services
// hold with the context's own database. The preferences have to be written before the app is
// built, since the collaboration state is read back from them.
TEST(StartUpServices, TheDatabaseIsHandedOverAndTheCollaborationStateLoaded)
{
    test::TestPaths paths;
    QWidget window;
    auto preferences = std::make_unique<PreferenceStore>(PreferenceStore::defaultFilePath());
    ASSERT_TRUE(preferences->apply({PreferenceChange::set(CollabService::listIdsKey, QStringList{QStringLiteral("list_1")}),
        PreferenceChange::set(CollabService::listPermissionsKey, QStringLiteral(R"({"list_1":"read"})"))}).ok);
    AppContext::Platform platform{std::make_unique<SystemClock>(), std::move(preferences),
        std::make_unique<MemorySecureStore>(), AppDatabase::defaultFilePath()};
    PluginRegistry registry;
    registerGeneratedPlugins(registry, &window, *platform.preferences, *platform.secureStore);
    // Moving the platform passes on the owning pointers only; the stores stay where they are, so
    // the references given to the plugins above remain valid.
    auto app = std::make_unique<RunningApp>(*qApp, window, registry, std::move(platform));
    AppContext& context = app->context();
    ASSERT_TRUE(test::waitUntil([&] { return context.syncService().database() != nullptr; }));

    // Addresses are compared: both services must hold the context's own database, not another one
    // opened on the same file.
    EXPECT_EQ(context.syncService().database(), &context.database().database());
    EXPECT_EQ(context.collab().database(), &context.database().database());
    EXPECT_TRUE(context.collab().isCollab(QStringLiteral("list_1")));
    // The stored permission is "read", so the list counts as shared but its items may not be
    // checked off.
    EXPECT_FALSE(context.collab().canCheck(QStringLiteral("list_1")));
    app.reset();
}
