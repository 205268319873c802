// The About page over the account harness's plugins: what each row asks the URL launcher, what a
// link that cannot be opened says (only while the page is shown), the footer's year, and the
// addresses built from the build settings.
#include "../../account_shell_fixture.h"

#include "platform/plugin_registry.h"
#include "router/route_table.h"
#include "ui/screens/settings/about_link_row.h"
#include "ui/screens/settings/about_screen.h"
#include "utils/app_version.h"

#include <QFuture>
#include <QPromise>
#include <qcoro/qcorofuture.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quillmere;
using namespace quillmere::test;

namespace about_screen_test {

using Link = AboutScreen::Link;

// Tests share one list of launched addresses through this fixture. The toast is read from the
// snackbar's static current(), so a message left by an earlier step is visible until it is
// dismissed or gone.
class AboutPage : public AccountShellTest {
protected:
    AboutScreen* openAbout() { return open<AboutScreen>(routeLocation(Route::About), 700); }

    MethodChannel& launcherChannel() { return m_account.plugins.ensureChannel(QStringLiteral("quillmere/url_launcher")); }

    // Every address the launcher is asked for, each answered with `reply`.
    void recordLaunches(ChannelReply reply)
    {
        // The handler answers each call with the same copied reply and notes the "url" argument
        // before answering, so an address is recorded even when the reply is a refusal. A call
        // without that key would be recorded as an empty string, which the list comparisons would
        // show.
        launcherChannel().setHandler([this, reply](const QString&, const QVariant& arguments) {
            m_asked.append(arguments.toMap().value(QStringLiteral("url")).toString());
            return reply;
        });
    }

    static QString toastText()
    {
        // No toast and a toast with an empty text both come back as an empty string, so comparing
        // with QString() is how the tests say that nothing was shown.
        const SnackbarToast* toast = AppSnackbar::current();
        return toast ? toast->message() : QString();
    }

    QStringList m_asked;
};

TEST_F(AboutPage, ShowsTheVersionAtOnceAndTheWebsiteHost)
{
    AboutScreen* page = openAbout();
    ASSERT_NE(page, nullptr);
    // Without this guard an empty version would let the next check pass with a bare "v" on both
    // sides.
    ASSERT_FALSE(appVersion().isEmpty());
    EXPECT_EQ(page->versionText(), QStringLiteral("v") + appVersion());
    EXPECT_EQ(page->row(Link::website)->subtitle(), QStringLiteral("quillmere.app"));
    EXPECT_TRUE(page->showsIconPicture());
    // The test clock stands in December 2025.
    EXPECT_EQ(page->footerText(), QStringLiteral("© 2025 Quillmere"));
}

TEST_F(AboutPage, EachRowAsksTheLauncherForItsAddressAndTheCommunityAndBugRowsShareOne)
{
    const struct {
        Link link;
        const char* url;
    } cases[] = {
        {Link::website, "https://quillmere.app"},
        {Link::privacy, "https://quillmere.app/privacy"},
        {Link::terms, "https://quillmere.app/terms"},
        {Link::community, "https://discord.gg/quillmere"},
        {Link::bugReport, "https://discord.gg/quillmere"},
        {Link::rateApp, "https://quillmere.app/download"},
    };
    recordLaunches(ChannelReply::success(true));
    AboutScreen* page = openAbout();
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The list starts empty for each row, so the equality below also proves that one click
        // makes exactly one request, not just that the address turns up somewhere.
        m_asked.clear();
        page->row(c.link)->click();
        settle();
        EXPECT_EQ(m_asked, QStringList{QString::fromLatin1(c.url)});
        EXPECT_EQ(toastText(), QString());
    }
}

TEST_F(AboutPage, ALinkThatIsRefusedFailsOrThrowsSaysItCouldNotBeOpened)
{
    const struct {
        const char* name;
        // A function instead of a ready reply, because the third case has to throw while the
        // handler is running.
        std::function<ChannelReply()> answer;
    } cases[] = {
        {"refused", [] { return ChannelReply::success(false); }},
        {"failed", [] { return ChannelReply::error(QStringLiteral("failed"), QStringLiteral("no browser")); }},
        {"threw", []() -> ChannelReply { throw std::runtime_error("plugin crashed"); }},
    };
    AboutScreen* page = openAbout();
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = c.answer;
        launcherChannel().setHandler([answer](const QString&, const QVariant&) { return answer(); });
        // All three cases expect the same sentence. Unless the previous toast goes first, the wait
        // below would be met at once by the old message and prove nothing about this case.
        AppSnackbar::dismiss();
        settle();
        page->row(Link::terms)->click();
        EXPECT_TRUE(waitUntil([] { return !toastText().isEmpty(); }));
        EXPECT_EQ(toastText(), QStringLiteral("Could not open https://quillmere.app/terms"));
    }
}

