/*
 * Runs the collapsed flag of the desktop sidebar against real preference files. The notifier takes
 * its first value from the store it is built on, and a change goes both to its listeners and to
 * the file, so a second notifier on a copy of that file starts with the same value.
 */
#include "providers/sidebar_collapsed_notifier.h"

#include "support/preference_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

using test::TempDir;

TEST(SidebarCollapsed, IsExpandedUntilTheUserFirstCollapsesIt)
{
    TempDir dir;
    const QString path = dir.filePath("p.ini");
    PreferenceStore store(path);
    SidebarCollapsedNotifier notifier(store);
    EXPECT_FALSE(notifier.value());
    EXPECT_FALSE(store.contains("desktop_sidebar_collapsed"));
}

TEST(SidebarCollapsed, TogglingPublishesAtOnceAndIsRestoredOnTheNextLaunch)
{
    TempDir dir;
    const QString path = dir.filePath("p.ini");
    PreferenceStore store(path);
    SidebarCollapsedNotifier notifier(store);
    int published = 0;
    QObject::connect(&notifier.state(), &ChangeNotifier::changed, [&] { ++published; });

    notifier.toggle();
    EXPECT_TRUE(notifier.value());
    // No event loop has run, so the signal must be emitted inside toggle().
    EXPECT_EQ(published, 1);
    // The file holds text, hence the string rather than a bool.
    EXPECT_EQ(test::storedOnDisk(path, "desktop_sidebar_collapsed"), QVariant("true"));

    PreferenceStore next(test::copyAsNextLaunch(path));
    EXPECT_TRUE(SidebarCollapsedNotifier(next).value());

    notifier.set(false);
    EXPECT_EQ(test::storedOnDisk(path, "desktop_sidebar_collapsed"), QVariant("false"));
}

TEST(SidebarCollapsed, KeepsTheNewStateWhenItCannotBeSaved)
{
    TempDir dir;
    PreferenceStore store(test::unwritablePreferencePath(dir.path()));
    SidebarCollapsedNotifier notifier(store);
    // The write fails here, but the value in memory still changes.
    notifier.set(true);
    EXPECT_TRUE(notifier.value());
}

TEST(SidebarCollapsed, AStoredValueOfAnotherTypeLeavesItExpanded)
{
    TempDir dir;
    PreferenceStore store(dir.write("p.ini", "[General]\ndesktop_sidebar_collapsed=sometimes\n"));
    EXPECT_FALSE(SidebarCollapsedNotifier(store).value());
}

} // namespace
} // namespace quillmere
