/*
 * Chooses a reader for an imported file by the extension of its name and returns the recipes or
 * the failure. The two coroutines hand the work to runOnWorker and end in importFromBytesSync,
 * which holds the whole choice. A ZIP is offered to four app-specific readers first; if none of
 * them yields recipes, its entries are walked one by one and read as files of their own. One
 * ArchiveMeter is made per import and passed down, also into ZIPs inside the ZIP. On the ZIP path
 * an ArchiveError stops the import and becomes a fatal result, while other errors in a single
 * walked entry cost just that entry.
 */
#include "services/import/files/file_import_dispatcher.h"

#include "services/archive/archive_entry_name.h"
#include "services/archive/archive_error.h"
#include "services/archive/archive_meter.h"
#include "services/archive/zip_archive.h"
#include "services/import/files/picked_file.h"
#include "services/import/files/recipe_file_reader.h"
#include "services/import/web/course_category_detector.h"
#include "services/recipe_file_importers/cookmate_importer.h"
#include "services/recipe_file_importers/cooklang_importer.h"
#include "services/recipe_file_importers/mastercook_importer.h"
#include "services/recipe_file_importers/plan_to_eat_importer.h"
#include "services/recipe_file_importers/mela_importer.h"
#include "services/recipe_file_importers/paprika_importer.h"
#include "services/recipe_file_importers/archive_pictures.h"
#include "services/recipe_file_importers/living_cookbook_importer.h"
#include "services/recipe_file_importers/recipe_keeper_importer.h"
#include "utils/async.h"

#include <array>

