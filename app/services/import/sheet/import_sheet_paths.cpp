/*
 * Takes each road of the import sheet from its input to an ImportPathOutcome: a link, pasted or
 * typed text, pasted JSON, a picked file or a PDF. Decoding and splitting can be sent to a worker
 * with copies of the input, and the coroutine then turns the answer into a preview or an error
 * sentence. Progress of a picked file comes from another thread and goes through ProgressRelay,
 * while PDF progress is passed straight on. Records from a PDF get a last step that fills in
 * titles, confidence and picture from the scan.
 */
#include "services/import/sheet/import_sheet_paths.h"

#include "l10n/app_localizations.h"
#include "services/import/files/file_import_dispatcher.h"
#include "services/import/files/json_import_reader.h"
#include "services/import/files/recipe_file_reader.h"
#include "services/import/sheet/import_link_rules.h"
#include "services/import/text/multi_recipe_text_splitter.h"
#include "utils/async.h"
#include "utils/diagnostics.h"
#include "utils/unicode_trim.h"

#include <QFileInfo>

#include <atomic>
#include <QRegularExpression>

namespace quillmere {

namespace {

const QString kTextNotRecipe =
    QStringLiteral("We couldn’t find a recipe in that text. For long recipes, use “Paste text” below.");
const QString kDataNotJson =
    QStringLiteral("That looks like recipe data, but it isn’t valid JSON. Copy the whole thing and try again.");
const QString kDataNotRecipe =
    QStringLiteral("We couldn’t read a recipe from that JSON. For AI-generated recipes, use the “AI” option below.");

// Carries the worker's latest count to this thread: the worker only stores it, and posts when
// no message is waiting, so a fast archive cannot flood the event loop.
struct ProgressRelay {
    // The last reference may go on the worker: the object is deleted on its own thread.
    struct DeleteLater {
        void operator()(QObject* object) const { object->deleteLater(); }
    };
    // Created on the thread that starts the import; that thread is where the queued messages run.
    std::unique_ptr<QObject, DeleteLater> context{new QObject};
    // Holds the count done in the upper 32 bits and the total in the lower 32, so a reader cannot
    // get a pair mixed from two reports.
    std::atomic<quint64> latest{0};
    // True from the posting of a message until that message starts to run.
    std::atomic<bool> posted{false};
};

// "apple-pie_v2.pdf" gives "apple pie v2". Only the last suffix goes, so "a.b.pdf" gives "a.b".
QString cleanedBaseName(const QString& path)
{
    QString name = QFileInfo(path).completeBaseName();
    name.replace(u'-', u' ');
    name.replace(u'_', u' ');
    return name;
}

} // namespace

QCoro::Task<ImportPathOutcome> ImportSheetPaths::importUrl(HttpClient& http, QString url, WebImportOptions options,
    std::shared_ptr<const AppLocalizations> l10n)
{
    const WebImportResult result = co_await RecipeImportEngine::parseFromUrl(http, url, options);
    if (result.isError()) {
        // The log gets the technical detail, the user the sentence from the catalogue.
        logLine(u"Import", QStringLiteral("%1: %2").arg(url, result.detail));
        co_return ImportPathOutcome::failure(ImportLinkRules::friendlyImportError(result, *l10n));
    }
    // Relies on a result without an error holding a recipe, which is read here without a test.
    co_return ImportPathOutcome::preview({*result.recipe}, url);
}

ImportPathOutcome ImportSheetPaths::importPastedText(QStringView text)
{
    QList<ImportedRecipe> recipes = MultiRecipeTextSplitter::parseOcrTextMulti(text);
    // A lone record without content counts as no recipe; two or more go to the preview without
    // that test.
    if (recipes.isEmpty() || (recipes.size() == 1 && !RecipeFileReader::hasContent(recipes.first())))
        return ImportPathOutcome::failure(kTextNotRecipe);
    return ImportPathOutcome::preview(std::move(recipes));
}

ImportPathOutcome ImportSheetPaths::importTypedText(QStringView text)
{
    // No content test here, unlike for pasted text: the preview gets whatever the splitter
    // returns.
    return ImportPathOutcome::preview(MultiRecipeTextSplitter::parseOcrTextMulti(text));
}

QCoro::Task<ImportPathOutcome> ImportSheetPaths::importPastedTextOnWorker(QString text)
{
    // Named, not a temporary in the awaited expression (see FileImportDispatcher::importFromBytes).
    auto read = [text] { return importPastedText(text); };
    ImportPathOutcome outcome = co_await runOnWorker(std::move(read));
    co_return outcome;
}

QCoro::Task<ImportPathOutcome> ImportSheetPaths::importTypedTextOnWorker(QString text)
{
    auto read = [text] { return importTypedText(text); };
    ImportPathOutcome outcome = co_await runOnWorker(std::move(read));
    co_return outcome;
}

QCoro::Task<ImportPathOutcome> ImportSheetPaths::importPastedJson(QString text, std::shared_ptr<const AppLocalizations> l10n)
{
    // The fence has to go first, as its backticks are not JSON and would fail the decoding.
    const QString stripped = stripCodeFence(text);
    // Named, not a temporary in the awaited expression (see FileImportDispatcher::importFromBytes).
    auto decode = [stripped] { return JsonImportReader::readPasted(stripped); };
    const JsonImportRead read = co_await runOnWorker(std::move(decode));
    switch (read.kind) {
    case JsonImportRead::Kind::invalidJson:
        co_return ImportPathOutcome::failure(kDataNotJson);
    case JsonImportRead::Kind::noBackupRecipes:
        co_return ImportPathOutcome::failure(l10n->errorNoRecipeFound());
    case JsonImportRead::Kind::failed:
        co_return ImportPathOutcome::failure(kDataNotRecipe);
    case JsonImportRead::Kind::recipes:
        break;
    }
    // A read of the right kind can still hold an empty list, which would leave the preview with
    // nothing to choose from.
    if (read.recipes.isEmpty())
        co_return ImportPathOutcome::failure(kDataNotRecipe);
    co_return ImportPathOutcome::preview(read.recipes);
}

QCoro::Task<ImportPathOutcome> ImportSheetPaths::importJsonFile(QString path, std::shared_ptr<const AppLocalizations> l10n)
{
    auto decode = [path] { return JsonImportReader::readPickedFile(path); };
    const JsonImportRead read = co_await runOnWorker(std::move(decode));
    // The kind noBackupRecipes is not an error here and goes on to the test of the list.
    if (read.kind == JsonImportRead::Kind::invalidJson || read.kind == JsonImportRead::Kind::failed)
        co_return ImportPathOutcome::failure(l10n->failedToImport(read.error));
    if (read.recipes.isEmpty())
        co_return ImportPathOutcome::failure(l10n->errorNoRecipeFound());
    co_return ImportPathOutcome::preview(read.recipes);
}

QCoro::Task<ImportPathOutcome> ImportSheetPaths::importWithDispatcher(QString path, QString name,
    std::shared_ptr<const AppLocalizations> l10n, std::function<void(QString)> onMessage)
{
    // Stays empty when nobody listens, and then no relay is made either.
    ImportProgress progress;
    std::shared_ptr<ProgressRelay> relay;
    if (onMessage) {
        relay = std::make_shared<ProgressRelay>();
        progress = [relay, onMessage, l10n](qsizetype done, qsizetype total) {
            // 3 of 12 is stored as 3 * 2^32 + 12. The store comes before the flag is tested, so a
            // message already waiting will show this newer count when it runs.
            relay->latest.store((quint64(done) << 32) | quint64(total & 0xFFFFFFFF));
            if (relay->posted.exchange(true))
                return;
            QMetaObject::invokeMethod(relay->context.get(), [relay, onMessage, l10n] {
                // Cleared before the count is read: a count stored after the read then finds the
                // flag down and posts its own message. In the other order, a count stored between
                // the two steps would see the flag still up and, if it was the last, never be
                // shown.
                relay->posted.store(false);
                const quint64 latest = relay->latest.load();
                onMessage(l10n->importProcessing() + QStringLiteral(" %1/%2").arg(latest >> 32).arg(latest & 0xFFFFFFFF));
            }, Qt::QueuedConnection);
        };
    }
    const FileImportResult result = co_await FileImportDispatcher::importPickedFile(path, name, progress);
    if (!result.ok())
        co_return ImportPathOutcome::failure(l10n->failedToImport(result.error));
    if (result.recipes.isEmpty())
        co_return ImportPathOutcome::failure(l10n->errorNoRecipeFound());
    co_return ImportPathOutcome::preview(result.recipes);
}

QCoro::Task<ImportPathOutcome> ImportSheetPaths::importPdfFile(QString path, PdfTextReader pdfText,
    std::function<void(QString)> onMessage, std::shared_ptr<const AppLocalizations> l10n)
{
    // onMessage is called without a test here and again below, so this road needs a real callback,
    // unlike importWithDispatcher.
    OcrService::ProgressCallback progress = [onMessage, l10n](int page, int total) {
        onMessage(l10n->scanProgress(page, total));
    };
    QCoro::Task<OcrResult> reading = pdfText(path, progress);
    const OcrResult result = co_await std::move(reading);
    if (result.isEmpty())
        co_return ImportPathOutcome::failure(l10n->scanNoTextPdf());
    // Measured after trimming, so blank space does not count towards the least amount of text; the
    // same number is shown to the user.
    const qsizetype length = unicodeTrim(result.text()).size();
    if (length < kLittlePdfText)
        co_return ImportPathOutcome::failure(l10n->scanLittleTextPdf(length));
    onMessage(l10n->parsingRecipe());
    // A document's text can run to many pages: split and read on a worker.
    auto read = [result, path] {
        OcrPages pages;
        pages.imagePaths = result.pageImagePaths();
        pages.startLines = result.pageStartLines();
        pages.imageScores = result.pageImageScores();
        QList<ImportedRecipe> recipes = MultiRecipeTextSplitter::parseOcrTextMulti(result.text(), pages);
        finishPdfRecords(recipes, result, path);
        return recipes;
    };
    QList<ImportedRecipe> recipes = co_await runOnWorker(std::move(read));
    co_return ImportPathOutcome::preview(std::move(recipes));
}

QString ImportSheetPaths::stripCodeFence(QStringView input)
{
    static const QRegularExpression leading(QStringLiteral("^```[a-zA-Z]*\\s*"));
    static const QRegularExpression trailing(QStringLiteral("```\\s*$"));
    QString text = unicodeTrim(input);
    if (!text.startsWith(u"```"))
        return text;
    // A fenced block that opens with "```json" and a line break keeps just its content. The
    // closing fence is optional: with none at the end, only the opening is removed.
    text.remove(leading);
    if (const QRegularExpressionMatch match = trailing.match(text); match.hasMatch())
        text.truncate(match.capturedStart());
    return unicodeTrim(text);
}

void ImportSheetPaths::finishPdfRecords(QList<ImportedRecipe>& recipes, const OcrResult& result, const QString& path)
{
    // A single record stands for the whole document, so it takes the scan's confidence and, if it
    // has no picture, the best page image. With several records only the titles are mended.
    if (recipes.size() == 1) {
        ImportedRecipe& recipe = recipes.first();
        recipe.confidence = result.confidence();
        if (MultiRecipeTextSplitter::titleNeedsRecovery(recipe.title))
            recipe.title = cleanedBaseName(path);
        if (!recipe.localImagePath || recipe.localImagePath->isEmpty()) {
            const QList<std::optional<QString>>& paths = result.pageImagePaths();
            const QList<double>& scores = result.pageImageScores();
            // Starts below the 0.0 that stands in for a missing score, so a page picture without a
            // score can still be chosen. The strict comparison keeps the earlier page on a tie:
            // scores 0.4, 0.7 and 0.7 choose the second page.
            double best = -1;
            std::optional<QString> chosen;
            for (qsizetype i = 0; i < paths.size(); ++i) {
                if (!paths.at(i))
                    continue;
                const double score = scores.value(i, 0.0);
                if (score > best) {
                    best = score;
                    chosen = paths.at(i);
                }
            }
            if (chosen)
                recipe.localImagePath = chosen;
        }
        return;
    }
    for (qsizetype i = 0; i < recipes.size(); ++i) {
        // The number is the record's place in the document, not a count of mended titles: if only
        // the third record of "soups.pdf" needs one, it becomes "soups — Recipe 3".
        if (MultiRecipeTextSplitter::titleNeedsRecovery(recipes.at(i).title))
            recipes[i].title = cleanedBaseName(path) + QStringLiteral(" — Recipe ") + QString::number(i + 1);
    }
}

QString ImportSheetPaths::pickedExtension(const QString& name)
{
    return RecipeFileReader::extensionOf(name);
}

} // namespace quillmere
