#include "providers/data_reset.h"

#include "database/app_database.h"
#include "database/sqlite_connection.h"
#include "database/sql_value.h"
#include "providers/auth_notifier.h"
#include "providers/settings_notifier.h"
#include "services/sync/sync_service.h"
#include "utils/exception_message.h"
#include "utils/diagnostics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace quillmere {

namespace {

// The canonical path of a regular file inside one of the folders, else empty. Links are
// followed first, so one cannot lead out of them.
QString ownRegularFile(const QString& path, const QStringList& folders)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink())
        return {};
    const QString canonical = info.canonicalFilePath();
    for (const QString& folder : folders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        if (!root.isEmpty() && canonical.startsWith(root + QLatin1Char('/')))
            return canonical;
    }
    return {};
}

} // namespace

DataReset::DataReset(Parts parts) : m_parts(std::move(parts)) {}

QCoro::Task<DataResetResult> DataReset::run(ResetScope scope)
{
    DataResetResult result;
    co_await m_parts.sync.pause();
    result.done.append(ResetStage::pauseSync);
    if (scope == ResetScope::local)
        result = co_await runLocal(std::move(result));
    else
        result = co_await runAll(std::move(result));
    if (!result.ok()) {
        logLine(u"Settings", QStringLiteral("Reset error: ") + result.error);
        if (!result.libraryWiped)
            m_parts.sync.resume();
        co_return result;
    }
    quitInOrder();
    result.done.append(ResetStage::quit);
    co_return result;
}

// The marks go first: a wipe that fails then leaves the whole library and a full next sync,
// never an empty library the next sync takes for deletions.
QCoro::Task<DataResetResult> DataReset::runLocal(DataResetResult result)
{
    // No co_return inside a handler: GCC can lose the result there. The failure is kept and
    // returned after it.
    result.failedStage = ResetStage::clearSyncMarks;
    try {
        const PreferenceWriteResult cleared = co_await m_parts.sync.clearLastSyncAt();
        if (!cleared.ok)
            throw std::runtime_error(cleared.error.toStdString());
        result.done.append(ResetStage::clearSyncMarks);
        result.failedStage = ResetStage::wipeLibrary;
        co_await m_parts.database.deleteLocalRecipeData();
        result.done.append(ResetStage::wipeLibrary);
        result.libraryWiped = true;
        result.failedStage.reset();
    } catch (...) {
        result.failure = std::current_exception();
        result.error = exceptionMessage(result.failure);
    }
    co_return result;
}

QCoro::Task<DataResetResult> DataReset::runAll(DataResetResult result)
{
    const AuthState& signedIn = m_parts.auth.value();
    // Read before the deletion signs the user out: the marks to remove carry this id.
    const std::optional<QString> userId = signedIn.isSignedIn() ? std::optional(signedIn.user->id) : std::nullopt;
    if (userId) {
        if (!co_await m_parts.auth.deleteAccount(m_parts.accountTimeout)) {
            result.failedStage = ResetStage::deleteAccount;
            result.error = m_parts.auth.value().error.value_or(QStringLiteral("Failed to delete account"));
            co_return result;
        }
        result.accountDeleted = true;
        result.done.append(ResetStage::deleteAccount);
    }

    result.failedStage = ResetStage::wipeLibrary;
    try {
        const QStringList pictures = co_await picturePaths();
        co_await m_parts.database.deleteAllUserData();
        result.done.append(ResetStage::wipeLibrary);
        result.libraryWiped = true;

        result.failedStage = ResetStage::clearSyncMarks;
        const PreferenceWriteResult cleared = co_await m_parts.sync.clearLastSyncAt(userId);
        if (!cleared.ok)
            throw std::runtime_error(cleared.error.toStdString());
        result.done.append(ResetStage::clearSyncMarks);

        result.failedStage = ResetStage::removePictures;
        if (const QString error = removePictures(pictures); !error.isEmpty())
            throw std::runtime_error(error.toStdString());
        result.done.append(ResetStage::removePictures);

        result.failedStage = ResetStage::resetSettings;
        if (const PreferenceWriteResult reset = m_parts.settings.resetToDefaults(); !reset.ok)
            throw std::runtime_error(reset.error.toStdString());
        result.done.append(ResetStage::resetSettings);
        result.failedStage.reset();
    } catch (...) {
        result.failure = std::current_exception();
        result.error = exceptionMessage(result.failure);
    }
    co_return result;
}

QCoro::Task<QStringList> DataReset::picturePaths()
{
    return m_parts.database.run([](SqliteConnection& c) {
        QStringList paths;
        for (const ResultRow& row : c.query(QStringLiteral(
                 "SELECT image_path FROM cookbooks WHERE image_path <> '' UNION "
                 "SELECT image_path FROM recipes WHERE image_path <> '' UNION "
                 "SELECT image_path FROM steps WHERE image_path <> ''")))
            paths.append(sqlconv::readText(row.at(0)).value_or(QString()));
        return paths;
    });
}

// Rows name pictures by path, and a path that came in by sync or import is outside input: only
// our own regular files go, never a folder (the documents folder is the user's).
QString DataReset::removePictures(const QStringList& paths) const
{
    QSet<QString> files;
    for (const QString& path : paths) {
        if (const QString own = ownRegularFile(path, m_parts.ownFolders); !own.isEmpty())
            files.insert(own);
    }
    for (const QString& folder : m_parts.emptiedFolders) {
        for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
            if (const QString own = ownRegularFile(entry.filePath(), {folder}); !own.isEmpty())
                files.insert(own);
        }
    }
    QStringList failed;
    for (const QString& file : files) {
        QFile picture(file);
        if (!picture.remove())
            failed.append(file + QStringLiteral(": ") + picture.errorString());
    }
    return failed.join(QStringLiteral("; "));
}

void DataReset::quitInOrder()
{
    m_parts.database.close();
    if (m_parts.quit)
        m_parts.quit();
}

} // namespace quillmere
