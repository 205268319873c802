/*
 * These tests check when the home page's backup banner appears, what it says and what its two
 * buttons do. Each test first puts recipes, preferences or a sign-in into the fixture's context,
 * because the banner reads them as it is made, and then calls openBanner(). That helper opens the
 * desktop home and hands back the banner once it has been evaluated. To see the effect of a later
 * change, a test has to call openBanner() again.
 */
#include "home_fixture.h"

#include "platform/preference_store.h"
#include "router/route_table.h"
#include "services/backup/backup_reminder_service.h"
#include "ui/screens/home/backup_reminder_banner.h"
#include "ui/widgets/painted_button.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace backup_reminder_banner_test {

// The LL suffix makes the product 64-bit. 45 days come to 3,888,000,000 ms, which would overflow a
// 32-bit int.
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

class BackupBanner : public HomeTest {
protected:
    // Uses EXPECT with an early return because gtest's ASSERT macros work only in functions
    // returning void. Callers must therefore test the result for null.
    BackupReminderBanner* openBanner()
    {
        DesktopHome* home = openDesktop();
        EXPECT_NE(home, nullptr);
        if (!home)
            return nullptr;
        BackupReminderBanner* banner = home->backupBanner();
        // A banner that has not been evaluated yet could pass an "is hidden" check for the wrong
        // reason, so the wait comes before any look at visibility.
        EXPECT_TRUE(waitUntil([&] { return banner->isEvaluated(); }));
        settle();
        return banner;
    }
};

TEST_F(BackupBanner, FiveRecipesWithoutABackupShowTheNeverTextButFourDoNot)
{
    addRecipes(4);
    BackupReminderBanner* banner = openBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isVisible());

    addRecipe(QStringLiteral("fifth"));
    banner = openBanner(); // the banner looks only when it is made
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->detailLabel()->text(), QStringLiteral("Sign in to keep your recipes synced — or back up manually."));
}

TEST_F(BackupBanner, TellsTheDaysSinceAnOldBackup)
{
    addRecipes(5);
    // No sign-in here and five recipes, so the stored time alone turns the text from the sign-in
    // advice into a count of days.
    ASSERT_TRUE(m_context->preferences()
                    .write(PreferenceChange::set(QStringLiteral("backup_last_at"), kNowMs - 45 * kDayMs))
                    .ok);
    BackupReminderBanner* banner = openBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->detailLabel()->text(), QStringLiteral("Last backup was 45 days ago"));
}

TEST_F(BackupBanner, ASignedInUserNeverSeesIt)
{
    addRecipes(5);
    AuthUser user;
    user.id = QStringLiteral("u1");
    // Five recipes without a backup would show the banner, as the first test proves, so the
    // sign-in is what hides it here.
    m_context->auth().publish(AuthState::signedIn(user, Secret(QStringLiteral("token"))));
    BackupReminderBanner* banner = openBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(BackupBanner, RemindMeLaterHidesItForThirtyDaysAndSignInOpensTheAccountPage)
{
    addRecipes(5);
    BackupReminderBanner* banner = openBanner();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->isVisible());
    banner->actionButton()->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Account));

    // The click above moved the router to the account page. Coming back must show the banner
    // again: signing in is not a snooze.
    banner = openBanner();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->isVisible());
    banner->snoozeButton()->click();
    settle();
    EXPECT_FALSE(banner->isVisible());
    const PreferenceRead<qint64> until = m_context->preferences().readInt(QStringLiteral("backup_reminder_dismissed_until"));
    EXPECT_EQ(until.value, std::optional<qint64>(kNowMs + BackupReminderService::kSnoozeMs));
    // A new banner has only the stored deadline to go by, so this proves that the snooze outlives
    // the widget whose button was clicked.
    banner = openBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isVisible());
}

} // namespace backup_reminder_banner_test
