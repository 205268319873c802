/*
 * Runs the moderation panel against a fake account service and checks its cards, chips, toasts and
 * the requests the service recorded. A test fills the fake queues and adds its faults first, signs
 * in, then calls openPanel, which pushes the panel onto the router and, unless told otherwise,
 * waits until the four queues are loaded and their cards built. The back arrow's delay runs on a
 * manual timer shared between test and panel, and the panel's close action merely sets a flag, so
 * a test that opens several panels must close each page by its key. The card text rules are tested
 * apart, without a window, through ModerationQueueCard::faceOf.
 */
#include "../family/family_fixture.h"

#include "l10n/app_localizations_delegate.h"
#include "support/manual_debounce_timer.h"
#include "ui/screens/community/admin_moderation_screen.h"
#include "ui/screens/community/moderation_queue_card.h"
#include "ui/screens/community/moderation_stat_chip.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quillmere::test {
namespace admin_moderation_screen_test {

using Kind = ModerationQueueCard::Kind;
using Queue = FakeModerationStore::Queue;

// Takes the parsed value without looking at whether parsing failed, so callers must pass
// well-formed JSON; a typo in a literal would show up later as missing fields.
Json entryJson(const char* text)
{
    return parseJson(QByteArrayView(text)).value;
}

// Holds the state of the panel opened last: m_backTimer and m_pageKey are overwritten by the next
// openPanel, so close the old page before opening another.
class AdminModerationTest : public FamilyTest {
protected:
    // Opens the panel as a page over the current one, with the back arrow's second in hand.
    AdminModerationScreen* openPanel(int width = 1200, bool waitForQueues = true)
    {
        // The window gets its size before the page is pushed, so the panel is laid out at this
        // width from the start.
        m_window->resize(width, 800);
        settle();
        // A fresh timer for this panel keeps the callback of an earlier one from being run by
        // elapse().
        m_backTimer = std::make_shared<ManualDebounceTimer>();
        AdminModerationScreen* panel = nullptr;
        // The builder writes to the local variable panel by reference, so it has to run before
        // openPanel returns. The settle() after the push gives it that chance, and the check below
        // catches a builder that was never called.
        m_pageKey = m_router.pushPage([this, &panel](QWidget* parent) {
            AdminModerationScreen::Parts parts;
            // The panel takes a unique_ptr and destroys its timer; the forwarder lets it do so
            // while the test still holds the real one.
            parts.backTimer = std::make_unique<ForwardTimer>(m_backTimer);
            // Closing is recorded, not done: the page stays on the router after a click on the
            // arrow until closePage is called.
            parts.close = [this] { m_closed = true; };
            panel = new AdminModerationScreen(m_context->admin(), m_context->clock(), std::move(parts), parent);
            return panel;
        });
        settle();
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value. Callers follow with their own ASSERT_NE before they use the panel.
        EXPECT_NE(panel, nullptr);
        // With waitForQueues false the panel is returned while its load is still running, which is
        // what the back arrow test needs.
        if (panel && waitForQueues)
            EXPECT_TRUE(waitUntil([panel] { return ready(panel); }));
        settle();
        return panel;
    }

    // The test keeps the manual timer; the panel owns this forwarder to it.
    class ForwardTimer final : public DebounceTimer {
    public:
        // Shares ownership of the timer, so it stays valid whichever of test and panel goes first.
        explicit ForwardTimer(std::shared_ptr<ManualDebounceTimer> timer) : m_timer(std::move(timer)) {}
        void setCallback(std::function<void()> callback) override { m_timer->setCallback(std::move(callback)); }
        void start() override { m_timer->start(); }
        bool isActive() const override { return m_timer->isActive(); }

    private:
        std::shared_ptr<ManualDebounceTimer> m_timer;
    };

    // Loaded, with every card made.
    static bool ready(const AdminModerationScreen* panel) { return !panel->isLoading() && !panel->isBuilding(); }

    // Keeps the order of panel->cards(), so first() is the first card of that kind. A reload can
    // replace cards, so the tests call this again afterwards instead of keeping old pointers.
    static QList<ModerationQueueCard*> cardsOf(const AdminModerationScreen* panel, Kind kind)
    {
        QList<ModerationQueueCard*> found;
        for (ModerationQueueCard* card : panel->cards()) {
            if (card->kind() == kind)
                found.append(card);
        }
        return found;
    }

