/*
 * Walks live recipes without a server path in rowid order, uploads each local photo and stores the
 * returned path on its row. SQL first narrows the rows to paths under the picture folders; the
 * file itself is then checked on disk before it goes to the upload function in the run's parts.
 * Each success is written at once, so photos already uploaded keep their server path if a later
 * upload fails.
 */
#include "services/sync/photo_backfill.h"

#include "database/app_database.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace quillmere {

namespace {

struct Candidate {
    qint64 rowid = 0;
    QString id;
    QString path;
};

// The folders as canonical paths ending in "/", for a prefix test on stored paths.
QStringList folderPrefixes(const QStringList& folders)
{
    QStringList out;
    for (const QString& folder : folders) {
        // canonicalFilePath() is empty for a folder that does not exist; the cleaned absolute path
        // then stands in.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        const QString path = canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
        // The closing slash keeps "/data/pics" from also matching "/data/pics2/a.jpg".
        out.append(path.endsWith(u'/') ? path : path + u'/');
    }
    return out;
}

// Compares the file's canonical path, so a stored path that leads out of the folders through ".."
// or a symbolic link is refused although its text matched in SQL.
bool uploadable(const QString& path, const QStringList& prefixes)
{
    const QFileInfo file(path);
    if (!file.isFile() || file.size() <= 0)
        return false;
    const QString canonical = file.canonicalFilePath();
    for (const QString& prefix : prefixes) {
        if (canonical.startsWith(prefix))
            return true;
    }
    return false;
}

} // namespace

PhotoBackfill::PhotoBackfill(AppDatabase& database, const Clock& clock, const SyncService::RunParts& parts)
    : m_db(database), m_clock(clock), m_parts(parts)
{
}

QCoro::Task<int> PhotoBackfill::run()
{
    if (!m_parts.uploadFile || m_parts.pictureFolders.isEmpty())
        co_return 0;
    const QStringList prefixes = folderPrefixes(m_parts.pictureFolders);
    // The stored paths are absolute; the SQL keeps only those under one of the folders as written.
    QStringList written;
    for (const QString& folder : m_parts.pictureFolders) {
        const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        written.append(clean + u'/');
    }
    // Both spellings are searched, since a row may hold a folder's path as configured or with its
    // links resolved.
    written.append(prefixes);
    written.removeDuplicates();

    int uploaded = 0;
    qint64 after = 0;
    while (uploaded < kUploadsPerRun) {
        std::function<QList<Candidate>(SqliteConnection&)> read = [after, written](SqliteConnection& c) {
            QList<Candidate> out;
            for (const QString& prefix : written) {
                const ResultSet rows = c.query(QStringLiteral(
                    "SELECT rowid, id, image_path FROM recipes WHERE rowid > ? "
                    "AND (image_server_path IS NULL OR image_server_path = '') "
                    "AND (deleted_at IS NULL OR deleted_at = '') "
                    "AND substr(image_path, 1, length(?)) = ? ORDER BY rowid LIMIT ?"),
                    {SqlValue(after), prefix, prefix, SqlValue(qint64(kReadBatch))});
                for (const ResultRow& row : rows)
                    out.append({sqlconv::readInteger(row.at(0)).value_or(0), sqlValueText(row.at(1)), sqlValueText(row.at(2))});
            }
            // Each prefix returns up to 18 rows of its own, and nested folders can return the same
            // row twice. Sorting, dropping repeats and cutting to the lowest 18 keeps the cursor
            // honest: with rowids 1-18 from one prefix and 40-57 from another, going on after 57
            // would lose the first prefix's rows 19-39.
            std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.rowid < b.rowid; });
            out.erase(std::unique(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.rowid == b.rowid; }),
                out.end());
            if (out.size() > kReadBatch)
                out.resize(kReadBatch);
            return out;
        };
        const QList<Candidate> batch = co_await m_db.run(std::move(read));
        if (batch.isEmpty())
            break;
        for (const Candidate& candidate : batch) {
            // Moves on for passed-over files too, so the next batch does not read them again.
            after = candidate.rowid;
            if (uploaded >= kUploadsPerRun)
                break;
            if (!uploadable(candidate.path, prefixes))
                continue;
            const ImageUploadResult result = co_await m_parts.uploadFile(candidate.path);
            if (!result.isUploaded()) {
                if (uploaded > 0)
                    logLine(u"Sync", QStringLiteral("Uploaded %1 recipe photo(s) for sync").arg(uploaded));
                co_return uploaded;
            }
            const qint64 nowSeconds = m_clock.nowMs() / 1000;
            std::function<void(SqliteConnection&)> write = [id = candidate.id, path = result.path, nowSeconds](SqliteConnection& c) {
                c.execute(QStringLiteral("UPDATE recipes SET image_server_path = ?, updated_at = ? WHERE id = ?"),
                    {path, SqlValue(nowSeconds), id});
            };
            co_await m_db.run(std::move(write));
            ++uploaded;
        }
        // A prefix that reached its limit would alone have filled the batch, so a short one means
        // no rows are left.
        if (batch.size() < kReadBatch)
            break;
    }
    if (uploaded > 0)
        logLine(u"Sync", QStringLiteral("Uploaded %1 recipe photo(s) for sync").arg(uploaded));
    co_return uploaded;
}

} // namespace quillmere
