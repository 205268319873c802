/*
 * Writes, recognizes and removes files in a single folder named by its path. Removal by path goes
 * through contains, while the age sweep lists the folder itself, so neither reaches into
 * subfolders. An empty path turns each operation into a failure or a no-op.
 */
#include "services/images/picks_folder.h"

#include "services/images/image_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quillmere {

PicksWriteResult PicksFolder::write(QStringView prefix, qint64 stampMs, const QByteArray& bytes) const
{
    if (m_path.isEmpty() || !QDir().mkpath(m_path))
        return {{}, QStringLiteral("The folder for picked photos could not be created.")};
    const QString path = uniqueFilePath(m_path, prefix.toString() + QString::number(stampMs) + QStringLiteral(".jpg"));
    QSaveFile out(path);
    // The file appears under its final name only at commit(); after a short write the save file is
    // discarded when it goes out of scope.
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
        return {path, {}};
    return {{}, QStringLiteral("The photo could not be saved: ") + out.errorString()};
}

bool PicksFolder::contains(const QString& filePath) const
{
    if (m_path.isEmpty() || filePath.isEmpty())
        return false;
    const QFileInfo file(filePath);
    // Compares the parent folder as text after cleaning, without resolving links. With the folder
    // /p, /p/x/../a.jpg counts as inside and /p/x/a.jpg does not.
    return QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(QFileInfo(m_path).absoluteFilePath());
}

bool PicksFolder::remove(const QString& filePath) const
{
    return contains(filePath) && QFile::remove(filePath);
}

int PicksFolder::removeOlderThan(const QDateTime& cutoff) const
{
    if (m_path.isEmpty())
        return 0;
    int removed = 0;
    const QFileInfoList files = QDir(m_path).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files) {
        // A file written exactly at the cutoff stays, and one that cannot be removed is not
        // counted.
        if (file.lastModified() < cutoff && QFile::remove(file.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

} // namespace quillmere
