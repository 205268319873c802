// The largest picked files an import accepts, each just under the 16 MiB cap, read and parsed as
// the import sheet does (FileImportDispatcher::importPickedFile): time and peak memory of one
// import. HTML is the fixture pages one after another, text is one plain recipe repeated, JSON an
// array of recipe records.
#include <benchmark/benchmark.h>

#include "fixture_pages.h"
#include "peak_rss.h"

#include "services/import/files/file_import_dispatcher.h"
#include "services/import/files/json_import_reader.h"
#include "services/import/files/recipe_file_reader.h"
#include "services/import/files/picked_file.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>

using namespace quillmere;

namespace {

QByteArray repeatedUpTo(const QList<QByteArray>& pieces, const QByteArray& head = {},
                        const QByteArray& separator = {}, const QByteArray& tail = {},
                        qint64 fill = PickedFile::kTextCap - 64 * 1024)
{
    QByteArray out = head;
    for (int i = 0;; ++i) {
        const QByteArray& piece = pieces[i % pieces.size()];
        if (out.size() + piece.size() + separator.size() + tail.size() > fill)
            break;
        if (i > 0)
            out += separator;
        out += piece;
    }
    out += tail;
    return out;
}

QByteArray htmlFile()
{
    // One recipe page repeated: other apps' exported pages have their own road (not built), and
    // one of them anywhere in the file sends it all there.
    for (const QByteArray& page : bench::fixturePageBytes()) {
        const FileImportResult read = RecipeFileReader::parseFromHtml(QString::fromUtf8(page), QStringLiteral("html"));
        if (read.ok() && !read.recipes.isEmpty() && page.size() > 100 * 1024)
            return repeatedUpTo({page});
    }
    return {};
}

QByteArray textFile()
{
    const QByteArray recipe = "Lemon Rice\n\nIngredients\n1 cup rice\n2 cups water\n1 lemon, zested\n"
                              "1 tbsp butter\nSalt to taste\n\nInstructions\n1. Rinse the rice.\n"
                              "2. Simmer in the water for 18 minutes.\n3. Stir in the zest and butter.\n\n";
    return repeatedUpTo({recipe});
}

QByteArray jsonFile()
{
    QList<QByteArray> records;
    for (int i = 0; i < 50; ++i)
        records.append("{\"@type\":\"Recipe\",\"name\":\"Recipe " + QByteArray::number(i)
                       + "\",\"description\":\"A dish with a sentence of description.\",\"recipeYield\":\"4\","
                         "\"recipeIngredient\":[\"1 1/2 cups flour\",\"2 eggs\",\"200 g butter\"],"
                         "\"recipeInstructions\":[{\"@type\":\"HowToStep\",\"text\":\"Mix everything.\"},"
                         "{\"@type\":\"HowToStep\",\"text\":\"Bake for 30 minutes.\"}]}");
    return repeatedUpTo(records, "[", ",", "]");
}

// The app's own backup at the JSON cap: recipes with a base64 picture of 120 kB each.
QByteArray backupFile()
{
    QList<QByteArray> records;
    for (int i = 0; i < 20; ++i) {
        QByteArray picture(120 * 1024, 'A');
        for (qsizetype k = 0; k < picture.size(); k += 7)
            picture[k] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[(k / 7 + i) % 64];
        records.append("{\"title\":\"Recipe " + QByteArray::number(i)
                       + "\",\"ingredients\":[{\"amount\":\"1\",\"unit\":\"cup\",\"name\":\"flour\"}],"
                         "\"steps\":[{\"instruction\":\"Mix.\"}],\"imageBase64\":\"" + picture + "\"}");
    }
    return repeatedUpTo(records, "{\"version\":1,\"cookbooks\":[{\"name\":\"All\",\"recipes\":[", ",", "]}]}",
                        PickedFile::kJsonCap - 256 * 1024);
}

// What one read gave: the records' count, or the error.
struct PickRead {
    qsizetype recipes = 0;
    QString error;
};

// The dispatcher's road, which the import sheet takes for every kind but JSON.
PickRead throughDispatcher(const QString& path, const QString& fileName)
{
    const FileImportResult result = QCoro::waitFor(FileImportDispatcher::importPickedFile(path, fileName));
    return {result.recipes.size(), result.error};
}

// The import sheet's road for .json files.
PickRead throughJsonReader(const QString& path, const QString&)
{
    const JsonImportRead read = JsonImportReader::readPickedFile(path);
    if (read.kind != JsonImportRead::Kind::recipes)
        return {0, read.error.isEmpty() ? QStringLiteral("no recipes") : read.error};
    return {read.recipes.size(), {}};
}

void importOnce(benchmark::State& state, const QByteArray& bytes, const char* fileName,
                PickRead (*road)(const QString&, const QString&))
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(fileName));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("could not write the file");
            return;
        }
    }
    const bench::PeakRss peak;
    qsizetype recipes = 0;
    for (auto _ : state) {
        const PickRead read = road(path, QString::fromLatin1(fileName));
        if (!read.error.isEmpty()) {
            state.SkipWithError(read.error.toStdString().c_str());
            return;
        }
        recipes = read.recipes;
    }
    peak.report(state);
    state.counters["file_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
    state.counters["recipes"] = double(recipes);
}

void BM_ImportLargestHtmlFile(benchmark::State& state)
{
    importOnce(state, htmlFile(), "pages.html", throughDispatcher);
}
BENCHMARK(BM_ImportLargestHtmlFile)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ImportLargestTextFile(benchmark::State& state)
{
    importOnce(state, textFile(), "recipes.txt", throughDispatcher);
}
BENCHMARK(BM_ImportLargestTextFile)->Iterations(1)->Unit(benchmark::kMillisecond);

// An array of plain records: the reader finds none in it, but parses it whole first.
void BM_ImportLargestJsonArrayFile(benchmark::State& state)
{
    importOnce(state, jsonFile(), "recipes.json", [](const QString& path, const QString&) {
        return PickRead{JsonImportReader::readPickedFile(path).recipes.size(), {}};
    });
}
BENCHMARK(BM_ImportLargestJsonArrayFile)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ImportLargestBackupFile(benchmark::State& state)
{
    importOnce(state, backupFile(), "backup.json", throughJsonReader);
}
BENCHMARK(BM_ImportLargestBackupFile)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