namespace quillmere {

namespace {

// For these the result of RecipeFileReader is final, failures included. An extension found in no
// list is tried with the same reader, but its failure is reported as an unsupported type.
constexpr std::array<const char16_t*, 8> kEngineText{u"json", u"md", u"markdown", u"mmf", u"mk", u"html", u"htm", u"txt"};

// Being listed here decides the size cap of a picked file; the reader itself is chosen in
// importFromBytesSync, so a new archive type needs an entry in both places.
constexpr std::array<const char16_t*, 6> kArchives{u"paprikarecipes", u"paprikarecipe", u"melarecipes", u"melarecipe",
    u"mcb", u"zip"};

// The entries of any ZIP that are read as recipe files, in the order the walk prefers them.
constexpr std::array<const char16_t*, 11> kWalkedText{u"json", u"html", u"htm", u"txt", u"mmf", u"mk", u"md", u"csv",
    u"cook", u"mxp", u"fdx"};

// The comparison is exact, so the tables' lower case matters.
template<std::size_t N>
bool oneOf(QStringView extension, const std::array<const char16_t*, N>& list)
{
    for (const char16_t* entry : list) {
        if (extension == QStringView(entry))
            return true;
    }
    return false;
}

QString extensionOfName(const QString& name)
{
    // A name with no dot in it is passed on as an empty view, so a file called just "zip" is not
    // offered as text to take an extension from.
    return RecipeFileReader::extensionOf(name.contains(u'.') ? QStringView(name) : QStringView());
}

QString folderWords(QStringView piece)
{
    // Separators become spaces so that "main_dishes" and "main-dishes" both read "main dishes",
    // for the course lookup as well as for the tag.
    QString words = piece.toString();
    words.replace(u'_', u' ').replace(u'-', u' ');
    return words;
}

// Desserts/cake.json: the course of Desserts; Export/Desserts/Cakes/sponge.txt: the course of
// Desserts and the tag Cakes. A folder named like its file (recipes/stew/stew.json) is the
// exporter's layout, not a tag.
void takeFolders(QList<ImportedRecipe>& recipes, const QString& path)
{
    const QStringList pieces = path.split(u'/', Qt::SkipEmptyParts);
    if (pieces.size() >= 2) {
        // With exactly two pieces the only folder names the course; with more, the first is taken
        // as the export's wrapper and the second is used. The lookup may find no course, which
        // leaves the recipe without one.
        const std::optional<QString> course = CourseCategoryDetector::mapToCourseId(folderWords(pieces[pieces.size() == 2 ? 0 : 1]));
        for (ImportedRecipe& recipe : recipes) {
            // A course the recipe brought along is kept; the folder just fills a gap.
            if (!recipe.suggestedCourse || recipe.suggestedCourse->isEmpty())
                recipe.suggestedCourse = course;
        }
    }
    // A tag needs a wrapper, a course folder, a further folder and the file, so at least four
    // pieces. Folders below the third are not looked at.
    if (pieces.size() < 4)
        return;
    const QString file = pieces.last();
    const qsizetype dot = file.lastIndexOf(u'.');
    // A dot in first place does not start an extension, so a name such as ".stew" keeps its whole
    // text as the stem.
    const QString stem = dot > 0 ? file.first(dot) : file;
    if (pieces[2].compare(stem, Qt::CaseInsensitive) == 0)
        return;
    const QString tag = folderWords(pieces[2]);
    for (ImportedRecipe& recipe : recipes) {
        QStringList tags = recipe.tags.value_or(QStringList());
        // The comparison ignores case, so a recipe already tagged "cakes" does not get "Cakes" as
        // well.
        if (tags.contains(tag, Qt::CaseInsensitive))
            continue;
        tags.append(tag);
        recipe.tags = tags;
    }
}

bool archiveIsWebLink(const QString& text)
{
    return text.startsWith(u"http://", Qt::CaseInsensitive) || text.startsWith(u"https://", Qt::CaseInsensitive);
}

// A picture named relative to its page or JSON, inside the same archive: never absolute, never
// above the archive's root, never a link or a path on the disk.
std::optional<QString> archiveInside(const QString& folder, QString relative)
{
    // Refusing the colon rules out drive letters and anything with a scheme, such as "file:" or
    // "data:"; refusing the backslash rules out Windows paths.
    if (relative.isEmpty() || relative.startsWith(u'/') || relative.contains(u'\\') || relative.contains(u':'))
        return std::nullopt;
    while (relative.startsWith(QStringLiteral("./")))
        relative.remove(0, 2);
    const QString name = folder + relative;
    // The test is made on the joined name, since that is the name looked up in the archive.
    if (ArchiveEntryName::isUnsafe(name))
        return std::nullopt;
    return name;
}

// Records of one entry whose picture is a file beside it in the archive take that file: a
// page's relative img, Mealie's images/original.* and Tandoor's image.* beside the JSON.
void takeArchivePictures(const ZipArchive& archive, const QString& entryName, QList<ImportedRecipe>& recipes)
{
    const qsizetype slash = entryName.lastIndexOf(u'/');
    // The slash stays at the end so that names can be appended directly: "Export/Stew/stew.json"
    // gives "Export/Stew/". An entry at the root gives an empty folder.
    const QString folder = slash < 0 ? QString() : entryName.first(slash + 1);
    // Filled when the first recipe with a candidate needs it and then shared by the other recipes
    // of the entry. An entry whose recipes need no picture does not pay for going through the
    // archive.
    std::optional<ArchivePictures> pictures;
    for (ImportedRecipe& recipe : recipes) {
        // A picture embedded in the recipe itself goes before any file in the archive.
        if (recipe.imageData && !recipe.imageData->isEmpty())
            continue;
        QStringList candidates;
        if (recipe.imageUrl && !archiveIsWebLink(*recipe.imageUrl)) {
            if (const std::optional<QString> name = archiveInside(folder, *recipe.imageUrl))
                candidates.append(*name);
        }
        const QString app = recipe.sourceApp.value_or(QString());
        // Candidates are tried in the order they are added: first the picture the recipe names,
        // then the app's usual file names, with webp before jpg, jpeg and png.
        for (const QStringView ending : {u"webp", u"jpg", u"jpeg", u"png"}) {
            if (app == u"mealie")
                candidates.append(folder + QStringLiteral("images/original.") + ending.toString());
            else if (app == u"tandoor")
                candidates.append(folder + QStringLiteral("image.") + ending.toString());
        }
        if (candidates.isEmpty())
            continue;
        if (!pictures) {
            pictures.emplace(archive);
            for (const ZipArchive::Entry& entry : archive.entries()) {
                if (!entry.isFolder && ArchivePictures::isImage(entry.name))
                    pictures->add(entry.name, entry);
            }
        }
        for (const QString& candidate : candidates) {
            if (std::optional<QString> data = pictures->base64(candidate)) {
                recipe.imageData = std::move(data);
                // A relative path means nothing outside the archive, so it is cleared once its
                // picture is stored. A web link stays beside the stored picture.
                if (recipe.imageUrl && !archiveIsWebLink(*recipe.imageUrl))
                    recipe.imageUrl.reset();
                break;
            }
        }
    }
}

void walkEntries(const ZipArchive& archive, QList<ImportedRecipe>& out, const ImportProgress& progress)
{
    // The entries are collected before any is read, so that progress can report a fixed total.
    // They keep the order of the archive.
    QList<const ZipArchive::Entry*> candidates;
    for (const ZipArchive::Entry& entry : archive.entries()) {
        // "readme" is looked for in the whole entry name, so a folder called that leaves out
        // everything in it too.
        if (entry.isFolder || entry.size == 0 || entry.name.contains(u"readme", Qt::CaseInsensitive))
            continue;
        const QString extension = extensionOfName(entry.name);
        if (oneOf(extension, kWalkedText) || extension == u"zip")
            candidates.append(&entry);
    }
    qsizetype done = 0;
    for (const ZipArchive::Entry* entry : candidates) {
        const std::optional<QByteArray> bytes = archive.read(*entry);
        if (bytes && extensionOfName(entry->name) == u"zip") {
            // An export of exports (one ZIP per recipe): one level down, and no further.
            if (const auto inner = ZipArchive::open(*bytes, archive.meter(), archive.nesting() + 1))
                walkEntries(*inner, out, {});
        } else if (bytes) {
            try {
                FileImportResult result = RecipeFileReader::parseFromFileBulk(FileImportDispatcher::decodeText(*bytes), entry->name);
                if (result.ok()) {
                    // Folders and pictures can be applied only here, where the entry's path is
                    // still known; once appended to the output, the recipes no longer carry it.
                    takeFolders(result.recipes, entry->name);
                    takeArchivePictures(archive, entry->name, result.recipes);
                    out.append(std::move(result.recipes));
                }
            } catch (const ArchiveError&) {
                // An ArchiveError concerns the archive as a whole, so it leaves the walk and
                // becomes a fatal result in importGenericZip. This handler has to stand before the
                // general one, which skips the entry.
                throw;
            } catch (const std::exception&) {
                // One unreadable entry is skipped; the walk goes on.
            }
        }
        // Entries that could not be read are counted too, so the count reaches the total at the
        // end of the walk.
        if (progress)
            progress(++done, candidates.size());
    }
}

FileImportResult fatalResult(const ArchiveError& error)
{
    return FileImportResult::fatalFailure(error.message());
}

} // namespace

QCoro::Task<FileImportResult> FileImportDispatcher::importFromBytes(QByteArray bytes, QString fileName, ImportProgress progress)
{
    // A named copy, not a temporary in the awaited expression: GCC 12 destroys a coroutine's
    // moved-from parameters twice when a lambda in a co_await takes them over.
    auto parse = [bytes, fileName, progress] { return importFromBytesSync(bytes, fileName, progress); };
    // The lambda owns copies of the bytes, the name and the callback, so it does not depend on the
    // caller's objects while the work runs. The callback is called from inside that work.
    FileImportResult result = co_await runOnWorker(std::move(parse));
    co_return result;
}

QCoro::Task<FileImportResult> FileImportDispatcher::importPickedFile(QString path, QString fileName, ImportProgress progress)
{
    auto readAndParse = [path, fileName, progress] {
        // The cap has to be known before reading, so it follows from the name alone: "book.zip"
        // may be as large as the default archive limits allow, while "book.csv", or a file of
        // unknown type, gets the text cap.
        const qint64 cap = isArchiveExtension(extensionOfName(fileName)) ? ArchiveLimits{}.maxPickedFileBytes : PickedFile::kTextCap;
        const PickedFileBytes picked = PickedFile::read(path, cap);
        if (!picked.ok())
            return FileImportResult::failure(picked.error);
        return importFromBytesSync(picked.bytes, fileName, progress);
    };
    FileImportResult result = co_await runOnWorker(std::move(readAndParse));
    co_return result;
}

bool FileImportDispatcher::isArchiveExtension(QStringView extension)
{
    return oneOf(extension, kArchives);
}

FileImportResult FileImportDispatcher::importFromBytesSync(QByteArrayView bytes, const QString& fileName,
    const ImportProgress& progress, const ArchiveLimits& limits)
{
    const QString extension = extensionOfName(fileName);
    // Made once per call and handed to whichever archive reader runs, so the limits hold for the
    // import as a whole and not for each entry.
    ArchiveMeter meter(limits);
    if (extension == u"paprikarecipes")
        return PaprikaImporter::import(bytes, meter, progress);
    if (extension == u"paprikarecipe")
        return PaprikaImporter::importSingle(bytes, fileName, meter);
    if (extension == u"melarecipes")
        return MelaImporter::importMulti(bytes, meter, progress);
    if (extension == u"melarecipe")
        return MelaImporter::importSingle(bytes, fileName, meter);
    if (extension == u"mcb")
        return CookmateImporter::import(bytes, fileName, meter, progress);
    if (extension == u"zip") {
        try {
            // fromRawData does not copy, so the archive reads straight from the caller's bytes.
            // They have to outlive it, which they do here because the archive ends with this
            // block.
            const auto archive = ZipArchive::open(QByteArray::fromRawData(bytes.data(), bytes.size()), meter);
            if (!archive)
                return {};
            return importZip(*archive, fileName, progress);
        } catch (const ArchiveError& error) {
            return fatalResult(error);
        }
    }
    const QString text = decodeText(bytes);
    // Plain-text exports with readers of their own; "\r" stays, MasterCook's columns count it.
    if (extension == u"mxp")
        return MasterCookImporter::import(text, fileName);
    if (extension == u"csv")
        return PlanToEatImporter::import(text, fileName);
    if (extension == u"cook") {
        // A file of this kind holds a single recipe, so it is wrapped in a result with one record.
        FileImportResult cook;
        cook.recipes << CooklangImporter::import(text, fileName);
        return cook;
    }
    if (extension == u"fdx")
        return LivingCookbookImporter::import(text, fileName);
    if (extension == u"crumb")
        return importCrumbJson(text, fileName);
    if (oneOf(extension, kEngineText))
        return RecipeFileReader::parseFromFileBulk(text, fileName);
    // An unknown extension still gets a try, since the content may be readable text. Only when
    // that fails is the extension reported as unsupported.
    FileImportResult result = RecipeFileReader::parseFromFileBulk(text, fileName);
    if (!result.ok())
        return FileImportResult::unsupported(extension);
    return result;
}

FileImportResult FileImportDispatcher::importZip(const ZipArchive& archive, const QString& fileName, const ImportProgress& progress)
{
    struct Recogniser {
        bool (*claims)(const ZipArchive&);
        FileImportResult (*read)(const ZipArchive&, const QString&, const ImportProgress&);
    };
    // The order is the precedence: when two readers claim the same archive, the earlier one reads
    // it first. The lambdas bring the readers' differing parameters to one signature.
    static constexpr std::array<Recogniser, 4> kRecognisers{{
        {&RecipeKeeperImporter::canHandle,
            [](const ZipArchive& a, const QString& name, const ImportProgress& p) { return RecipeKeeperImporter::import(a, name, p); }},
        {&PaprikaImporter::canHandle, [](const ZipArchive& a, const QString&, const ImportProgress& p) { return PaprikaImporter::import(a, p); }},
        {&CookmateImporter::canHandle,
            [](const ZipArchive& a, const QString& name, const ImportProgress& p) { return CookmateImporter::import(a, name, p); }},
        {&MelaImporter::canHandleZip, [](const ZipArchive& a, const QString&, const ImportProgress& p) { return MelaImporter::importMulti(a, p); }},
    }};
    try {
        for (const Recogniser& recogniser : kRecognisers) {
            if (!recogniser.claims(archive))
                continue;
            // A claim is not final. A fatal result ends the import at once, as does one with
            // recipes; an ordinary failure or an empty success passes the archive to the next
            // reader.
            FileImportResult result = recogniser.read(archive, fileName, progress);
            // A reader that finds nothing has not understood the archive any better than one
            // that fails: the next one, and at last the walk, may.
            if (result.fatal || (result.ok() && !result.recipes.isEmpty()))
                return result;
        }
        return importGenericZip(archive, progress);
    } catch (const ArchiveError& error) {
        return fatalResult(error);
    }
}

FileImportResult FileImportDispatcher::importCrumbJson(const QString& text, const QString& fileName)
{
    // The text is handed over under a fixed JSON name instead of its own, because "crumb" is not
    // an extension in the tables above. The app and the real file name are then filled in where
    // the reader left them empty.
    FileImportResult result = RecipeFileReader::parseFromFileBulk(text, u"recipes.json");
    for (ImportedRecipe& recipe : result.recipes) {
        if (!recipe.sourceApp || recipe.sourceApp->isEmpty())
            recipe.sourceApp = QStringLiteral("crouton");
        if (!recipe.sourceFile || recipe.sourceFile->isEmpty())
            recipe.sourceFile = fileName;
    }
    return result;
}

FileImportResult FileImportDispatcher::importGenericZip(const ZipArchive& archive, const ImportProgress& progress)
{
    // Catches for itself, although importZip does so too, so a direct caller also gets a result
    // and not an exception. Recipes gathered before the error are given up with the local result.
    try {
        FileImportResult result;
        walkEntries(archive, result.recipes, progress);
        return result;
    } catch (const ArchiveError& error) {
        return fatalResult(error);
    }
}

QString FileImportDispatcher::decodeText(QByteArrayView bytes)
{
    if (bytes.size() >= 3 && quint8(bytes[0]) == 0xEF && quint8(bytes[1]) == 0xBB && quint8(bytes[2]) == 0xBF)
        return QString::fromUtf8(bytes.sliced(3));
    // FF FE marks UTF-16 with the low byte first. The text is built from byte pairs after the
    // mark, so 41 00 becomes "A".
    if (bytes.size() >= 2 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xFE) {
        QString text;
        text.reserve((bytes.size() - 2) / 2);
        // The condition needs both bytes of a pair, so an odd byte at the end is dropped. The
        // quint8 casts matter where char is signed: without them E9 00 would be widened with its
        // sign and not give U+00E9.
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            text.append(QChar(char16_t(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8))));
        return text;
    }
    // Without a mark the bytes are taken as UTF-8. Qt puts replacement characters where they are
    // not valid, so this does not fail.
    return QString::fromUtf8(bytes);
}

} // namespace quillmere
