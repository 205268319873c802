// Fuzz target of the Plan to Eat CSV reader: any text must give titled recipes with no cook time
// below a minute, never a crash, a hang or a sanitizer report.
#include "services/recipe_file_importers/plan_to_eat_importer.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const quillmere::FileImportResult result = quillmere::PlanToEatImporter::import(text, QStringLiteral("recipes.csv"));
    if (!result.ok())
        __builtin_trap();
    for (const quillmere::ImportedRecipe& recipe : result.recipes) {
        if (recipe.title.isEmpty())
            __builtin_trap();
        if (recipe.cookTimeMinutes && *recipe.cookTimeMinutes < 1)
            __builtin_trap();
    }
    return 0;
}
