/*
 * Puts picture files on disk in two phases, so that a picture reaches its final name only at the
 * end. A caller runs prepare first, since stagedPath builds on the folder it sets, then for each
 * index claims a name, writes the bytes and records the pair with staged. moveIntoPlace renames
 * the recorded files; destruction before that drops them with the folder.
 */
#include "services/backup/restore_staging.h"

#include "services/backup/restore_error.h"
#include "utils/diagnostics.h"
#include "utils/uuid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillmere {

namespace {

const QLatin1String kRestoreStagingPrefix(".staging-");

} // namespace

RestoreStaging::RestoreStaging(QString documentsFolder) : m_documents(std::move(documentsFolder)) {}

RestoreStaging::~RestoreStaging()
{
    discard();
}

QString RestoreStaging::importedFolder(const QString& documentsFolder)
{
    return QDir(documentsFolder).filePath(QStringLiteral("images/imported"));
}

void RestoreStaging::removeLeftovers(const QString& documentsFolder)
{
    QDir imported(importedFolder(documentsFolder));
    // The prefix starts with a dot, which hides the folder on Unix, so the listing has to ask for
    // hidden entries.
    const QStringList left = imported.entryList({kRestoreStagingPrefix + QLatin1Char('*')},
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : left) {
        if (!QDir(imported.filePath(name)).removeRecursively())
            logLine(u"Import", QStringLiteral("a staging folder of an earlier restore could not be removed: ") + name);
    }
}

void RestoreStaging::prepare()
{
    // Must come before this restore's folder is made, as the sweep would match that one too.
    removeLeftovers(m_documents);
    const QString root = importedFolder(m_documents);
    m_folder = QDir(root).filePath(kRestoreStagingPrefix + uuidV4());
    if (!QDir().mkpath(m_folder))
        throw RestoreError(QStringLiteral("Import error: the pictures folder could not be made: ") + root);
}

QString RestoreStaging::stagedPath(int index) const
{
    return QDir(m_folder).filePath(QString::number(index));
}

QString RestoreStaging::claimFinalPath(const QString& folder, const QString& fileName)
{
    const QDir base(folder.isEmpty() ? importedFolder(m_documents) : QDir(importedFolder(m_documents)).filePath(folder));
    QString path = base.filePath(fileName);
    // Claimed names are not on disk until moveIntoPlace, so both places are checked. With
    // "soup.jpg" taken, the loop tries "soup-1.jpg", then "soup-2.jpg".
    if (m_claimed.contains(path) || QFileInfo::exists(path)) {
        const QString suffix = QFileInfo(fileName).suffix();
        const QString stem = QFileInfo(fileName).completeBaseName();
        for (int n = 1;; ++n) {
            path = base.filePath(stem + QLatin1Char('-') + QString::number(n)
                + (suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix));
            if (!m_claimed.contains(path) && !QFileInfo::exists(path))
                break;
        }
    }
    m_claimed.insert(path);
    return path;
}

void RestoreStaging::write(int index, const QByteArray& bytes)
{
    QFile out(stagedPath(index));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush())
        throw RestoreError(QStringLiteral("Import error: a picture could not be written: ") + out.errorString());
}

void RestoreStaging::moveIntoPlace()
{
    for (auto at = m_moves.cbegin(); at != m_moves.cend(); ++at) {
        const QString target = at.value();
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::rename(stagedPath(at.key()), target))
            logLine(u"Import", QStringLiteral("a restored picture could not be moved into place: ") + target);
    }
    m_moves.clear();
    discard();
}

void RestoreStaging::discard()
{
    // An empty path would make QDir mean the working directory, and that would be deleted. The
    // check also lets the destructor run after moveIntoPlace without effect.
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
    m_folder.clear();
}

} // namespace quillmere
