/*
 * Redirects the process's home and XDG folders to a temporary folder and turns on Qt's test mode,
 * then restores both on destruction. The old values are saved before the first overwrite, so two
 * of these objects must be nested, never overlapped.
 */
#include "support/test_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace quillmere::test {

namespace {

const char* const kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                  "XDG_STATE_HOME"};

} // namespace

TestPaths::TestPaths() : m_savedTestMode(QStandardPaths::isTestModeEnabled())
{
    for (const char* name : kVariables) {
        // An unset variable is kept as nullopt, apart from one set to an empty value, so the
        // destructor can unset it again.
        m_savedEnvironment.append(
            {name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    }
    const QString home = m_dir.path();
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home + QStringLiteral("/.local/state")));
    // Test mode moves the app's data, config and cache folders under ~/.qttest, which is now
    // inside the temporary folder too.
    QStandardPaths::setTestModeEnabled(true);
}

TestPaths::~TestPaths()
{
    QStandardPaths::setTestModeEnabled(m_savedTestMode);
    for (const auto& [name, value] : m_savedEnvironment) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

QString TestPaths::documentsPath() const
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation() only names a folder, which need not exist yet in a fresh home.
    QDir().mkpath(path);
    return path;
}

} // namespace quillmere::test
