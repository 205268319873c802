#pragma once

#include <QStringView>

namespace quillmere {

// The one rule for names inside an archive, for every reader: a name that could leave the
// folder it is unpacked into, or a link that could, refuses the whole archive. The readers never
// write entries to disk, but the backup import does, and one rule keeps them alike.
class ArchiveEntryName {
public:
    // Absolute, a ".." piece, a backslash or a drive letter ("C:").
    static bool isUnsafe(QStringView name);
    // Finder's resource-fork copies: entries under "__MACOSX/" and files whose last piece starts
    // with "._". They carry no recipe and would match the readers' name tests.
    static bool isMacMetadata(QStringView name);
    // The last piece of the path.
    static QStringView lastPiece(QStringView name);
};

} // namespace quillmere
