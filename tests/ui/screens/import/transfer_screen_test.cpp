/*
 * Drives the transfer page through real clicks and key presses against a fake server, covering
 * both sending a library under a six-character code and receiving one. For a full hand-off, a
 * second app context over the same fake plays the sender, creates the code, and the page under
 * test claims it; the database, the signed-in account and the log are then examined. Faults and
 * fixed codes have to be set on the fake before the click that triggers the request. Requests
 * finish later, so tests wait on the screen's own state before they read results.
 */
#include "../../account_shell_fixture.h"

#include "database/app_database.h"
#include "platform/barcode_image_decoder.h"
#include "platform/secure_store.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "services/account/auth_service.h"
#include "services/sync/sync_service.h"
#include "services/transfer/transfer_error.h"
#include "services/transfer/transfer_service.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/screenshot.h"
#include "ui/screens/import/transfer_mode_card.h"
#include "ui/screens/import/transfer_screen.h"
#include "ui/widgets/cross_fade_stack.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace quillmere::test {

namespace transfer_screen_test {

using Screen = quillmere::TransferScreen;

// The id in each record has to match the user id passed to signIn beside it, since the token is
// minted for that id and the user is restored from this text.
const char* kAnnJson = R"({"id":"u1","email":"ann@example.org","name":"Ann"})";
const char* kBenJson = R"({"id":"u2","email":"ben@example.org","name":"Ben"})";

// Signs the context in as a saved session that the fake knows, as start-up restores it.
void signIn(AppContext& context, FakeServiceServer& fake, const QString& userId, const char* userJson)
{
    // Both the token and the user must be in the store before initialize() runs, because that call
    // is what turns them into a session.
    static_cast<void>(await(context.secureStore().write(AuthService::kTokenKey, fake.mintToken(userId))));
    static_cast<void>(await(context.secureStore().write(AuthService::kUserKey, QString::fromUtf8(userJson))));
    await(context.auth().initialize());
    // A failed ASSERT leaves this helper only; the calling test is marked as failed but carries on
    // with its next line.
    ASSERT_TRUE(context.authService().isSignedIn());
}

// Counts the rows the query returns, so callers write SELECT 1 with a condition and not SELECT
// COUNT, which would always give one row.
qint64 rows(AppContext& context, const char* sql)
{
    return await(context.database().database().customSelect(QString::fromUtf8(sql))).size();
}

class TransferScreenTest : public AccountShellTest {
protected:
    Screen* openTransfer(int width = 1200)
    {
        // The page of an earlier opening goes first, so the one found is the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return open<Screen>(routeLocation(Route::Transfer), width);
    }
    void finishFade(Screen* screen)
    {
        // Jumps the fade to its last moment, so a picture is not taken with two views blended
        // together and no real time is spent waiting.
        screen->views()->animation()->setCurrentTime(Screen::kFadeMs);
        settle();
    }
    // A second installation over the same fake, with a library of its own.
    std::unique_ptr<AppContext> otherDevice(TempDir& dir)
    {
        // The context uses the caller's directory for its files, so the TempDir must be declared
        // before the context and outlive it. Sharing m_account is what lets one device claim what
        // the other has sent.
        std::unique_ptr<AppContext> other = makeTestContext(dir, kNowMs, m_account);
        // The two ids are the ones the hand-off tests look for on the receiving side. The doubled
        // quote is SQL's way of writing one apostrophe.
        await(other->database().database().customStatement(QStringLiteral(
            "INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES "
            "('recipe_a1', 'starter', 'Ann''s soup', 1, 1), ('recipe_a2', 'starter', 'Ann''s bread', 1, 1)")));
        return other;
    }
};

TEST_F(TransferScreenTest, TheCodeFieldKeepsSixLettersAndDigitsInCapitals)
{
    struct Case {
        const char* name;
        const char* typed;
        bool pasted;
        const char* shown;
    };
    // Unwanted characters are dropped before the length is cut. "abc 123 xyz" loses its spaces and
    // is then cut to ABC123; cutting to six first would leave only ABC12. In the last case the
    // accented letter goes too, since only plain letters and digits count, and the seventh
    // character, 4, is cut.
    const Case cases[] = {
        {"typed with a dash", "ab-12c9", false, "AB12C9"},
        {"pasted with spaces", "abc 123 xyz", true, "ABC123"},
        {"accents and signs", "é1!b2?c3d4", true, "1B2C3D"},
    };
    Screen* screen = openTransfer();
    ASSERT_NE(screen, nullptr);
    // The code field belongs to the receiving view, so that view has to be chosen before anything
    // is typed.
    QTest::mouseClick(screen->receiveCard(), Qt::LeftButton);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->codeField()->clear();
        // insert() delivers the text in one piece as a paste does, while keyClicks sends one key
        // at a time; the field has to clean both.
        if (c.pasted)
            screen->codeField()->insert(QString::fromUtf8(c.typed));
        else
            QTest::keyClicks(screen->codeField(), QString::fromUtf8(c.typed));
        EXPECT_EQ(screen->codeField()->text(), QString::fromUtf8(c.shown));
    }
}

