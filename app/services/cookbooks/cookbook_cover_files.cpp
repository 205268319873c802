/*
 * Copies picked pictures into the images folder under the documents folder, and decides whether a
 * stored cover path may be opened. The asynchronous copy runs the blocking one on a worker thread.
 * Failures come back as text in the result, with the path left empty.
 */
#include "services/cookbooks/cookbook_cover_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

namespace quillmere {

CookbookCoverFiles::CookbookCoverFiles(QString documentsFolder) : m_documents(std::move(documentsFolder)) {}

QString CookbookCoverFiles::imagesFolder() const
{
    return QDir(m_documents).filePath(QStringLiteral("images"));
}

CoverCopyResult CookbookCoverFiles::copyInNow(const QString& sourcePath, qint64 stampMs) const
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("The picked picture could not be read: ") + source.errorString()};
    const QByteArray bytes = source.readAll();
    // readAll returns whatever it got before a failure, so the error is tested afterwards;
    // otherwise a cut-off picture would be stored as a cover.
    if (source.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("The picked picture could not be read: ") + source.errorString()};
    const QString folder = imagesFolder();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return {{}, QStringLiteral("The folder for covers could not be made: ") + folder};
    const QDir images(folder);
    QString target;
    // If "cookbook_1000.jpg" exists, 1001 is tried next, and so on, so an existing cover is not
    // chosen as the target.
    for (qint64 stamp = stampMs;; ++stamp) {
        target = images.filePath(QStringLiteral("cookbook_") + QString::number(stamp) + QStringLiteral(".jpg"));
        if (!QFileInfo::exists(target))
            break;
    }
    QSaveFile out(target);
    // The target name appears only at commit. A short write returns before that, and the save file
    // then discards its temporary data.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return {{}, QStringLiteral("The cover could not be written: ") + out.errorString()};
    return {target, {}};
}

QCoro::Task<CoverCopyResult> CookbookCoverFiles::copyIn(QString sourcePath, qint64 stampMs) const
{
    // The lambda holds its own copy of this object, so the worker does not depend on the caller's
    // one staying alive.
    QFuture<CoverCopyResult> work = QtConcurrent::run([files = *this, sourcePath, stampMs] {
        return files.copyInNow(sourcePath, stampMs);
    });
    CoverCopyResult copied = co_await work;
    co_return copied;
}

bool CookbookCoverFiles::isWebAddress(const QString& path)
{
    return path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        || path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
}

bool CookbookCoverFiles::mayOpen(const QString& path) const
{
    if (path.isEmpty())
        return false;
    if (isWebAddress(path))
        return true;
    // Links are followed first, so one cannot lead out of the folder.
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    const QString real = file.canonicalFilePath();
    const QString root = QFileInfo(m_documents).canonicalFilePath();
    // The added slash keeps "/docs2/a.jpg" from passing as inside "/docs". An empty root is ruled
    // out first, since the bare slash would match any absolute Unix path.
    return !real.isEmpty() && !root.isEmpty() && real.startsWith(root + QLatin1Char('/'));
}

} // namespace quillmere
