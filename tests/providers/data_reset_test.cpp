/*
 * Runs resets of both scopes over a full application context and a fake account service, and
 * checks what is gone, what stays and whether the app quits. The fixture puts in one recipe, one
 * changed setting and one sync mark, so that each has a known trace to look for afterwards.
 * Failures are forced from outside, by faults on the account request, a database trigger or a
 * blocked preference file, and the result must name the stage that stopped. A stop before the wipe
 * keeps the library and lets sync go on; a stop after it leaves sync paused.
 */
#include "providers/data_reset.h"

#include "database/app_database.h"
#include "database/sql_value.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "services/collab/collab_service.h"
#include "providers/auth_notifier.h"
#include "providers/database_providers.h"
#include "providers/settings_notifier.h"
#include "services/sync/sync_service.h"
#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "support/test_database.h"

#include <QDir>
#include <QJsonObject>
#include <QFile>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace data_reset_test {

// What the fake service does with the deletion request. Both none and ok200 add no fault and leave
// the service's normal answer in place; they differ only in what the table row says.
enum class AccountAnswer { none, ok200, ok204, refused500, timedOut, dropped };

// One row of the table: the inputs of a reset and its expected end. failedStage is empty exactly
// when succeeds is true.
struct ResetCase {
    const char* name;
    ResetScope scope;
    bool signedIn;
    AccountAnswer answer;
    bool succeeds;
    std::optional<ResetStage> failedStage;
};

class DataResetTest : public ::testing::TestWithParam<ResetCase> {
protected:
    void SetUp() override
    {
        m_context = test::makeTestContext(m_dir, 1'700'000'000'000, m_account);
        AppDatabase& db = m_context->database().database();
        await(db.insert(RecipesCompanion::insert(QStringLiteral("mine"), QStringLiteral("starter"), QStringLiteral("Mine"))));
        // Changing the setting puts its key into the preference file, so later checks can tell
        // from the key alone whether the settings were cleared.
        ASSERT_TRUE(m_context->settings().setShowSurpriseMe(false).ok);
        // The key carries the user id, so this is the mark of a signed-in u1. A signed-out reset
        // deals with the bare key instead.
        ASSERT_TRUE(m_context->preferences().write(PreferenceChange::set(QStringLiteral("sync_push_mark_u1"),
            QStringLiteral("2024-01-01T00:00:00.000Z"))).ok);
    }

    void signIn()
    {
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(await(m_context->auth().restoreFromTransfer(Secret(m_account.fake.mintToken(QStringLiteral("u1"))))));
    }

    void answerWith(AccountAnswer answer)
    {
        const QString path = QStringLiteral("/v1/auth/account");
        test::FakeFault fault;
        switch (answer) {
        case AccountAnswer::ok204: fault.status = 204; break;
        case AccountAnswer::refused500: fault.status = 500; break;
        // 1500 ms is longer than the 400 ms that parts() passes, so the reset gives up on the
        // deletion before the answer comes.
        case AccountAnswer::timedOut: fault.delayMs = 1500; break;
        case AccountAnswer::dropped: fault.drop = test::FakeFault::Drop::beforeProcessing; break;
        default: return;
        }
        m_account.fake.addFault("DELETE", path, 0, fault);
    }

    // The quit action only records its call, so a test can count the quits and carry on. The test
    // folder is the one folder handed over as the app's own, which is what decides the fate of
    // picture files.
    DataReset::Parts parts()
    {
        return {m_context->database().database(), m_context->syncService(), m_context->auth(), m_context->settings(),
            {m_dir.path()}, {}, [this] { m_quits.append(QStringLiteral("quit")); }, std::chrono::milliseconds(400)};
    }