// No bundle carries the settings: the list of what moves does not promise them.
TEST_F(TransferScreenTest, WhatMovesLeavesTheSettingsOut)
{
    Screen* screen = openTransfer();
    ASSERT_NE(screen, nullptr);
    QStringList texts;
    // Labels without text are passed over, and the rest are compared as a complete list, so a line
    // added to the panel fails the test just as a removed one does.
    for (const QLabel* label : screen->findChild<QWidget*>(QStringLiteral("transferWhatMovesPanel"))->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts.append(label->text());
    EXPECT_EQ(texts, (QStringList{"What gets transferred:", "All recipes", "Cookbooks & categories", "Meal plans",
        "Shopping lists", "Account sign-in (if sender is logged in)"}));
}

TEST_F(TransferScreenTest, FiveCharactersSayTheCodeIsShortAndSendNothingUntilTheNextEdit)
{
    Screen* screen = openTransfer();
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->receiveCard(), Qt::LeftButton);
    QTest::keyClicks(screen->codeField(), QStringLiteral("AB12C"));
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(screen->receiveError(), u"Code must be 6 characters");
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("transferCodeError"))->isVisible());
    // The length is checked on the page itself: the fake must have seen no request for a code at
    // all.
    EXPECT_EQ(m_account.fake.callCount("GET", u"/v1/transfer/:code"), 0);
    // The sixth character clears the message as it is typed, with no second press of the import
    // button.
    QTest::keyClicks(screen->codeField(), QStringLiteral("9"));
    EXPECT_TRUE(screen->receiveError().isEmpty());
}

TEST_F(TransferScreenTest, ServerAnswersShowTheirSentenceInThePage)
{
    struct Case {
        const char* name;
        bool send;
        FakeFault fault;
        const char* shown;
    };
    // The body says "gone", but the page must show its own sentence for status 410, not the
    // server's word.
    FakeFault expired{410, R"({"error":"gone"})"};
    FakeFault unreachable;
    // The connection is cut before the request is handled, so the page gets no status at all and
    // has to report a connection problem.
    unreachable.drop = FakeFault::Drop::beforeProcessing;
    const Case cases[] = {
        {"an expired code", false, expired, "This transfer code has expired. Generate a new one."},
        {"no server to send to", true, unreachable, "No internet connection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults stay with the fake between rounds, so the ones from the case before are removed
        // first.
        m_account.fake.clearFaults();
        // Set before the page opens, because pressing the send card starts the upload straight
        // away.
        m_account.fake.addFault(c.send ? "POST" : "GET",
            c.send ? QStringLiteral("/v1/transfer/create") : QStringLiteral("/v1/transfer/:code"), 0, c.fault);
        Screen* screen = openTransfer();
        ASSERT_NE(screen, nullptr);
        if (c.send) {
            QTest::mouseClick(screen->sendCard(), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return !screen->isPreparing(); }));
            EXPECT_EQ(screen->sendError(), QString::fromUtf8(c.shown));
            // After a failed upload the page must offer a way to try again, not just the message.
            EXPECT_NE(screen->findChild<QPushButton*>(QStringLiteral("transferTryAgain")), nullptr);
        } else {
            QTest::mouseClick(screen->receiveCard(), Qt::LeftButton);
            QTest::keyClicks(screen->codeField(), QStringLiteral("AB12C9"));
            QTest::mouseClick(screen->importButton(), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return !screen->isReceiving(); }));
            EXPECT_EQ(screen->receiveError(), QString::fromUtf8(c.shown));
        }
        // Leaves the page so that the next round opens a fresh one with no error or view carried
        // over.
        ASSERT_TRUE(m_router.back());
        settle();
    }
}