    // Returns texts and not numbers, since a queue that failed shows a dash in place of a count.
    // The order is that of the chips; the flags queue is the second of the four.
    static QStringList chipCounts(const AdminModerationScreen* panel)
    {
        QStringList counts;
        for (const ModerationStatChip* chip : panel->chips())
            counts.append(chip->countText());
        return counts;
    }

    // Adds up the reads of all four queues, so one complete load raises the result by 4. A
    // difference of 0 means that nothing was reloaded.
    int queueReads() const
    {
        int count = 0;
        for (const char* path : {"/v1/admin/publications", "/v1/admin/flags", "/v1/admin/reports", "/v1/admin/account-reports"})
            count += calls("GET", QString::fromLatin1(path));
        return count;
    }

    // Puts two entries into each of the four queues, so a full load gives four chips reading 2.
    // The panel must be opened after this, or its first load finds nothing.
    void seedTwo()
    {
        m_account.fake.moderation().seed(2, kNowMs);
        signIn(QStringLiteral("admin"));
    }

    // Elapsed by hand in place of the arrow's one second wait.
    std::shared_ptr<ManualDebounceTimer> m_backTimer;
    // Names the pushed page for closePage; valid for the latest openPanel.
    quint64 m_pageKey = 0;
    // Set by the panel's close action and not reset by openPanel.
    bool m_closed = false;
    // The three accents are measured from real toasts at the start of the decision test, so a
    // change of theme colours does not break it.
    QColor m_errorAccent;
    QColor m_infoAccent;
    QColor m_successAccent;
};

// One decision with its expected request and both outcomes. A row is run twice, once refused by
// the service and once accepted.
struct DecisionCase {
    const char* name;
    Kind kind;
    // 0 is the card's first button, anything else its second.
    int button;
    const char* path;  // the decision's route
    // Compared byte for byte with the sent body, so key order and spacing count.
    const char* body;
    const char* toast; // on success
    bool informs;      // an information toast, else a success toast
    // The error toast when the service answers 500. It names the action that failed, not the
    // server's own error text.
    const char* failure;
};

// Eight rows with two outcomes make 16 runs over one signed-in session. After a refusal the card
// must be usable again with no new read; after a success the decided entry must be gone by way of
// a reload.
TEST_F(AdminModerationTest, EachDecisionSendsItsRequestShowsItsToastAndReloadsOnlyOnSuccess)
{
    // The paths hold the id of the first seeded entry of the queue, such as pp1 for the first
    // publication, so they also prove that the clicked card sends its own id.
    const DecisionCase cases[] = {
        {"publication, approve", Kind::publication, 0, "/v1/admin/publications/pp1/approve", "{}", "\"Cookbook 1\" approved", false,
            "Failed to approve"},
        {"publication, remove", Kind::publication, 1, "/v1/admin/publications/pp1/remove", "{}", "\"Cookbook 1\" removed", true,
            "Failed to remove"},
        {"report, remove content", Kind::report, 0, "/v1/admin/reports/pr1/resolve", R"({"action":"remove"})",
            "Content removed & report resolved", true, "Failed to resolve report"},
        {"report, dismiss", Kind::report, 1, "/v1/admin/reports/pr1/resolve", R"({"action":"dismiss"})", "Report dismissed", false,
            "Failed to resolve report"},
        {"flag, remove content", Kind::flag, 0, "/v1/admin/flags/pf1/approve", "{}", "Flag approved (publication removed)", true,
            "Failed to approve flag"},
        {"flag, dismiss", Kind::flag, 1, "/v1/admin/flags/pf1/reject", "{}", "Flag rejected (publication kept)", false,
            "Failed to reject flag"},
        {"account report, remove content", Kind::accountReport, 0, "/v1/admin/account-reports/pa1/resolve", R"({"action":"resolve"})",
            "Account report resolved", true, "Failed to resolve report"},
        {"account report, dismiss", Kind::accountReport, 1, "/v1/admin/account-reports/pa1/resolve", R"({"action":"dismiss"})",
            "Account report dismissed", false, "Failed to resolve report"},
    };
    signIn(QStringLiteral("admin"));
    // The accent of each kind of toast, as the toasts themselves show it.
    const auto accentOf = [this](void (*show)(QWidget*, const QString&)) {
        // Shows a probe toast, reads its colour and removes it, so that the next probe or the
        // first case does not read a leftover.
        show(m_window.get(), QStringLiteral("probe"));
        const QColor accent = AppSnackbar::current()->accent();
        AppSnackbar::dismiss();
        return accent;
    };
    m_errorAccent = accentOf(&AppSnackbar::error);
    m_infoAccent = accentOf(&AppSnackbar::info);
    m_successAccent = accentOf(&AppSnackbar::success);
    // If both accents were equal, the check of c.informs below could not tell an information toast
    // from a success toast.
    ASSERT_NE(m_infoAccent, m_successAccent);
    for (const DecisionCase& c : cases) {
        for (const bool fails : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (fails ? ", failing" : ", accepted"));
            // The expected paths name the same ids in all runs, so the store is emptied and seeded
            // anew instead of being added to. It also brings back the entry that an accepted
            // decision took away.
            m_account.fake.moderation().clear();
            m_account.fake.moderation().seed(2, kNowMs);
            // Removes the 500 of the failing run, which would otherwise hit the accepted run of
            // the same row.
            m_account.fake.clearFaults();
            if (fails)
                m_account.fake.addFault("POST", QString::fromLatin1(c.path), 0, FakeFault{500, R"({"error":"boom"})"});
            AdminModerationScreen* panel = openPanel();
            ASSERT_NE(panel, nullptr);
            // The wait below ends at the first non-empty toast, so an older one must be gone
            // before the click.
            AppSnackbar::dismiss();
            // Checked before first() is called, which must not be used on an empty list.
            ASSERT_EQ(cardsOf(panel, c.kind).size(), 2);
            ModerationQueueCard* card = cardsOf(panel, c.kind).first();
            // Read after the panel has finished loading, so its own four reads are not taken for a
            // reload.
            const int readsBefore = queueReads();
            QTest::mouseClick(c.button == 0 ? card->firstButton() : card->secondButton(), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([this] { return !toast().isEmpty(); }));
            // The loop keeps the last POST, since the record can also hold those of earlier runs.
            // If none was sent, the path stays empty and the comparison fails.
            HttpRequest decision;
            for (const HttpRequest& request : m_account.fake.requests()) {
                if (request.method == "POST")
                    decision = request;
            }
            EXPECT_EQ(decision.path, QString::fromLatin1(c.path));
            EXPECT_EQ(decision.body, QByteArray(c.body));
            const QColor accent = AppSnackbar::current()->accent();
            if (fails) {
                EXPECT_EQ(toast(), QString::fromUtf8(c.failure));
                EXPECT_EQ(accent, m_errorAccent);
                // Gives an unwanted reload the time to send its reads before they are counted.
                settle();
                EXPECT_EQ(queueReads(), readsBefore);
                ASSERT_EQ(cardsOf(panel, c.kind).size(), 2);
                EXPECT_FALSE(cardsOf(panel, c.kind).first()->isBusy());
                EXPECT_TRUE(cardsOf(panel, c.kind).first()->firstButton()->isEnabled());
            } else {
                EXPECT_EQ(toast(), QString::fromUtf8(c.toast));
                EXPECT_EQ(accent, c.informs ? m_infoAccent : m_successAccent);
                // Two were seeded and one decided, so one is left. Waiting for ready() as well
                // makes sure that the count comes from a finished load.
                ASSERT_TRUE(waitUntil([panel, &c] { return ready(panel) && cardsOf(panel, c.kind).size() == 1; }));
                // One read for each of the four queues, so exactly one reload: with 4 reads before
                // the click there are 8 after it.
                EXPECT_EQ(queueReads(), readsBefore + 4);
            }
            m_router.closePage(m_pageKey);
            settle();
        }
    }
}

