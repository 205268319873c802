#pragma once

#include "services/backup/export_options.h"
#include "services/backup/import_result.h"
#include "utils/json.h"

#include <QList>
#include <QPair>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace quillmere {

class AppDatabase;
class BackupArchiveReader;
class Clock;
class PluginRegistry;
class PreferenceStore;

// What the backup's writer gets from the UI side: plain copies, nothing shared.
struct ZipWriteArgs {
    QString outputPath;
    // In archive order: entry name, UTF-8 text.
    QList<QPair<QString, QByteArray>> textEntries;
    // In archive order: source file, entry name.
    QList<QPair<QString, QString>> imageFiles;
};

// The writer's answer: how many pictures went in, or why the archive was not written.
struct [[nodiscard]] ZipWriteOutcome {
    int images = 0;
    QString error;
};

// The app's own files out: the library export (version 2) of chosen sections, the export of
// one cookbook (version 1), and the full ZIP backup (manifest, data, one schema.org file per
// recipe, the pictures). Rows in the trash or deleted are left out, so a restore never brings
// them back. Pictures are read only from regular files inside the documents folder's images/
// that are JPEG, PNG, GIF or WebP: a stored path is outside input. Files handed to the share
// sheet are written into a private temporary folder that goes when the share call returns.
// Export failures throw ExportError with the user's sentence; database failures throw
// DatabaseError. Made per use; UI thread, the archive itself is written on a worker.
class ExportImportService {
public:
    using StatusFn = std::function<void(const QString&)>;
    // Recipes done, recipes in the file, and the word "recipes".
    using ProgressFn = std::function<void(qint64 done, qint64 total, const QString& what)>;

    struct Parts {
        AppDatabase& database;
        const Clock& clock;
        // Holds images/; the folder of the library file.
        QString documentsFolder;
        PreferenceStore& preferences;
        const PluginRegistry& plugins;
        // Where private temporary folders are made; the system's temporary folder when empty.
        QString temporaryRoot;
    };

    explicit ExportImportService(Parts parts);

    QCoro::Task<Json> exportSelective(ExportOptions options, bool embedImages);
    QCoro::Task<Json> exportSelective(ExportOptions options);
    // Throws ExportError when no cookbook (in use) has that id.
    QCoro::Task<Json> exportCookbook(QString cookbookId);
    // Writes the document as indented JSON under `name` and hands it to the share sheet.
    QCoro::Task<void> shareExport(Json document, QString name);

    // False when the save dialog was cancelled. The reminder is told once the file is in place.
    QCoro::Task<bool> saveFullZipExport(StatusFn onStatus, ExportOptions options);
    // The reminder is told only when the share sheet saved or shared the file.
    QCoro::Task<void> shareFullZipExport(StatusFn onStatus, ExportOptions options);
    // Completes once the archive is renamed into place at `path`.
    QCoro::Task<void> exportFullZipToPath(QString path, StatusFn onStatus, ExportOptions options);

    // Restores: merged into the library, never replacing a row, whole or not at all. The plan
    // is made before any write (an unusable row refuses the file), the rows go in one
    // transaction and the pictures are moved into images/imported/ after it. Failures are the
    // result's message: "No file selected", "Error reading file: ...", "Invalid backup: ...",
    // "Import error: ...", "Nothing to import".
    // Asks for one .json or .zip file.
    QCoro::Task<ImportResult> importFromFile(ProgressFn onProgress);
    // A library export or cookbook export in memory. Throws RestoreError when its shape is
    // wrong, before anything is written.
    QCoro::Task<ImportResult> importData(Json document, ProgressFn onProgress);
    // A full ZIP backup, read from the file entry by entry.
    QCoro::Task<ImportResult> importFromZipPath(QString path, ProgressFn onProgress);
    // A picked JSON file larger than this is refused before it is read.
    static constexpr qint64 kMaxJsonFileBytes = 512 * 1024 * 1024;

    // The schema.org Recipe of one recipe object of the backup's data.json.
    static Json _toSchemaOrgRecipe(const Json& recipe, const QString& cookbookName);
    // "Quillmere_Export_" and the local date, ".zip".
    QString _exportFilename() const;
    // Runs on a worker: writes the archive, or says why it could not.
    static ZipWriteOutcome _zipWriteWorker(ZipWriteArgs args);

    static constexpr const char* kJsonExportName = "quillmere_backup.json";
    static constexpr const char* kCookbookExportName = "cookbook_export.json";

private:
    struct Library;
    class Builder;

    QCoro::Task<ImportResult> restoreDocument(std::shared_ptr<Json> document,
        std::shared_ptr<BackupArchiveReader> archive, ProgressFn onProgress);
    QCoro::Task<ImportResult> restoreDocumentOrThrow(std::shared_ptr<Json> document,
        std::shared_ptr<BackupArchiveReader> archive, ProgressFn onProgress);
    QCoro::Task<Library> readLibrary(ExportOptions options, std::optional<QString> onlyCookbook);
    QStringList pictureRoots() const;
    QString privateFolderTemplate(const QString& name) const;

    Parts m_parts;
};

} // namespace quillmere
