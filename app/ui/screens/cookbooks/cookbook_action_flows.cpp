/*
 * Runs the delete, merge, link and publish actions on cookbooks, from the question or sheet to the
 * closing message. The public functions check what can be known at once and open a sheet or start
 * a coroutine; the sheets' callbacks lead back into performMerge(), createLink() and publish().
 * The coroutines take their arguments by value, so these live in the coroutine frame across each
 * suspension. The screen is held by a QPointer, which turns null when the widget is destroyed and
 * is tested again after waiting.
 */
#include "ui/screens/cookbooks/cookbook_action_flows.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/widgets/share_link_sheet.h"
#include "ui/screens/cookbooks/cookbook_share_sheet.h"
#include "ui/screens/cookbooks/merge_cookbooks_sheet.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/resource_share_sheet/resource_share_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/error_report.h"

#include <qcoro/qcorotask.h>

namespace quillmere::cookbook_flows {

namespace {

QCoro::Task<void> deleteFlow(QPointer<QWidget> screen, CookbookFlowParts parts, Cookbook cookbook, qsizetype count)
{
    const auto l10n = contextCatalogue(screen);
    if (!parts.actions.mayChange(cookbook.id)) {
        AppSnackbar::info(screen, l10n->cookbookViewOnlyReason());
        co_return;
    }
    // Mended: the only cookbook is kept, as the edit screen keeps it.
    if (count <= 1) {
        AppSnackbar::info(screen, l10n->cookbookCannotDelete());
        co_return;
    }
    ChoiceDialogParts question{l10n->cookbookDelete(), l10n->cookbookDeleteConfirm(), l10n->actionCancel(),
        l10n->actionDelete(), true};
    auto asking = askChoice(screen, std::move(question));
    const std::optional<bool> answer = co_await std::move(asking);
    // A dismissed question gives no value and a refusal gives false; comparing with true stops the
    // flow for both.
    if (!screen || answer != true)
        co_return;
    auto deleting = parts.actions.deleteCookbook(cookbook.id);
    const CookbookDeleteResult result = co_await std::move(deleting);
    if (result.status == CookbookDeleteResult::Status::deleted) {
        // The selection is read after the delete has finished, so a different cookbook picked in
        // the meantime stays selected. This comes before any screen test, because a selection left
        // on the deleted id would matter to more than this screen.
        if (parts.selectedCookbookId && parts.selectedCookbookId->value() == cookbook.id)
            parts.selectedCookbookId->set(result.nextSelection);
        co_return;
    }
    if (!screen)
        co_return;
    // The count checked at the start was passed in by the caller and may be out of date by now, so
    // the action can still report that this is the only cookbook.
    if (result.status == CookbookDeleteResult::Status::onlyCookbook)
        AppSnackbar::info(screen, l10n->cookbookCannotDelete());
    else
        AppSnackbar::info(screen, l10n->errorGeneric() + QStringLiteral(": ") + error_report::userText(*l10n, result.failure));
}

QCoro::Task<void> mergeFlow(QPointer<QWidget> screen, CookbookFlowParts parts, QStringList ids, QString typed)
{
    const auto l10n = contextCatalogue(screen);
    const QString trimmed = typed.trimmed();
    // A name of spaces alone counts as blank and takes the default; otherwise the trimmed text is
    // used both for the new cookbook and in the success message.
    const QString name = trimmed.isEmpty() ? l10n->mergeCookbooksDefaultName() : trimmed;
    QList<Recipe> gathered;
    try {
        auto gathering = parts.actions.gatherForMerge(ids);
        gathered = co_await std::move(gathering);
    } catch (...) {
        // The failure is reported before the screen is tested, so it is passed on even when nobody
        // is left to see the message.
        const QString cause = error_report::logged(screen, u"Cookbooks", u"Gathering for the merge failed",
            std::current_exception());
        if (screen)
            AppSnackbar::error(screen, l10n->mergeCookbooksFailed(cause));
        co_return;
    }
    if (!screen)
        co_return;
    if (gathered.isEmpty()) {
        AppSnackbar::info(screen, l10n->mergeCookbooksNoRecipes());
        co_return;
    }
    // The count is taken before the list is moved into merge(), because the moved-from list can't
    // be relied on for the success message.
    const qsizetype count = gathered.size();
    AppSnackbar::loading(screen, l10n->mergeCookbooksMerging(count));
    auto merging = parts.actions.merge(std::move(gathered), name);
    const CookbookMergeResult result = co_await std::move(merging);
    // The loading toast comes down whatever happened to the screen.
    AppSnackbar::dismiss();
    if (!screen)
        co_return;
    if (!result.ok) {
        AppSnackbar::error(screen, l10n->mergeCookbooksFailed(error_report::userText(*l10n, result.failure)));
        co_return;
    }
    AppSnackbar::success(screen, l10n->mergeCookbooksCreated(name, count));
    // The new cookbook is selected only while the screen still exists; if it has closed, the merge
    // stands and the selection stays as it was.
    if (parts.selectedCookbookId)
        parts.selectedCookbookId->set(result.cookbookId);
}

QCoro::Task<void> linkFlow(QPointer<QWidget> screen, CookbookFlowParts parts, Cookbook cookbook)
{
    const auto l10n = contextCatalogue(screen);
    AppSnackbar::loading(screen, l10n->generatingLink());
    auto creating = parts.actions.createOneTimeLink(cookbook.id);
    const CookbookLinkResult result = co_await std::move(creating);
    AppSnackbar::dismiss();
    if (!screen)
        co_return;
    switch (result.status) {
    case CookbookLinkResult::Status::signedOut: AppSnackbar::info(screen, l10n->signInToShare()); break;
    case CookbookLinkResult::Status::failed: AppSnackbar::error(screen, l10n->failedToCreateLink()); break;
    // The link is dereferenced without a test, so a created status must come with a link.
    case CookbookLinkResult::Status::created: showLinkResult(screen, parts, result.link->url); break;
    }
}

// Ends the publishing flag however the flow ends.
struct PublishingMark {
    // Sharing ownership of the flag keeps it alive for the destructor even if the screen that made
    // it has gone.
    explicit PublishingMark(std::shared_ptr<bool> flag) : m_flag(std::move(flag)) { *m_flag = true; }
    ~PublishingMark() { *m_flag = false; }
    // A copy would clear the flag when it was destroyed, while the first mark's flow was still
    // running.
    PublishingMark(const PublishingMark&) = delete;
    PublishingMark& operator=(const PublishingMark&) = delete;
    std::shared_ptr<bool> m_flag;
};

QCoro::Task<void> publishFlow(QPointer<QWidget> screen, CookbookFlowParts parts, Cookbook cookbook,
    std::shared_ptr<bool> publishing)
{
    const auto l10n = contextCatalogue(screen);
    // Mended: without a session nothing is counted, asked or sent.
    if (!parts.actions.isSignedIn()) {
        AppSnackbar::info(screen, l10n->signInToShare());
        co_return;
    }
    // The mark lives in the coroutine frame from here to the end, so counting, asking and sending
    // all block a second publish. No suspension comes before it, and a QCoro task starts running
    // when called, so on the one UI thread no second call can slip in between the test in
    // publish() and this line.
    const PublishingMark mark(publishing);
    auto counting = parts.actions.liveRecipeCount(cookbook.id);
    const qint64 count = co_await std::move(counting);
    if (!screen)
        co_return;
    if (count < CookbookActions::kMinPublishRecipes) {
        AppSnackbar::error(screen, l10n->publishMinRecipes(count));
        co_return;
    }
    ChoiceDialogParts question{l10n->publishConfirmTitle(), l10n->publishConfirmMessage(cookbook.name, count),
        l10n->actionCancel(), l10n->communityPublish(), false};
    auto asking = askChoice(screen, std::move(question));
    const std::optional<bool> answer = co_await std::move(asking);
    if (!screen || answer != true)
        co_return;
    auto publishingTask = parts.actions.publish(cookbook);
    const CookbookPublishOutcome outcome = co_await std::move(publishingTask);
    if (!screen)
        co_return;
    switch (outcome.status) {
    case CookbookPublishOutcome::Status::published:
        AppSnackbar::success(screen, QStringLiteral("\"%1\" published to the community!").arg(cookbook.name));
        break;
    case CookbookPublishOutcome::Status::signedOut: AppSnackbar::info(screen, l10n->signInToShare()); break;
    case CookbookPublishOutcome::Status::failed:
        // The outcome's own error text is shown when there is one, and the general message
        // otherwise.
        AppSnackbar::error(screen, outcome.error.isEmpty() ? contextCatalogue(screen)->communityPublishFailed() : outcome.error);
        break;
    }
}

} // namespace

void confirmDelete(QPointer<QWidget> screen, CookbookFlowParts parts, Cookbook cookbook, qsizetype cookbookCount)
{
    // The returned task is dropped on purpose of running detached: a QCoro task starts at once and
    // carries on after its Task object is destroyed.
    deleteFlow(std::move(screen), std::move(parts), std::move(cookbook), cookbookCount);
}

void openMerge(QPointer<QWidget> screen, CookbookFlowParts parts, QList<Cookbook> cookbooks, QString openingId)
{
    if (!screen)
        return;
    if (cookbooks.size() < 2) {
        AppSnackbar::info(screen, contextCatalogue(screen)->mergeCookbooksNeedTwo());
        return;
    }
    showAdaptiveSheet(screen, [&](QWidget* host) {
        // The outer builder borrows the parameters by reference and so must run before this
        // function returns. The inner callback runs later, when the user confirms, and therefore
        // holds its own copies of the screen pointer and parts.
        return new MergeCookbooksSheet(cookbooks, openingId, [screen, parts](QStringList ids, QString name) {
            performMerge(screen, parts, std::move(ids), std::move(name));
        }, host);
    });
}

void performMerge(QPointer<QWidget> screen, CookbookFlowParts parts, QStringList ids, QString name)
{
    mergeFlow(std::move(screen), std::move(parts), std::move(ids), std::move(name));
}

void openShare(QPointer<QWidget> screen, CookbookFlowParts parts, Cookbook cookbook, std::shared_ptr<bool> publishing)
{
    if (!screen)
        return;
    showAdaptiveSheet(screen, [&](QWidget* host) {
        // The three callbacks create a link, open the resource share sheet and publish. The middle
        // one tests the screen itself, while createLink() and publish() do so on entry.
        return new CookbookShareSheet(cookbook.name, [screen, parts, cookbook] { createLink(screen, parts, cookbook); },
            [screen, cookbook] {
                if (screen)
                    showResourceShareSheet(screen, cookbook.id, cookbook.name, QStringLiteral("cookbook"));
            },
            [screen, parts, cookbook, publishing] { publish(screen, parts, cookbook, publishing); }, host);
    });
}

void createLink(QPointer<QWidget> screen, CookbookFlowParts parts, Cookbook cookbook)
{
    if (!screen)
        return;
    if (!parts.actions.isSignedIn()) {
        AppSnackbar::info(screen, contextCatalogue(screen)->signInToShare());
        return;
    }
    linkFlow(std::move(screen), std::move(parts), std::move(cookbook));
}

void showLinkResult(QWidget* screen, CookbookFlowParts parts, const QString& url)
{
    showAdaptiveSheet(screen, [&](QWidget* host) {
        return new ShareLinkSheet(url, [host, share = parts.shareText](const QString& text) {
            // Sharing starts from the sheet's host, not from the screen underneath; with no share
            // function set, the request does nothing.
            if (share)
                share(QPointer<QWidget>(host), text);
        }, host);
    });
}

void publish(QPointer<QWidget> screen, CookbookFlowParts parts, Cookbook cookbook, std::shared_ptr<bool> publishing)
{
    // A missing flag is refused along with a raised one, because PublishingMark writes through the
    // pointer without testing it.
    if (!screen || !publishing || *publishing)
        return;
    publishFlow(std::move(screen), std::move(parts), std::move(cookbook), std::move(publishing));
}

} // namespace quillmere::cookbook_flows
