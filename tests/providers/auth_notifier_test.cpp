/*
 * Drives an AuthNotifier against a fake account service and checks the state it shows after
 * sign-in, sign-out, start-up, deletion and transfer. The last bound user id decides whether a
 * sign-in counts as an account switch, and a switch removes the stored sync mark. The switch tests
 * therefore set that id and a mark first, sign in, and then read the state, the preferences and
 * the log. Where a test only needs a signed-in user, restoreFromTransfer with a minted token gives
 * it one.
 */
#include "providers/auth_notifier.h"

#include "platform/preference_store.h"
#include "services/sync/sync_service.h"
#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include "utils/clock.h"

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace auth_notifier_test {

class AuthNotifierTest : public ::testing::Test {
protected:
    void bindLastUser(const QString& id) { await(m_account.auth->saveLastBoundUserId(id)); }
    QString lastBound() { return await(m_account.auth->lastBoundUserId()).value_or(QStringLiteral("<none>")); }

    // The order of these members matters: the preference file lies in the folder, the sync service
    // refers to the preferences, the account and the clock, and the notifier refers to the account
    // and the sync service. Each is built after what it uses and destroyed before it.
    test::TempDir m_dir;
    PreferenceStore m_preferences{m_dir.filePath(QStringLiteral("preferences.ini"))};
    test::AccountHarness m_account;
    SystemClock m_clock;
    SyncService m_sync{m_preferences, *m_account.auth, m_clock};
    AuthNotifier m_notifier{*m_account.auth, m_sync};
};

} // namespace auth_notifier_test

using auth_notifier_test::AuthNotifierTest;

TEST_F(AuthNotifierTest, SigningInAsAnotherAccountForgetsTheSyncCursorsAndKeepsTheLibrary)
{
    bindLastUser(QStringLiteral("u2"));
    // The mark belongs to u1, the account about to sign in, not to u2, which was bound before. Its
    // removal shows that the incoming account's cursor is forgotten as well.
    ASSERT_TRUE(m_preferences.write(PreferenceChange::set(QStringLiteral("sync_push_mark_u1"), QStringLiteral("2024-01-01T00:00:00.000Z"))).ok);
    const test::LogCapture log;
    await(m_notifier.signInWithGoogle());
    ASSERT_TRUE(m_notifier.value().isSignedIn()) << m_notifier.value().error.value_or(QString()).toStdString();
    EXPECT_FALSE(m_notifier.value().isLoading);
    EXPECT_TRUE(log.contains(u"[Auth] Account switch: u2 → u1 (local data preserved)"));
    EXPECT_FALSE(m_preferences.contains(QStringLiteral("sync_push_mark_u1")));
    EXPECT_EQ(lastBound(), QStringLiteral("u1"));
    EXPECT_TRUE(log.contains(u"[Auth] Result: isSignedIn=true, error=null, user=Ann"));
    // No captured line may hold the session token in clear or a bearer header.
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains(m_notifier.value().token->reveal())) << line.toStdString();
        EXPECT_FALSE(line.contains(u"Bearer ")) << line.toStdString();
    }
}

TEST_F(AuthNotifierTest, SigningInAgainAsTheSameAccountIsNoSwitch)
{
    bindLastUser(QStringLiteral("u1"));
    ASSERT_TRUE(m_preferences.write(PreferenceChange::set(QStringLiteral("sync_push_mark_u1"), QStringLiteral("2024-01-01T00:00:00.000Z"))).ok);
    const test::LogCapture log;
    await(m_notifier.signInWithGoogle());
    ASSERT_TRUE(m_notifier.value().isSignedIn());
    // Signing out resets the state to its default but leaves the binding to u1. That is why the
    // second sign-in is no switch either and the mark survives.
    await(m_notifier.signOut());
    EXPECT_EQ(m_notifier.value(), AuthState{});
    EXPECT_EQ(lastBound(), QStringLiteral("u1"));
    await(m_notifier.signInWithGoogle());
    EXPECT_FALSE(log.contains(u"Account switch"));
    EXPECT_TRUE(m_preferences.contains(QStringLiteral("sync_push_mark_u1")));
}

