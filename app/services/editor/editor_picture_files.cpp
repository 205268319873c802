/*
 * Copies the pictures of one save into the images folder and keeps two lists: the files made and
 * the picked originals they came from. A path must pass the read check before it is copied, and it
 * is listed only once the copy has succeeded. The caller then ends with one of two calls:
 * discarding the made files after a failure, or releasing the picked originals after a commit. The
 * shared existence cache is told when a listed file appears or is removed.
 */
#include "services/editor/editor_picture_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "services/images/file_exists_cache.h"
#include "services/images/image_paths.h"
#include "services/images/picks_folder.h"
#include "utils/diagnostics.h"

namespace quillmere {

namespace {

// The real location of a path, links resolved where it exists, so "images/../x" or a link out
// of the folder does not pass for a file inside it.
QString resolved(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist; such a path is only made absolute
    // and cleaned of ".." parts.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString extensionOf(const QString& path)
{
    // Only the part after the last dot counts: "cake.final.jpg" gives ".jpg".
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix;
}

} // namespace

EditorPictureFiles::EditorPictureFiles(QString imagesFolder, QString picksFolder, FileExistsCache& files)
    : m_imagesFolder(std::move(imagesFolder)), m_picksFolder(std::move(picksFolder)), m_files(files)
{
}

bool EditorPictureFiles::isInside(const QString& path, const QString& folder) const
{
    if (folder.isEmpty())
        return false;
    // The closing slash keeps siblings out: "/data/images2/a.jpg" does not start with
    // "/data/images/".
    const QString root = resolved(folder) + QLatin1Char('/');
    return resolved(path).startsWith(root);
}

bool EditorPictureFiles::mayRead(const QString& path) const
{
    if (path.isEmpty() || !QFileInfo(path).isAbsolute())
        return false;
    // For a picked file, lying below the folder is not enough; PicksFolder must also accept it.
    return isInside(path, m_imagesFolder) || (isInside(path, m_picksFolder) && PicksFolder(m_picksFolder).contains(path));
}

EditorPictureFiles::Copy EditorPictureFiles::copyInto(const QString& path, const QString& folder, const QString& stem)
{
    if (!QDir().mkpath(folder))
        return {std::nullopt, QStringLiteral("The pictures folder could not be created.")};
    const QString target = uniqueFilePath(folder, stem + extensionOf(path));
    QFile source(path);
    if (!source.copy(target)) {
        logLine(u"Recipe", QStringLiteral("picture copy failed: %1 -> %2: %3").arg(path, target, source.errorString()));
        return {std::nullopt, QStringLiteral("A picture could not be copied: ") + source.errorString()};
    }
    // Listed only after the copy succeeded, since discardCreated deletes whatever is in this list.
    m_created.append(target);
    if (isInside(path, m_picksFolder))
        m_copiedPicks.append(path);
    m_files.invalidate(target);
    return {target, {}};
}

EditorPictureFiles::Copy EditorPictureFiles::copyMainPicture(const QString& path, const QString& recipeId, qint64 stampMs)
{
    if (!mayRead(path) || !localFileExists(path))
        return {path, {}};
    // Only the file's own folder is compared, so a picture in images/ is reused while one in
    // images/steps/ is copied.
    if (resolved(QFileInfo(path).absolutePath()) == resolved(m_imagesFolder))
        return {path, {}};
    return copyInto(path, m_imagesFolder, QStringLiteral("recipe_%1_%2").arg(recipeId).arg(stampMs));
}

EditorPictureFiles::Copy EditorPictureFiles::copyStepPhoto(
    const QString& path, const QString& recipeId, qsizetype position, qint64 stamp)
{
    if (!mayRead(path) || !localFileExists(path))
        return {path, {}};
    return copyInto(path, QDir(m_imagesFolder).filePath(QStringLiteral("steps")),
        QStringLiteral("step_%1_%2_%3").arg(recipeId).arg(position).arg(stamp));
}

void EditorPictureFiles::adopt(const QString& path)
{
    m_created.append(path);
    m_files.invalidate(path);
}

void EditorPictureFiles::discardCreated()
{
    for (const QString& path : std::as_const(m_created)) {
        QFile::remove(path);
        m_files.invalidate(path);
    }
    m_created.clear();
    // The picked originals stay on disk here, so another attempt can copy them again.
    m_copiedPicks.clear();
}

void EditorPictureFiles::releaseCopiedPicks()
{
    const PicksFolder picks(m_picksFolder);
    for (const QString& path : std::as_const(m_copiedPicks)) {
        if (picks.remove(path))
            m_files.invalidate(path);
    }
    // The list is emptied even where a removal returned false, so there is no second try.
    m_copiedPicks.clear();
}

} // namespace quillmere
