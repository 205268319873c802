#pragma once

#include "models/imported_recipe.h"
#include "services/import/files/file_import_result.h"
#include "services/import/files/import_progress.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace quillmere {

class ArchiveMeter;
class ZipArchive;

// Reads Mela's files: one recipe (".melarecipe", JSON, plain or gzip) and a collection of them
// (".melarecipes", a ZIP of ".melarecipe" entries in any folder). Text that is no UTF-8 is read
// as Latin-1, one character per byte. Plain functions of their input; run on the import's worker.
class MelaImporter {
public:
    // Some entry's name ends with ".melarecipe".
    static bool canHandleZip(const ZipArchive& archive);
    // The one recipe, or none when the file cannot be read; never fails otherwise.
    static FileImportResult importSingle(QByteArrayView bytes, const QString& fileName, ArchiveMeter& meter);
    // Fails when the bytes are no ZIP file; unreadable entries are dropped.
    static FileImportResult importMulti(QByteArrayView bytes, ArchiveMeter& meter, const ImportProgress& progress = {});
    static FileImportResult importMulti(const ZipArchive& archive, const ImportProgress& progress = {});
    // One recipe file whose record's sourceFile is `name`; nothing when it is no JSON object.
    static std::optional<ImportedRecipe> parseMelaFile(QByteArrayView bytes, const QString& name, ArchiveMeter& meter);
};

} // namespace quillmere