TEST_F(AboutPage, APageClosedBeforeTheAnswerSaysNothing)
{
    // Holds the launcher's reply back until finish() is called, which lets the test close the page
    // while the request is still open.
    QPromise<void> answer;
    QFuture<void> answered = answer.future();
    answer.start();
    int asked = 0;
    launcherChannel().setAsyncHandler([answered, &asked](QString, QVariant) -> QCoro::Task<ChannelReply> {
        ++asked;
        co_await answered;
        co_return ChannelReply::success(false);
    });
    AboutScreen* page = openAbout();
    ASSERT_NE(page, nullptr);
    page->row(Link::website)->click();
    settle();
    // Proves the request is really waiting before the page goes; otherwise silence at the end
    // could simply mean that nobody asked.
    ASSERT_EQ(asked, 1);
    ASSERT_TRUE(m_router.back());
    settle();
    // The handler now resumes and reports a refusal, the same reply that brings up a toast while
    // the page is open, so the missing toast comes down to the page having closed.
    answer.finish();
    settle();
    settle();
    EXPECT_EQ(toastText(), QString());
}

TEST(AboutFooter, TheYearIsTheLocalYearOfTheClockAcrossNewYearsEve)
{
    // 31 Dec 2025, 11:30 UTC: already New Year's Day in Auckland.
    const qint64 eveMorningUtc = QDateTime(QDate(2025, 12, 31), QTime(11, 30), QTimeZone::utc()).toMSecsSinceEpoch();
    // 1 Jan 2026, 03:00 UTC: still New Year's Eve in New York.
    const qint64 newYearUtc = QDateTime(QDate(2026, 1, 1), QTime(3, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    // Auckland is 13 hours ahead in December, so 11:30 UTC is 00:30 on 1 January 2026 there. New
    // York is 5 hours behind, so 03:00 UTC on 1 January is still 22:00 on 31 December 2025. The
    // UTC rows give the plain year for both instants.
    const struct {
        qint64 at;
        const char* zone;
        const char* line;
    } cases[] = {
        {eveMorningUtc, "UTC", "© 2025 Maker"},
        {eveMorningUtc, "Pacific/Auckland", "© 2026 Maker"},
        {eveMorningUtc, "America/New_York", "© 2025 Maker"},
        {newYearUtc, "UTC", "© 2026 Maker"},
        {newYearUtc, "America/New_York", "© 2025 Maker"},
    };
    for (const auto& c : cases) {
        const QTimeZone zone(QByteArray(c.zone));
        // Named zones come from the time zone data Qt finds on the machine; if one is missing, the
        // test stops here with its name instead of reporting a wrong year.
        ASSERT_TRUE(zone.isValid()) << c.zone;
        EXPECT_EQ(AboutScreen::copyrightLine(c.at, zone, QStringLiteral("Maker")), QString::fromUtf8(c.line)) << c.zone;
    }
}

TEST(AboutAddresses, PagesJoinTheSiteWithOneSlashAndTheHostDropsTheScheme)
{
    EXPECT_EQ(AboutScreen::webSitePage(QStringLiteral("https://quillmere.app"), QStringLiteral("/privacy")),
        QStringLiteral("https://quillmere.app/privacy"));
    // Both sides bring a slash here and only one may remain; in the case above only the page
    // brings one, and in the case below only the site does, after a port and a folder that must
    // both survive.
    EXPECT_EQ(AboutScreen::webSitePage(QStringLiteral("https://quillmere.app/"), QStringLiteral("/terms")),
        QStringLiteral("https://quillmere.app/terms"));
    EXPECT_EQ(AboutScreen::webSitePage(QStringLiteral("http://127.0.0.1:18105/site/"), QStringLiteral("privacy")),
        QStringLiteral("http://127.0.0.1:18105/site/privacy"));
    EXPECT_EQ(AboutScreen::hostOf(QStringLiteral("https://www.quillmere.app/")), QStringLiteral("www.quillmere.app"));
}

} // namespace about_screen_test
