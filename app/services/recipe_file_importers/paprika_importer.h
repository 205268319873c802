#pragma once

#include "services/import/files/file_import_result.h"
#include "services/import/files/import_progress.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace quillmere {

class ArchiveMeter;
class ZipArchive;

// Reads Paprika's export: a ZIP (".paprikarecipes") of one gzip JSON object per recipe entry
// (".paprikarecipe", in any folder), with the photo inside the object or as a picture entry of
// the same name; and a lone ".paprikarecipe". A broken recipe entry is dropped, the rest read.
// Plain functions of their input; run on the import's worker.
class PaprikaImporter {
public:
    // Some entry's name ends with ".paprikarecipe".
    static bool canHandle(const ZipArchive& archive);
    // Fails when the bytes are no ZIP file.
    static FileImportResult import(QByteArrayView bytes, ArchiveMeter& meter, const ImportProgress& progress = {});
    static FileImportResult import(const ZipArchive& archive, const ImportProgress& progress = {});
    // One recipe file; no recipe when it cannot be read.
    static FileImportResult importSingle(QByteArrayView bytes, const QString& fileName, ArchiveMeter& meter);
    // gzip, else raw deflate, else the bytes as they are.
    static QByteArray decompress(QByteArrayView bytes, ArchiveMeter& meter, QStringView what);
    // The entry name's last piece without its extension, lower case: "Photos/Lemon Tart.JPG"
    // belongs to "Lemon Tart.paprikarecipe".
    static QString matchKey(QStringView name);
};

} // namespace quillmere
