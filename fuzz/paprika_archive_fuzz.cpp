// Fuzz target of the Paprika reader: any bytes, as an archive and as one recipe file, give
// recipes or an error, never both, never a crash, a hang or a sanitizer report.
#include "archive_fuzz_limits.h"

#include "services/archive/archive_meter.h"
#include "services/recipe_file_importers/paprika_importer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quillmere;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ArchiveMeter meter(fuzz::smallLimits());
    const FileImportResult archive = PaprikaImporter::import(bytes, meter);
    if (!archive.ok() && !archive.recipes.isEmpty())
        __builtin_trap();
    for (const ImportedRecipe& recipe : archive.recipes) {
        if (recipe.title.isEmpty() || recipe.sourceApp != u"paprika")
            __builtin_trap();
    }
    ArchiveMeter single(fuzz::smallLimits());
    const FileImportResult one = PaprikaImporter::importSingle(bytes, QStringLiteral("a.paprikarecipe"), single);
    if (one.recipes.size() > 1)
        __builtin_trap();
    return 0;
}
