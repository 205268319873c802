/*
 * Builds the recipe's action entries and carries them out. A menu object holds just a shared,
 * constant Subject; a chosen entry passes it to runOf, which picks a static coroutine, and each
 * coroutine keeps its own reference while it is suspended, so the menu object may be gone by then.
 * The changes to a recipe follow one order: the database write, the mark for the collaborators,
 * then reload or leave and the toast. The host is a weak pointer, tested again after the waits
 * before success toasts and navigation.
 */
#include "ui/screens/recipe/recipe_actions_menu.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/navigator_scope.h"
#include "ui/screens/settings/trash_screen.h"
#include "router/route_table.h"
#include "services/collab/collab_service.h"
#include "services/sync/sync_service.h"
#include "ui/screens/community/publish/publish_openers.h"
#include "ui/screens/cooking/launch_cooking_mode.h"
#include "ui/screens/recipe/cookbook_picker_sheet.h"
#include "ui/screens/recipe/recipe_enhance_screen.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/sub_recipe_selection_sheet/sub_recipe_selection_sheet.h"
#include "utils/diagnostics.h"
#include "utils/id_stamps.h"

#include <QTimer>

#include <algorithm>

namespace quillmere {

namespace {

// What the toasts of a cookbook action say: one recipe by name of the target, or the count.
QString cookbookToast(const AppLocalizations& l10n, bool move, qsizetype count, const QString& name)
{
    return move ? l10n.recipesMovedToCookbook(count, name) : l10n.recipesCopiedToCookbook(count, name);
}

// The list is taken by value so the coroutine owns it even if the toast and its closure go away
// while it runs. The context is a plain pointer and must outlive the Undo.
QCoro::Task<void> restoreRecipes(AppContext* context, QList<Recipe> recipes)
{
    RecipeDao& dao = context->database().recipeDao();
    for (const Recipe& recipe : recipes) {
        // The first failure ends the loop: recipes restored before it stay restored, the later
        // ones stay in the trash.
        try {
            co_await dao.restoreRecipe(recipe.id);
        } catch (...) {
            error_report::log(u"RecipeActions", u"Undo of the delete failed", std::current_exception());
            co_return;
        }
        markSharedRecipe(*context, recipe.id, recipe.cookbookId);
    }
}

} // namespace

// False covers both a cookbook the user may not edit and a mark that could not be stored. The mark
// is written before the sync is requested, so the run it starts can find it.
bool markSharedRecipe(AppContext& context, const QString& recipeId, const QString& cookbookId)
{
    CollabService& collab = context.collab();
    if (!collab.canEditCookbook(cookbookId))
        return false;
    const PreferenceWriteResult written = collab.markRecipeDirty(recipeId);
    if (!written.ok) {
        logLine(u"RecipeActions", QStringLiteral("Could not mark %1 for the collaborators' sync: %2")
                                      .arg(recipeId, written.error));
        return false;
    }
    // The edit goes to the owner with the next run; runs already going queue one follow-up.
    context.syncService().sync();
    return true;
}

// The inputs are a snapshot that nothing updates. After a change the screen needs a new menu, or
// the entries and the pin toggle keep working from the old recipe.
RecipeActionsMenu::RecipeActionsMenu(AppContext& context, QWidget* host, Inputs inputs, Actions actions)
    : m_subject(std::make_shared<const Subject>(Subject{&context, host, std::move(inputs), std::move(actions)}))
{
}

// The values are the keys runOf compares against, so a renamed one must change in both places. A
// read-only recipe keeps cook, share, print, pin and copy_to.
std::vector<RecipeActionsMenu::Entry> RecipeActionsMenu::entries(const Inputs& inputs, const AppLocalizations& l10n)
{
    const bool editable = !inputs.readOnly;
    const bool pinned = inputs.recipe.isPinned;
    std::vector<Entry> list;
    list.push_back({QStringLiteral("cook"), QStringLiteral(":/icons/local_fire_department_outlined.svg"), l10n.cookingMode()});
    if (editable) {
        list.push_back({QStringLiteral("enhance"), QStringLiteral(":/icons/auto_fix_high.svg"), l10n.recipeEnhanceWithAi()});
    }
    // An entry without a value is a divider.
    list.push_back({});
    list.push_back({QStringLiteral("share"), QStringLiteral(":/icons/share_outlined.svg"), l10n.actionShare()});
    list.push_back({QStringLiteral("print"), QStringLiteral(":/icons/print_outlined.svg"), l10n.sharePrint()});
    list.push_back({QStringLiteral("pin"), pinned ? QStringLiteral(":/icons/push_pin.svg") : QStringLiteral(":/icons/push_pin_outlined.svg"),
        pinned ? l10n.recipeUnpin() : l10n.recipePin()});
    if (editable)
        list.push_back({QStringLiteral("duplicate"), QStringLiteral(":/icons/content_copy.svg"), l10n.recipeDuplicate()});
    list.push_back({QStringLiteral("copy_to"), QStringLiteral(":/icons/menu_book.svg"), l10n.copyToCookbook()});
    if (editable) {
        list.push_back({QStringLiteral("move_to"), QStringLiteral(":/icons/drive_file_move_outlined.svg"),
            l10n.moveToCookbook()});
        // Publishing a recipe one may only view was offered before; it is the owner's to publish.
        list.push_back({QStringLiteral("publish"), QStringLiteral(":/icons/public.svg"), l10n.publishToCommunity()});
        // Added inside the editable branch so that a read-only menu does not end in a divider.
        list.push_back({});
        list.push_back({QStringLiteral("delete"), QStringLiteral(":/icons/delete_outlined.svg"), l10n.actionDelete(), true});
    }
    return list;
}

std::vector<RecipeActionsMenu::Entry> RecipeActionsMenu::entries() const
{
    return entries(m_subject->inputs, *contextCatalogue(m_subject->host.data()));
}

AppContextMenu* RecipeActionsMenu::open(QWidget* anchor) const
{
    std::vector<ContextMenuItem> items;
    for (const Entry& entry : entries()) {
        if (entry.isDivider()) {
            items.push_back(ContextMenuItem::divider());
            continue;
        }
        ContextMenuItem item;
        item.icon = entry.icon;
        item.label = entry.label;
        item.destructive = entry.destructive;
        item.disabledReason = entry.disabledReason;
        // Copies the shared subject and the value instead of capturing this, so the item works
        // after the RecipeActionsMenu that opened it is destroyed.
        item.action = [subject = m_subject, value = entry.value] { runOf(subject, value); };
        items.push_back(std::move(item));
    }
    ContextMenuStyle style;
    style.minWidth = 220;
    return showAnchoredMenu(anchor, items, style, 4);
}

void RecipeActionsMenu::run(const QString& value) const
{
    runOf(m_subject, value);
}

void RecipeActionsMenu::runOf(const std::shared_ptr<const Subject>& subject, const QString& value)
{
    // The menu may outlive the page, so a missing host ends the call before anything uses it.
    const Subject& s = *subject;
    if (!s.host)
        return;
    // The entries are built again from the same inputs, so a disabled reason stops a direct run()
    // as well as a click.
    for (const Entry& entry : entries(s.inputs, *contextCatalogue(s.host.data()))) {
        if (entry.value == value && !entry.disabledReason.isEmpty())
            return;
    }
    if (value == u"cook") {
        launchCookingMode(s.host, *s.context, s.inputs.recipe.id, s.inputs.scale, s.inputs.conversion);
    } else if (value == u"enhance") {
        openRecipeEnhance(s.host, *s.context, s.inputs.recipe.id, s.actions.reload);
    } else if (value == u"share") {
        if (s.actions.share)
            s.actions.share();
    } else if (value == u"print") {
        if (s.actions.print)
            s.actions.print();
    } else if (value == u"pin") {
        // The returned task is dropped here and in the branches below. QCoro tasks start at once
        // and run on after their Task object is destroyed, so the work still completes.
        pinOf(subject);
    } else if (value == u"duplicate") {
        duplicateOf(subject);
    } else if (value == u"copy_to" || value == u"move_to") {
        // Copy and move share one path; the flag alone tells them apart down to performOf.
        pickerOf(subject, value == u"move_to");
    } else if (value == u"publish") {
        openPublishRecipeWizard(s.host, *s.context, s.inputs.recipe.id);
    } else if (value == u"delete") {
        confirmDeleteOf(subject);
    }
}

QCoro::Task<void> RecipeActionsMenu::togglePin() const
{
    return pinOf(m_subject);
}

QCoro::Task<void> RecipeActionsMenu::duplicate() const
{
    return duplicateOf(m_subject);
}

QCoro::Task<void> RecipeActionsMenu::confirmDelete() const
{
    return confirmDeleteOf(m_subject);
}

QCoro::Task<void> RecipeActionsMenu::trashRecipes(QList<Recipe> recipes) const
{
    return trashOf(m_subject, std::move(recipes));
}

QCoro::Task<void> RecipeActionsMenu::createCookbookAndPerform(QString name, bool move) const
{
    return createCookbookOf(m_subject, std::move(name), move);
}

QCoro::Task<void> RecipeActionsMenu::performCookbookAction(Cookbook target, bool move) const
{
    return performOf(m_subject, std::move(target), move);
}

QCoro::Task<void> RecipeActionsMenu::pinOf(std::shared_ptr<const Subject> subject)
{
    // The reference points into the subject, which the by-value shared pointer keeps alive across
    // the wait.
    const Recipe& recipe = subject->inputs.recipe;
    // Derived from the snapshot, not from the database: two calls on the same menu write the same
    // value twice.
    const bool pin = !recipe.isPinned;
    auto task = subject->context->database().recipeDao().togglePin(recipe.id, pin);
    co_await task;
    // Pinning changes the recipe's row like any edit, so collaborators hear of it too.
    markSharedRecipe(*subject->context, recipe.id, recipe.cookbookId);
    // Reload does not depend on the host, while the toast needs it for its place and its language.
    if (subject->actions.reload)
        subject->actions.reload();
    if (subject->host) {
        const auto l10n = contextCatalogue(subject->host.data());
        AppSnackbar::info(subject->host, pin ? l10n->recipePin() : l10n->recipeUnpin());
    }
}

QCoro::Task<void> RecipeActionsMenu::duplicateOf(std::shared_ptr<const Subject> subject)
{
    AppContext& context = *subject->context;
    // The id is chosen before the write so that the copy's page can be opened by it afterwards.
    const QString newId = context.database().database().idStamps().nextId(QStringLiteral("recipe_"));
    try {
        DuplicateOptions options;
        options.newId = newId;
        auto task = context.database().recipeDao().duplicateRecipe(subject->inputs.recipe.id, options);
        co_await task;
    } catch (...) {
        // On failure the toast reports it and the function ends, so no page is opened for a copy
        // that was not written.
        error_report::toast(subject->host, u"RecipeActions", u"Duplicating failed", std::current_exception());
        co_return;
    }
    if (!subject->host)
        co_return;
    AppSnackbar::info(subject->host, contextCatalogue(subject->host.data())->recipeDuplicated());
    // Outside a navigator, or in one without a router, the copy is made and announced but not
    // opened.
    if (const std::optional<Navigator> navigator = Navigator::of(subject->host); navigator && navigator->router)
        navigator->router->push(routeLocation(Route::Recipe, {newId}));
}

QCoro::Task<void> RecipeActionsMenu::confirmDeleteOf(std::shared_ptr<const Subject> subject)
{
    // Both questions below need a widget to appear on, so without a host nothing is deleted.
    if (!subject->host)
        co_return;
    if (subject->inputs.hasLinkedRecipes) {
        // The sheet is the question: what it answers goes to the trash, in its order.
        std::optional<QList<Recipe>> chosen = co_await chosenRecipesOf(subject, SubRecipeAction::remove);
        // No value means the sheet was cancelled. An empty list goes on to trashOf, which then
        // ends without a toast.
        if (!chosen || !subject->host)
            co_return;
        auto trash = trashOf(subject, *chosen);
        co_await trash;
        co_return;
    }
    const auto l10n = contextCatalogue(subject->host.data());
    ChoiceDialogParts parts{l10n->deleteRecipeTitle(), l10n->deleteRecipeConfirm(), l10n->actionCancel(),
        l10n->actionDelete(), true};
    auto question = askChoice(subject->host, std::move(parts));
    const std::optional<bool> answer = co_await question;
    // A dialog closed without an answer gives no value and counts as a no.
    if (!answer.value_or(false) || !subject->host)
        co_return;
    auto trash = trashOf(subject, {subject->inputs.recipe});
    co_await trash;
}

QCoro::Task<void> RecipeActionsMenu::trashOf(std::shared_ptr<const Subject> subject, QList<Recipe> recipes)
{
    AppContext* context = subject->context;
    RecipeDao& dao = context->database().recipeDao();
    // A recipe is added after its write has finished, so the count in the toast and the list for
    // Undo hold the ones that were trashed.
    QList<Recipe> trashed;
    for (const Recipe& recipe : recipes) {
        auto task = dao.moveToTrash(recipe.id);
        co_await task;
        trashed.append(recipe);
        // Each through its own cookbook: a sub-recipe may live in another one.
        markSharedRecipe(*context, recipe.id, recipe.cookbookId);
    }
    // The writes are complete at this point; a closed page skips only the toast and the callbacks.
    if (!subject->host || trashed.isEmpty())
        co_return;
    // The toast belongs to the window, so Undo outlives the page.
    QPointer<QWidget> window = subject->host->window();
    const auto l10n = contextCatalogue(subject->host.data());
    // Decides what happens to the page: leave when its own recipe was trashed, reload when only
    // others were, for example sub-recipes picked in the sheet.
    const bool ownGone = std::any_of(trashed.cbegin(), trashed.cend(),
        [&](const Recipe& r) { return r.id == subject->inputs.recipe.id; });
    // May take the host away, which is why the window and the catalogue are fetched before it and
    // the window is tested after it.
    if (ownGone && subject->actions.leave)
        subject->actions.leave();
    if (!window)
        co_return;
    const QString message = trashed.size() == 1 ? l10n->recipeDeleted() : l10n->countRecipesMovedToTrash(trashed.size());
    // The closure copies the context pointer and the list, not the subject, so Undo needs neither
    // the page nor its callbacks.
    AppSnackbar::successWithAction(window, message, l10n->actionUndo(),
        [context, trashed] { restoreRecipes(context, trashed); }, l10n->actionView(), [window] { TrashScreen::openFrom(window); });
    if (!ownGone && subject->actions.reload)
        subject->actions.reload();
}

QCoro::Task<std::optional<QList<Recipe>>> RecipeActionsMenu::chosenRecipesOf(std::shared_ptr<const Subject> subject,
    SubRecipeAction action)
{
    const std::optional<SubRecipeSelectionResult> answer =
        co_await showSubRecipeSelectionSheet(action, subject->host, subject->inputs.recipe.id, *subject->context);
    // Passes a cancel on as no value, which callers tell apart from a list that is empty.
    if (!answer)
        co_return std::nullopt;
    // The rows as they stand now, in the answer's order; one trashed meanwhile drops out.
    co_return co_await subject->context->database().recipeDao().getRecipesByIds(answer->selectedIds);
}

void RecipeActionsMenu::showCookbookPicker(bool move) const
{
    pickerOf(m_subject, move);
}

void RecipeActionsMenu::pickerOf(const std::shared_ptr<const Subject>& subject, bool move)
{
    const Subject& s = *subject;
    if (!s.host)
        return;
    const AsyncValue<QList<Cookbook>>& list = s.context->cookbooks().cookbooks().value();
    if (list.isLoading() || list.hasError() || !list.valueOrNull())
        return;
    // The recipe's own cookbook is left out. With no other cookbook the list is empty, and the
    // sheet still opens with its way to create one.
    QList<Cookbook> offered;
    for (const Cookbook& cookbook : *list.valueOrNull()) {
        if (cookbook.id != s.inputs.recipe.cookbookId)
            offered.append(cookbook);
    }
    const auto l10n = contextCatalogue(s.host.data());
    // Both callbacks copy the shared subject, as the sheet answers after this function has
    // returned. Creating a cookbook ends in performOf too, after the insert.
    CookbookPickerSheet::open(s.host, move ? l10n->moveToCookbook() : l10n->copyToCookbook(), offered,
        {[subject, move](QString name) { createCookbookOf(subject, std::move(name), move); },
            [subject, move](Cookbook cookbook) { performOf(subject, std::move(cookbook), move); }});
}

QCoro::Task<void> RecipeActionsMenu::createCookbookOf(std::shared_ptr<const Subject> subject, QString name, bool move)
{
    AppContext& context = *subject->context;
    Cookbook cookbook;
    try {
        // The id is made here, so the insert and the later copy or move name the same cookbook
        // without reading it back.
        cookbook.id = context.database().database().idStamps().nextId(QStringLiteral("cb_"));
        cookbook.name = name;
        cookbook.createdAt = context.clock().nowUtc();
        auto insert = context.database().cookbookDao().insertCookbook(CookbooksCompanion::insert(cookbook.id, name));
        co_await insert;
    } catch (...) {
        error_report::toast(subject->host, u"RecipeActions", u"Creating the cookbook failed", std::current_exception());
        co_return;
    }
    // Once inserted, the cookbook stays: nothing is removed when the page has closed, or when the
    // sub-recipe sheet in performOf is cancelled.
    if (!subject->host)
        co_return;
    auto perform = performOf(subject, cookbook, move);
    co_await perform;
}

QCoro::Task<void> RecipeActionsMenu::performOf(std::shared_ptr<const Subject> subject, Cookbook target, bool move)
{
    AppContext& context = *subject->context;
    RecipeDao& dao = context.database().recipeDao();
    // Without linked recipes the action covers just this one. With them, the sheet's answer
    // replaces the list, so this recipe is included only if it was picked.
    QList<Recipe> chosen{subject->inputs.recipe};
    try {
        if (subject->inputs.hasLinkedRecipes) {
            std::optional<QList<Recipe>> picked = co_await chosenRecipesOf(subject, move ? SubRecipeAction::move : SubRecipeAction::copy);
            if (!picked)
                co_return;
            chosen = *picked;
        }
        for (const Recipe& one : chosen) {
            if (move) {
                // Only the cookbook id is filled in. The loop's recipe was read before the update,
                // so its cookbookId still names the old cookbook when it is marked below.
                RecipesCompanion fields;
                fields.cookbookId = target.id;
                auto update = dao.updateRecipeFields(one.id, fields);
                co_await update;
                // The recipe leaves one cookbook for another: both sides' collaborators hear of it.
                if (!markSharedRecipe(context, one.id, one.cookbookId))
                    markSharedRecipe(context, one.id, target.id);
            } else {
                // No id is set here, unlike in duplicateOf, as no later step opens the copy.
                DuplicateOptions options;
                options.targetCookbookId = target.id;
                auto copy = dao.duplicateRecipe(one.id, options);
                co_await copy;
            }
        }
    } catch (...) {
        // The recipes are written one by one: if the third of four fails, the first two stay moved
        // or copied and the fourth is not tried.
        error_report::toast(subject->host, u"RecipeActions", move ? u"Moving failed" : u"Copying failed",
            std::current_exception());
        co_return;
    }
    // A copy leaves the shown recipe as it was, so only a move reloads the page.
    if (move && subject->actions.reload)
        subject->actions.reload();
    if (subject->host)
        AppSnackbar::success(subject->host, cookbookToast(*contextCatalogue(subject->host), move, chosen.size(), target.name));
}

} // namespace quillmere
