#pragma once

#include "services/archive/archive_limits.h"
#include "utils/json.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

namespace quillmere {

class ArchiveMeter;
class ZipArchive;

// A full backup read from its file, never whole: the directory first, refused as a whole when
// an entry name could leave its folder or a limit breaks, then data.json (strict UTF-8, one
// object), then the pictures one entry at a time, each released once written. Throws
// RestoreError with the user's sentence. One thread at a time; made per restore.
class BackupArchiveReader {
public:
    explicit BackupArchiveReader(QString path, ArchiveLimits limits);
    ~BackupArchiveReader();

    // The import's limits where a large library needs more than other archives: data.json up
    // to 256 MiB, and everything unpacked bounded by the free space of `documentsFolder` less
    // 1 GiB.
    static ArchiveLimits limitsFor(const QString& documentsFolder);
    static constexpr qint64 kMaxDataBytes = 256 * ArchiveLimits::kMiB;

    Json readDocument();
    // File entries under "images/", known after readDocument.
    const QSet<QString>& pictureEntries() const { return m_pictures; }
    // Unpacks one picture entry to `target`; false (and why) when it cannot be read, is larger
    // than 20 MiB or is no JPEG, PNG, GIF or WebP; throws when a limit of the archive breaks or
    // the file cannot be written.
    bool unpackPicture(const QString& entry, const QString& target, QString* why);

private:
    QString m_path;
    std::unique_ptr<ArchiveMeter> m_meter;
    std::unique_ptr<ZipArchive> m_archive;
    QSet<QString> m_pictures;
    QHash<QString, qsizetype> m_entryAt;
};

} // namespace quillmere