// Runs the panel in German and expects the approval toast with the title in straight double
// quotes, in the same wording as in the English run.
TEST_F(AdminModerationTest, ThePublicationToastsQuoteTheTitleInEveryLanguage)
{
    const auto german = lookupAppLocalizations(AppLocale(QStringLiteral("de")));
    m_window->findChild<LocalizationScope*>()->setLocale(AppLocale(QStringLiteral("de")));
    // The entry has no more than an id and a title, so the name in the toast can come from nowhere
    // else.
    m_account.fake.moderation().add(Queue::publications, QJsonObject{{"id", "p9"}, {"title", "Soup"}});
    signIn(QStringLiteral("admin"));
    AdminModerationScreen* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    AppSnackbar::dismiss();
    ASSERT_EQ(cardsOf(panel, Kind::publication).size(), 1);
    // Proves that the German texts are in use; without it the toast check would also pass in a
    // window that had stayed English.
    EXPECT_EQ(cardsOf(panel, Kind::publication).first()->firstButton()->text(), german->adminApprove());
    QTest::mouseClick(cardsOf(panel, Kind::publication).first()->firstButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), QStringLiteral("\"Soup\" approved"));
}

// A panel whose four queues all failed once read "All clear!".
TEST_F(AdminModerationTest, WhenEveryQueueFailsThePanelSaysSoWithRetry)
{
    seedTwo();
    // The faults are in place before the panel opens, so its first load meets all four.
    for (const char* path : {"/v1/admin/publications", "/v1/admin/flags", "/v1/admin/reports", "/v1/admin/account-reports"})
        m_account.fake.addFault("GET", QString::fromLatin1(path), 0, FakeFault{503, R"({"error":"down"})"});
    AdminModerationScreen* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->errorState(), nullptr);
    EXPECT_EQ(panel->allClear(), nullptr);
    // With no queue loaded there are no chips at all, not four dashes; dashes belong to the case
    // where some of the queues answered.
    EXPECT_TRUE(panel->chips().isEmpty());
    ASSERT_NE(panel->retryButton(), nullptr);
    // Lifted before the click, so that the retry finds a working service.
    m_account.fake.clearFaults();
    QTest::mouseClick(panel->retryButton(), Qt::LeftButton);
    // ready() alone could already hold in the error state, before the retry has begun; asking for
    // cards as well waits for its result.
    ASSERT_TRUE(waitUntil([panel] { return ready(panel) && !panel->cards().isEmpty(); }));
    EXPECT_EQ(panel->errorState(), nullptr);
    EXPECT_EQ(chipCounts(panel), (QStringList{"2", "2", "2", "2"}));
}

