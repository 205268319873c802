/*
 * Turns JSON recipe data into records or a typed refusal. Both entry points parse the data into a
 * tree and pass it to readJson with a callback that yields the same data as text. An own backup is
 * read from the tree; other JSON goes as text, with a file name, to the bulk reader and, for a
 * picked file that gave nothing, to the single-record one.
 */
#include "services/import/files/json_import_reader.h"

#include "services/import/files/file_import_result.h"
#include "services/import/files/own_backup_reader.h"
#include "services/import/files/picked_file.h"
#include "services/import/files/recipe_file_reader.h"
#include "utils/json.h"

#include <functional>

namespace quillmere {

namespace {

JsonImportRead refusedRead(JsonImportRead::Kind kind, QString error = {})
{
    JsonImportRead read;
    read.kind = kind;
    read.error = std::move(error);
    return read;
}

JsonImportRead recipesRead(QList<ImportedRecipe> recipes)
{
    JsonImportRead read;
    read.kind = JsonImportRead::Kind::recipes;
    read.recipes = std::move(recipes);
    return read;
}

// `textOf` gives the data as text only when the file readers need it: an own backup is read
// from the parsed tree alone.
JsonImportRead readJson(JsonParseResult parsed, const std::function<QString()>& textOf, const QString& fileName,
    bool fallBackToOne)
{
    if (!parsed.ok())
        return refusedRead(JsonImportRead::Kind::invalidJson, parsed.error);
    // A recognised backup ends here whatever it gives: a failed or empty one is reported as such
    // and does not fall through to the file readers.
    if (OwnBackupReader::isOwnBackup(parsed.value)) {
        OwnBackupRead backup = OwnBackupReader::read(parsed.value);
        if (!backup.ok())
            return refusedRead(JsonImportRead::Kind::failed, backup.error);
        if (backup.recipes.isEmpty())
            return refusedRead(JsonImportRead::Kind::noBackupRecipes);
        return recipesRead(std::move(backup.recipes));
    }
    parsed = {}; // the tree of a large file is not kept while the readers run
    const QString text = textOf();
    FileImportResult bulk = RecipeFileReader::parseFromFileBulk(text, fileName);
    if (!bulk.ok())
        return refusedRead(JsonImportRead::Kind::failed, bulk.error);
    if (bulk.recipes.isEmpty() && fallBackToOne) {
        FileImportResult single = RecipeFileReader::parseFromFile(text, fileName);
        if (!single.ok())
            return refusedRead(JsonImportRead::Kind::failed, single.error);
        // A lone record without content is dropped, so the answer is then Kind::recipes with an
        // empty list, not a failure.
        if (RecipeFileReader::hasContent(single.recipes.first()))
            bulk.recipes = std::move(single.recipes);
    }
    return recipesRead(std::move(bulk.recipes));
}

} // namespace

JsonImportRead JsonImportReader::readPasted(const QString& text)
{
    return readJson(parseJson(text), [&text] { return text; }, QStringLiteral("pasted.json"), false);
}

JsonImportRead JsonImportReader::readPickedFile(const QString& path)
{
    const PickedFileBytes picked = PickedFile::read(path, PickedFile::kJsonCap);
    if (!picked.ok())
        return refusedRead(JsonImportRead::Kind::failed, picked.error);
    // The parser's view and the callback both refer to these bytes, which picked owns until
    // readJson has returned.
    const QByteArray& bytes = picked.bytes;
    return readJson(parseJson(QByteArrayView(bytes)), [&bytes] { return QString::fromUtf8(bytes); },
        path.section(u'/', -1), true);
}

} // namespace quillmere
