// Fuzz target of the Recipe Keeper reader: any bytes as its ZIP export, and as the export's page
// with every picture name found; never a crash, a hang or a sanitizer report, every recipe titled.
#include "archive_fuzz_limits.h"

#include "services/archive/archive_error.h"
#include "services/archive/archive_meter.h"
#include "services/archive/zip_archive.h"
#include "services/recipe_file_importers/recipe_keeper_importer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quillmere;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ArchiveMeter meter(fuzz::smallLimits());
    try {
        if (const auto archive = ZipArchive::open(bytes, meter)) {
            const FileImportResult result = RecipeKeeperImporter::import(*archive, QStringLiteral("a.zip"));
            if (!result.ok() && !result.recipes.isEmpty())
                __builtin_trap();
        }
    } catch (const ArchiveError&) {
        // An unsafe name or a broken limit: the import's refusal.
    }
    const QString page = QString::fromUtf8(bytes);
    const QList<ImportedRecipe> recipes = RecipeKeeperImporter::parseHtml(page,
        [](const QString& key) -> std::optional<QString> { return key.size() < 12 ? std::optional(key) : std::nullopt; },
        QStringLiteral("a.zip"));
    for (const ImportedRecipe& recipe : recipes) {
        if (recipe.title.isEmpty())
            __builtin_trap();
    }
    (void)RecipeKeeperImporter::parseTime(QStringView(page).left(256));
    return 0;
}
