#pragma once

#include "models/imported_recipe.h"
#include "services/import/files/file_import_result.h"
#include "services/import/files/import_progress.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace quillmere {

class HtmlElement;
class ZipArchive;

// Reads Recipe Keeper's ZIP export: one page (recipes.html) of every recipe plus their photos.
// The page is parsed as HTML and read by the app's classes; what its real pages carry only as
// microdata (directions, yield, course, category, source, ISO times) fills what those leave
// open. Plain functions; run on the import's worker.
class RecipeKeeperImporter {
public:
    // A picture's Base64 text by its key (full entry name or last piece, lower case), or nothing.
    using PictureLookup = std::function<std::optional<QString>(const QString& key)>;

    // An entry named recipes.html or index.html at the root, or .../recipes.html.
    static bool canHandle(const ZipArchive& archive);
    // No page gives no recipes; a page that is no UTF-8 text fails.
    static FileImportResult import(const ZipArchive& archive, const QString& fileName, const ImportProgress& progress = {});
    static QList<ImportedRecipe> parseHtml(QStringView html, const PictureLookup& pictures, const QString& fileName);
    // "1:30" 90, "0:45:00" 45, "1 hour 15 mins" 75, "20" 20; "1h 15m" none.
    static std::optional<int> parseTime(QStringView text);

    // The microdata of one recipe element, into the fields still unset (directions only when
    // there are none, with their "1." numbers removed when asked).
    static void readMicrodata(const HtmlElement& recipe, ImportedRecipe& into, bool removeStepNumbers);
};

} // namespace quillmere
