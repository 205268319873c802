/*
 * Checks the notification inbox from the stored entries to the rows on screen and back. Tests
 * write entries as JSON texts to the preference store before opening the page, because the page is
 * expected to show them as soon as it opens. Clicks can then affect three places, which are
 * checked separately: the stored list, the unread count in the context and the router's location.
 * Ages are stable because timestamps are set relative to the fixture's fixed time.
 */
#include "../../account_shell_fixture.h"

#include "platform/preference_store.h"
#include "router/route_table.h"
#include "services/notifications/notification_inbox.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "ui/screens/notifications/notification_row.h"
#include "ui/screens/notifications/notifications_screen.h"
#include "ui/widgets/elided_label.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace notifications_screen_test {

// In milliseconds, the unit of the entries' timestamps.
constexpr qint64 kHour = 3'600'000;

class InboxPage : public AccountShellTest {
protected:
    void store(const QStringList& entries)
    {
        ASSERT_TRUE(m_context->preferences().write(PreferenceChange::set(NotificationInbox::kKey, entries)).ok);
    }

    // A missing or unreadable list comes back empty, so front() and back() may be used only after
    // something was stored.
    QStringList stored() const
    {
        return m_context->preferences().readStringList(NotificationInbox::kKey).value.value_or(QStringList());
    }

    NotificationsScreen* openInbox() { return open<NotificationsScreen>(routeLocation(Route::Notifications)); }

    // Builds one entry as JSON text. The extra part goes in just before the closing brace and must
    // start with its own comma, as in ,"isRead":true. Nothing is escaped, so a title must not
    // contain quotes. An agoMs of 120,000 gives a time two minutes before kNowMs, shown as "2m
    // ago".
    static QString entry(const char* title, qint64 agoMs, const char* extra = "")
    {
        return QStringLiteral(R"({"title":"%1","body":"Body of %1","timestamp":%2%3})")
            .arg(QString::fromUtf8(title)).arg(kNowMs - agoMs).arg(QString::fromUtf8(extra));
    }
};

TEST_F(InboxPage, ShowsTheEntriesNewestFirstWithTheirAges)
{
    // Stored with the older entry first, so the page has to reorder them to pass.
    store({entry("Older", 3 * kHour), entry("Newer", 2 * 60'000, R"(,"category":"cooking")")});
    NotificationsScreen* inbox = openInbox();
    ASSERT_NE(inbox, nullptr);
    ASSERT_EQ(inbox->rows().size(), 2);
    EXPECT_EQ(inbox->rows()[0]->titleLabel()->text(), QStringLiteral("Newer"));
    EXPECT_EQ(inbox->rows()[0]->ageLabel()->text(), QStringLiteral("2m ago"));
    EXPECT_EQ(inbox->rows()[0]->categoryIcon(), QStringLiteral(":/icons/schedule_outlined.svg"));
    EXPECT_EQ(inbox->rows()[1]->ageLabel()->text(), QStringLiteral("3h ago"));
    // This entry has no category and gets the general icon.
    EXPECT_EQ(inbox->rows()[1]->categoryIcon(), QStringLiteral(":/icons/notifications_outlined.svg"));
}

TEST_F(InboxPage, TappingAnUnreadEntryMarksItReadStoresItAndOpensItsRoute)
{
    store({entry("Timer", kHour, R"(,"data":{"route":"/planner"})"), entry("Other", 2 * kHour)});
    NotificationsScreen* inbox = openInbox();
    ASSERT_NE(inbox, nullptr);
    inbox->rows()[0]->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/planner"));
    // Two entries were unread and one was tapped, which leaves 1.
    EXPECT_EQ(m_context->unreadNotificationCount().value(), 1);
    EXPECT_TRUE(stored().front().contains(QStringLiteral(R"("isRead":true)")));
    // The other entry still has no isRead key at all: marking one as read leaves its neighbour
    // alone.
    EXPECT_FALSE(stored().back().contains(QStringLiteral("isRead")));
}

TEST_F(InboxPage, TappingAReadEntryWritesNothingButStillOpensItsRoute)
{
    store({entry("Done", kHour, R"(,"isRead":true,"data":{"route":"/shopping"})")});
    const QStringList before = stored();
    // No entry is unread, so 7 is deliberately wrong. If opening the page or tapping the row
    // recounted, the number would change.
    m_context->unreadNotificationCount().set(7);
    NotificationsScreen* inbox = openInbox();
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->markAllReadButton(), nullptr);
    inbox->rows()[0]->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/shopping"));
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(m_context->unreadNotificationCount().value(), 7);
}

TEST_F(InboxPage, MarkAllReadIsShownWhileAnyIsUnreadAndGoneAfterUse)
{
    // Three kinds of entry: isRead as text, no isRead, and text that is not valid JSON.
    store({entry("One", kHour, R"(,"isRead":"true")"), entry("Two", 2 * kHour), QStringLiteral("{broken")});
    NotificationsScreen* inbox = openInbox();
    ASSERT_NE(inbox, nullptr);
    ASSERT_NE(inbox->markAllReadButton(), nullptr); // "true" as a text is unread
    inbox->markAllReadButton()->click();
    settle();
    EXPECT_EQ(inbox->markAllReadButton(), nullptr);
    // The broken entry stays in the list but does not count as unread.
    EXPECT_EQ(m_context->unreadNotificationCount().value(), 0);
    const QStringList after = stored();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after.back(), QStringLiteral("{broken")); // kept as it was, not dropped
}

TEST_F(InboxPage, AnEmptyInboxSaysSo)
{
    // Nothing is stored first, so a missing list must behave like an empty one.
    NotificationsScreen* inbox = openInbox();
    ASSERT_NE(inbox, nullptr);
    EXPECT_NE(inbox->emptyView(), nullptr);
    EXPECT_TRUE(inbox->rows().isEmpty());
}

struct ShotCase {
    const char* name;
    ThemeMode mode;
};

class InboxPageShots : public InboxPage, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(InboxPageShots, EntriesAndEmpty)
{
    apply(AppColorTheme::quillmere, GetParam().mode);
    const QString suffix = GetParam().mode == ThemeMode::dark ? QStringLiteral("_dark") : QStringLiteral("_light");
    NotificationsScreen* empty = openInbox();
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("inbox_empty") + suffix).isEmpty());
    m_router.back();
    settle();
    // Qt holds back objects marked with deleteLater() until the event loop gets to them. Handling
    // them now removes what the first visit left before the inbox opens again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The ages run from five minutes to nine days, so the picture shows several forms of the age
    // label beside different categories and one read entry.
    store({entry("Your bread is ready", 5 * 60'000, R"(,"category":"cooking")"),
        entry("Ben followed you", 3 * kHour, R"(,"category":"community")"),
        entry("Ten recipes saved!", 30 * kHour, R"(,"category":"achievement","isRead":true)"),
        entry("Weekly quest: plan three dinners", 9 * 24 * kHour, R"(,"category":"quest")"),
        QStringLiteral(R"({"body":"A message without a title or a time, long enough to need a second line in the row so that the ellipsis shows at its end."})")});
    ASSERT_NE(openInbox(), nullptr);
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("inbox_entries") + suffix).isEmpty());
}

// Each mode saves an empty and a filled inbox, four pictures in all.
INSTANTIATE_TEST_SUITE_P(Themes, InboxPageShots,
    ::testing::Values(ShotCase{"Light", ThemeMode::light}, ShotCase{"Dark", ThemeMode::dark}), ParamName());

} // namespace notifications_screen_test
