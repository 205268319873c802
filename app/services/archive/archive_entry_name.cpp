/*
 * Judges archive entry names by their text alone, without touching the disk.
 */
#include "services/archive/archive_entry_name.h"

namespace quillmere {

bool ArchiveEntryName::isUnsafe(QStringView name)
{
    if (name.startsWith(u'/') || name.contains(u'\\'))
        return true;
    if (name.size() >= 2 && name[1] == u':' && name[0].isLetter() && name[0].unicode() < 0x80)
        return true;
    qsizetype start = 0;
    while (start <= name.size()) {
        qsizetype end = name.indexOf(u'/', start);
        if (end < 0)
            end = name.size();
        // Whole pieces are compared, so "a/../b" is unsafe while "a/..b" passes.
        if (name.sliced(start, end - start) == u"..")
            return true;
        start = end + 1;
    }
    return false;
}

bool ArchiveEntryName::isMacMetadata(QStringView name)
{
    return name.startsWith(u"__MACOSX/") || lastPiece(name).startsWith(u"._");
}

QStringView ArchiveEntryName::lastPiece(QStringView name)
{
    // Without a slash lastIndexOf gives -1, so the slice starts at 0 and returns the whole name.
    return name.sliced(name.lastIndexOf(u'/') + 1);
}

} // namespace quillmere
