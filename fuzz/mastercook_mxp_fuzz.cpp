// Fuzz target of the picked ".mxp" reader: any text, with its "\r" kept as the dispatcher keeps
// it, must give recipes that each have a title and some line, never a crash, a hang or a
// sanitizer report.
#include "services/recipe_file_importers/mastercook_importer.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const quillmere::FileImportResult result = quillmere::MasterCookImporter::import(text, QStringLiteral("box.mxp"));
    if (!result.ok())
        __builtin_trap();
    for (const quillmere::ImportedRecipe& recipe : result.recipes) {
        if (recipe.ingredients.isEmpty() && recipe.instructions.isEmpty())
            __builtin_trap();
        if (recipe.prepTimeMinutes && *recipe.prepTimeMinutes < 1)
            __builtin_trap();
    }
    return 0;
}
