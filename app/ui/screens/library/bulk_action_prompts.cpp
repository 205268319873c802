/*
 * Builds the set of callbacks through which bulk actions reach one screen. The callbacks that need
 * the screen share a QPointer to it, and either test it first or hand the pickers whatever it
 * still holds, so a run can outlast the screen. The translations are fetched once here, and the
 * cookbooks are read from the context at each call.
 */
#include "ui/screens/library/bulk_action_prompts.h"

#include "l10n/app_localizations.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "ui/screens/library/bulk_cookbook_picker.h"
#include "ui/screens/library/bulk_delete_dialog.h"
#include "ui/screens/library/bulk_taxonomy_picker.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/sub_recipe_selection_sheet/sub_recipe_selection_sheet.h"

#include <QPointer>
#include <QWidget>

namespace quillmere {

namespace {

// The parameters are values because the coroutine's frame must keep them while it is suspended;
// references could dangle by then. A sheet closed without an answer gives none, which differs from
// an answer with an empty id list.
QCoro::Task<std::optional<BulkSubRecipeAnswer>> askSubRecipes(QPointer<QWidget> screen, AppContext* context,
    SubRecipeAction action, QStringList ids)
{
    auto sheet = showSubRecipeSelectionSheetMulti(action, screen, std::move(ids), *context);
    const std::optional<SubRecipeSelectionResult> result = co_await sheet;
    if (!result)
        co_return std::nullopt;
    co_return BulkSubRecipeAnswer{result->selectedIds, result->shown};
}

} // namespace

BulkActionHost makeBulkActionHost(QWidget* screen, AppContext& context, std::function<QStringList()> selection,
    std::function<void()> exitSelection)
{
    QPointer<QWidget> self(screen);
    // Held as a plain pointer with no check, so the context must outlive every copy of the host.
    AppContext* app = &context;
    BulkActionHost host;
    host.l10n = AppLocalizations::of(screen);
    host.isShown = [self] { return !self.isNull(); };
    // The screen's function may use its members, so it is called only while the screen lives;
    // after that the selection reads as empty.
    host.selection = [self, selection = std::move(selection)] { return self ? selection() : QStringList(); };
    host.cookbooks = [app]() -> std::optional<QList<Cookbook>> {
        // Returns a copy, so the caller's list does not change under it during a wait. A null
        // pointer becomes none, which is not the same as a loaded but empty list.
        if (const QList<Cookbook>* cookbooks = app->cookbooks().cookbooks().value().valueOrNull())
            return *cookbooks;
        return std::nullopt;
    };
    host.askCookbook = [self](BulkCookbookQuestion question) {
        return BulkCookbookPicker::ask(self.data(), std::move(question));
    };
    host.askTaxonomy = [self](BulkTaxonomyQuestion question) {
        return BulkTaxonomyPicker::ask(self.data(), std::move(question));
    };
    host.confirmDelete = [self](BulkDeleteQuestion question) {
        return BulkDeleteDialog::ask(self.data(), std::move(question));
    };
    host.askSubRecipes = [self, app](SubRecipeAction action, QStringList ids) {
        return askSubRecipes(self, app, action, std::move(ids));
    };
    host.toast = [self](BulkToastKind kind, const QString& message) {
        if (!self)
            return;
        switch (kind) {
        case BulkToastKind::info: AppSnackbar::info(self, message); break;
        case BulkToastKind::success: AppSnackbar::success(self, message); break;
        case BulkToastKind::loading: AppSnackbar::loading(self, message); break;
        }
    };
    host.undoableToast = [self](const QString& message, std::function<void()> undo) {
        if (self)
            AppSnackbar::successWithAction(self, message, AppLocalizations::of(self)->actionUndo(), std::move(undo));
    };
    host.dismissLoading = [] {
        // The loading check leaves a result toast alone if it has already taken the loading
        // toast's place. No screen is needed, so this works after it has gone.
        if (SnackbarToast* current = AppSnackbar::current(); current && current->isLoading())
            AppSnackbar::dismiss();
    };
    host.exitSelection = [self, exitSelection = std::move(exitSelection)] {
        if (self)
            exitSelection();
    };
    // shownResults and invalidateSearch are still empty here, and calling an empty std::function
    // throws, so search has to fill them before its actions run.
    return host;
}

} // namespace quillmere
