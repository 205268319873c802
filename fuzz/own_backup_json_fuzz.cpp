// Fuzz target of the own backup reader: any bytes give records or an error, never both, never a
// crash, a hang or a sanitizer report. What is read keeps no empty instruction line.
#include "services/import/files/own_backup_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const quillmere::OwnBackupRead read =
        quillmere::OwnBackupReader::readBytes(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!read.ok() && !read.recipes.isEmpty())
        __builtin_trap();
    for (const quillmere::ImportedRecipe& recipe : read.recipes) {
        if (recipe.instructions.contains(QString()) || recipe.title.isNull())
            __builtin_trap();
    }
    return 0;
}
