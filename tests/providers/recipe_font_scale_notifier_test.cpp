/*
 * Checks the text scale of recipes as it passes between a preference file, the notifier's value
 * and its watchers. The tests build a store on a temporary folder, put a notifier over it, call
 * setScale or reset, and compare the value in memory with the text on disk. Loading and setting
 * follow different rules, so both are pinned here.
 */
#include "providers/recipe_font_scale_notifier.h"

#include "support/preference_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

using test::TempDir;

TEST(RecipeFontScale, StartsAtOneOnAFreshStore)
{
    TempDir dir;
    PreferenceStore store(dir.filePath("p.ini"));
    EXPECT_EQ(RecipeFontScaleNotifier(store).value(), 1.0);
}

TEST(RecipeFontScale, LoadsTheStoredScaleAsItIs)
{
    TempDir dir;
    PreferenceStore store(dir.write("p.ini", "[General]\nrecipe_font_scale=1.7\n"));
    // Loading does not clamp: 1.7 lies above the 1.6 at which setScale stops.
    EXPECT_EQ(RecipeFontScaleNotifier(store).value(), 1.7);
}

TEST(RecipeFontScale, SetScaleClampsToTheSliderRangeAndStoresWhatItPublished)
{
    const struct {
        double requested;
        double expected;
        const char* stored;
    } cases[] = {{2.0, 1.6, "1.6"}, {0.5, 0.8, "0.8"}, {1.2, 1.2, "1.2"}, {0.8, 0.8, "0.8"}, {1.6, 1.6, "1.6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        TempDir dir;
        const QString path = dir.filePath("p.ini");
        PreferenceStore store(path);
        RecipeFontScaleNotifier notifier(store);
        EXPECT_TRUE(notifier.setScale(c.requested).ok);
        EXPECT_EQ(notifier.value(), c.expected);
        // The file holds text, so 2.0 is clamped to 1.6 and looked up as the string "1.6".
        EXPECT_EQ(test::storedOnDisk(path, "recipe_font_scale"), QVariant(c.stored));
    }
}

TEST(RecipeFontScale, ResetGivesAndStoresOne)
{
    TempDir dir;
    const QString path = dir.write("p.ini", "[General]\nrecipe_font_scale=1.4\n");
    PreferenceStore store(path);
    RecipeFontScaleNotifier notifier(store);
    EXPECT_TRUE(notifier.reset().ok);
    EXPECT_EQ(notifier.value(), 1.0);
    // Reset writes the key, as "1", instead of removing it.
    EXPECT_EQ(test::storedOnDisk(path, "recipe_font_scale"), QVariant("1"));
}

TEST(RecipeFontScale, APublishedScaleStaysForThisLaunchWhenItCannotBeSaved)
{
    TempDir dir;
    PreferenceStore store(test::unwritablePreferencePath(dir.path()));
    RecipeFontScaleNotifier notifier(store);
    int published = 0;
    QObject::connect(&notifier.state(), &ChangeNotifier::changed, [&] { ++published; });

    EXPECT_FALSE(notifier.setScale(1.3).ok);
    // The value is published although the write failed; SettingsNotifier, by contrast, keeps its
    // old record then.
    EXPECT_EQ(notifier.value(), 1.3);
    EXPECT_EQ(published, 1);
}

} // namespace
} // namespace quillmere
