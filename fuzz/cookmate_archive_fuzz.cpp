// Fuzz target of the Cookmate reader: any bytes as an archive, and as the recipe document
// itself; never a crash, a hang or a sanitizer report, and every recipe has a title.
#include "archive_fuzz_limits.h"

#include "services/archive/archive_meter.h"
#include "services/recipe_file_importers/cookmate_importer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quillmere;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ArchiveMeter meter(fuzz::smallLimits());
    const FileImportResult archive = CookmateImporter::import(bytes, QStringLiteral("a.mcb"), meter);
    if (!archive.ok() && !archive.recipes.isEmpty())
        __builtin_trap();
    const QList<ImportedRecipe> recipes = CookmateImporter::parseXml(QString::fromUtf8(bytes),
        [](const QString& key) -> std::optional<QString> { return key.size() < 8 ? std::optional(key) : std::nullopt; },
        QStringLiteral("a.mcb"));
    for (const ImportedRecipe& recipe : recipes) {
        if (recipe.title.isEmpty())
            __builtin_trap();
    }
    return 0;
}
