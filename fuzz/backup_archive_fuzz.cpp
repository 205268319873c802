// Fuzz target of the backup's archive check and planner: any bytes as a picked backup give the
// document and its pictures or one error, never a crash, a hang or a sanitizer report; no
// picture is unpacked outside the folder it is given.
#include "services/backup/backup_archive_reader.h"
#include "services/backup/restore_error.h"
#include "services/backup/restore_planner.h"

#include "archive_fuzz_limits.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quillmere;
    static const QString folder = QDir::temp().filePath(QStringLiteral("fuzz_backup_archive_%1").arg(getpid()));
    static const bool made = QDir().mkpath(folder);
    if (!made)
        return 0;
    const QString path = QDir(folder).filePath(QStringLiteral("backup.zip"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    ArchiveLimits limits = fuzz::smallLimits();
    BackupArchiveReader reader(path, limits);
    Json document;
    try {
        document = reader.readDocument();
    } catch (const RestoreError& error) {
        if (error.userText().isEmpty())
            __builtin_trap();
        return 0;
    }
    static const RestoreLibraryIndex library;
    qint64 stamp = 1;
    const RestorePlanner::Inputs inputs{library, reader.pictureEntries(), {}, [&stamp] { return stamp++; },
        [] { return QStringLiteral("u"); }, QDateTime::fromSecsSinceEpoch(0)};
    const RestorePlanner::Outcome outcome = RestorePlanner::plan(document, inputs);
    if (const RestorePlan* plan = std::get_if<RestorePlan>(&outcome)) {
        const QString target = QDir(folder).filePath(QStringLiteral("picture"));
        for (const PlannedPicture& picture : plan->pictures) {
            if (picture.entry.isEmpty())
                continue;
            QString why;
            try {
                if (reader.unpackPicture(picture.entry, target, &why))
                    QFile::remove(target);
            } catch (const RestoreError&) {
                break;
            }
        }
    }
    return 0;
}
