#pragma once

#include "models/imported_recipe.h"
#include "utils/json.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace quillmere {

// The recipes of one backup read, or why the whole backup was refused.
struct [[nodiscard]] OwnBackupRead {
    QList<ImportedRecipe> recipes;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Reads the app's own JSON export ("quillmere_backup.json", "cookbook_export.json") into
// imported records for the import preview: the recipes of every cookbook in "cookbooks", else
// the top-level "recipes". Kinds are strict, so a backup written by something else (a fractional
// time, a number where a name belongs) is refused whole rather than half read; section headers
// become plain lines. Static operations without state; any thread.
class OwnBackupReader {
public:
    // An object with "version" and one of "cookbook" and "cookbooks".
    static bool isOwnBackup(const Json& value);
    static OwnBackupRead read(const Json& backup);
    // Decodes the bytes first; a decoding failure is the error.
    static OwnBackupRead readBytes(QByteArrayView utf8);
};

} // namespace quillmere