// One failed queue must not hide the other three, and must not look empty either: its chip shows a
// dash, a notice says the view is partial, and a retry is offered.
TEST_F(AdminModerationTest, AQueueThatFailedShowsADashNotAnEmptyQueue)
{
    seedTwo();
    // A fault with status 0 and just a delay, as in the slow cases, still lets the answer through.
    // Here the last field makes the read fail, without any HTTP status.
    m_account.fake.addFault("GET", QStringLiteral("/v1/admin/flags"), 0, FakeFault{0, {}, 0, true});
    AdminModerationScreen* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(chipCounts(panel), (QStringList{"2", "–", "2", "2"}));
    EXPECT_NE(panel->partialNotice(), nullptr);
    EXPECT_NE(panel->retryButton(), nullptr);
    EXPECT_TRUE(cardsOf(panel, Kind::flag).isEmpty());
    EXPECT_EQ(cardsOf(panel, Kind::report).size(), 2);
    EXPECT_EQ(panel->allClear(), nullptr);
}

TEST_F(AdminModerationTest, OnlyTheAdministratorIsServedAndARefusalIsAnErrorNotAllClear)
{
    m_account.fake.moderation().seed(2, kNowMs);
    // This user is not the administrator, so the service refuses the reads although the queues
    // hold entries.
    signIn(QStringLiteral("u1"));
    AdminModerationScreen* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // The panel does ask: the refusal comes from the service, not from a check of the user
    // beforehand.
    EXPECT_EQ(m_account.fake.requests().last().path.startsWith(u"/v1/admin/"), true);
    EXPECT_NE(panel->errorState(), nullptr);
    EXPECT_EQ(panel->allClear(), nullptr);
    // A refused queue is read once and not tried again by itself.
    EXPECT_EQ(calls("GET", u"/v1/admin/flags"), 1);
}

