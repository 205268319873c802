#pragma once

#include <QByteArray>
#include <QString>

namespace quillmere {

struct [[nodiscard]] PickedFileBytes {
    QByteArray bytes;
    QString error; // empty when read

    bool ok() const { return error.isEmpty(); }
};

// A file the user picked, read whole within a cap. Only a regular file is read, also behind a
// link: a device (/dev/zero), a pipe or a folder is refused before anything is read, so it can
// neither fill memory nor block. A file larger than the cap is refused whole, never cut. Blocks
// on the disk: call it on a worker.
class PickedFile {
public:
    // Text and HTML, as for web pages.
    static constexpr qint64 kTextCap = 16 * 1024 * 1024;
    // JSON, which may be the app's own backup with every picture inside.
    static constexpr qint64 kJsonCap = 64 * 1024 * 1024;

    static PickedFileBytes read(const QString& path, qint64 cap);
};

} // namespace quillmere
