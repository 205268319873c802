/*
 * Checks the notification switches against real preference files: their defaults, their keys, and
 * the setters that store one switch and publish the result. A table pairs each setter with its key
 * and its field, so one parameterised test covers them all. Successful changes are checked in
 * three places: the published value, the file itself, and a fresh load from a copy of the file. A
 * failed write must change nothing.
 */
#include "providers/notification_preferences_notifier.h"

#include "support/preference_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillmere {
namespace {

using test::TempDir;

// Nothing is stored, so these values come from the defaults alone.
TEST(NotificationPreferencesLoad, AFreshStoreHasCookingRemindersOnAndTheRestOff)
{
    TempDir dir;
    PreferenceStore store(dir.filePath("p.ini"));
    NotificationPreferencesNotifier notifier(store);
    const NotificationPreferences& p = notifier.value();
    EXPECT_TRUE(p.cookingReminders);
    EXPECT_FALSE(p.communityUpdates);
    EXPECT_FALSE(p.achievementAlerts);
    EXPECT_FALSE(p.questReminders);
    EXPECT_FALSE(p.communityDownloads);
    EXPECT_FALSE(p.communityRatings);
    EXPECT_FALSE(p.communityComments);
}

// Each stored value is the opposite of its default, so a switch whose key was not read would show
// up as its default.
TEST(NotificationPreferencesLoad, ReadsEverySwitchFromItsOwnKey)
{
    TempDir dir;
    PreferenceStore store(dir.write("p.ini",
        "[General]\nnotif_cooking_reminders=false\nnotif_community_updates=true\n"
        "notif_achievement_alerts=true\nnotif_quest_reminders=true\nnotif_community_downloads=true\n"
        "notif_community_ratings=true\nnotif_community_comments=true\n"));
    NotificationPreferencesNotifier notifier(store);
    const NotificationPreferences& p = notifier.value();
    EXPECT_FALSE(p.cookingReminders);
    EXPECT_TRUE(p.communityUpdates);
    EXPECT_TRUE(p.achievementAlerts);
    EXPECT_TRUE(p.questReminders);
    EXPECT_TRUE(p.communityDownloads);
    EXPECT_TRUE(p.communityRatings);
    EXPECT_TRUE(p.communityComments);
}

// Ties a setter to what it should touch: `key` is the stored entry and `field` is the member that
// has to change.
struct SwitchCase {
    const char* name;
    // Holds a pointer to a member function; the notifier to call it on is passed as the first
    // argument.
    std::function<PreferenceWriteResult(NotificationPreferencesNotifier&, bool)> set;
    const char* key;
    // A pointer to a data member, which lets the same test body read and set whichever switch the
    // case names.
    bool NotificationPreferences::*field;
};

const SwitchCase kSwitches[] = {
    {"CookingReminders", &NotificationPreferencesNotifier::setCookingReminders, "notif_cooking_reminders",
        &NotificationPreferences::cookingReminders},
    {"CommunityUpdates", &NotificationPreferencesNotifier::setCommunityUpdates, "notif_community_updates",
        &NotificationPreferences::communityUpdates},
    {"CommunityDownloads", &NotificationPreferencesNotifier::setCommunityDownloads,
        "notif_community_downloads", &NotificationPreferences::communityDownloads},
    {"CommunityRatings", &NotificationPreferencesNotifier::setCommunityRatings, "notif_community_ratings",
        &NotificationPreferences::communityRatings},
    {"CommunityComments", &NotificationPreferencesNotifier::setCommunityComments,
        "notif_community_comments", &NotificationPreferences::communityComments},
};

class NotificationSwitchSetters : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(NotificationSwitchSetters, WriteTheirKeyAndChangeOnlyTheirSwitch)
{
    TempDir dir;
    // The two switches without setters start as true, which is not their default, so losing them
    // during a write would be noticed.
    const QString path = dir.write("p.ini", "[General]\nnotif_achievement_alerts=true\nnotif_quest_reminders=true\n");
    PreferenceStore store(path);
    NotificationPreferencesNotifier notifier(store);
    const NotificationPreferences before = notifier.value();
    // Flipping guarantees a real change whatever the default is: cooking reminders start on and
    // become false, while the other four start off and become true.
    const bool flipped = !(before.*GetParam().field);

    ASSERT_TRUE(GetParam().set(notifier, flipped).ok);
    // The value read from disk is compared as the text "true" or "false".
    EXPECT_EQ(test::storedOnDisk(path, GetParam().key), QVariant(flipped ? "true" : "false"));
    // The whole record is compared with the old one plus a single changed field, so a setter that
    // also moves another switch fails here.
    NotificationPreferences expected = before;
    expected.*GetParam().field = flipped;
    EXPECT_EQ(notifier.value(), expected);
    // The two switches without setters are carried along unchanged.
    EXPECT_TRUE(notifier.value().achievementAlerts);
    EXPECT_TRUE(notifier.value().questReminders);

    // Loading from the copy shows that the change lasts beyond this store, with the other switches
    // intact.
    PreferenceStore next(test::copyAsNextLaunch(path));
    EXPECT_EQ(NotificationPreferencesNotifier::load(next), expected);
}

INSTANTIATE_TEST_SUITE_P(EachSwitch, NotificationSwitchSetters, ::testing::ValuesIn(kSwitches),
    [](const auto& info) { return std::string(info.param.name); });

// Here storing comes before publishing: the caller gets the failed result, the switch keeps its
// old value, and no watcher is told of a change that was not saved.
TEST(NotificationSwitchSetter, AFailedWriteIsPassedOnAndTheSwitchStaysAsItWas)
{
    TempDir dir;
    PreferenceStore store(test::unwritablePreferencePath(dir.path()));
    NotificationPreferencesNotifier notifier(store);
    int published = 0;
    QObject::connect(&notifier.state(), &ChangeNotifier::changed, [&] { ++published; });

    EXPECT_FALSE(notifier.setCommunityUpdates(true).ok);
    EXPECT_FALSE(notifier.value().communityUpdates);
    EXPECT_EQ(published, 0);
}

} // namespace
} // namespace quillmere
