/*
 * Decides by text alone how a stored picture path may be used in requests, uploads and downloads;
 * only the search for a free file name touches the disk.
 */
#include "services/images/image_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace quillmere {

bool isServerPath(QStringView path)
{
    if (path.isEmpty() || path.startsWith(u'/') || path.contains(u":\\"))
        return false;
    // Exactly one slash also rules out full links, whose "://" already brings two.
    return path.count(u'/') == 1;
}

std::optional<QString> safeImagePathForUrl(QStringView path)
{
    if (!isServerPath(path) || path.contains(u".."))
        return std::nullopt;
    const qsizetype slash = path.indexOf(u'/');
    const QStringView folder = path.left(slash);
    const QStringView key = path.mid(slash + 1);
    if (folder.isEmpty() || key.isEmpty())
        return std::nullopt;
    // The parts are encoded separately so the slash between them survives: "a b/c.png" becomes
    // "a%20b/c.png".
    return QString::fromLatin1(QUrl::toPercentEncoding(folder.toString())) + QLatin1Char('/')
        + QString::fromLatin1(QUrl::toPercentEncoding(key.toString()));
}

QString contentTypeFromPath(QStringView path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // A dot counts only behind the last separator, so "a.b/c" has no extension and falls through
    // to JPEG.
    const QString extension = dot > slash ? path.mid(dot).toString().toLower() : QString();
    if (extension == u".png")
        return QStringLiteral("image/png");
    if (extension == u".webp")
        return QStringLiteral("image/webp");
    if (extension == u".gif")
        return QStringLiteral("image/gif");
    if (extension == u".heic" || extension == u".heif")
        return QStringLiteral("image/heic");
    return QStringLiteral("image/jpeg");
}

bool isSafeDownloadFileName(QStringView name)
{
    return !name.isEmpty() && name != u"." && !name.contains(u"..") && !name.contains(u'/')
        && !name.contains(u'\\');
}

QString uniqueFilePath(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // The name is only found free, not reserved; a caller that must not overwrite has to create
    // the file exclusively and retry, as writeUnique does.
    if (!QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot belongs to the stem, so ".png" becomes ".png-1", while "a.tar.gz" becomes
    // "a.tar-1.gz".
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = dir.filePath(QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(extension));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

} // namespace quillmere
