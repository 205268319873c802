#pragma once

#include "services/archive/archive_limits.h"

namespace quillmere::fuzz {

// Small limits keep each run's memory far below the fuzzer's cap while every limit can still be
// reached by a small input.
inline ArchiveLimits smallLimits()
{
    ArchiveLimits limits;
    limits.maxEntries = 2000;
    limits.maxEntryBytes = 4 * ArchiveLimits::kMiB;
    limits.maxTotalBytes = 16 * ArchiveLimits::kMiB;
    limits.maxPictureBytes = ArchiveLimits::kMiB;
    limits.maxPictureTotalBytes = 4 * ArchiveLimits::kMiB;
    return limits;
}

} // namespace quillmere::fuzz
