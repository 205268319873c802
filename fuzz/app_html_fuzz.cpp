// Fuzz target of the Recipe Keeper and CopyMeThat pages: any text as an exported page, through
// the markers and through each reader; never a crash, a hang or a sanitizer report.
#include "services/import/files/app_export_html_reader.h"
#include "services/import/files/recipe_file_reader.h"
#include "services/import/web/html_document.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quillmere;
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const HtmlDocument document(html);
    (void)AppExportHtmlReader::tryAppSpecificHtml(document, html);
    (void)AppExportHtmlReader::parseCopyMeThatHtml(document);
    for (const ImportedRecipe& recipe : AppExportHtmlReader::parseRecipeKeeperHtml(document)) {
        if (recipe.ingredients.isEmpty() && recipe.instructions.isEmpty())
            __builtin_trap();
    }
    if (!RecipeFileReader::parseFromHtml(html).ok())
        __builtin_trap();
    return 0;
}
