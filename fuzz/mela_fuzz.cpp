// Fuzz target of the Mela reader: one recipe file and a collection, from any bytes; never a
// crash, a hang or a sanitizer report, and one file gives at most one recipe.
#include "archive_fuzz_limits.h"

#include "services/archive/archive_meter.h"
#include "services/recipe_file_importers/mela_importer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quillmere;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ArchiveMeter meter(fuzz::smallLimits());
    const FileImportResult one = MelaImporter::importSingle(bytes, QStringLiteral("a.melarecipe"), meter);
    if (one.recipes.size() > 1 || (!one.ok() && !one.recipes.isEmpty()))
        __builtin_trap();
    ArchiveMeter collection(fuzz::smallLimits());
    const FileImportResult many = MelaImporter::importMulti(bytes, collection);
    if (!many.ok() && !many.recipes.isEmpty())
        __builtin_trap();
    return 0;
}
