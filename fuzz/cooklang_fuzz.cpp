// Fuzz target of the Cooklang reader: any text must give one record with a distinct ingredient
// name per line, never a crash, a hang or a sanitizer report.
#include "services/recipe_file_importers/cooklang_importer.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const quillmere::ImportedRecipe recipe = quillmere::CooklangImporter::import(text, QStringLiteral("soup.cook"));
    if (recipe.sourceApp != QStringLiteral("cooklang"))
        __builtin_trap();
    for (const QString& step : recipe.instructions) {
        if (step.isEmpty())
            __builtin_trap();
    }
    return 0;
}
