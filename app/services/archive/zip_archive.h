#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct zip;

namespace quillmere {

class ArchiveMeter;

// A ZIP file opened for reading, from memory or from a file on disk. The directory is read once
// on opening, checked (entry count, names) and kept, so everything that looks at one archive
// during an import shares it. Entry contents are unpacked only when asked for, counted against
// the import's ArchiveMeter as they come. Unsafe names and broken limits throw ArchiveError;
// data that is no ZIP file opens as nothing. One thread at a time; owned by the import.
class ZipArchive {
public:
    struct Entry {
        QString name; // as stored, UTF-8 (CP437 names are converted)
        qint64 size = 0; // as the directory records it
        qint64 packedSize = 0;
        bool isFolder = false;
        quint64 index = 0;
    };

    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // nesting: 0 for the picked file, 1 for a ZIP inside it, and so on. Bytes made with
    // QByteArray::fromRawData are not copied: they must then outlive the archive.
    static std::unique_ptr<ZipArchive> open(QByteArray bytes, ArchiveMeter& meter, int nesting = 0);
    static std::unique_ptr<ZipArchive> openFile(const QString& path, ArchiveMeter& meter);

    // Files and folders in directory order, without Finder's metadata entries.
    const QList<Entry>& entries() const { return m_entries; }
    int nesting() const { return m_nesting; }
    ArchiveMeter& meter() const { return m_meter; }

    // The whole content; nothing when the entry's data is broken (bad CRC, unknown method,
    // encrypted).
    std::optional<QByteArray> read(const Entry& entry) const;
    // At most the first `bytes` bytes, for a look at a document's start.
    std::optional<QByteArray> readHead(const Entry& entry, qint64 bytes) const;

private:
    ZipArchive(zip* archive, QByteArray bytes, ArchiveMeter& meter, int nesting);
    void readDirectory();
    std::optional<QByteArray> readUpTo(const Entry& entry, qint64 cap) const;

    zip* m_zip = nullptr;
    QByteArray m_bytes; // the memory libzip reads from
    ArchiveMeter& m_meter;
    int m_nesting = 0;
    QList<Entry> m_entries;
};

} // namespace quillmere
