/*
 * Carries out the choices of the share sheet as coroutines: a link, plain text, a JSON file, a PDF
 * or a print. The run is taken by value, so it lives in the coroutine while the work is suspended;
 * the context is only pointed to and has to outlive it. An action closes the sheet, gathers the
 * recipe's data, builds the output and hands it to the share client or the printer. The opener can
 * be destroyed during any wait, so it is checked again before it is used for further messages or
 * dialogs.
 */
#include "ui/widgets/recipe_share_sheet/recipe_share_actions.h"

#include "database/recipe_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/plugin_registry.h"
#include "platform/share_sheet_client.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "services/print/document_fonts.h"
#include "services/print/recipe_pdf_document.h"
#include "services/share/recipe_json_export.h"
#include "services/share/recipe_link_share.h"
#include "services/share/recipe_share_text.h"
#include "services/share/share_snapshot_builder.h"
#include "ui/platform_plugins/recipe_print_job.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/share_text.h"
#include "ui/widgets/sign_in_prompt.h"
#include "utils/diagnostics.h"

#include <QDir>
#include <QStringList>


namespace quillmere {

namespace {

const QString kShareIcon = QStringLiteral(":/icons/share.svg");

const PluginRegistry& pluginsOf(AppContext& context)
{
    // Stands in when the context has no plugins. It is static so that the returned reference stays
    // valid after the call.
    static const PluginRegistry none;
    return context.plugins() ? *context.plugins() : none;
}

void closeSheet(const RecipeShareRun& run)
{
    if (run.sheet)
        run.sheet->finish();
}

QString folderOf(const RecipeShareRun& run)
{
    return run.hooks.tempFolder.isEmpty() ? QDir::tempPath() : run.hooks.tempFolder;
}

using ShownText = QString (AppLocalizations::*)() const;

// After the sheet has closed a failure is still the user's to know, while the opener is shown.
// The detail names the temporary file, so only the log has it.
void tellFailure(const QPointer<QWidget>& opener, const QString& what, const QString& detail, ShownText shown)
{
    logLine(u"Share", what + QStringLiteral(" failed: ") + detail);
    if (!opener)
        return;
    // The message comes as a pointer to a catalogue method and is looked up only now, in the
    // opener's catalogue.
    AppSnackbar::error(opener, (*contextCatalogue(opener).*shown)());
}

// A file handed to the share sheet: saved where the user chose, or the reason it was not.
QCoro::Task<void> shareFile(QPointer<QWidget> opener, AppContext& context, QString path, QString subject, QString what)
{
    // Path, subject and opener are parameters by value and the client is a local, so all of them
    // last until the wait is over, even when the caller passed temporaries.
    const ShareSheetClient client(pluginsOf(context));
    auto sharing = client.shareFile(std::move(path), std::move(subject));
    const ShareOutcome outcome = co_await std::move(sharing);
    switch (outcome) {
    case ShareOutcome::saved:
        if (opener)
            AppSnackbar::success(opener, contextCatalogue(opener)->successSaved());
        break;
    case ShareOutcome::unavailable:
    case ShareOutcome::failed:
        // A missing share sheet gets the general message, a file that could not be saved the one
        // about file access.
        if (outcome == ShareOutcome::unavailable)
            tellFailure(opener, what, QStringLiteral("no share sheet"), &AppLocalizations::errorGeneric);
        else
            tellFailure(opener, what, QStringLiteral("the file could not be saved"), &AppLocalizations::errorFileAccess);
        break;
    // These outcomes need no message.
    case ShareOutcome::shared:
    case ShareOutcome::copied:
    case ShareOutcome::dismissed: break;
    }
}

} // namespace

ChoiceDialogParts RecipeShareActions::linkedQuestion(const QString& title, const QList<Recipe>& linked,
    const AppLocalizations& l10n)
{
    QStringList titles;
    for (const Recipe& recipe : linked)
        titles.append(recipe.title);
    ChoiceDialogParts parts;
    parts.title = l10n.shareExportLinkedTitle();
    parts.message = l10n.shareExportLinkedMessage(linked.size());
    // The titles are joined into one line, such as "Stock, Pesto". Confirming means all recipes,
    // declining means only the one named by title; exportJson relies on this order.
    parts.highlight = titles.join(QStringLiteral(", "));
    parts.footnote = l10n.shareExportLinkedFootnote();
    parts.declineLabel = l10n.shareExportOnly(title);
    parts.confirmLabel = l10n.shareExportAll();
    return parts;
}

QCoro::Task<void> RecipeShareActions::shareLink(RecipeShareRun run)
{
    AppContext& context = *run.context;
    // The catalogue and every message below need the opener, so without it nothing is started.
    if (!run.opener)
        co_return;
    const auto l10n = contextCatalogue(run.opener);
    if (!context.authService().isSignedIn()) {
        // Over the sheet, which stays open; the share is not tried again after a sign-in.
        QWidget* over = run.sheet ? static_cast<QWidget*>(run.sheet.data()) : run.opener.data();
        auto asking = promptSignIn(over, context, kShareIcon, l10n->shareSignInRequired());
        co_await std::move(asking);
        co_return;
    }
    closeSheet(run);
    AppSnackbar::loading(run.opener, l10n->generatingLink());
    const RecipeLinkShare links(context.authService(), context.family(),
        ShareSnapshotBuilder(context.database().database(), context.images(), context.clock()), context.clock(),
        l10n->shareFromApp());
    auto sharing = links.share(run.recipe);
    const RecipeLinkShareResult result = co_await std::move(sharing);
    // Comes before the check of the opener, so the loading message goes away even if the opener
    // has been destroyed meanwhile.
    AppSnackbar::dismiss();
    if (!run.opener)
        co_return;
    if (result.needsSignIn) {
        // Signed out while the sheet closed: the plain share, like any other missing link.
        const QString text = RecipeLinkShare::shareText(run.recipe, std::nullopt, l10n->shareFromApp());
        const ShareSheetClient client(pluginsOf(context));
        auto plain = shareText(run.opener, client, text, run.recipe.title);
        co_await std::move(plain);
    } else {
        const ShareSheetClient client(pluginsOf(context));
        // This text goes out whether or not a link was made; the check after it tells the user
        // when there was none.
        auto plain = shareText(run.opener, client, result.text, result.subject);
        co_await std::move(plain);
    }
    // The fallback went out without a link; the user should know that none was made.
    if (run.opener && (result.needsSignIn || !result.link))
        AppSnackbar::info(run.opener, l10n->failedToCreateLink());
}

QCoro::Task<void> RecipeShareActions::shareAsText(RecipeShareRun run)
{
    AppContext& context = *run.context;
    // The sheet closes first, even when the opener is gone and nothing else will happen.
    closeSheet(run);
    if (!run.opener)
        co_return;
    const auto l10n = contextCatalogue(run.opener);
    // Declared outside the try block because the text is built from it afterwards.
    RecipePdfContent content;
    try {
        auto reading = RecipePdfDocument::gather(context.database().recipeDao(), run.recipe);
        content = co_await std::move(reading);
    } catch (...) {
        // A failed read is only logged here, and nothing is shared.
        error_report::log(u"Share", u"text share failed", std::current_exception());
        co_return;
    }
    if (!run.opener)
        co_return;
    const ShareSheetClient client(pluginsOf(context));
    auto sharing = shareText(run.opener, client, RecipeShareText::build(content, *l10n), run.recipe.title);
    co_await std::move(sharing);
}

QCoro::Task<void> RecipeShareActions::exportJson(RecipeShareRun run)
{
    AppContext& context = *run.context;
    closeSheet(run);
    const RecipeDao& dao = context.database().recipeDao();
    try {
        auto reading = dao.getLinkedRecipes(run.recipe.id);
        const QList<Recipe> linked = co_await std::move(reading);
        if (!run.opener)
            co_return;
        bool includeLinked = false;
        // A recipe without linked ones is exported without a question.
        if (!linked.isEmpty()) {
            auto asking = askChoice(run.opener, linkedQuestion(run.recipe.title, linked, *contextCatalogue(run.opener)));
            const std::optional<bool> answer = co_await std::move(asking);
            // No answer counts as declining: the export still goes ahead, with this recipe alone.
            includeLinked = answer.value_or(false);
        }
        // The dialog may have been open for a long time, so the opener is checked again.
        if (!run.opener)
            co_return;
        auto gathering = RecipeJsonExport::gather(dao, run.recipe);
        const RecipeJsonContent content = co_await std::move(gathering);
        if (!run.opener)
            co_return;
        // The answer matters only here; the gathering before it is the same for either choice.
        const Json document = RecipeJsonExport::document(content, includeLinked, context.clock().nowLocal());
        const RecipeJsonFile file = RecipeJsonExport::writeFile(document, folderOf(run), run.recipe.title);
        // A failed write comes back as a value, not as an exception. It gets the message about
        // file access, while the catch below handles whatever is thrown.
        if (!file.ok()) {
            tellFailure(run.opener, QStringLiteral("JSON export"), file.error, &AppLocalizations::errorFileAccess);
            co_return;
        }
        auto sharing = shareFile(run.opener, context, file.path, RecipeJsonExport::shareSubject(run.recipe.title),
            QStringLiteral("JSON export"));
        co_await std::move(sharing);
    } catch (...) {
        error_report::toast(run.opener, u"Share", u"JSON export failed", std::current_exception());
    }
}

QCoro::Task<void> RecipeShareActions::shareDocument(RecipeShareRun run)
{
    AppContext& context = *run.context;
    closeSheet(run);
    if (!run.opener)
        co_return;
    const auto l10n = contextCatalogue(run.opener);
    // Shown before the gathering and the layout, so the user has a sign of progress while the
    // sheet is already closed.
    AppSnackbar::info(run.opener, l10n->shareCreatingDocument());
    try {
        auto gathering = RecipePdfDocument::gather(context.database().recipeDao(), run.recipe);
        const RecipePdfContent content = co_await std::move(gathering);
        if (!run.opener)
            co_return;
        auto document = RecipePdfDocument::build(content, *l10n, DocumentFonts(context.pdfFonts().family()));
        // The document is written out completely before sharing starts, and only the path is
        // passed on.
        const RecipePdfFile file = RecipePdfDocument::writeFile(*document, folderOf(run), run.recipe.title);
        if (!file.ok()) {
            tellFailure(run.opener, QStringLiteral("PDF"), file.error, &AppLocalizations::errorFileAccess);
            co_return;
        }
        auto sharing = shareFile(run.opener, context, file.path, RecipePdfDocument::shareSubject(run.recipe.title),
            QStringLiteral("PDF"));
        co_await std::move(sharing);
    } catch (...) {
        error_report::toast(run.opener, u"Share", u"PDF failed", std::current_exception());
    }
}

QCoro::Task<void> RecipeShareActions::print(RecipeShareRun run)
{
    AppContext& context = *run.context;
    closeSheet(run);
    if (!run.opener)
        co_return;
    const auto l10n = contextCatalogue(run.opener);
    try {
        auto gathering = RecipePdfDocument::gather(context.database().recipeDao(), run.recipe);
        const RecipePdfContent content = co_await std::move(gathering);
        if (!run.opener)
            co_return;
        auto document = RecipePdfDocument::build(content, *l10n, DocumentFonts(context.pdfFonts().family()));
        std::unique_ptr<PagePrinter> printer;
        // A printer supplied through the hooks takes the place of the real print job.
        if (run.hooks.printer)
            printer = run.hooks.printer();
        else
            printer = std::make_unique<RecipePrintJob>();
        // This call is not awaited, so the document and the printer, both owned by this function,
        // are alive for as long as it runs.
        const PrintOutcome outcome = RecipePdfDocument::print(*document, *printer, run.recipe.title);
        // Only a failure is reported; any other outcome ends quietly.
        if (outcome.status == PrintOutcome::Status::failed)
            tellFailure(run.opener, QStringLiteral("Print"), outcome.error, &AppLocalizations::errorGeneric);
    } catch (...) {
        error_report::toast(run.opener, u"Share", u"Print failed", std::current_exception());
    }
}

} // namespace quillmere
