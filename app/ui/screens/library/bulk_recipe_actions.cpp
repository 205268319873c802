#include "ui/screens/library/bulk_recipe_actions.h"

#include "data/category_data.h"
#include "data/course_data.h"
#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "database/recipe_bulk_writes.h"
#include "l10n/app_localizations.h"
#include "services/collab/collab_service.h"
#include "services/recipes/taxonomy_translator.h"
#include "ui/widgets/error_report.h"
#include "utils/clock.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace quillmere {

namespace {

using Status = BulkActionOutcome::Status;
using BulkWrite = std::function<QCoro::Task<RecipeBulkWriteResult>(QStringList ids)>;

// Everything one action needs, copied when it starts: the screen may go while it runs.
struct BulkRun {
    BulkAction action = BulkAction::remove;
    BulkActionRules rules;
    BulkActionHost host;
    AppDatabase* db = nullptr;
    const CollabService* collab = nullptr;
    bool loadingShown = false;

    const AppLocalizations& l10n() const { return *host.l10n; }
    bool shown() const { return host.isShown && host.isShown(); }
    QString text(BulkActionRules::Text key) const { return (l10n().*key)(); }
    QString text(BulkActionRules::CountText key, qsizetype n) const { return (l10n().*key)(qint64(n)); }
    void toast(BulkToastKind kind, const QString& message)
    {
        if (!shown())
            return;
        host.toast(kind, message);
        loadingShown = kind == BulkToastKind::loading;
    }
    // A loading toast no result toast will replace, because the screen has gone.
    void leaveQuietly()
    {
        if (loadingShown && host.dismissLoading)
            host.dismissLoading();
        loadingShown = false;
    }
};

BulkActionOutcome bulkOutcome(Status status, qsizetype count = 0)
{
    BulkActionOutcome out;
    out.status = status;
    out.count = count;
    return out;
}

BulkActionOutcome refuseReadOnly(BulkRun& run)
{
    run.toast(BulkToastKind::info, run.l10n().bulkReadOnlyRecipes());
    run.leaveQuietly();
    return bulkOutcome(Status::readOnly);
}

// Asked before any question, so a refusal never follows a choice the user made for nothing.
QCoro::Task<bool> touchesLockedCookbook(const BulkRun& run, QStringList ids)
{
    const QSet<QString> locked = BulkRecipeActions::lockedCookbooks(*run.collab);
    if (locked.isEmpty() || ids.isEmpty())
        co_return false;
    const RecipeBulkWrites writes(*run.db);
    auto check = writes.anyInCookbooks(ids, locked);
    co_return co_await check;
}

struct BulkWorkingSet {
    QStringList ids;
    bool sheetShown = false;
};

// The ids the sub-recipe sheet answered for a selection that links a live sub-recipe; none when
// the sheet was dismissed.
QCoro::Task<std::optional<BulkWorkingSet>> askSubRecipeSet(BulkRun& run, SubRecipeAction action, QStringList selection)
{
    if (!run.shown())
        co_return std::nullopt;
    auto ask = run.host.askSubRecipes(action, std::move(selection));
    const std::optional<BulkSubRecipeAnswer> answer = co_await ask;
    if (!answer)
        co_return std::nullopt;
    co_return BulkWorkingSet{answer->ids, answer->shown};
}

// The selection, or the ids the sub-recipe sheet answered; none when the sheet was dismissed.
QCoro::Task<std::optional<BulkWorkingSet>> bulkWorkingSet(BulkRun& run, SubRecipeAction action)
{
    const QStringList selection = run.host.selection();
    if (!run.rules.asksSubRecipes)
        co_return BulkWorkingSet{selection, false};
    const RecipeBulkWrites writes(*run.db);
    auto check = writes.anyHasLinkedSubRecipes(selection);
    const bool linked = co_await check;
    if (!linked)
        co_return BulkWorkingSet{selection, false};
    auto ask = askSubRecipeSet(run, action, selection);
    co_return co_await ask;
}

bool showsLoading(const BulkRun& run, qsizetype n)
{
    return run.rules.loadingAbove && n > *run.rules.loadingAbove && run.rules.loadingText;
}

// Once the transaction is back: while the screen is shown, the search's re-read, the result
// toast (offering `undo` when there is one) and the end of the selection.
BulkActionOutcome reportWritten(BulkRun& run, const RecipeBulkWriteResult& written, qsizetype n, const QString& result,
    const std::function<void()>& undo = {})
{
    if (written.refused)
        return refuseReadOnly(run);
    if (!run.shown()) {
        run.leaveQuietly();
    } else {
        if (run.rules.invalidatesSearch && run.host.invalidateSearch)
            run.host.invalidateSearch();
        if (undo && run.host.undoableToast) {
            run.host.undoableToast(result, undo);
            run.loadingShown = false;
        } else {
            run.toast(run.rules.resultKind, result);
        }
        run.host.exitSelection();
    }
    BulkActionOutcome out = bulkOutcome(Status::written, n);
    out.copyIds = written.copyIds;
    return out;
}

// The common end of every member: the loading toast by the rule, the one transaction, the report.
QCoro::Task<BulkActionOutcome> writeAndReport(BulkRun& run, QStringList ids, const BulkWrite& write, QString result,
    std::function<void()> undo = {})
{
    const qsizetype n = ids.size();
    if (showsLoading(run, n))
        run.toast(BulkToastKind::loading, run.text(run.rules.loadingText, n));
    auto task = write(std::move(ids));
    const RecipeBulkWriteResult written = co_await task;
    co_return reportWritten(run, written, n, result, undo);
}

// Brings a trashed batch back in one write. The host outlives nothing it is handed, so only its
// callbacks that stay safe after the screen went are used.
QCoro::Task<void> restoreBatch(AppDatabase* db, QStringList ids, BulkActionHost host, bool invalidatesSearch)
{
    std::exception_ptr failure;
    try {
        auto restoring = db->recipeDao().restoreRecipes(std::move(ids));
        co_await restoring;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        error_report::log(u"BulkActions", u"Undo of a delete failed, nothing restored", failure);
        if (host.isShown && host.isShown())
            host.toast(BulkToastKind::info, error_report::userText(*host.l10n, failure));
        co_return;
    }
    if (invalidatesSearch && host.invalidateSearch && host.isShown && host.isShown())
        host.invalidateSearch();
}

// A move whose selection links no live sub-recipe: the sub-recipe check rides in the write's own
// transaction, so the writes begin without a round trip back here first (which would wait behind
// the repaint the closed picker leaves), and the loading toast comes when they begin. None when
// the selection links one: nothing was written, and the sheet is asked as for the other members.
QCoro::Task<std::optional<BulkActionOutcome>> moveUnlessLinked(BulkRun& run, QStringList selection, QString target)
{
    const qsizetype n = selection.size();
    RecipesCompanion fields;
    fields.cookbookId = std::move(target);
    std::function<void()> writing;
    if (showsLoading(run, n)) {
        // Runs before the result resumes this action, so the run it points to is still there.
        writing = [state = &run, message = run.text(run.rules.loadingText, n)] {
            state->toast(BulkToastKind::loading, message);
        };
    }
    const RecipeBulkWrites writes(*run.db);
    auto task = writes.updateEachUnlessLinked(std::move(selection), std::move(fields),
        BulkRecipeActions::lockedCookbooks(*run.collab), std::move(writing));
    const RecipeBulkWriteResult written = co_await task;
    if (written.linked)
        co_return std::nullopt;
    co_return reportWritten(run, written, n, run.text(run.rules.resultText, n));
}

BulkWrite updatingEach(const BulkRun& run, RecipesCompanion fields)
{
    AppDatabase* db = run.db;
    const QSet<QString> locked = BulkRecipeActions::lockedCookbooks(*run.collab);
    return [db, fields = std::move(fields), locked](QStringList ids) {
        return RecipeBulkWrites(*db).updateEach(std::move(ids), fields, locked);
    };
}

QCoro::Task<BulkActionOutcome> removeRecipes(BulkRun& run)
{
    auto check = touchesLockedCookbook(run, run.host.selection());
    const bool refused = co_await check;
    if (refused)
        co_return refuseReadOnly(run);
    auto gather = bulkWorkingSet(run, SubRecipeAction::remove);
    const std::optional<BulkWorkingSet> set = co_await gather;
    if (!set)
        co_return bulkOutcome(Status::cancelled);
    const qsizetype n = set->ids.size();
    // Decided here: a sheet that was never shown confirmed nothing, so the dialog still asks.
    if (!set->sheetShown) {
        if (!run.shown())
            co_return bulkOutcome(Status::cancelled);
        BulkDeleteQuestion question{run.text(run.rules.confirmTitle, n), run.l10n().deleteRecipesTrashMessage(),
            run.l10n().actionCancel(), run.l10n().actionDelete(), run.rules.themeDanger};
        auto ask = run.host.confirmDelete(std::move(question));
        const bool confirmed = co_await ask;
        if (!confirmed)
            co_return bulkOutcome(Status::cancelled);
    }
    RecipesCompanion fields;
    fields.deletedAt = std::optional(run.db->clock().nowLocal());
    const BulkWrite write = updatingEach(run, std::move(fields));
    // No trash screen exists yet: the toast is where a batch comes back, as a single delete's does.
    std::function<void()> undo = [db = run.db, ids = set->ids, host = run.host, search = run.rules.invalidatesSearch] {
        restoreBatch(db, ids, host, search);
    };
    auto task = writeAndReport(run, set->ids, write, run.text(run.rules.resultText, n), std::move(undo));
    co_return co_await task;
}

QList<BulkCookbookChoice> cookbookChoices(const BulkRun& run, const QList<Cookbook>& cookbooks)
{
    const QSet<QString> locked = BulkRecipeActions::lockedCookbooks(*run.collab);
    QList<BulkCookbookChoice> choices;
    for (const Cookbook& cookbook : cookbooks) {
        const bool enabled = !locked.contains(cookbook.id);
        choices.append({cookbook.id, cookbook.name, enabled, enabled ? QString() : run.l10n().cookbookViewOnly()});
    }
    return choices;
}

QCoro::Task<BulkActionOutcome> moveOrCopy(BulkRun& run)
{
    const bool move = run.action == BulkAction::move;
    const QList<Cookbook> cookbooks = run.host.cookbooks ? run.host.cookbooks().value_or(QList<Cookbook>())
                                                         : QList<Cookbook>();
    if (cookbooks.size() < run.rules.minimumCookbooks) {
        run.toast(BulkToastKind::info, run.l10n().recipeListCreateCookbookFirst());
        co_return bulkOutcome(Status::noCookbook);
    }
    // Copying out of a cookbook the user may only view stays allowed.
    if (move) {
        auto check = touchesLockedCookbook(run, run.host.selection());
        const bool refused = co_await check;
        if (refused)
            co_return refuseReadOnly(run);
    }
    if (!run.shown())
        co_return bulkOutcome(Status::cancelled);
    BulkCookbookQuestion question{run.text(run.rules.pickerTitle), cookbookChoices(run, cookbooks)};
    auto ask = run.host.askCookbook(std::move(question));
    const std::optional<QString> target = co_await ask;
    if (!target || !run.shown())
        co_return bulkOutcome(Status::cancelled);
    std::optional<BulkWorkingSet> set;
    if (move && run.rules.asksSubRecipes) {
        const QStringList selection = run.host.selection();
        auto attempt = moveUnlessLinked(run, selection, *target);
        if (std::optional<BulkActionOutcome> moved = co_await attempt)
            co_return *std::move(moved);
        auto ask = askSubRecipeSet(run, SubRecipeAction::move, selection);
        set = co_await ask;
    } else {
        auto gather = bulkWorkingSet(run, move ? SubRecipeAction::move : SubRecipeAction::copy);
        set = co_await gather;
    }
    if (!set)
        co_return bulkOutcome(Status::cancelled);
    BulkWrite write;
    if (move) {
        RecipesCompanion fields;
        fields.cookbookId = *target;
        write = updatingEach(run, std::move(fields));
    } else {
        AppDatabase* db = run.db;
        write = [db, target = *target](QStringList ids) {
            return RecipeBulkWrites(*db).duplicateEach(std::move(ids), target);
        };
    }
    auto task = writeAndReport(run, set->ids, write, run.text(run.rules.resultText, set->ids.size()));
    co_return co_await task;
}

QList<BulkTaxonomyChoice> taxonomyChoices(const BulkRun& run, bool courses)
{
    const TaxonomyTranslator translator(run.host.l10n);
    QList<BulkTaxonomyChoice> entries;
    if (courses) {
        for (const Course& course : CourseData::courses())
            entries.append({course.id, course.emoji, translator.translateCourse(course.name)});
    } else {
        for (const CategoryData::Category& category : CategoryData::categories())
            entries.append({category.id, category.emoji, translator.translateCategory(category.name)});
    }
    return entries;
}

QCoro::Task<BulkActionOutcome> setTaxonomy(BulkRun& run)
{
    const bool course = run.action == BulkAction::setCourse;
    auto check = touchesLockedCookbook(run, run.host.selection());
    const bool refused = co_await check;
    if (refused)
        co_return refuseReadOnly(run);
    if (!run.shown())
        co_return bulkOutcome(Status::cancelled);
    BulkTaxonomyQuestion question{run.text(run.rules.pickerTitle), taxonomyChoices(run, course),
        run.rules.draggablePicker};
    auto ask = run.host.askTaxonomy(std::move(question));
    const std::optional<QString> chosen = co_await ask;
    if (!chosen)
        co_return bulkOutcome(Status::cancelled);
    RecipesCompanion fields;
    // A category replaces the recipe's whole list: earlier categories are dropped.
    if (course)
        fields.courseId = std::optional(*chosen);
    else
        fields.categoryId = std::optional(*chosen);
    const QStringList ids = run.host.selection();
    const BulkWrite write = updatingEach(run, std::move(fields));
    auto task = writeAndReport(run, ids, write, run.text(run.rules.resultText, ids.size()));
    co_return co_await task;
}

QCoro::Task<BulkActionOutcome> setFavoriteOnAll(BulkRun& run)
{
    const QStringList ids = run.host.selection();
    RecipesCompanion fields;
    fields.isFavorite = true;
    const BulkWrite write = updatingEach(run, std::move(fields));
    auto task = writeAndReport(run, ids, write, run.text(run.rules.resultText, ids.size()));
    co_return co_await task;
}

// Search's favourite: the selected recipes among the shown results, as a group.
QCoro::Task<BulkActionOutcome> toggleFavoriteGroup(BulkRun& run)
{
    const QStringList selection = run.host.selection();
    const QSet<QString> selected(selection.cbegin(), selection.cend());
    QList<BulkShownRecipe> chosen;
    for (const BulkShownRecipe& recipe : run.host.shownResults()) {
        if (selected.contains(recipe.id))
            chosen.append(recipe);
    }
    const bool value = !std::all_of(chosen.cbegin(), chosen.cend(), [](const BulkShownRecipe& r) { return r.isFavorite; });
    QStringList changing;
    for (const BulkShownRecipe& recipe : chosen) {
        if (recipe.isFavorite != value)
            changing.append(recipe.id);
    }
    RecipesCompanion fields;
    fields.isFavorite = value;
    const BulkWrite write = updatingEach(run, std::move(fields));
    const QString result = run.text(value ? run.rules.resultSetText : run.rules.resultRemovedText);
    auto task = writeAndReport(run, changing, write, result);
    co_return co_await task;
}

QCoro::Task<BulkActionOutcome> dispatchBulk(BulkRun& run)
{
    switch (run.action) {
    case BulkAction::remove: return removeRecipes(run);
    case BulkAction::move:
    case BulkAction::copy: return moveOrCopy(run);
    case BulkAction::setCourse:
    case BulkAction::setCategory: return setTaxonomy(run);
    case BulkAction::favorite: return run.rules.togglesFavorite ? toggleFavoriteGroup(run) : setFavoriteOnAll(run);
    }
    return removeRecipes(run);
}

QCoro::Task<BulkActionOutcome> performBulk(BulkRun run)
{
    if (!run.rules.offered)
        co_return bulkOutcome(Status::cancelled);
    std::exception_ptr failure;
    try {
        auto task = dispatchBulk(run);
        co_return co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    error_report::log(u"BulkActions", u"Action failed, nothing written", failure);
    if (run.shown())
        run.toast(BulkToastKind::info, error_report::userText(run.l10n(), failure));
    else
        run.leaveQuietly();
    BulkActionOutcome out = bulkOutcome(Status::failed);
    // For the caller's log and tests; never shown.
    out.error = error_report::detail(failure);
    co_return out;
}

} // namespace

BulkRecipeActions::BulkRecipeActions(BulkScreen screen, BulkActionHost host, AppDatabase& database,
    const CollabService& collab)
    : m_screen(screen), m_host(std::move(host)), m_database(&database), m_collab(&collab)
{
}

QCoro::Task<BulkActionOutcome> BulkRecipeActions::run(BulkAction action) const
{
    BulkRun state{action, rules(action), m_host, m_database, m_collab, false};
    return performBulk(std::move(state));
}

QSet<QString> BulkRecipeActions::lockedCookbooks(const CollabService& collab)
{
    QSet<QString> locked;
    for (const QString& id : collab.collabCookbookIds()) {
        if (!collab.canEditCookbook(id))
            locked.insert(id);
    }
    return locked;
}

} // namespace quillmere
