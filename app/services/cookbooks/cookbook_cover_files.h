#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace quillmere {

// What copying a picked picture in gave: the new cover file, or why there is none.
struct [[nodiscard]] CoverCopyResult {
    QString path;
    QString errorText;

    bool ok() const { return !path.isEmpty(); }
};

// The cookbook cover files: copies of picked pictures in the documents folder's "images", named
// "cookbook_<ms>.jpg" whatever their format (covers already stored rely on the name, so views
// decode by content), and which stored cover paths may be opened at all. Nothing here removes a
// file: a cover removed or replaced keeps its file. A plain value; any thread.
class CookbookCoverFiles {
public:
    explicit CookbookCoverFiles(QString documentsFolder);

    QString imagesFolder() const;
    // Blocking. The bytes go over unchanged, through a save file, so a failure leaves no part
    // of a file behind; a name already taken moves to the next millisecond.
    CoverCopyResult copyInNow(const QString& sourcePath, qint64 stampMs) const;
    // The same on a worker.
    QCoro::Task<CoverCopyResult> copyIn(QString sourcePath, qint64 stampMs) const;

    // A web address, or a regular file whose real path lies inside the documents folder. The
    // column syncs between devices, so any other path is outside input and stays unopened.
    bool mayOpen(const QString& path) const;
    static bool isWebAddress(const QString& path);

private:
    QString m_documents;
};

} // namespace quillmere