// With 60 waiting, the chip shows the 50 entries that were loaded, not the full length of the
// queue.
TEST_F(AdminModerationTest, SixtyQueuedShowFiftyInEachQueue)
{
    m_account.fake.moderation().seed(60, kNowMs);
    signIn(QStringLiteral("admin"));
    AdminModerationScreen* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(chipCounts(panel), (QStringList{"50", "50", "50", "50"}));
    for (const Kind kind : {Kind::publication, Kind::report, Kind::flag, Kind::accountReport})
        EXPECT_EQ(cardsOf(panel, kind).size(), 50);
    for (const HttpRequest& request : m_account.fake.requests()) {
        // The limit must be the last parameter and have another one before it, because the
        // comparison includes the ampersand.
        if (request.path.startsWith(u"/v1/admin/"))
            EXPECT_TRUE(request.query.endsWith(u"&limit=50")) << request.query.toStdString();
    }
}

// Zero is a real answer: chips reading 0 and the all-clear view appear when all four reads
// succeeded and were empty.
TEST_F(AdminModerationTest, EmptyQueuesShowZeroChipsAndAllClear)
{
    signIn(QStringLiteral("admin"));
    AdminModerationScreen* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(chipCounts(panel), (QStringList{"0", "0", "0", "0"}));
    ASSERT_NE(panel->allClear(), nullptr);
    EXPECT_TRUE(panel->cards().isEmpty());
    EXPECT_EQ(panel->partialNotice(), nullptr);
}

TEST_F(AdminModerationTest, TheBackArrowComesAfterASecondAndClosesThePage)
{
    signIn(QStringLiteral("admin"));
    // The queues are slow: the arrow does not wait for them.
    m_account.fake.addFault("GET", QStringLiteral("/v1/admin/flags"), 0, FakeFault{0, {}, 400});
    AdminModerationScreen* panel = openPanel(1200, false);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isLoading());
    EXPECT_FALSE(panel->isBackShown());
    // The panel's flag and the button's real visibility are both checked, as either could be wrong
    // alone.
    EXPECT_FALSE(panel->backButton()->isVisible());
    m_backTimer->elapse();
    EXPECT_TRUE(panel->isBackShown());
    EXPECT_TRUE(panel->backButton()->isVisible());
    EXPECT_TRUE(panel->isLoading());
    QTest::mouseClick(panel->backButton(), Qt::LeftButton);
    EXPECT_TRUE(m_closed);
    // The click left the page open, so the slow answer is awaited here and does not arrive during
    // teardown.
    ASSERT_TRUE(waitUntil([panel] { return ready(panel); }));
}

TEST_F(AdminModerationTest, ADoubleTapSendsOneRequestAndTheButtonsWaitForIt)
{
    seedTwo();
    // Keeps the first request open for 300 ms, so the later clicks fall in the time when the card
    // is busy.
    m_account.fake.addFault("POST", QStringLiteral("/v1/admin/flags/pf1/reject"), 0, FakeFault{0, {}, 300});
    AdminModerationScreen* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ModerationQueueCard* card = cardsOf(panel, Kind::flag).first();
    QTest::mouseClick(card->secondButton(), Qt::LeftButton);
    // Busy takes effect within the click itself, before any answer; otherwise a second tap could
    // slip through.
    EXPECT_TRUE(card->isBusy());
    EXPECT_FALSE(card->firstButton()->isEnabled());
    EXPECT_FALSE(card->secondButton()->isEnabled());
    QTest::mouseClick(card->secondButton(), Qt::LeftButton);
    QTest::mouseClick(card->firstButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([panel] { return ready(panel) && cardsOf(panel, Kind::flag).size() == 1; }));
    // Both routes are added up, since one stray click went to the approve button. Three clicks
    // must give a sum of 1.
    EXPECT_EQ(calls("POST", u"/v1/admin/flags/:id/reject") + calls("POST", u"/v1/admin/flags/:id/approve"), 1);
    EXPECT_EQ(m_account.fake.moderation().decisions().size(), 1);
}

