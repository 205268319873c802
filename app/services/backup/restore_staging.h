#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

namespace quillmere {

// The pictures of one restore, written first into a staging folder under images/imported/ and
// moved into place only once the rows are committed; on failure the folder goes, so a failed
// restore leaves no picture behind. A folder left by a killed restore is removed by the next
// one. Each picture's final name is chosen when it is staged: free on disk and within this
// restore. One thread at a time; made per restore.
class RestoreStaging {
public:
    explicit RestoreStaging(QString documentsFolder);
    ~RestoreStaging();
    RestoreStaging(const RestoreStaging&) = delete;
    RestoreStaging& operator=(const RestoreStaging&) = delete;

    // Removes staging folders of earlier restores; makes this one's. Throws RestoreError.
    void prepare();
    static void removeLeftovers(const QString& documentsFolder);

    // Where picture `index` is staged, and the file it will be at in images/imported/<folder>/.
    QString stagedPath(int index) const;
    QString claimFinalPath(const QString& folder, const QString& fileName);
    // Writes the bytes at the staged place; throws RestoreError when the file cannot be written.
    void write(int index, const QByteArray& bytes);
    // Marks picture `index` as staged, bound for `finalPath`.
    void staged(int index, const QString& finalPath) { m_moves.insert(index, finalPath); }
    const QHash<int, QString>& finalPaths() const { return m_moves; }

    // After the commit: every staged picture to its final place; the failures are logged.
    void moveIntoPlace();
    // Removes the staging folder and all in it.
    void discard();

    static QString importedFolder(const QString& documentsFolder);

private:
    QString m_documents;
    QString m_folder;
    QHash<int, QString> m_moves;
    QSet<QString> m_claimed;
};

} // namespace quillmere
