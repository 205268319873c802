/*
 * Reads ZIP archives through libzip for one import. Both open functions wrap the libzip handle in
 * a ZipArchive before the directory pass, so a throw from that pass still discards the handle. The
 * pass turns the directory into a list of entries, and later reads find their data by the libzip
 * index kept in each one. Unpacking is charged to the shared meter chunk by chunk, so a limit
 * stops it midway.
 */
#include "services/archive/zip_archive.h"

#include "services/archive/archive_entry_name.h"
#include "services/archive/archive_error.h"
#include "services/archive/archive_meter.h"

#include <QFile>

#include <zip.h>

#include <sys/stat.h>

namespace quillmere {

ZipArchive::ZipArchive(zip* archive, QByteArray bytes, ArchiveMeter& meter, int nesting)
    : m_zip(archive), m_bytes(std::move(bytes)), m_meter(meter), m_nesting(nesting)
{
}

ZipArchive::~ZipArchive()
{
    // Members are destroyed after this body, so the bytes libzip reads from outlive the handle.
    if (m_zip)
        zip_discard(m_zip);
}

std::unique_ptr<ZipArchive> ZipArchive::open(QByteArray bytes, ArchiveMeter& meter, int nesting)
{
    // A ZIP file ends with a directory record of at least 22 bytes, so shorter data cannot be one.
    if (bytes.size() < 22)
        return nullptr;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller. Moving `bytes` into the object below keeps the same
    // data address, so this pointer stays valid.
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return nullptr;
    }
    zip* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!archive) {
        // The archive takes over the source only when it opens; on failure it must be freed here.
        zip_source_free(source);
        return nullptr;
    }
    std::unique_ptr<ZipArchive> opened(new ZipArchive(archive, std::move(bytes), meter, nesting));
    meter.checkNesting(nesting);
    opened->readDirectory();
    return opened;
}

std::unique_ptr<ZipArchive> ZipArchive::openFile(const QString& path, ArchiveMeter& meter)
{
    int error = 0;
    zip* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return nullptr;
    std::unique_ptr<ZipArchive> opened(new ZipArchive(archive, {}, meter, 0));
    opened->readDirectory();
    return opened;
}

void ZipArchive::readDirectory()
{
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    // Checked before the reserve, so a huge count is refused without allocating for it.
    m_meter.checkEntryCount(count);
    m_entries.reserve(qsizetype(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (ArchiveEntryName::isUnsafe(name))
            throw ArchiveError::unsafeEntry(name);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // For Unix entries the upper 16 bits hold the file mode: 0xA1FF0000 gives 0xA1FF, whose
        // type bits 0xA000 mean a symlink.
        if (zip_file_get_external_attributes(m_zip, zip_uint64_t(i), 0, &system, &attributes) == 0
            && system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK)
            throw ArchiveError::unsafeEntry(name);
        if (name.isEmpty() || ArchiveEntryName::isMacMetadata(name))
            continue;
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_zip, zip_uint64_t(i), 0, &stat) != 0)
            continue;
        Entry entry;
        entry.name = name;
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? qint64(qMin<zip_uint64_t>(stat.size, zip_uint64_t(INT64_MAX))) : 0;
        entry.packedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? qint64(qMin<zip_uint64_t>(stat.comp_size, zip_uint64_t(INT64_MAX))) : 0;
        entry.isFolder = name.endsWith(u'/');
        // The libzip position, which differs from the list position once an entry was skipped.
        entry.index = zip_uint64_t(i);
        m_entries.append(entry);
    }
}

std::optional<QByteArray> ZipArchive::read(const Entry& entry) const
{
    m_meter.checkDeclaredSize(entry.size, entry.name);
    return readUpTo(entry, -1);
}

std::optional<QByteArray> ZipArchive::readHead(const Entry& entry, qint64 bytes) const
{
    return readUpTo(entry, bytes);
}

std::optional<QByteArray> ZipArchive::readUpTo(const Entry& entry, qint64 cap) const
{
    if (entry.isFolder)
        return QByteArray();
    zip_file_t* file = zip_fopen_index(m_zip, entry.index, 0);
    if (!file)
        return std::nullopt;
    QByteArray content;
    // The directory's size may lie; it only sizes the first allocation.
    const qint64 expected = qMin(entry.size, m_meter.limits().maxEntryBytes);
    content.reserve(qsizetype(cap >= 0 ? qMin(expected, cap) : expected));
    constexpr qint64 kChunk = 64 * 1024;
    char chunk[kChunk];
    bool broken = false;
    while (cap < 0 || content.size() < cap) {
        // The last request shrinks to fit: with a cap of 100000, the reads ask for 65536 and then
        // 34464 bytes.
        const qint64 want = cap < 0 ? kChunk : qMin(kChunk, cap - content.size());
        const zip_int64_t got = zip_fread(file, chunk, zip_uint64_t(want));
        if (got < 0) {
            broken = true;
            break;
        }
        if (got == 0)
            break;
        content.append(chunk, qsizetype(got));
        try {
            m_meter.countUnpacked(got, content.size(), entry.packedSize, entry.name);
        } catch (...) {
            // The handle has no owner object, so it is closed by hand before a broken limit passes
            // on.
            zip_fclose(file);
            throw;
        }
    }
    zip_fclose(file);
    if (broken)
        return std::nullopt;
    return content;
}

} // namespace quillmere