// Two loads overlap and answer in reverse order. The panel must keep the result of the load
// started last, whichever answer arrives last.
TEST_F(AdminModerationTest, TheLoadStartedLastDecidesWhatShows)
{
    seedTwo();
    AdminModerationScreen* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // The next load answers slowly with two; the one after it quickly with three.
    m_account.fake.addFault("GET", QStringLiteral("/v1/admin/publications"), calls("GET", u"/v1/admin/publications") + 1,
        FakeFault{0, {}, 400});
    panel->reload();
    // The slow load has to be on its way before the third entry is added, or its answer could hold
    // three as well and the two loads could not be told apart.
    ASSERT_TRUE(m_account.fake.waitForRequests(m_account.fake.requests().size() + 3));
    m_account.fake.moderation().add(Queue::publications, QJsonObject{{"id", "late"}, {"title", "Late"}});
    panel->reload();
    ASSERT_TRUE(waitUntil([panel] { return ready(panel); }));
    EXPECT_EQ(cardsOf(panel, Kind::publication).size(), 3);
    // The slow answer arrives after and is dropped.
    QTest::qWait(500);
    // The 500 ms outlast the delay of 400, so the old answer has come by now. Had it been taken,
    // the count would have dropped from 3 to 2.
    EXPECT_FALSE(panel->isLoading());
    EXPECT_EQ(cardsOf(panel, Kind::publication).size(), 3);
}

TEST_F(AdminModerationTest, AReportTitleOpensItsPublicationOnlyWithAnId)
{
    // The first report names a publication with an id, the second one with just a title, so the
    // second has nowhere to lead.
    m_account.fake.moderation().add(Queue::reports,
        QJsonObject{{"id", "r1"}, {"publication", QJsonObject{{"id", "pub7"}, {"title", "Soup"}}}});
    m_account.fake.moderation().add(Queue::reports, QJsonObject{{"id", "r2"}, {"publication", QJsonObject{{"title", "Stew"}}}});
    signIn(QStringLiteral("admin"));
    AdminModerationScreen* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    const QList<ModerationQueueCard*> reports = cardsOf(panel, Kind::report);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[1]->findChild<QWidget*>(QStringLiteral("moderationCardLink")), nullptr);
    const QString before = m_router.currentLocation();
    // Without a link there is nothing to click, so the action is called directly; it must leave
    // the location alone.
    reports[1]->openTitle();
    settle();
    EXPECT_EQ(m_router.currentLocation(), before);
    EXPECT_NE(reports[0]->findChild<QWidget*>(QStringLiteral("moderationCardLink")), nullptr);
    // The position is relative to the card, while geometry() is relative to the label's parent. If
    // the layout changes, this point must still fall on the title, or the location stays as it
    // was.
    QTest::mouseClick(reports[0], Qt::LeftButton, {}, reports[0]->titleLabel()->geometry().center() + QPoint(12, 12));
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/community/pub7"));
}

// Opens the panel through openAdminModeration, with the real close action, in contrast to
// openPanel, whose close just sets a flag.
TEST_F(AdminModerationTest, OpenedOverAPageItClosesByItsBackArrowAndTellsTheCaller)
{
    seedTwo();
    // A counter and not a flag, so that a caller told twice would be noticed.
    int closed = 0;
    AdminModerationScreen* panel = openAdminModeration(m_shell, *m_context, [&closed] { ++closed; });
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([panel] { return ready(panel); }));
    EXPECT_TRUE(panel->isVisible());
    // Becomes null when the panel is deleted; the raw pointer must not be used after that.
    QPointer<AdminModerationScreen> held(panel);
    // The arrow's own action, without waiting for its second.
    panel->backButton()->click();
    ASSERT_TRUE(waitUntil([&held] { return held.isNull(); }));
    EXPECT_EQ(closed, 1);
}

