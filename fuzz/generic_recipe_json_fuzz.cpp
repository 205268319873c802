// Fuzz target of the generic recipe JSON reader: any text, repaired or not, gives a record or
// none, never a crash, a hang or a sanitizer report. The repair adds no brace, so text without
// one never gives a record, and the lists read never hold an empty line.
#include "services/import/text/generic_recipe_json_reader.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)quillmere::GenericRecipeJsonReader::looksLikeJson(text);
    if (const auto recipe = quillmere::GenericRecipeJsonReader::tryParseJson(text)) {
        if (!text.contains(u'{') || recipe->ingredients.contains(QString()) || recipe->instructions.contains(QString()))
            __builtin_trap();
    }
    (void)quillmere::GenericRecipeJsonReader::cleanJsonText(text);
    return 0;
}
