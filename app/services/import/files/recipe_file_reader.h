#pragma once

#include "models/imported_recipe.h"
#include "services/import/files/file_import_result.h"

#include <QString>
#include <QStringView>

namespace quillmere {

// The text entry of the file readers: picks a reader by the file name's extension and, where the
// extension leaves it open, by the content, falling back to the generic JSON and plain-text
// readers. Meal-Master, MasterCook and Markdown notes have readers of their own beside this one;
// Recipe Keeper and CopyMeThat pages and other apps' JSON have theirs; any other HTML file is
// read as the web-link import reads the same page.
// Pure functions of their arguments: any thread, several at a time.
class RecipeFileReader {
public:
    // The lower-cased text after the last "."; a name without a dot is its own extension.
    static QString extensionOf(QStringView fileName);

    // Every record of the file, possibly none.
    static FileImportResult parseFromFileBulk(QStringView text, QStringView fileName);
    // One record: the file's, or the empty record titled "Imported Recipe".
    static FileImportResult parseFromFile(QStringView text, QStringView fileName);
    // Always one record.
    static ImportedRecipe parseFromText(QStringView text);
    // Every JSON-LD recipe with lines of a page that has several, else the record the page's
    // link gives.
    static FileImportResult parseFromHtml(QStringView html, const QString& extension = QStringLiteral("html"));

    static bool looksLikeMealMaster(QStringView text);
    static bool looksLikeMasterCook(QStringView text);
    // The record has ingredient or instruction lines.
    static bool hasContent(const ImportedRecipe& recipe);
};

} // namespace quillmere
