#pragma once

#include "services/archive/archive_limits.h"
#include "services/import/files/file_import_result.h"
#include "services/import/files/import_progress.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <qcoro/qcorotask.h>

namespace quillmere {

class ArchiveMeter;
class ZipArchive;

// The one entry through which a recipe file the user picked is read: the reader is chosen by
// the name's extension and the whole parse runs on a short-lived worker, so the window stays
// responsive however large the file. Paprika, Mela, Cookmate, Recipe Keeper, Living Cookbook and
// Crouton exports, MasterCook ".mxp", Plan to Eat ".csv" and Cooklang ".cook" text and any ZIP of
// recipe files have their readers; text, JSON, HTML, Meal-Master and Markdown files are read by
// RecipeFileReader. Static operations, no state; the result is
// awaited on the caller's thread. `progress` is called on the worker.
class FileImportDispatcher {
public:
    // fileName: the name as picked, with its extension, without the folder.
    static QCoro::Task<FileImportResult> importFromBytes(QByteArray bytes, QString fileName, ImportProgress progress = {});
    // The same on the calling thread.
    static FileImportResult importFromBytesSync(QByteArrayView bytes, const QString& fileName,
        const ImportProgress& progress = {}, const ArchiveLimits& limits = {});
    // Reads the picked file and parses it, both on one worker: a slow disk must not hold the
    // window either. Archives are read up to ArchiveLimits::maxPickedFileBytes, other files
    // within PickedFile::kTextCap; the size is checked before anything is read. A refused read
    // is the failure, with its reason.
    static QCoro::Task<FileImportResult> importPickedFile(QString path, QString fileName, ImportProgress progress = {});
    // UTF-8 after a UTF-8 byte order mark, UTF-16LE after FF FE (an odd last byte dropped),
    // else UTF-8; malformed sequences become U+FFFD, never an error.
    static QString decodeText(QByteArrayView bytes);
    // The extensions read as archives.
    static bool isArchiveExtension(QStringView extension);

    // A ".zip": the first reader whose recogniser claims the archive and finds recipes gives
    // them; else every recipe file inside is read. Only a broken limit fails.
    static FileImportResult importZip(const ZipArchive& archive, const QString& fileName, const ImportProgress& progress = {});
    // Every recipe file of the archive (and of a ZIP inside it) through the text readers, with
    // a course and a tag taken from its folders and a picture the file names beside it.
    static FileImportResult importGenericZip(const ZipArchive& archive, const ImportProgress& progress = {});
    // A Crouton crumb, read as app JSON; records without a source app or file get "crouton"
    // and the picked name.
    static FileImportResult importCrumbJson(const QString& text, const QString& fileName);
};

} // namespace quillmere
