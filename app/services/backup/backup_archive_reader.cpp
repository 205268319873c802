/*
 * Reads a backup ZIP in two stages over one open archive. readDocument opens it, sorts its entries
 * into data.json and pictures, and returns the parsed document; unpackPicture then looks names up
 * in the index that pass filled, so it must run second. A fault in a single picture is reported as
 * false with a reason, while broken archive limits and failed writes are thrown as RestoreError.
 * ArchiveError is translated into RestoreError before it leaves either method.
 */
#include "services/backup/backup_archive_reader.h"

#include "services/archive/archive_error.h"
#include "services/archive/archive_meter.h"
#include "services/archive/zip_archive.h"
#include "services/backup/restore_error.h"
#include "services/backup/restore_planner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace quillmere {

namespace {

[[noreturn]] void backupReadingFailed(const QString& detail)
{
    throw RestoreError(QStringLiteral("Error reading file: ") + detail);
}

[[noreturn]] void backupArchiveFailed(const ArchiveError& error)
{
    // A null name marks an error that is not about an entry name; that kind carries its own
    // message.
    if (!error.unsafeName().isNull())
        throw RestoreError(QStringLiteral("Invalid backup: unsafe entry name ") + error.unsafeName());
    backupReadingFailed(error.message());
}

} // namespace

BackupArchiveReader::BackupArchiveReader(QString path, ArchiveLimits limits)
    : m_path(std::move(path)), m_meter(std::make_unique<ArchiveMeter>(limits))
{
}

BackupArchiveReader::~BackupArchiveReader() = default;

ArchiveLimits BackupArchiveReader::limitsFor(const QString& documentsFolder)
{
    ArchiveLimits limits;
    limits.maxEntryBytes = kMaxDataBytes;
    const QStorageInfo storage(documentsFolder);
    const qint64 free = storage.isValid() ? storage.bytesAvailable() : -1;
    constexpr qint64 kReserve = 1024 * ArchiveLimits::kMiB;
    // With 5 GiB free the bound is 4 GiB; with 512 MiB free it is 0, not negative. When the free
    // space is unknown, the default stays.
    limits.maxTotalBytes = free < 0 ? limits.maxTotalBytes : qMax<qint64>(0, free - kReserve);
    limits.maxPictureBytes = RestorePlanner::kMaxPictureBytes;
    limits.maxPictureTotalBytes = limits.maxTotalBytes;
    return limits;
}

Json BackupArchiveReader::readDocument()
{
    try {
        m_archive = ZipArchive::openFile(m_path, *m_meter);
        if (!m_archive)
            backupReadingFailed(QStringLiteral("not a ZIP archive"));
        const ZipArchive::Entry* data = nullptr;
        const QList<ZipArchive::Entry>& entries = m_archive->entries();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const ZipArchive::Entry& entry = entries[i];
            if (entry.name == QLatin1String("data.json") && !entry.isFolder)
                data = &entry;
            else if (!entry.isFolder && entry.name.startsWith(QLatin1String("images/"))) {
                m_pictures.insert(entry.name);
                // Stores the position in the entries list, not libzip's index. If a name occurs
                // twice, the later entry replaces the earlier one here.
                m_entryAt.insert(entry.name, i);
            }
        }
        if (!data)
            throw RestoreError(QStringLiteral("Invalid backup: missing data.json"));
        std::optional<QByteArray> bytes = m_archive->read(*data);
        if (!bytes)
            backupReadingFailed(QStringLiteral("data.json could not be unpacked"));
        JsonParseResult parsed = parseJson(*bytes);
        // Frees the raw text, which may be large, as soon as the tree exists.
        bytes.reset();
        if (!parsed.ok())
            backupReadingFailed(QStringLiteral("data.json: ") + parsed.error);
        if (!parsed.value.is_object())
            backupReadingFailed(QStringLiteral("data.json is not a JSON object"));
        return std::move(parsed.value);
    } catch (const ArchiveError& error) {
        backupArchiveFailed(error);
    }
}

bool BackupArchiveReader::unpackPicture(const QString& entryName, const QString& target, QString* why)
{
    const auto at = m_entryAt.constFind(entryName);
    // Before readDocument the map is empty, so this yields null without touching the unopened
    // archive.
    const ZipArchive::Entry* found = at == m_entryAt.cend() ? nullptr : &m_archive->entries()[*at];
    if (!found) {
        *why = QStringLiteral("not in the archive");
        return false;
    }
    // Refuses by the recorded size first, which saves unpacking; the bytes are measured again
    // below.
    if (found->size > RestorePlanner::kMaxPictureBytes) {
        *why = QStringLiteral("larger than 20 MiB");
        return false;
    }
    std::optional<QByteArray> bytes;
    try {
        // One byte past the bound shows a directory that lied about the size.
        bytes = m_archive->readHead(*found, RestorePlanner::kMaxPictureBytes + 1);
    } catch (const ArchiveError& error) {
        backupArchiveFailed(error);
    }
    if (!bytes) {
        *why = QStringLiteral("the entry could not be unpacked");
        return false;
    }
    if (!RestorePlanner::isAcceptedPicture(*bytes)) {
        *why = bytes->size() > RestorePlanner::kMaxPictureBytes ? QStringLiteral("larger than 20 MiB")
                                                                 : QStringLiteral("not a JPEG, PNG, GIF or WebP picture");
        return false;
    }
    QFile out(target);
    // The flush brings buffered write errors to light here, while they can still be reported,
    // instead of losing them in the destructor.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(*bytes) != bytes->size() || !out.flush())
        throw RestoreError(QStringLiteral("Import error: a picture could not be written: ") + out.errorString());
    return true;
}

} // namespace quillmere
