// Fuzz target of the Living Cookbook reader: any text as an ".fdx" document and as a duration;
// never a crash, a hang or a sanitizer report, every recipe titled, no time below zero.
#include "services/recipe_file_importers/living_cookbook_importer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quillmere;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const FileImportResult result = LivingCookbookImporter::import(text, QStringLiteral("a.fdx"));
    for (const ImportedRecipe& recipe : result.recipes) {
        if (recipe.title.isEmpty() || recipe.prepTimeMinutes.value_or(0) < 0 || recipe.cookTimeMinutes.value_or(0) < 0)
            __builtin_trap();
    }
    const std::optional<int> minutes = LivingCookbookImporter::parseTime(text.left(256));
    if (minutes && *minutes < 0)
        __builtin_trap();
    return 0;
}