// Checks the texts of a card straight from its JSON. Empty strings count as missing, so an empty
// e-mail or details line is left out, and an unreadable createdAt drops the age line instead of
// showing an error.
TEST(ModerationCardFace, MissingFieldsTakeTheirDefaultsAndOptionalLinesAreLeftOut)
{
    const auto en = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    // Noon UTC of the day on which the full report was created. Its 09:00 therefore reads "3 hours
    // ago", and noon of the day before, exactly 24 hours back, reads "a day ago".
    constexpr qint64 now = 1'765'800'000'000;
    // Flattens a face into one list, title first, so that a single comparison covers text, order
    // and left-out lines.
    const auto texts = [](const ModerationQueueCard::Face& face) {
        QStringList lines{face.title};
        for (const ModerationQueueCard::Line& line : face.lines)
            lines.append(line.text);
        return lines;
    };
    // The default for a missing reason differs by kind: "No reason given" for a report, "unknown"
    // for a flag and "No reason" for an account report. Markup in a title comes through unchanged.
    const struct {
        const char* name;
        Kind kind;
        const char* json;
        QStringList lines; // title first
    } cases[] = {
        {"bare publication", Kind::publication, R"({"id":"a"})", {"Untitled", "By Unknown · 0 recipes"}},
        {"publication", Kind::publication, R"({"id":"a","title":"Soups","publisher":{"name":"Ben"},"recipeCount":1})",
            {"Soups", "By Ben · 1 recipe"}},
        {"bare report", Kind::report, R"({"id":"a","createdAt":"not a date"})", {"Unknown", "Reported by: Unknown", "Reason: No reason given"}},
        {"report", Kind::report,
            R"({"id":"a","publication":{"id":"p","title":"<b>Soup</b>"},"reporter":{"name":"Ann"},"reason":"spam","details":"Copied","createdAt":"2025-12-15T09:00:00Z"})",
            {"<b>Soup</b>", "Reported by: Ann", "Reason: spam", "Copied", "3 hours ago"}},
        {"bare flag", Kind::flag, R"({"id":"a","details":""})", {"Unknown", "Reason: unknown"}},
        {"bare account report", Kind::accountReport, R"({"id":"a","reported":{"email":""}})",
            {"Unknown", "Reported by: Unknown", "Reason: No reason"}},
        {"account report", Kind::accountReport,
            R"({"id":"a","reported":{"name":"Spam Co","email":"s@example.org"},"reporter":{"name":"Ann"},"reason":"harassment","createdAt":"2025-12-14T12:00:00Z"})",
            {"Spam Co", "s@example.org", "Reported by: Ann", "Reason: harassment", "a day ago"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ModerationQueueCard::Face face = ModerationQueueCard::faceOf(c.kind, entryJson(c.json), *en, now);
        EXPECT_EQ(texts(face), c.lines);
        EXPECT_EQ(face.id, QStringLiteral("a"));
    }
    const ModerationQueueCard::Face linked =
        ModerationQueueCard::faceOf(Kind::report, entryJson(R"({"id":"a","publication":{"id":"p"}})"), *en, now);
    EXPECT_EQ(linked.publicationId, QStringLiteral("p"));
    // No publication means no id at all rather than an empty one; this is the state in which a
    // report's title has nothing to open.
    EXPECT_FALSE(ModerationQueueCard::faceOf(Kind::report, entryJson(R"({"id":"a"})"), *en, now).publicationId);
}

// Two themes, two widths and three states give 12 pictures. The check is that each was saved, not
// what it shows.
TEST_F(AdminModerationTest, Screenshots)
{
    signIn(QStringLiteral("admin"));
    const struct {
        const char* name;
        int seeded;
        bool failing;
    } faces[] = {{"full", 3, false}, {"all_clear", 0, false}, {"error", 3, true}};
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        for (const int width : {390, 1280}) {
            for (const auto& face : faces) {
                m_account.fake.moderation().clear();
                m_account.fake.moderation().seed(face.seeded, kNowMs);
                m_account.fake.clearFaults();
                // The route pattern covers all four queues with one fault, which leads to the full
                // error view.
                if (face.failing)
                    m_account.fake.addFault("GET", QStringLiteral("/v1/admin/:queue"), 0, FakeFault{403, R"({"error":"forbidden"})"});
                AdminModerationScreen* panel = openPanel(width);
                ASSERT_NE(panel, nullptr);
                // Brings the back arrow into the picture without the wait.
                m_backTimer->elapse();
                AppSnackbar::dismiss();
                settle();
                // The first arg() fills two places and the second puts the width into the
                // remaining one, as in admin_moderation_full_light_390.
                const QString file = QStringLiteral("admin_moderation_%1_%2_%3").arg(QString::fromLatin1(face.name),
                    mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light")).arg(width);
                EXPECT_FALSE(saveScreenshot(m_window.get(), file).isEmpty());
                m_router.closePage(m_pageKey);
                settle();
            }
        }
    }
}

} // namespace admin_moderation_screen_test
} // namespace quillmere::test