TEST_F(TransferScreenTest, TheQrPictureReadsBackAsTheCodeAlone)
{
    // Fixes the code the server will give out next, so the text, the picture and the expected
    // value can be compared exactly.
    m_account.fake.setNextTransferCode(QStringLiteral("K7Q2ZP"));
    Screen* screen = openTransfer();
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->sendCard(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->code().has_value(); }));
    EXPECT_EQ(screen->qrImage().size(), QSize(Screen::kQrSide, Screen::kQrSide));
    // The picture is read back with the app's own decoder, which proves it can be scanned. It must
    // hold exactly one code whose content is the bare six characters, with no address or prefix
    // around them.
    const BarcodeImageResult read = BarcodeImageDecoder::decode(screen->qrImage());
    ASSERT_TRUE(read.found()) << read.error.toStdString();
    ASSERT_EQ(read.capture->codes.size(), 1);
    EXPECT_EQ(read.capture->codes.front().rawValue, std::optional<QString>(QStringLiteral("K7Q2ZP")));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("transferCode"))->text(), u"K7Q2ZP");
}

TEST_F(TransferScreenTest, BackReturnsToTheChoiceAndTheReceivedViewStaysUntilThePageCloses)
{
    Screen* screen = openTransfer();
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->receiveCard(), Qt::LeftButton);
    EXPECT_EQ(screen->mode(), Screen::Mode::receive);
    // Going back has two levels. The first step returns from the receiving view to the choice and
    // keeps the route; the second, made from the choice, leaves the page.
    screen->goBack();
    EXPECT_EQ(screen->mode(), Screen::Mode::picker);
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Transfer));
    screen->goBack();
    settle();
    EXPECT_NE(m_router.currentLocation(), routeLocation(Route::Transfer));
}

// A sends its library; B, signed out, receives it and becomes A; a second claim of the same
// code is refused; the log names neither the code nor the token.
TEST_F(TransferScreenTest, ASignedOutDeviceReceivesTheLibraryAndTheSendersAccount)
{
    TempDir senderDir;
    std::unique_ptr<AppContext> sender = otherDevice(senderDir);
    signIn(*sender, m_account.fake, QStringLiteral("u1"), kAnnJson);
    // Capturing starts before the code is made, so log lines from creating, claiming and the
    // refused second claim are all searched below.
    LogCapture log;
    m_account.fake.setNextTransferCode(QStringLiteral("M4X9TQ"));
    const TransferCreateResult created = await(sender->transfer().createTransfer());

    Screen* screen = openTransfer();
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->receiveCard(), Qt::LeftButton);
    // Typed in small letters on purpose: the field puts them in capitals, so the claim still
    // matches M4X9TQ.
    QTest::keyClicks(screen->codeField(), QStringLiteral("m4x9tq"));
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    // Waits for either outcome, so a refused claim ends the wait at once and the next line reports
    // the page's own message instead of a plain timeout.
    ASSERT_TRUE(waitUntil([&] { return screen->hasReceived() || !screen->receiveError().isEmpty(); }));
    ASSERT_TRUE(screen->hasReceived()) << screen->receiveError().toStdString();
    // Both of the sender's recipes must be in the receiver's database, one row each.
    EXPECT_EQ(rows(*m_context, "SELECT 1 FROM recipes WHERE id IN ('recipe_a1', 'recipe_a2')"), 2);
    EXPECT_TRUE(screen->accountSignedIn());
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("transferAccountLine"))->isVisible());
    ASSERT_TRUE(m_context->authService().currentUser().has_value());
    EXPECT_EQ(m_context->authService().currentUser()->id, u"u1");
    // Sync is held while a library arrives; a hold left behind would keep later runs waiting.
    EXPECT_FALSE(m_context->syncService().isHeld());

    // Single use: the same code again is refused.
    std::optional<TransferFailure> again;
    try {
        static_cast<void>(await(m_context->transfer().claimTransfer(created.code)));
    } catch (const TransferError& error) {
        again = error.failure();
    }
    EXPECT_EQ(again, TransferFailure::CodeUsed);
    // The token is read after the hand-off, so it is the one the receiver now uses. The check that
    // a user is signed in comes earlier because the token is read here without testing for its
    // presence.
    const QString token = m_context->authService().token()->reveal();
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains(u"M4X9TQ")) << line.toStdString();
        EXPECT_FALSE(line.contains(token)) << line.toStdString();
    }
}

