#pragma once

#include "services/import/ocr/ocr_result.h"
#include "services/import/ocr/ocr_service.h"
#include "services/import/recipe_import_engine.h"
#include "services/import/sheet/import_path_outcome.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppLocalizations;
class HttpClient;

// Where the PDF road gets a document's text: the app's OcrService, or a test's own result.
using PdfTextReader = std::function<QCoro::Task<OcrResult>(QString path, OcrService::ProgressCallback onProgress)>;

// The roads of the import sheet that turn input into records: a web link, recipe text, recipe
// data, the app's own backup and picked files. Each ends in one outcome for the sheet to show;
// none touches a widget. Recipe text, recipe data, JSON files and a document's recognised text
// are read on a worker so that a long text or a large backup does not stall the window. Static
// operations; the catalogue is held for the call.
class ImportSheetPaths {
public:
    static constexpr qsizetype kLittlePdfText = 20;

    static QCoro::Task<ImportPathOutcome> importUrl(HttpClient& http, QString url, WebImportOptions options,
        std::shared_ptr<const AppLocalizations> l10n);
    // Text the link field recognised as a recipe: an empty single record is refused.
    static ImportPathOutcome importPastedText(QStringView text);
    // Text from the text input sheet: every result opens the preview.
    static ImportPathOutcome importTypedText(QStringView text);
    // The same two read on a worker, as the sheet runs them: pasted text has no length limit.
    static QCoro::Task<ImportPathOutcome> importPastedTextOnWorker(QString text);
    static QCoro::Task<ImportPathOutcome> importTypedTextOnWorker(QString text);
    // Recipe data from the link field, fenced or bare.
    static QCoro::Task<ImportPathOutcome> importPastedJson(QString text, std::shared_ptr<const AppLocalizations> l10n);
    static QCoro::Task<ImportPathOutcome> importJsonFile(QString path, std::shared_ptr<const AppLocalizations> l10n);
    // onMessage hears "Processing... done/total" as an archive's entries are read; it is called
    // on this thread, at most one message waiting at a time however fast the entries go.
    static QCoro::Task<ImportPathOutcome> importWithDispatcher(QString path, QString name,
        std::shared_ptr<const AppLocalizations> l10n, std::function<void(QString)> onMessage = {});
    // onMessage hears each new overlay message (page progress, then parsing).
    static QCoro::Task<ImportPathOutcome> importPdfFile(QString path, PdfTextReader pdfText,
        std::function<void(QString)> onMessage, std::shared_ptr<const AppLocalizations> l10n);

    // The pasted data without a leading ``` fence (with its language word) and a trailing one.
    static QString stripCodeFence(QStringView text);
    // The recognition result's confidence, recovered titles and the best page picture.
    static void finishPdfRecords(QList<ImportedRecipe>& recipes, const OcrResult& result, const QString& path);
    // The extension the File tile routes by: lower case after the last "."; the whole name
    // without a dot.
    static QString pickedExtension(const QString& name);
};

} // namespace quillmere
