#include "services/import/files/picked_file.h"

#include <QFile>
#include <QFileInfo>

namespace quillmere {

PickedFileBytes PickedFile::read(const QString& path, qint64 cap)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // A missing file is left to the open below, which says so in the system's words.
    if (info.isDir())
        return {{}, QStringLiteral("%1 is a folder, not a file").arg(name)};
    // isFile() follows links and is false for devices, pipes and sockets.
    if (info.exists() && !info.isFile())
        return {{}, QStringLiteral("%1 is not a regular file").arg(name)};
    const QString tooLarge = QStringLiteral("%1 is larger than %2 MB, too large to import")
                                 .arg(name)
                                 .arg(cap / (1024 * 1024));
    if (info.size() > cap)
        return {{}, tooLarge};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.errorString()};
    // One byte past the cap tells a file that grew after it was measured.
    QByteArray bytes = file.read(cap + 1);
    if (file.error() != QFileDevice::NoError)
        return {{}, file.errorString()};
    if (bytes.size() > cap)
        return {{}, tooLarge};
    return {std::move(bytes), {}};
}

} // namespace quillmere
