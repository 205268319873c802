/*
 * Runs the sidebar's invite action on a full root view and checks both outcomes, the text on the
 * clipboard and the toast. The action goes through the plugins registered for this window, so they
 * must be in the registry before the root view is built. The action is called directly, without
 * opening the menu.
 */
#include <gtest/gtest.h>

#include "plugin_registration.h"

#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "platform/plugin_registry.h"
#include "platform/window_manager_client.h"
#include "providers/app_context.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "ui/shell/app_root_view.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/desktop_sidebar.h"
#include "ui/widgets/app_snackbar.h"
#include "utils/build_settings.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace quillmere;

namespace {

// "Invite friends" in the account menu shares the catalogue's recommendation through the
// host's share plugin; on this desktop that is the clipboard, and the user is told.
TEST(InviteFriends, CopiesTheRecommendationWithTheDownloadLinkAndSaysSo)
{
    test::TempDir dir;
    auto context = test::makeTestContext(dir, 1'765'800'000'000);
    auto window = std::make_unique<QWidget>();
    PluginRegistry registry;
    registerGeneratedPlugins(registry, window.get(), context->preferences(), context->secureStore());
    const WindowManagerClient windowManager(registry);
    auto* scope = new LocalizationScope(window.get());
    scope->setLocale(AppLocale(QStringLiteral("en")));
    auto* layout = new QVBoxLayout(window.get());
    auto* root = new AppRootView(*context, BuildSettings{}, registry, windowManager, window.get());
    layout->addWidget(root);
    window->resize(1200, 800);
    window->show();
    // Text left by an earlier test must not satisfy the checks below.
    QGuiApplication::clipboard()->clear();

    const auto& invite = root->shell()->sidebar()->actions().inviteFriends;
    ASSERT_TRUE(invite);
    invite();
    // The toast may appear after the call has returned, so this polls, and the clipboard is read
    // only afterwards.
    QTRY_VERIFY(AppSnackbar::current() != nullptr);

    const QString shared = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(shared.startsWith(QStringLiteral("Check out Quillmere - the best recipe app! "))) << shared.toStdString();
    EXPECT_FALSE(shared.contains(QStringLiteral("%DOWNLOAD_URL%")));
    EXPECT_TRUE(shared.contains(QStringLiteral("https://"))) << shared.toStdString();
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Copied to clipboard"));

    AppSnackbar::dismiss();
    // The window goes first, by hand: as locals, the registry and window manager would be
    // destroyed before it, while the root view built over them still stood.
    window.reset();
    // Objects waiting on deleteLater go now, while the context still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
