// Shared main of every test program: a Qt application on the offscreen platform, then GoogleTest.
#include <gtest/gtest.h>

#include "theme/bundled_assets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace {

// ctest runs several programs, and shards of one program, side by side: each process gets a home
// of its own, so a test that reaches the default config or cache folders never meets another's.
void usePrivateHome(const QTemporaryDir& home)
{
    const QString root = home.path();
    const std::pair<const char*, QString> folders[] = {
        {"HOME", root},
        {"XDG_CONFIG_HOME", root + QStringLiteral("/.config")},
        {"XDG_DATA_HOME", root + QStringLiteral("/.local/share")},
        {"XDG_CACHE_HOME", root + QStringLiteral("/.cache")},
        {"XDG_STATE_HOME", root + QStringLiteral("/.local/state")},
    };
    for (const auto& [name, path] : folders) {
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A child started by a test (support/own_program.h) keeps the home its parent chose for it.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quillmere-test-process-XXXXXX"));
    if (!qEnvironmentVariableIsSet("QUILLMERE_TEST_KEEP_HOME") && home.isValid())
        usePrivateHome(home);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuillmereTests"));
    // As the app does at start-up, so views find the bundled pictures.
    quillmere::BundledAssets::registerSearchPaths();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