    qint64 rowsOf(const QString& id)
    {
        const ResultSet rows =
            await(m_context->database().database().customSelect(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id = ?"), {id}));
        // A count that cannot be read becomes -1, which no expected number of rows matches.
        return sqlconv::readInteger(rows.at(0).at(0)).value_or(-1);
    }

    // Gives the deletion requests as text, such as DELETE /v1/auth/account. Repeats are kept, so
    // the size tells how often the service was asked.
    QStringList deleteRequests() const
    {
        QStringList seen;
        for (const auto& request : m_account.fake.requests())
            seen.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
        return seen.filter(QStringLiteral("DELETE "));
    }

    // The context uses the folder and the account harness, so it is declared after both and
    // destroyed before them.
    test::TempDir m_dir;
    test::AccountHarness m_account;
    std::unique_ptr<AppContext> m_context;
    QStringList m_quits;
};

} // namespace data_reset_test

using data_reset_test::AccountAnswer;
using data_reset_test::ResetCase;
using data_reset_test::DataResetTest;

TEST_P(DataResetTest, RunsEachStageInOrderAndQuitsOnlyAfterAWholeReset)
{
    const ResetCase& c = GetParam();
    if (c.signedIn)
        signIn();
    answerWith(c.answer);
    const QString preferenceFile = m_context->preferences().filePath();

    DataReset reset(parts());
    const DataResetResult result = await(reset.run(c.scope));

    EXPECT_EQ(result.ok(), c.succeeds) << result.error.toStdString();
    EXPECT_EQ(result.failedStage, c.failedStage);
    EXPECT_EQ(m_quits.size(), c.succeeds ? 1 : 0);
    const bool accountAsked = c.scope == ResetScope::all && c.signedIn;
    // A dropped connection may be tried once more; nothing is asked without an account.
    EXPECT_EQ(deleteRequests().isEmpty(), !accountAsked);
    // After a whole reset sync stays paused, so nothing can be pulled into the emptied library
    // before the app quits. A reset stopped at the account has to let sync go on.
    EXPECT_EQ(m_context->syncService().isPaused(), c.succeeds);
    if (!c.succeeds) {
        // Nothing of the library or the settings went, and the user is still signed in.
        EXPECT_EQ(rowsOf(QStringLiteral("mine")), 1);
        EXPECT_TRUE(PreferenceStore(preferenceFile).contains(QStringLiteral("show_surprise_me")));
        EXPECT_TRUE(m_context->auth().value().isSignedIn());
        EXPECT_FALSE(result.libraryWiped);
        return;
    }
    EXPECT_TRUE(result.libraryWiped);
    // Quit comes last in the list, so every stage recorded before it had already ended.
    EXPECT_EQ(result.done.last(), ResetStage::quit);
    // A fresh store reads what reached the disk.
    const PreferenceStore fresh(preferenceFile);
    // A local reset keeps the settings and an all reset clears them; the key written in SetUp
    // shows which happened.
    EXPECT_EQ(fresh.contains(QStringLiteral("show_surprise_me")), c.scope == ResetScope::local);
    // The marks of the user signed in when the reset began, read before an account deletion.
    if (c.signedIn)
        EXPECT_FALSE(fresh.contains(QStringLiteral("sync_push_mark_u1")));
    if (accountAsked)
        EXPECT_FALSE(m_context->auth().value().isSignedIn());
}

// The three failing rows all stop at deleteAccount, before anything local is touched, and the
// early return in the test relies on that. Another failing stage would need its own expectations.
// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Scopes, DataResetTest,
    ::testing::Values(ResetCase{"localSignedOut", ResetScope::local, false, AccountAnswer::none, true, std::nullopt},
        ResetCase{"localSignedIn", ResetScope::local, true, AccountAnswer::none, true, std::nullopt},
        ResetCase{"allSignedOut", ResetScope::all, false, AccountAnswer::none, true, std::nullopt},
        ResetCase{"allAnswered200", ResetScope::all, true, AccountAnswer::ok200, true, std::nullopt},
        ResetCase{"allAnswered204", ResetScope::all, true, AccountAnswer::ok204, true, std::nullopt},
        ResetCase{"allRefused500", ResetScope::all, true, AccountAnswer::refused500, false, ResetStage::deleteAccount},
        ResetCase{"allTimedOut", ResetScope::all, true, AccountAnswer::timedOut, false, ResetStage::deleteAccount},
        ResetCase{"allDropped", ResetScope::all, true, AccountAnswer::dropped, false, ResetStage::deleteAccount}),
    [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

namespace data_reset_test {

// Reuses the fixture for failures that need their own set-up. These tests are written with TEST_F
// and have no table row, so they must not call GetParam.
class DataResetFailures : public DataResetTest {};

} // namespace data_reset_test

using data_reset_test::DataResetFailures;

// A wipe the database refuses leaves the whole library; the marks are already gone, so the next
// sync is a full one, and the app stays usable.
TEST_F(DataResetFailures, ARefusedWipeKeepsTheLibraryClearsTheMarksAndResumesSync)
{
    // The trigger aborts any statement that deletes the row mine, and SQLite then undoes what that
    // statement had changed. The word locked is what the check on the error text looks for.
    await(m_context->database().database().customStatement(QStringLiteral(
        "CREATE TRIGGER keep_mine BEFORE DELETE ON recipes WHEN old.id = 'mine' BEGIN SELECT RAISE(ABORT, 'locked'); END")));
    ASSERT_TRUE(m_context->preferences().write(PreferenceChange::set(QStringLiteral("sync_push_mark"),
        QStringLiteral("2024-01-01T00:00:00.000Z"))).ok);
    // Both scopes run in turn on one context, so the second also shows that the first left it
    // usable. With nobody signed in, the all scope has no account to delete and reaches the same
    // failing stage.
    for (const ResetScope scope : {ResetScope::local, ResetScope::all}) {
        SCOPED_TRACE(int(scope));
        DataReset reset(parts());
        const DataResetResult result = await(reset.run(scope));
        EXPECT_EQ(result.failedStage, ResetStage::wipeLibrary);
        EXPECT_TRUE(result.error.contains(QStringLiteral("locked"))) << result.error.toStdString();
        EXPECT_FALSE(result.libraryWiped);
        EXPECT_EQ(rowsOf(QStringLiteral("mine")), 1);
        EXPECT_FALSE(m_context->syncService().isPaused());
        // Still off as SetUp left it, so the all reset did not clear the settings before the wipe
        // failed.
        EXPECT_FALSE(m_context->settings().value().showSurpriseMe);
        EXPECT_TRUE(m_quits.isEmpty());
    }
    // Signed out, the marks are the bare ones.
    EXPECT_FALSE(m_context->preferences().contains(QStringLiteral("sync_push_mark")));
}

TEST_F(DataResetFailures, AnAccountDeletedBeforeAFailedWipeIsReportedAsDeleted)
{
    signIn();
    await(m_context->database().database().customStatement(QStringLiteral(
        "CREATE TRIGGER keep_mine BEFORE DELETE ON recipes WHEN old.id = 'mine' BEGIN SELECT RAISE(ABORT, 'locked'); END")));
    DataReset reset(parts());
    const DataResetResult result = await(reset.run(ResetScope::all));
    EXPECT_EQ(result.failedStage, ResetStage::wipeLibrary);
    // The deletion on the service has already happened, so the result has to report it although
    // the reset as a whole failed.
    EXPECT_TRUE(result.accountDeleted);
    EXPECT_EQ(rowsOf(QStringLiteral("mine")), 1);
    EXPECT_EQ(deleteRequests().size(), 1);
}

// Only regular files inside the app's own folders go; a picture a row names outside them stays.
TEST_F(DataResetFailures, AnAllResetRemovesOnlyOwnPicturesOfTheWipedRows)
{
    // This folder is not in the list that parts() hands over, so files in it count as foreign.
    test::TempDir outside;
    const QString own = m_dir.filePath(QStringLiteral("own.jpg"));
    const QString foreign = outside.filePath(QStringLiteral("theirs.jpg"));
    for (const QString& path : {own, foreign}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
    }
    AppDatabase& db = m_context->database().database();
    // own.jpg is named by the existing row and theirs.jpg by a new one. Both rows are wiped, so
    // only the folder decides which file goes.
    await(db.customStatement(QStringLiteral("UPDATE recipes SET image_path = ? WHERE id = 'mine'"), {own}));
    auto other = RecipesCompanion::insert(QStringLiteral("other"), QStringLiteral("starter"), QStringLiteral("Other"));
    other.imagePath = std::optional(foreign);
    await(db.insert(other));

    DataReset reset(parts());
    ASSERT_TRUE(await(reset.run(ResetScope::all)).ok());
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_TRUE(QFile::exists(foreign));
    EXPECT_TRUE(QDir(m_dir.path()).exists());
}

// A failure after the wipe is no failure to carry on from: no quit by itself, sync stays paused.
TEST_F(DataResetFailures, AFailedSettingsWriteAfterTheWipeIsReportedAndDoesNotQuit)
{
    // The preference file turns into a folder: every later write fails.
    const QString file = m_context->preferences().filePath();
    ASSERT_TRUE(QFile::remove(file));
    // The child folder makes the path a directory that is not empty, so a new file cannot take its
    // place.
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/blocker")));
    DataReset reset(parts());
    const DataResetResult result = await(reset.run(ResetScope::all));
    EXPECT_TRUE(result.libraryWiped);
    ASSERT_TRUE(result.failedStage.has_value());
    // After the wipe, clearing the marks is the first stage that fails on the blocked file, so the
    // reset stops there and does not reach the quit.
    EXPECT_EQ(*result.failedStage, ResetStage::clearSyncMarks);
    EXPECT_TRUE(m_quits.isEmpty());
    EXPECT_TRUE(m_context->syncService().isPaused());
    // The later failure does not bring the rows back. The library can still be queried here
    // because the reset stopped before closing it.
    EXPECT_EQ(rowsOf(QStringLiteral("mine")), 0);
}

// A sync under way when the reset starts is waited for: its slow exchange lands its pulled row
// before the wipe, so nothing of it is left after, and the account goes only after the answer.
TEST_F(DataResetFailures, ASyncInFlightEndsBeforeTheAccountAndTheLibraryGo)
{
    signIn();
    // The row exists only on the service, so the sync run is its one way into the local library.
    m_account.fake.putSyncRow(QStringLiteral("u1"), QStringLiteral("recipes"),
        QJsonObject{{"id", "server_soup"}, {"cookbookId", "starter"}, {"title", "Server soup"},
            {"createdAt", "2024-03-01T11:00:00.000Z"}, {"updatedAt", "2024-03-01T11:00:00.000Z"}});
    test::FakeFault slow;
    // The delay keeps the push unanswered while the reset starts; without it the two might not
    // overlap.
    slow.delayMs = 300;
    // The run's exchange (its push answer carries the pulled page) is the slow part.
    m_account.fake.addFault("POST", QStringLiteral("/v1/sync/push"), 0, slow);
    // As the app's start attaches them.
    m_context->syncService().setDatabase(&m_context->database().database());
    m_context->collab().setDatabase(&m_context->database().database());
    // The task is kept and not awaited, so the reset begins while the run is under way. Its result
    // is collected after the reset.
    auto running = m_context->syncService().sync();
    ASSERT_TRUE(m_context->syncService().isRunning());

    DataReset reset(parts());
    const DataResetResult result = await(reset.run(ResetScope::all));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_FALSE(m_context->syncService().isRunning());
    const SyncResult synced = await(std::move(running));
    EXPECT_TRUE(synced.success) << synced.error.value_or(QString()).toStdString();
    // At least one row must have been pulled; otherwise the missing server_soup below might only
    // mean that it never arrived.
    EXPECT_GE(synced.pulled, 1);
    // The reset closed the library on its way out: read the file itself.
    EXPECT_EQ(test::RawSqlite(m_context->databasePath()).scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id = 'server_soup'")).toInt(), 0);
    QStringList order;
    for (const auto& request : m_account.fake.requests())
        order.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
    const qsizetype pulled = order.indexOf(QStringLiteral("POST /v1/sync/push"));
    const qsizetype deleted = order.indexOf(QStringLiteral("DELETE /v1/auth/account"));
    // indexOf gives -1 for a request that was never made, and any found deletion would then count
    // as later. This check rules that out before the order is compared.
    ASSERT_GE(pulled, 0) << order.join(u", ").toStdString();
    EXPECT_GT(deleted, pulled) << order.join(u", ").toStdString();
}

} // namespace quillmere
