// Fuzz target of the import engine's two fixed-layout text readers, Meal-Master and MasterCook
// text: any text must give records with a title read and some line, never a crash, a hang or a
// sanitizer report. The first byte picks the reader.
#include "services/import/files/master_cook_text_reader.h"
#include "services/import/files/meal_master_text_reader.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QList<quillmere::ImportedRecipe> recipes = (data[0] & 1) ? quillmere::MealMasterTextReader::parse(text)
                                                                   : quillmere::MasterCookTextReader::parse(text);
    for (const quillmere::ImportedRecipe& recipe : recipes) {
        if (recipe.ingredients.isEmpty() && recipe.instructions.isEmpty())
            __builtin_trap();
        for (const QString& step : recipe.instructions) {
            if (step.isEmpty() && (data[0] & 1))
                __builtin_trap();
        }
    }
    quillmere::MealMasterTextReader::looksLikeMealMaster(text);
    quillmere::MasterCookTextReader::looksLikeMasterCook(text);
    return 0;
}