TEST_F(TransferScreenTest, ASignedInDeviceKeepsItsOwnAccount)
{
    TempDir senderDir;
    std::unique_ptr<AppContext> sender = otherDevice(senderDir);
    signIn(*sender, m_account.fake, QStringLiteral("u1"), kAnnJson);
    // The receiver is signed in before the page opens, with a different user from the sender; that
    // difference is what shows whose account survives.
    signIn(*m_context, m_account.fake, QStringLiteral("u2"), kBenJson);
    const TransferCreateResult created = await(sender->transfer().createTransfer());

    Screen* screen = openTransfer();
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->receiveCard(), Qt::LeftButton);
    QTest::keyClicks(screen->codeField(), created.code);
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->hasReceived() || !screen->receiveError().isEmpty(); }));
    ASSERT_TRUE(screen->hasReceived()) << screen->receiveError().toStdString();
    // The library still arrives in full; being signed in affects only the account part of the
    // hand-off.
    EXPECT_EQ(rows(*m_context, "SELECT 1 FROM recipes WHERE id IN ('recipe_a1', 'recipe_a2')"), 2);
    // False although the device is signed in: this tells whether the hand-off brought an account,
    // not whether there is one. The line about the account exists but stays hidden.
    EXPECT_FALSE(screen->accountSignedIn());
    EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("transferAccountLine"))->isVisible());
    EXPECT_EQ(m_context->authService().currentUser()->id, u"u2");
}

// A run asked for while a library arrives waits, and runs once the hand-off has ended.
TEST_F(TransferScreenTest, NoSyncRunStartsWhileHeld)
{
    SyncService& sync = m_context->syncService();
    // The same kind of hold that the page's hand-off relies on, taken directly here so the waiting
    // can be watched without a transfer.
    SyncService::Hold hold = sync.hold();
    auto asked = sync.sync();
    // Gives queued work a chance to run first; without it, finding that nothing had started would
    // prove little.
    settle();
    EXPECT_FALSE(sync.isRunning());
    EXPECT_FALSE(asked.isReady());
    // Releasing the hold is what lets the waiting run go on, so it must come before the await
    // below, which would otherwise wait for a run that cannot start.
    hold.release();
    const SyncResult result = await(std::move(asked));
    // It ran: signed out, it answers at once with why it did nothing.
    EXPECT_TRUE(result.error.has_value());
    EXPECT_FALSE(sync.isHeld());
}

// Pictures of every view and error in both themes at a phone's and a desktop's width, for review.
TEST_F(TransferScreenTest, EveryViewInEveryThemeAndWidth)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        for (const int width : {390, 1280}) {
            SCOPED_TRACE(width);
            const QString suffix = QStringLiteral("%1_%2").arg(width).arg(mode == ThemeMode::light ? "light" : "dark");
            // Ends the fade before each picture. File names join the view and the suffix, for
            // example transfer_picker_390_light.
            const auto shoot = [&](Screen* screen, const char* view) {
                finishFade(screen);
                EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("transfer_%1_%2").arg(QLatin1String(view), suffix)).isEmpty());
            };
            m_account.fake.clearFaults();
            Screen* screen = openTransfer(width);
            ASSERT_NE(screen, nullptr);
            shoot(screen, "picker");
            QTest::mouseClick(screen->sendCard(), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return screen->code().has_value(); }));
            shoot(screen, "send");
            // Added after the first upload has succeeded, so one page can show the code first and
            // the error next. prepareSend() then starts a new upload without leaving the view.
            m_account.fake.addFault("POST", QStringLiteral("/v1/transfer/create"), 0, FakeFault{500, R"({"error":"Bundle store is down"})"});
            screen->prepareSend();
            ASSERT_TRUE(waitUntil([&] { return !screen->isPreparing(); }));
            shoot(screen, "send_error");
            // The receive card is on the choice view, so the page has to step back from sending
            // before it can be clicked.
            screen->goBack();
            QTest::mouseClick(screen->receiveCard(), Qt::LeftButton);
            shoot(screen, "receive");
            m_account.fake.addFault("GET", QStringLiteral("/v1/transfer/:code"), 0, FakeFault{404, "{}"});
            QTest::keyClicks(screen->codeField(), QStringLiteral("AB12C9"));
            QTest::mouseClick(screen->importButton(), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return !screen->isReceiving(); }));
            shoot(screen, "receive_error");
            // Both the failing upload and the failing claim must be gone here, because a real code
            // is now created and claimed.
            m_account.fake.clearFaults();
            // Made by the same context that will receive it; for a picture of the received view,
            // no second device is needed.
            const TransferCreateResult created = await(m_context->transfer().createTransfer());
            // setText replaces the AB12C9 left in the field by the failed claim, where typing
            // would have met a field that was already full.
            screen->codeField()->setText(created.code);
            QTest::mouseClick(screen->importButton(), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return screen->hasReceived(); }));
            shoot(screen, "received");
            // Closes the page before the next width, since a received view belongs to the page
            // that made it.
            ASSERT_TRUE(m_router.back());
            settle();
        }
    }
}

} // namespace transfer_screen_test

} // namespace quillmere::test
