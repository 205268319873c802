/*
 * Checks how views follow the app's values, and how an AppContext is put together from parts a
 * test supplies. A change to a watched value only queues a rebuild, and the event loop later runs
 * one rebuild for all changes of that turn; afterFrame defers a single call in the same way. The
 * tests therefore look at counts before and after processEvents(), which stands for the end of a
 * turn.
 */
#include "providers/after_frame.h"
#include "providers/app_context.h"
#include "providers/rebuild_scheduler.h"

#include "platform/memory_secure_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <memory>

namespace quillmere {
namespace {

using test::TempDir;

// A fixed clock, preferences in dir and secrets in memory. The file name matters: the last test
// seeds the same file before building its context. The directory has to outlive the context.
AppContext::Platform testPlatform(const TempDir& dir)
{
    return {std::make_unique<ManualClock>(1'700'000'000'000),
        std::make_unique<PreferenceStore>(dir.filePath("preferences.ini")),
        std::make_unique<MemorySecureStore>()};
}

// A small view in the way screens are written: it watches values through a rebuild scheduler
// that it owns, and shows what they hold when it rebuilds.
class SettingsBadge final : public QLabel {
public:
    explicit SettingsBadge(AppContext& context) : m_context(context)
    {
        // Parented to the badge, so it is deleted with it and can no longer call rebuild() on a
        // dead view.
        auto* scheduler = new RebuildScheduler(this, [this] { rebuild(); });
        scheduler->watch(context.settings().state());
        scheduler->watch(context.sidebarCollapsed().state());
        // The first rebuild is direct, so a new badge already counts one.
        rebuild();
    }

    // Reads the current values instead of being handed them, so one late rebuild shows the result
    // of several changes.
    void rebuild()
    {
        ++rebuilds;
        ++rebuildsOfAll;
        const AppSettings& s = m_context.settings().value();
        setText(QStringLiteral("%1 %2 %3").arg(s.languageCode, enumName(s.themeMode),
            m_context.sidebarCollapsed().value() ? "collapsed" : "open"));
    }

    int rebuilds = 0;
    // Across every badge, so a test can count the rebuilds of one that is gone.
    static inline int rebuildsOfAll = 0;

private:
    AppContext& m_context;
};

TEST(ViewWatching, ManyChangesInOneTurnGiveOneRebuildWithTheLastValues)
{
    TempDir dir;
    AppContext context(testPlatform(dir));
    SettingsBadge badge(context);
    ASSERT_EQ(badge.rebuilds, 1);

    EXPECT_TRUE(context.settings().setLanguage("de").ok);
    EXPECT_TRUE(context.settings().setThemeMode(ThemeMode::dark).ok);
    context.sidebarCollapsed().toggle();
    EXPECT_EQ(badge.rebuilds, 1); // nothing rebuilt inside the handler that made the changes

    QCoreApplication::processEvents();
    // Three changes from two watched values, but only one more rebuild.
    EXPECT_EQ(badge.rebuilds, 2);
    EXPECT_EQ(badge.text(), "de dark collapsed");
}

TEST(ViewWatching, AViewThatIsGoneIsNeverRebuilt)
{
    TempDir dir;
    AppContext context(testPlatform(dir));
    auto badge = std::make_unique<SettingsBadge>(context);
    SettingsBadge witness(context); // stays: shows that the changes do rebuild a live view
    // Taken after both badges have done their first rebuild, so the difference holds later ones
    // only.
    const int before = SettingsBadge::rebuildsOfAll;
    EXPECT_TRUE(context.settings().setLanguage("it").ok);
    badge.reset(); // the queued rebuild dies with the view's scheduler
    QCoreApplication::processEvents();
    EXPECT_TRUE(context.settings().setLanguage("es").ok);
    QCoreApplication::processEvents();
    EXPECT_EQ(witness.rebuilds, 3);
    // Both belong to the witness, which went from 1 to 3. A rebuild of the destroyed badge would
    // make it 3.
    EXPECT_EQ(SettingsBadge::rebuildsOfAll - before, 2);
}

TEST(AfterFrame, RunsOnceTheCurrentTurnIsOverWhileTheViewIsShown)
{
    QLabel view;
    // A widget has to be visible when the turn ends, or the call is skipped.
    view.show();
    int ran = 0;
    afterFrame(&view, [&] { ++ran; });
    EXPECT_EQ(ran, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1);
}

TEST(AfterFrame, IsSkippedWhenTheViewWasHiddenOrDestroyedMeanwhile)
{
    int ran = 0;
    QLabel hidden;
    hidden.show();
    afterFrame(&hidden, [&] { ++ran; });
    // This view stays alive, so being hidden is the sole reason to skip; the next one is destroyed
    // with its call still queued.
    hidden.hide();

    auto destroyed = std::make_unique<QLabel>();
    destroyed->show();
    afterFrame(destroyed.get(), [&] { ++ran; });
    destroyed.reset();

    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 0);
}

TEST(AfterFrame, NeedsOnlyTheObjectToLiveWhenItCannotBeHidden)
{
    int ran = 0;
    // A plain QObject has no visibility to check.
    QObject holder;
    afterFrame(&holder, [&] { ++ran; });
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1);
}

TEST(AppContext, BuiltByATestItServesItsOwnPartsAndLoadsEveryHolderFromItsStore)
{
    TempDir dir;
    {
        // The inner scope closes this store before the context opens the same file.
        PreferenceStore seed(dir.filePath("preferences.ini"));
        ASSERT_TRUE(seed.apply({PreferenceChange::set(QStringLiteral("theme_mode"), QStringLiteral("dark")),
            PreferenceChange::set(QStringLiteral("notif_community_updates"), true),
            PreferenceChange::set(QStringLiteral("recipe_font_scale"), 1.4),
            PreferenceChange::set(QStringLiteral("desktop_sidebar_collapsed"), true)}).ok);
    }
    AppContext context(testPlatform(dir));
    EXPECT_EQ(context.clock().nowMs(), 1'700'000'000'000);
    EXPECT_EQ(context.settings().value().themeMode, ThemeMode::dark);
    EXPECT_TRUE(context.notificationPreferences().value().communityUpdates);
    EXPECT_EQ(context.recipeFontScale().value(), 1.4);
    EXPECT_TRUE(context.sidebarCollapsed().value());
    EXPECT_FALSE(context.secureStore().isPersistent());

    EXPECT_TRUE(context.settings().setWeekStartDay(6).ok);
    // Read through the context's own store, which shows that the settings holder writes to that
    // one.
    EXPECT_EQ(context.preferences().readInt(QStringLiteral("week_start_day")).value, 6);
}

} // namespace
} // namespace quillmere
