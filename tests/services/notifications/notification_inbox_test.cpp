/*
 * Pins down how the notification inbox turns stored JSON strings into entries, orders them, writes
 * them back and words their age. Decoding is forgiving: a field of the wrong JSON kind counts as
 * absent, and a string that is no JSON object is set aside in undecodable so that a later save can
 * put it back. The tests of loading and saving go through a PreferenceStore on a file in a
 * temporary folder; the others pass values straight to decode or inboxTimeAgo.
 */
#include "services/notifications/notification_inbox.h"

#include "platform/preference_store.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace quillmere {

namespace notification_inbox_test {

// A fixed present in milliseconds, so the expected texts do not depend on the clock of the
// machine.
constexpr qint64 kNow = 1'765'800'000'000;
constexpr qint64 kMinute = 60'000;

struct AgeCase {
    const char* name;
    // Milliseconds before kNow. A negative value lies in the future, and no value stands for an
    // entry without a timestamp.
    std::optional<qint64> agoMs;
    const char* text;
};

class InboxTimeAgo : public ::testing::TestWithParam<AgeCase> {};

TEST_P(InboxTimeAgo, GivesTheAgeInTheLargestWholeUnit)
{
    const AgeCase& c = GetParam();
    const std::optional<qint64> stamp = c.agoMs ? std::optional<qint64>(kNow - *c.agoMs) : std::nullopt;
    EXPECT_EQ(inboxTimeAgo(stamp, kNow), QString::fromUtf8(c.text));
}

// The cases sit on both sides of each change of unit: 59 minutes stay minutes and 60 become "1h
// ago". Parts of a unit are cut off, not rounded, so 20 days, which is 2 weeks and 6 days, reads
// "2w ago". Anything under a minute, or still to come, is "Just now".
INSTANTIATE_TEST_SUITE_P(Ages, InboxTimeAgo, ::testing::Values(
    AgeCase{"NoTimestamp", std::nullopt, ""},
    AgeCase{"InTheFuture", -5 * kMinute, "Just now"},
    AgeCase{"FiftyNineSeconds", 59'000, "Just now"},
    AgeCase{"FiftyNineMinutes", 59 * kMinute, "59m ago"},
    AgeCase{"SixtyMinutes", 60 * kMinute, "1h ago"},
    AgeCase{"TwentyThreeHours", 23 * 60 * kMinute, "23h ago"},
    AgeCase{"TwentyFourHours", 24 * 60 * kMinute, "1d ago"},
    AgeCase{"SixDays", 6 * 24 * 60 * kMinute, "6d ago"},
    AgeCase{"SevenDays", 7 * 24 * 60 * kMinute, "1w ago"},
    AgeCase{"TwentyDays", 20 * 24 * 60 * kMinute, "2w ago"}), test::ParamName());

TEST(NotificationInbox, ReadsFieldsOfTheWrongKindAsAbsent)
{
    const InboxContents inbox = NotificationInbox::decode({
        QStringLiteral(R"({"title":5,"body":["x"],"timestamp":"1765800000000","category":"party","isRead":"true","data":{"route":7}})"),
        QStringLiteral(R"({"title":"Timer done","body":"Pasta","timestamp":1765800000000,"category":"cooking","isRead":true,"data":{"route":"/recipe/r1"}})"),
    });
    ASSERT_EQ(inbox.entries.size(), 2);
    const InboxEntry& good = inbox.entries[0]; // the one with a timestamp sorts first
    EXPECT_EQ(good.title(), QStringLiteral("Timer done"));
    EXPECT_EQ(good.category(), QStringLiteral("cooking"));
    EXPECT_TRUE(good.isRead());
    EXPECT_EQ(good.route(), std::optional<QString>(QStringLiteral("/recipe/r1")));
    const InboxEntry& odd = inbox.entries[1];
    // An absent title falls back to a fixed word, while an absent body or category is just empty.
    EXPECT_EQ(odd.title(), QStringLiteral("Notification"));
    EXPECT_EQ(odd.body(), QString());
    // The stored timestamp has the right digits but is a JSON string, so it is not converted and
    // this entry sorts last.
    EXPECT_EQ(odd.timestamp(), std::nullopt);
    EXPECT_EQ(odd.category(), QString());
    EXPECT_FALSE(odd.isRead()); // the text "true" is not the value true
    EXPECT_EQ(odd.route(), std::nullopt);
    EXPECT_EQ(inbox.unreadCount(), 1);
}

TEST(NotificationInbox, SortsNewestFirstWithMissingTimestampsLast)
{
    // The entry without a timestamp is stored in the middle, so it can only end up last through
    // the sort.
    const InboxContents inbox = NotificationInbox::decode({
        QStringLiteral(R"({"title":"old","timestamp":100})"),
        QStringLiteral(R"({"title":"none"})"),
        QStringLiteral(R"({"title":"new","timestamp":300})"),
    });
    QStringList titles;
    for (const InboxEntry& entry : inbox.entries)
        titles.append(entry.title());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("new"), QStringLiteral("old"), QStringLiteral("none")}));
}

// Marking one entry read once wrote the list back without the entries that did not decode.
TEST(NotificationInbox, KeepsEntriesThatDoNotDecodeWhenTheListIsWrittenBack)
{
    test::TempDir dir;
    PreferenceStore preferences(dir.filePath(QStringLiteral("preferences.ini")));
    // The first string is not JSON at all; the third is valid JSON but an array, which cannot be
    // an entry either. The extra field on A checks that unknown content survives a save.
    const QStringList stored{QStringLiteral("{not json"), QStringLiteral(R"({"title":"A","timestamp":1,"extra":{"k":[1,2]}})"),
        QStringLiteral("[1,2,3]"), QStringLiteral(R"({"title":"B","timestamp":2})")};
    ASSERT_TRUE(preferences.write(PreferenceChange::set(NotificationInbox::kKey, stored)).ok);

    NotificationInbox inbox(preferences);
    InboxContents contents = inbox.load();
    ASSERT_EQ(contents.entries.size(), 2);
    EXPECT_EQ(contents.undecodable, (QStringList{QStringLiteral("{not json"), QStringLiteral("[1,2,3]")}));
    // Loading has already sorted newest first, so index 0 is B with timestamp 2, although A was
    // stored before it.
    contents.entries[0].markRead();
    ASSERT_TRUE(inbox.save(contents).ok);

    const QStringList written = preferences.readStringList(NotificationInbox::kKey).value.value_or(QStringList());
    // Entries are written in sorted order, with the undecodable strings after them in their stored
    // order. A comes back character for character. B gains isRead at its end and keeps title
    // before timestamp, an order that a plain QJsonObject would lose because it sorts its keys.
    EXPECT_EQ(written, (QStringList{QStringLiteral(R"({"title":"B","timestamp":2,"isRead":true})"),
        QStringLiteral(R"({"title":"A","timestamp":1,"extra":{"k":[1,2]}})"), QStringLiteral("{not json"), QStringLiteral("[1,2,3]")}));
}

TEST(NotificationInbox, AMissingKeyIsAnEmptyInbox)
{
    test::TempDir dir;
    PreferenceStore preferences(dir.filePath(QStringLiteral("preferences.ini")));
    // Nothing was written before this load. A missing key must therefore give empty lists and also
    // no readError, so that a first start does not look like a failed read.
    const InboxContents contents = NotificationInbox(preferences).load();
    EXPECT_TRUE(contents.entries.isEmpty());
    EXPECT_TRUE(contents.undecodable.isEmpty());
    EXPECT_TRUE(contents.readError.isEmpty());
}

} // namespace notification_inbox_test

} // namespace quillmere
