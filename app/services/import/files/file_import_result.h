#pragma once

#include "models/imported_recipe.h"

#include <QList>
#include <QString>

namespace quillmere {

// What reading one recipe file gave: the records in file order (possibly none), or the error
// the import sheet shows after "Failed to import: ". A plain value; crosses threads by copy.
struct [[nodiscard]] FileImportResult {
    QList<ImportedRecipe> recipes;
    QString error;
    // The error ends the whole import (an archive limit broke, an unsafe entry name): no other
    // reader of the same file is tried.
    bool fatal = false;

    bool ok() const { return error.isEmpty(); }
    static FileImportResult failure(QString error);
    static FileImportResult fatalFailure(QString error);
    // "Unsupported file format: ." and the extension.
    static FileImportResult unsupported(const QString& extension);
};

} // namespace quillmere
