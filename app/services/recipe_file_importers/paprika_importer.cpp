#include "services/recipe_file_importers/paprika_importer.h"

#include "services/archive/archive_error.h"
#include "services/archive/archive_meter.h"
#include "services/archive/inflate.h"
#include "services/archive/zip_archive.h"
#include "services/recipe_file_importers/archive_pictures.h"
#include "services/recipe_file_importers/paprika_recipe.h"

namespace quillmere {

namespace {

bool isPaprikaEntry(const ZipArchive::Entry& entry)
{
    return !entry.isFolder && entry.name.endsWith(u".paprikarecipe", Qt::CaseInsensitive);
}

std::optional<ImportedRecipe> readRecipe(QByteArrayView packed, const QString& name, ArchiveMeter& meter)
{
    const QByteArray bytes = PaprikaImporter::decompress(packed, meter, name);
    const JsonParseResult parsed = parseJson(bytes);
    if (!parsed.ok() || !parsed.value.is_object())
        return std::nullopt;
    ImportedRecipe recipe = parsePaprikaRecipe(parsed.value);
    recipe.sourceFile = name;
    return recipe;
}

} // namespace

bool PaprikaImporter::canHandle(const ZipArchive& archive)
{
    for (const ZipArchive::Entry& entry : archive.entries()) {
        if (isPaprikaEntry(entry))
            return true;
    }
    return false;
}

FileImportResult PaprikaImporter::import(QByteArrayView bytes, ArchiveMeter& meter, const ImportProgress& progress)
{
    try {
        const auto archive = ZipArchive::open(QByteArray::fromRawData(bytes.data(), bytes.size()), meter);
        if (!archive)
            return FileImportResult::failure(QStringLiteral("Not a Paprika export (no ZIP file)"));
        return import(*archive, progress);
    } catch (const ArchiveError& error) {
        return FileImportResult::fatalFailure(error.message());
    }
}

FileImportResult PaprikaImporter::import(const ZipArchive& archive, const ImportProgress& progress)
{
    try {
        ArchivePictures pictures(archive);
        QList<const ZipArchive::Entry*> recipeEntries;
        for (const ZipArchive::Entry& entry : archive.entries()) {
            if (entry.isFolder)
                continue;
            if (ArchivePictures::isImage(entry.name))
                pictures.add(matchKey(entry.name), entry);
            else if (isPaprikaEntry(entry))
                recipeEntries.append(&entry);
        }
        FileImportResult result;
        qsizetype done = 0;
        for (const ZipArchive::Entry* entry : recipeEntries) {
            const std::optional<QByteArray> packed = archive.read(*entry);
            std::optional<ImportedRecipe> recipe = packed ? readRecipe(*packed, entry->name, archive.meter()) : std::nullopt;
            if (recipe && !recipe->imageData && !recipe->imageUrl)
                recipe->imageData = pictures.base64(matchKey(entry->name));
            if (recipe && !recipe->title.isEmpty())
                result.recipes.append(std::move(*recipe));
            if (progress)
                progress(++done, recipeEntries.size());
        }
        return result;
    } catch (const ArchiveError& error) {
        return FileImportResult::fatalFailure(error.message());
    }
}

FileImportResult PaprikaImporter::importSingle(QByteArrayView bytes, const QString& fileName, ArchiveMeter& meter)
{
    try {
        meter.checkTextSize(bytes.size());
        FileImportResult result;
        std::optional<ImportedRecipe> recipe = readRecipe(bytes, fileName, meter);
        if (recipe && !recipe->title.isEmpty())
            result.recipes.append(std::move(*recipe));
        return result;
    } catch (const ArchiveError& error) {
        return FileImportResult::fatalFailure(error.message());
    }
}

QByteArray PaprikaImporter::decompress(QByteArrayView bytes, ArchiveMeter& meter, QStringView what)
{
    if (std::optional<QByteArray> unpacked = Inflate::unpack(bytes, Inflate::Format::gzip, meter, what))
        return *std::move(unpacked);
    if (std::optional<QByteArray> unpacked = Inflate::unpack(bytes, Inflate::Format::rawDeflate, meter, what))
        return *std::move(unpacked);
    return bytes.toByteArray();
}

QString PaprikaImporter::matchKey(QStringView name)
{
    QStringView last = name.sliced(name.lastIndexOf(u'/') + 1);
    const qsizetype dot = last.lastIndexOf(u'.');
    if (dot > 0)
        last = last.first(dot);
    return last.toString().toLower();
}

} // namespace quillmere
