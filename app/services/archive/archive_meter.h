#pragma once

#include "services/archive/archive_limits.h"

#include <QString>
#include <QStringView>

namespace quillmere {

// The running count of one import against its ArchiveLimits: unpacked bytes are counted as
// they come out of a stream, so a bomb stops at the limit instead of after it filled memory.
// Shared by the outer archive, nested ones and inner gzip streams of one import; owned by the
// import, on its worker thread.
class ArchiveMeter {
public:
    explicit ArchiveMeter(ArchiveLimits limits = {});

    const ArchiveLimits& limits() const { return m_limits; }
    // `added` more bytes came out of the stream `what`, which now gave `streamTotal` bytes from
    // `packedBytes`. Throws ArchiveError naming the limit that broke.
    void countUnpacked(qint64 added, qint64 streamTotal, qint64 packedBytes, QStringView what);
    // A stream that says it will give this much is refused before it is read.
    void checkDeclaredSize(qint64 bytes, QStringView what) const;
    // Throws when more entries than allowed.
    void checkEntryCount(qint64 entries) const;
    // Throws when a text to parse is longer than an entry may be.
    void checkTextSize(qint64 bytes) const;
    // Nesting level of an archive about to be opened (0: the picked file).
    void checkNesting(int level) const;
    // Books a picture of `bytes`; false, booking nothing, when it is too large or the import's
    // pictures are used up.
    bool takePicture(qint64 bytes);
    qint64 unpackedBytes() const { return m_unpacked; }

    // "64 MiB", "1 GiB", "512 bytes": how the limits are named in their errors.
    static QString sizeText(qint64 bytes);
    // The unsafe-name error's text: the name shortened to 80 characters, control characters
    // shown as "?", so the toast stays one plain line.
    static QString unsafeNameMessage(QStringView name);

private:
    ArchiveLimits m_limits;
    qint64 m_unpacked = 0;
    qint64 m_pictures = 0;
};

} // namespace quillmere
