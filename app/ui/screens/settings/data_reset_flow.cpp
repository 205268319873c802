/*
 * Drives the settings page's delete and restore actions as coroutines that run on after the click
 * that started them has returned. Deleting passes the dialogs, then runReset shows a card, awaits
 * DataReset and turns a failed result into a toast or a closing message; restoring asks once, then
 * seeds. The opener is held as a QPointer and tested again before it is used after a wait, because
 * it can be destroyed meanwhile. The AppContext is held by plain reference, so it must outlive the
 * work.
 */
#include "ui/screens/settings/data_reset_flow.h"

#include "data/default_recipes.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/auth_notifier.h"
#include "providers/database_providers.h"
#include "services/images/network_image_cache.h"
#include "services/onboarding/onboarding_service.h"
#include "ui/screens/settings/reset_dialogs.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"
#include "utils/diagnostics.h"

#include <QCoreApplication>

namespace quillmere {

DataReset::Parts DataResetFlow::partsOf(AppContext& context, std::function<void()> quit)
{
    // The values are matched by position, so their order must follow the members of
    // DataReset::Parts.
    return {context.database().database(), context.syncService(), context.auth(), context.settings(),
        RecipeThumbnailCache::ownFoldersOf(context), {context.picksFolder(), NetworkImageCache::defaultFolder()}, std::move(quit)};
}

QString DataResetFlow::failureMessage(const DataResetResult& result, const AppLocalizations& l10n)
{
    // A database error reads as the catalogue says it; its own text (SQL) only went to the log.
    const bool fromDatabase = result.failedStage == ResetStage::wipeLibrary && result.failure;
    const QString error = fromDatabase ? error_report::userText(l10n, result.failure) : result.error;
    // Tested before libraryWiped: a failed account deletion would otherwise fall into the next
    // branch and get its wording.
    if (result.failedStage == ResetStage::deleteAccount)
        return l10n.resetAccountNotDeleted(error);
    // With the library still there, the text depends on the account: accountDeleted true says the
    // account went but the data stayed, false says nothing was deleted.
    if (!result.libraryWiped)
        return result.accountDeleted ? l10n.resetAccountDeletedDataKept(error) : l10n.resetFailedNothingDeleted(error);
    if (result.failedStage == ResetStage::resetSettings)
        return l10n.resetDataDeletedSettingsKept(error);
    return l10n.resetDataDeletedLeftoversKept(error);
}

void DataResetFlow::deleteData(AppContext& context, QWidget* from)
{
    // The lambda captures nothing and takes its values as parameters, which are kept in the
    // coroutine frame; captures would die with the temporary lambda at the first suspension.
    [](AppContext& context, QPointer<QWidget> from) -> QCoro::Task<void> {
        const std::optional<ResetScope> scope = co_await reset_dialogs::chooseScope(from);
        if (!scope || !from)
            co_return;
        if (*scope == ResetScope::all) {
            const AuthState& auth = context.auth().value();
            // The address is copied out before the wait, so the dialog does not depend on the auth
            // state staying unchanged.
            const std::optional<QString> email = auth.isSignedIn() ? std::optional(auth.user->email) : std::nullopt;
            if (!co_await reset_dialogs::confirmAllData(from, email) || !from)
                co_return;
        }
        if (!co_await reset_dialogs::confirmTyped(from, *scope) || !from)
            co_return;
        co_await runReset(context, from, *scope);
    }(context, QPointer(from));
}

QCoro::Task<void> DataResetFlow::runReset(AppContext& context, QPointer<QWidget> from, ResetScope scope)
{
    // A QPointer, since the window owns the card and may destroy it first; deleting through a
    // cleared pointer does nothing.
    QPointer<ResetProgressCard> card = from ? new ResetProgressCard(from->window()) : nullptr;
    // The card holds back the window's close; it goes first, then the loop ends with status 0.
    auto quit = [card] {
        delete card.data();
        QCoreApplication::exit(0);
    };
    DataReset reset(partsOf(context, quit));
    const DataResetResult result = co_await reset.run(scope);
    // On success the card stays up here; removing it is left to the quit callback handed to
    // DataReset.
    if (result.ok())
        co_return;
    delete card.data();
    if (!from)
        co_return;
    const QString message = failureMessage(result, *contextCatalogue(from.data()));
    // The library is intact, so the app can carry on after a toast. Once it is wiped, the user
    // reads the message and the app quits.
    if (!result.libraryWiped) {
        AppSnackbar::error(from, message);
        co_return;
    }
    co_await reset_dialogs::showUnfinished(from, message);
    reset.quitInOrder();
}

void DataResetFlow::restoreDefaultRecipes(AppContext& context, QWidget* from)
{
    runRestore(context, QPointer(from));
}

QCoro::Task<void> DataResetFlow::runRestore(AppContext& context, QPointer<QWidget> from)
{
    if (!from)
        co_return;
    const auto l10n = contextCatalogue(from.data());
    ChoiceDialogParts parts{l10n->settingsRestoreDefaults(), l10n->settingsRestoreDefaultsConfirm(qint64(defaultRecipes().size())),
        l10n->actionCancel(), l10n->actionAdd()};
    // No answer and a plain refusal both differ from true, so either ends the flow.
    const std::optional<bool> answer = co_await askChoice(from, std::move(parts));
    if (answer != true || !from)
        co_return;
    const StarterSeedResult seeded = co_await OnboardingService::seedDefaultRecipes(context.database().database());
    if (!from)
        co_return;
    if (!seeded.ok()) {
        logLine(u"Settings", QStringLiteral("Restoring the starter recipes: ") + seeded.error);
        AppSnackbar::error(from, l10n->somethingWentWrong(seeded.error));
        co_return;
    }
    AppSnackbar::success(from, l10n->starterRecipesAdded(seeded.written));
}

} // namespace quillmere
