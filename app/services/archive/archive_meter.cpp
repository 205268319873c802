/*
 * Keeps the running totals of one import and throws ArchiveError once a limit is passed. Unpacked
 * bytes and accepted pictures add up over the meter's life, while the other checks compare a
 * single value and change nothing. A value equal to its limit still passes. Pictures are the
 * exception to throwing: they are declined with false.
 */
#include "services/archive/archive_meter.h"

#include "services/archive/archive_error.h"

#include <QLocale>

namespace quillmere {

namespace {

// A name of 81 characters keeps its first 79 and gains an ellipsis, 80 in all; one of exactly 80
// stays whole.
QString shownEntryName(QStringView name)
{
    constexpr qsizetype kShown = 80;
    const bool cut = name.size() > kShown;
    QString shown;
    for (const QChar c : name.left(cut ? kShown - 1 : kShown))
        shown.append(c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ? QChar(u'?') : c);
    if (cut)
        shown.append(QChar(0x2026));
    return shown;
}

} // namespace

ArchiveMeter::ArchiveMeter(ArchiveLimits limits) : m_limits(limits) {}

void ArchiveMeter::countUnpacked(qint64 added, qint64 streamTotal, qint64 packedBytes, QStringView what)
{
    if (streamTotal > m_limits.maxEntryBytes)
        throw ArchiveError(QStringLiteral("Archive entry larger than %1: %2").arg(sizeText(m_limits.maxEntryBytes), shownEntryName(what)));
    // Only the new bytes are added here; adding streamTotal would count earlier chunks again.
    m_unpacked += added;
    if (m_unpacked > m_limits.maxTotalBytes)
        throw ArchiveError(QStringLiteral("Archive unpacks to more than %1").arg(sizeText(m_limits.maxTotalBytes)));
    // Integer division rounds down: at ratio 100 and 20,000 packed bytes, 2,000,099 unpacked bytes
    // still pass and 2,000,100 throw.
    if (streamTotal > m_limits.ratioFloorBytes && streamTotal / m_limits.maxRatio > packedBytes)
        throw ArchiveError(QStringLiteral("Archive entry packed more than %1:1: %2").arg(m_limits.maxRatio).arg(shownEntryName(what)));
}

void ArchiveMeter::checkDeclaredSize(qint64 bytes, QStringView what) const
{
    if (bytes > m_limits.maxEntryBytes)
        throw ArchiveError(QStringLiteral("Archive entry larger than %1: %2").arg(sizeText(m_limits.maxEntryBytes), shownEntryName(what)));
}

void ArchiveMeter::checkEntryCount(qint64 entries) const
{
    if (entries > m_limits.maxEntries)
        throw ArchiveError(QStringLiteral("Archive has more than %1 entries").arg(QLocale(QLocale::English).toString(m_limits.maxEntries)));
}

void ArchiveMeter::checkTextSize(qint64 bytes) const
{
    if (bytes > m_limits.maxEntryBytes)
        throw ArchiveError(QStringLiteral("Text larger than %1").arg(sizeText(m_limits.maxEntryBytes)));
}

void ArchiveMeter::checkNesting(int level) const
{
    if (level > m_limits.maxNesting)
        throw ArchiveError(QStringLiteral("ZIP archive nested more than %1 deep").arg(
            m_limits.maxNesting == 1 ? QStringLiteral("one level") : QStringLiteral("%1 levels").arg(m_limits.maxNesting)));
}

bool ArchiveMeter::takePicture(qint64 bytes)
{
    if (bytes > m_limits.maxPictureBytes || m_pictures + bytes > m_limits.maxPictureTotalBytes)
        return false;
    m_pictures += bytes;
    return true;
}

// Uses a larger unit only when it divides evenly, so no limit is shown rounded: 1536 MiB stays
// "1536 MiB", not "1 GiB".
QString ArchiveMeter::sizeText(qint64 bytes)
{
    constexpr qint64 kGiB = 1024 * ArchiveLimits::kMiB;
    if (bytes >= kGiB && bytes % kGiB == 0)
        return QStringLiteral("%1 GiB").arg(bytes / kGiB);
    if (bytes >= ArchiveLimits::kMiB && bytes % ArchiveLimits::kMiB == 0)
        return QStringLiteral("%1 MiB").arg(bytes / ArchiveLimits::kMiB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString ArchiveMeter::unsafeNameMessage(QStringView name)
{
    return QStringLiteral("Unsafe entry name in archive: ") + shownEntryName(name);
}

} // namespace quillmere
