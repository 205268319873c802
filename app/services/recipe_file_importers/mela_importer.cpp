#include "services/recipe_file_importers/mela_importer.h"

#include "services/archive/archive_error.h"
#include "services/archive/archive_meter.h"
#include "services/archive/inflate.h"
#include "services/archive/zip_archive.h"
#include "services/recipe_file_importers/mela_recipe.h"
#include "utils/json.h"

#include <QStringDecoder>

namespace quillmere {

namespace {

bool isMelaEntry(const ZipArchive::Entry& entry)
{
    return !entry.isFolder && entry.name.endsWith(u".melarecipe", Qt::CaseInsensitive);
}

std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

bool MelaImporter::canHandleZip(const ZipArchive& archive)
{
    for (const ZipArchive::Entry& entry : archive.entries()) {
        if (isMelaEntry(entry))
            return true;
    }
    return false;
}

std::optional<ImportedRecipe> MelaImporter::parseMelaFile(QByteArrayView bytes, const QString& name, ArchiveMeter& meter)
{
    std::optional<QString> text;
    if (const std::optional<QByteArray> unpacked = Inflate::unpack(bytes, Inflate::Format::gzip, meter, name))
        text = strictUtf8(*unpacked);
    if (!text)
        text = strictUtf8(bytes);
    if (!text)
        text = QString::fromLatin1(bytes);
    const JsonParseResult parsed = parseJson(QStringView(*text));
    if (!parsed.ok() || !parsed.value.is_object())
        return std::nullopt;
    ImportedRecipe recipe = parseMelaRecipe(parsed.value);
    recipe.sourceFile = name;
    return recipe;
}

FileImportResult MelaImporter::importSingle(QByteArrayView bytes, const QString& fileName, ArchiveMeter& meter)
{
    try {
        meter.checkTextSize(bytes.size());
        FileImportResult result;
        if (std::optional<ImportedRecipe> recipe = parseMelaFile(bytes, fileName, meter))
            result.recipes.append(std::move(*recipe));
        return result;
    } catch (const ArchiveError& error) {
        return FileImportResult::fatalFailure(error.message());
    }
}

FileImportResult MelaImporter::importMulti(QByteArrayView bytes, ArchiveMeter& meter, const ImportProgress& progress)
{
    try {
        const auto archive = ZipArchive::open(QByteArray::fromRawData(bytes.data(), bytes.size()), meter);
        if (!archive)
            return FileImportResult::failure(QStringLiteral("Not a Mela collection (no ZIP file)"));
        return importMulti(*archive, progress);
    } catch (const ArchiveError& error) {
        return FileImportResult::fatalFailure(error.message());
    }
}

FileImportResult MelaImporter::importMulti(const ZipArchive& archive, const ImportProgress& progress)
{
    try {
        QList<const ZipArchive::Entry*> entries;
        for (const ZipArchive::Entry& entry : archive.entries()) {
            if (isMelaEntry(entry))
                entries.append(&entry);
        }
        FileImportResult result;
        qsizetype done = 0;
        for (const ZipArchive::Entry* entry : entries) {
            if (const std::optional<QByteArray> bytes = archive.read(*entry)) {
                if (std::optional<ImportedRecipe> recipe = parseMelaFile(*bytes, entry->name, archive.meter()))
                    result.recipes.append(std::move(*recipe));
            }
            if (progress)
                progress(++done, entries.size());
        }
        return result;
    } catch (const ArchiveError& error) {
        return FileImportResult::fatalFailure(error.message());
    }
}

} // namespace quillmere
