// A restore of a backup killed with SIGKILL at different moments, in a child process that is
// this test program run again: the library must pass SQLite's integrity check and hold whole
// restores only, and every picture placed under images/imported/ must belong to a committed row.
#include "services/backup/export_import_service.h"

#include "support/await_task.h"
#include "support/export_test_library.h"
#include "support/own_program.h"
#include "support/test_database.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"

#include "platform/plugin_registry.h"
#include "platform/preference_store.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QThread>

#include <cstdio>

using namespace quillmere;

namespace backup_restore_crash_test {

const char* const kChildVariable = "QUILLMERE_RESTORE_CRASH_BACKUP";
constexpr int kRecipes = 400;

QByteArray backupWithPictures()
{
    Json recipes = Json::array();
    test::ZipBuilder zip;
    for (int i = 0; i < kRecipes; ++i) {
        const QString entry = QStringLiteral("images/recipes/r%1_cover.jpg").arg(i);
        Json ingredients = Json::array();
        for (int k = 0; k < 12; ++k)
            ingredients.push_back(Json{{"name", "item"}, {"sortOrder", k}});
        recipes.push_back(Json{{"id", QStringLiteral("r%1").arg(i).toStdString()}, {"title", "Restored"},
            {"imagePath", entry.toStdString()}, {"ingredients", ingredients}});
        if (i % 4 == 0)
            zip.add(entry, test::ExportTestLibrary::picture("jpeg", "crash") + QByteArray(20'000, char(i)));
    }
    const Json data{{"version", 2}, {"cookbooks", Json::array({Json{{"name", "Restored"}, {"recipes", recipes}}})}};
    zip.add(QStringLiteral("data.json"), writeJson(data));
    return zip.bytes();
}

// The service over the library beside the backup, kept from one child to the next.
struct CrashLibrary {
    explicit CrashLibrary(const QString& folder)
        : database(QDir(folder).filePath(QStringLiteral("library.sqlite"))),
          preferences(QDir(folder).filePath(QStringLiteral("preferences.ini"))),
          service({database.db(), database.clock(), folder, preferences, plugins, QDir(folder).filePath(QStringLiteral("tmp"))})
    {
        // Each child's ids come from its own start, as they do when the app is started again.
        database.clock().setMs(QDateTime::currentMSecsSinceEpoch());
        database.open();
    }

    test::TestDatabase database;
    PreferenceStore preferences;
    PluginRegistry plugins;
    ExportImportService service;
};

TEST(BackupRestoreCrash, ChildRestoresUntilKilled)
{
    const QString backup = qEnvironmentVariable(kChildVariable);
    if (backup.isEmpty())
        GTEST_SKIP() << "the child of AKilledRestoreLeavesWholeRestoresOnly";
    CrashLibrary library(QFileInfo(backup).absolutePath());
    for (int n = 1;; ++n) {
        const ImportResult result = test::await(library.service.importFromZipPath(backup, {}));
        if (!result.success) {
            std::fprintf(stdout, "failed %s\n", qPrintable(result.message));
            std::fflush(stdout);
            return;
        }
        std::fprintf(stdout, "restored %d\n", n);
        std::fflush(stdout);
    }
}

QStringList placedPictures(const QString& folder)
{
    QStringList out;
    QDirIterator it(QDir(folder).filePath(QStringLiteral("images/imported")), QDir::Files | QDir::Hidden,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QStringLiteral("/.staging-")))
            out.append(path);
    }
    return out;
}

TEST(BackupRestoreCrash, AKilledRestoreLeavesWholeRestoresOnly)
{
    test::TempDir dir;
    const QString backup = dir.write(QStringLiteral("backup.zip"), backupWithPictures());
    const QString library = dir.filePath(QStringLiteral("library.sqlite"));
    for (const int delayMs : {0, 2, 5, 11, 23, 47, 95}) {
        SCOPED_TRACE(delayMs);
        QProcess child;
        QProcessEnvironment environment = test::ownProgramEnvironment();
        environment.insert(QString::fromLatin1(kChildVariable), backup);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=BackupRestoreCrash.ChildRestoresUntilKilled")});
        ASSERT_TRUE(child.waitForStarted(10'000));
        // Killed once it has restored at least once, a little later each round, so the kill
        // lands at different points of the next restore: reading, staging, writing, moving.
        QByteArray out;
        QDeadlineTimer patience(std::chrono::seconds(120));
        while (!out.contains("restored ") && !out.contains("failed ") && child.state() == QProcess::Running
            && !patience.hasExpired()) {
            child.waitForReadyRead(200);
            out += child.readAllStandardOutput();
        }
        ASSERT_FALSE(out.contains("failed ")) << out.toStdString();
        if (!out.contains("restored ")) {
            child.kill();
            child.waitForFinished(10'000);
            FAIL() << "the child never restored: " << out.toStdString() << child.readAllStandardError().toStdString();
        }
        QThread::msleep(delayMs);
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10'000));

        test::RawSqlite raw(library);
        EXPECT_EQ(raw.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), u"ok");
        const qint64 restored = raw.scalar(QStringLiteral("SELECT count(*) FROM recipes WHERE title = 'Restored'")).toLongLong();
        EXPECT_EQ(restored % kRecipes, 0) << restored;
        EXPECT_EQ(raw.scalar(QStringLiteral("SELECT count(*) FROM ingredients")).toLongLong(), restored * 12);
        QSet<QString> referenced;
        for (const QVariantList& row : raw.rows(QStringLiteral("SELECT image_path FROM recipes WHERE image_path IS NOT NULL")))
            referenced.insert(row[0].toString());
        for (const QString& placed : placedPictures(dir.path()))
            EXPECT_TRUE(referenced.contains(placed)) << placed.toStdString();
    }
    // The next restore clears what a killed one left in staging.
    {
        CrashLibrary again(dir.path());
        const ImportResult result = test::await(again.service.importFromZipPath(backup, {}));
        EXPECT_TRUE(result.success) << result.message.toStdString();
    }
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("images/imported"))).entryList({QStringLiteral(".staging-*")},
                  QDir::Dirs | QDir::Hidden), QStringList());
}

} // namespace backup_restore_crash_test
