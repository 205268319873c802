#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

class FileExistsCache;

// The picture files of one editor save: which local files it may read, the copies it makes
// into images/, and what becomes of them afterwards. A file picked in this editor (the picks
// folder) or one already under images/ may be copied and uploaded; any other path stays a
// reference and is never read, since synced data can name any file of the machine. Copies
// never replace a file. One per save, UI thread.
class EditorPictureFiles {
public:
    // The path to store, or why the copy failed (then nothing may be written).
    struct Copy {
        std::optional<QString> path;
        QString errorText;

        bool ok() const { return errorText.isEmpty(); }
    };

    EditorPictureFiles(QString imagesFolder, QString picksFolder, FileExistsCache& files);

    bool mayRead(const QString& path) const;

    // The recipe picture as images/recipe_<rid>_<ms><ext>; a file directly in images/, a
    // missing file and a path that may not be read stay as they are.
    Copy copyMainPicture(const QString& path, const QString& recipeId, qint64 stampMs);
    // A step photo as images/steps/step_<rid>_<i>_<stamp><ext>; the same exceptions, without
    // the one for images/.
    Copy copyStepPhoto(const QString& path, const QString& recipeId, qsizetype position, qint64 stamp);

    // A file this save made some other way (the downloaded picture).
    void adopt(const QString& path);
    const QStringList& created() const { return m_created; }
    // The save failed: every file it made goes.
    void discardCreated();
    // The save committed: the picked originals it copied are no longer wanted.
    void releaseCopiedPicks();

private:
    Copy copyInto(const QString& path, const QString& folder, const QString& stem);
    bool isInside(const QString& path, const QString& folder) const;

    QString m_imagesFolder;
    QString m_picksFolder;
    FileExistsCache& m_files;
    QStringList m_created;
    QStringList m_copiedPicks;
};

} // namespace quillmere
