// Fuzz target of the offline page extraction: any bytes must give a record, never a crash, a
// hang or a sanitizer report. The first byte picks the shape: a page as it is, or the rest
// wrapped in a JSON-LD script so that the structured-data reader sees mostly JSON.
#include "services/import/web/page_recipe_extractor.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto* text = reinterpret_cast<const char*>(data + 1);
    QString page = QString::fromUtf8(text, qsizetype(size - 1));
    if (data[0] & 1)
        page = QStringLiteral("<script type=\"application/ld+json\">") + page
               + QStringLiteral("</script>");
    const quillmere::ImportedRecipe recipe = quillmere::PageRecipeExtractor::extract(page).recipe;
    // Every record has a course, whatever the page held.
    if (!recipe.suggestedCourse)
        __builtin_trap();
    return 0;
}
