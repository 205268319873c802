/*
 * Tests storing secrets in the desktop keyring and the fallback when no keyring can be reached.
 * The keyring tests write, read and remove through the store, and one also asks the Secret Service
 * with a separate program. The fallback needs a process whose session bus is missing from the
 * start, so one test runs this same executable again with a changed environment and selects a
 * disabled test in it. The parent then checks the child's exit code and output and searches its
 * home folder for the secret.
 */
#include "platform/keychain_secure_store.h"

#include "support/own_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <QCoro/QCoroTask>

namespace quillmere {
namespace {

// The keyring tests need the private D-Bus session with its own Secret Service that
// scripts/run-tests starts; without one they would only test the in-memory fallback.
bool inTestSession()
{
    // Both variables are required: a bus address alone could be the developer's own desktop, whose
    // keyring these tests must not write to.
    return !qEnvironmentVariableIsEmpty("QUILLMERE_TEST_SESSION")
        && !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

// A service name of its own keeps the test entries apart from those stored under other names.
const QString kService = QStringLiteral("QuillmereTests");

// Only tests built on this fixture need the keyring; those for the fallback use plain TEST and run
// without the private session.
class KeychainSecureStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!inTestSession())
            GTEST_SKIP() << "run through scripts/run-tests, which starts a private Secret Service";
    }
};

TEST_F(KeychainSecureStoreTest, KeepsASecretInTheKeyringAcrossStores)
{
    {
        // The inner scope destroys this store before the next one is made, so the value read later
        // cannot come from its memory.
        KeychainSecureStore store(kService);
        // The umlauts show that the text keeps its encoding on the way into the keyring and back.
        const SecretWriteResult written = QCoro::waitFor(store.write("auth_token", "tok-123 äö"));
        ASSERT_TRUE(written.ok) << written.error.toStdString();
        EXPECT_TRUE(store.isPersistent());
    }
    KeychainSecureStore later(kService);
    const SecretReadResult read = QCoro::waitFor(later.read("auth_token"));
    EXPECT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.value, QStringLiteral("tok-123 äö"));
    EXPECT_TRUE(later.isPersistent());

    // The Secret Service itself holds it: a client that is not ours finds it there.
    QProcess lookup;
    // The entry is found by two attributes: the service name is stored as "server" and the key as
    // "user". Changing either would make secrets that are already stored impossible to find.
    lookup.start("secret-tool", {"lookup", "server", kService, "user", "auth_token"});
    ASSERT_TRUE(lookup.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(lookup.readAllStandardOutput()), QStringLiteral("tok-123 äö"));
}

TEST_F(KeychainSecureStoreTest, RemovingASecretLeavesNothingToRead)
{
    KeychainSecureStore store(kService);
    ASSERT_TRUE(QCoro::waitFor(store.write("grocery_token", "g-1")).ok);
    const SecretWriteResult removed = QCoro::waitFor(store.remove("grocery_token"));
    EXPECT_TRUE(removed.ok) << removed.error.toStdString();

    const SecretReadResult read = QCoro::waitFor(store.read("grocery_token"));
    // A missing secret is a successful read without a value; ok turns false only for a real
    // failure.
    EXPECT_TRUE(read.ok);
    EXPECT_FALSE(read.value.has_value());
    EXPECT_TRUE(store.isPersistent());
}

TEST_F(KeychainSecureStoreTest, AKeyNeverWrittenReadsAsNothingAndRemovesCleanly)
{
    KeychainSecureStore store(kService);
    const SecretReadResult read = QCoro::waitFor(store.read("never_written"));
    EXPECT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_FALSE(read.value.has_value());
    // Removing what is not there counts as success, so callers need not check first.
    EXPECT_TRUE(QCoro::waitFor(store.remove("never_written")).ok);
    // An absent key must not be mistaken for an absent keyring, which would switch the store to
    // memory.
    EXPECT_TRUE(store.isPersistent());
}

TEST_F(KeychainSecureStoreTest, OverwritingASecretKeepsOnlyTheNewOne)
{
    KeychainSecureStore store(kService);
    ASSERT_TRUE(QCoro::waitFor(store.write("cached_user", "{\"id\":1}")).ok);
    ASSERT_TRUE(QCoro::waitFor(store.write("cached_user", "{\"id\":2}")).ok);
    EXPECT_EQ(QCoro::waitFor(store.read("cached_user")).value, QStringLiteral("{\"id\":2}"));
}

// Run by the test below in a child process whose session bus does not exist.
TEST(SecureStoreWithoutKeyringChild, DISABLED_KeepsSecretsInMemoryOnly)
{
    QStringList logged;
    // The message handler is a plain function pointer, so the lambda cannot capture anything. A
    // static pointer is reachable without a capture.
    static QStringList* sink = &logged;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        sink->append(message);
    });

    KeychainSecureStore store(kService);
    const SecretWriteResult written = QCoro::waitFor(store.write("auth_token", "child-secret-42"));
    EXPECT_TRUE(written.ok) << written.error.toStdString();
    // The write succeeds even without a keyring, so this flag is how a caller learns that the
    // secret will not outlast the run.
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(QCoro::waitFor(store.read("auth_token")).value, QStringLiteral("child-secret-42"));
    EXPECT_TRUE(QCoro::waitFor(store.remove("auth_token")).ok);
    EXPECT_FALSE(QCoro::waitFor(store.read("auth_token")).value.has_value());
    // Restores the default handler before the local list goes away; a later message would
    // otherwise be appended to a destroyed object.
    qInstallMessageHandler(nullptr);

    const QString all = logged.join('\n');
    EXPECT_TRUE(all.contains("[SecureStore] No keyring answered")) << all.toStdString();
    EXPECT_TRUE(all.contains("in memory for this run only")) << all.toStdString();
    // The log may say that the fallback is in use, but it must never contain the secret itself.
    EXPECT_FALSE(all.contains("child-secret-42"));
}

TEST(SecureStoreWithoutKeyring, KeepsSecretsInMemoryLogsItAndWritesNoFile)
{
    test::TempDir home;
    QProcessEnvironment env = test::ownProgramEnvironment();
    // The address names a socket path in the fresh temporary folder where nothing listens, so
    // connecting to the session bus fails.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath("no-bus"));
    // Home, config and data folders all point into the temporary folder, so a file written to any
    // of them is found by the search below.
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    env.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess child;
    child.setProcessEnvironment(env);
    // Merges error output into standard output, so that a single read collects the child's log and
    // test report.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Runs this same executable again. The filter picks exactly one test, and since its name marks
    // it as disabled, the first option is needed for it to run.
    child.start(QCoreApplication::applicationFilePath(),
        {"--gtest_also_run_disabled_tests",
            "--gtest_filter=SecureStoreWithoutKeyringChild.DISABLED_KeepsSecretsInMemoryOnly"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The exit code is not enough, because a filter that matches no test also ends with 0. This
    // line proves that one test really ran.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();

    // Nothing in the child's home holds the secret: no plain-file fallback.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // The Hidden flag matters here: .config and .local begin with a dot and would otherwise be
    // passed over.
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("child-secret-42")) << file.fileName().toStdString();
    }
}

} // namespace
} // namespace quillmere