TEST_F(AuthNotifierTest, ACancelledSignInKeepsTheUserAndShowsNoError)
{
    ASSERT_TRUE(await(m_notifier.restoreFromTransfer(Secret(m_account.fake.mintToken(QStringLiteral("u1"))))));
    // From here on the launcher answers false, which ends the Google sign-in without a session.
    // The handler is replaced after the restore, so there is a user to keep.
    m_account.plugins.channel(QStringLiteral("quillmere/url_launcher"))->setHandler([](const QString&, const QVariant&) {
        return ChannelReply::success(false);
    });
    await(m_notifier.signInWithGoogle());
    EXPECT_TRUE(m_notifier.value().isSignedIn());
    EXPECT_FALSE(m_notifier.value().isLoading);
    EXPECT_FALSE(m_notifier.value().error);
}

TEST_F(AuthNotifierTest, AFailedSignInDropsTheUserAndShowsTheError)
{
    ASSERT_TRUE(await(m_notifier.restoreFromTransfer(Secret(m_account.fake.mintToken(QStringLiteral("u1"))))));
    await(m_notifier.signInWithApple());
    // Comparing the whole state, not just the error text, also requires that the restored user is
    // gone. A cancelled sign-in, in contrast, leaves the user in place.
    EXPECT_EQ(m_notifier.value(), AuthState::failed(QStringLiteral("Apple sign-in failed: Sign in with Apple is not available on this computer")));
    m_notifier.clearError();
    EXPECT_FALSE(m_notifier.value().error);
}

TEST_F(AuthNotifierTest, StartUpShowsLoadingThenTheRestoredSessionAndBindsItsUser)
{
    m_account.saveSession(m_account.fake.mintToken(QStringLiteral("u2")), R"({"id":"u2","email":"ben@example.org"})");
    QList<bool> loading;
    QObject context;
    watch(m_notifier.state(), &context, [&loading](const AuthState& s) { loading.append(s.isLoading); });
    await(m_notifier.initialize());
    // With the default of false, an empty list fails the check instead of being read out of range.
    EXPECT_EQ(loading.value(0, false), true);
    ASSERT_TRUE(m_notifier.value().isSignedIn());
    EXPECT_EQ(m_notifier.value().user->name, std::optional<QString>(QStringLiteral("Ben")));
    EXPECT_EQ(lastBound(), QStringLiteral("u2"));
}

TEST_F(AuthNotifierTest, AFailedDeletionKeepsTheUserWithItsError)
{
    ASSERT_TRUE(await(m_notifier.restoreFromTransfer(Secret(m_account.fake.mintToken(QStringLiteral("u1"))))));
    // The service refuses the deletion with a 500, so the account is still there and the session
    // has to stay, with the error beside the user.
    m_account.fake.addFault("DELETE", QStringLiteral("/v1/auth/account"), 0, test::FakeFault{500, {}});
    EXPECT_FALSE(await(m_notifier.deleteAccount()));
    EXPECT_TRUE(m_notifier.value().isSignedIn());
    EXPECT_FALSE(m_notifier.value().isLoading);
    EXPECT_EQ(m_notifier.value().error, std::optional<QString>(QStringLiteral("Failed to delete account")));
}

TEST_F(AuthNotifierTest, AnExpiredTransferTokenLeavesTheStateSignedOutWithItsError)
{
    EXPECT_FALSE(await(m_notifier.restoreFromTransfer(Secret(QStringLiteral("expired")))));
    EXPECT_FALSE(m_notifier.value().isLoading);
    EXPECT_EQ(m_notifier.value().error, std::optional<QString>(QStringLiteral("Transfer sign-in failed — token expired")));
}

} // namespace quillmere
