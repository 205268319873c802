#pragma once

#include "models/imported_recipe.h"

#include <QList>
#include <QString>

namespace quillmere {

// What JSON recipe data gave, before the import sheet puts its own sentence on it.
struct [[nodiscard]] JsonImportRead {
    enum class Kind { invalidJson, failed, noBackupRecipes, recipes };

    Kind kind = Kind::failed;
    QList<ImportedRecipe> recipes;
    // The decoder's or the reader's reason, for invalidJson and failed.
    QString error;
};

// Chooses the reader for JSON the user gave, pasted or as a picked file: the app's own backup is
// read strictly by OwnBackupReader, anything else goes to the file readers. Blocks on the disk
// and on large data: call it on a worker. Static operations without state; any thread.
class JsonImportReader {
public:
    // Pasted data, already without its code fence; read as a file named "pasted.json".
    static JsonImportRead readPasted(const QString& text);
    // A picked .json file within PickedFile::kJsonCap. A bulk read that finds nothing tries the
    // single-record reader, as a picked file of one recipe may be laid out loosely.
    static JsonImportRead readPickedFile(const QString& path);
};

} // namespace quillmere
