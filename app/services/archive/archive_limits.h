#pragma once

#include <QtGlobal>

namespace quillmere {

// What one import of an archive may cost. Every number bounds memory or time against a crafted
// file (a zip bomb, a million empty entries); the defaults fit the largest real exports with
// room to spare. Tests pass small ones. A plain value.
struct ArchiveLimits {
    static constexpr qint64 kMiB = 1024 * 1024;

    qint64 maxEntries = 100'000;
    // One ZIP entry, one inflated stream, one text handed to a parser.
    qint64 maxEntryBytes = 64 * kMiB;
    // Everything unpacked during one import, nested archives and inner gzip streams included.
    qint64 maxTotalBytes = 1024 * kMiB;
    // Unpacked bytes may exceed the packed ones at most this many times, once a stream is past
    // ratioFloorBytes: small entries of repeated text pack far better than that.
    qint64 maxRatio = 100;
    qint64 ratioFloorBytes = kMiB;
    // Past either picture bound a recipe keeps no picture; the import goes on.
    qint64 maxPictureBytes = 20 * kMiB;
    qint64 maxPictureTotalBytes = 256 * kMiB;
    // A ZIP inside the picked ZIP is opened; one inside that is refused.
    int maxNesting = 1;
    // Checked before the picked file is read.
    qint64 maxPickedFileBytes = 512 * kMiB;
};

} // namespace quillmere
