/*
 * Keeps the state behind the shopping screen: which list is current, its rows, the ticks still
 * waiting to be written, and the writes for single rows and for a selection. Rows come from a live
 * query through watchItems() and itemsArrived() into m_items; the getters then split them into
 * sections with the help of m_pending. After a change of state, changed() tells the view to read
 * the getters again. Coroutines may resume after the controller has ended, so those that change
 * its fields after a wait first test a weak pointer to m_life. The constructor already watches
 * rows; start() adds the stored choices, the shares and the recurring exchange.
 */
#include "ui/screens/shopping/shopping_screen_controller.h"

#include "database/recipe_dao.h"
#include "database/shopping_dao.h"
#include "database/user_ingredient_mappings_dao.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "providers/auth_notifier.h"
#include "providers/database_providers.h"
#include "providers/live_query.h"
#include "providers/shopping_selection_notifier.h"
#include "providers/sync_notifier.h"
#include "services/collab/collab_service.h"
#include "services/cooking/timer_tick_source.h"
#include "services/family/family_service.h"
#include "services/ingredients/ingredient_names.h"
#include "ui/widgets/error_report.h"
#include "utils/diagnostics.h"

#include <chrono>

namespace quillmere {

namespace {

// Kept out of the coroutines: GCC 12 mishandles string literals in their frames.
void logFailure(const QString& step, const std::exception_ptr& error)
{
    error_report::log(u"Shopping", step, error);
}

// A failed read and an absent value both come back as an empty string, and the callers take that
// as nothing stored.
QString stored(PreferenceStore& preferences, const char* key)
{
    const PreferenceRead<QString> read = preferences.readString(QString::fromLatin1(key));
    return read.ok() && read.value ? *read.value : QString();
}

// A failed write is only logged: the callers have already changed their fields, so the choice
// holds for this run and is just not remembered.
void storeText(PreferenceStore& preferences, const char* key, const QString& value)
{
    const PreferenceWriteResult written = preferences.write(PreferenceChange::set(QString::fromLatin1(key), value));
    if (!written.ok)
        logLine(u"Shopping", QStringLiteral("Could not store %1: %2").arg(QString::fromLatin1(key), written.error));
}

// A single-row write the user does not wait for: a failure is logged, never shown.
template <typename T>
QCoro::Task<void> unwatchedWrite(QCoro::Task<T> write, QString step)
{
    // QCoro tasks start at once and run on when the returned Task is dropped, so callers may
    // ignore the result. Without this catch an exception would end up in a Task that nobody awaits
    // and leave no trace.
    try {
        co_await std::move(write);
    } catch (...) {
        logFailure(step, std::current_exception());
    }
}

// A several-step write: false when it failed (and rolled back).
template <typename T>
QCoro::Task<bool> guardedWrite(QCoro::Task<T> write, QString step)
{
    // Turns an exception into false, so callers branch on a bool and need no try block of their
    // own. Whatever value the write yields is discarded.
    std::exception_ptr failure;
    try {
        co_await std::move(write);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logFailure(step, failure);
        co_return false;
    }
    co_return true;
}

// Single and bulk category changes both build their keys here, so the same item name leads to the
// same learned mapping whichever way it was changed.
QString mappingKeyOf(const QString& itemName)
{
    return UserIngredientMappingsDao::mappingKey(normalizeIngredientName(itemName));
}

// Called for both ends of a share, so an owner who shares one list with three people is offered
// three times but kept once. Members stay in the order they were first met.
void addMember(QHash<QString, QList<ShopMember>>& members, const QString& listId, const std::optional<QString>& name,
    const std::optional<QString>& avatar)
{
    const ShopMember member{name.value_or(QString()), avatar.value_or(QString())};
    if (member.name.isEmpty() && member.avatarUrl.isEmpty())
        return;
    // operator[] creates the list's entry, so the blank check has to come first; otherwise a share
    // without name and avatar would leave an empty entry behind.
    QList<ShopMember>& known = members[listId];
    for (const ShopMember& other : std::as_const(known)) {
        if (other.identity() == member.identity())
            return;
    }
    known.append(member);
}

} // namespace

// Parts holds references, so the context and its providers must outlive the controller built from
// them. The factory makes a new timer per call because several ticks can be waiting at the same
// time.
ShoppingScreenController::Parts ShoppingScreenController::partsOf(AppContext& context)
{
    DatabaseProviders& db = context.database();
    return Parts{db.shoppingDao(), db.userIngredientMappingsDao(), db.recipeDao(), context.preferences(),
        context.collab(), context.family(), context.auth(), context.sync(), context.shoppingSelection(),
        db.shoppingCategories(), db.shoppingListCounts(),
        [] { return std::unique_ptr<TickSource>(std::make_unique<TimerTickSource>()); }};
}

ShoppingScreenController::ShoppingScreenController(Parts parts, QObject* parent)
    : QObject(parent), m_parts(std::move(parts))
{
    // Signal to signal: aisles, counts and collaboration rights are not copied here, the getters
    // read them from their source when asked, so passing the news on is enough.
    connect(&m_parts.categories, &ChangeNotifier::changed, this, &ShoppingScreenController::changed);
    connect(&m_parts.openCounts, &ChangeNotifier::changed, this, &ShoppingScreenController::changed);
    connect(&m_parts.collab, &CollabService::revisionChanged, this, &ShoppingScreenController::changed);
    // Watches the fallback list from the start; if start() finds another list, adopt() replaces
    // this stream.
    watchItems();
}

ShoppingScreenController::~ShoppingScreenController()
{
    // The timer exists only once start() has run.
    if (m_syncTimer)
        m_syncTimer->stop();
    // For these ids the delay has not run out and nothing is written yet. One write covers them
    // all, and as nobody awaits it, it may finish after the controller is gone.
    if (!m_pending.isEmpty()) {
        unwatchedWrite(m_parts.shopping.setItemsChecked(QStringList(m_pending.cbegin(), m_pending.cend()), true),
            QStringLiteral("Ticks on leaving"));
    }
}

void ShoppingScreenController::start()
{
    // A second call would repeat the loads and replace the running exchange timer.
    if (m_started)
        return;
    m_started = true;
    // The lookups of list, mappings and shares are not awaited, so the order here does not decide
    // which finishes first; each emits changed() when it has something new.
    restoreCurrentList();
    restoreGroupMode();
    loadUserMappings();
    loadSharedStatus();
    syncCollab();
    m_syncTimer = m_parts.makeTimer();
    // The first tick comes only after the interval, which is why syncCollab() is also called
    // directly above.
    m_syncTimer->start(std::chrono::milliseconds(kCollabSyncMs), [this] { syncCollab(); });
}

void ShoppingScreenController::syncCollab()
{
    // Empty until the lists' channel is set; it skips by itself when signed out or not shared.
    m_parts.sync.requestCollabSync();
}

// Tries the remembered list, then the one marked default, then the fallback id, each only when the
// step before found nothing. A remembered list that no longer exists thus leads to the default
// one.
QCoro::Task<void> ShoppingScreenController::restoreCurrentList()
{
    const std::weak_ptr<int> life = m_life;
    // Bound before the first wait, so the later lookups do not reach through a controller that may
    // have ended.
    ShoppingDao& dao = m_parts.shopping;
    const QString storedId = stored(m_parts.preferences, kLastListKey);
    std::optional<ShoppingList> found;
    try {
        if (!storedId.isEmpty()) {
            auto byId = dao.getListById(storedId);
            found = co_await std::move(byId);
        }
        if (!found) {
            auto byDefault = dao.getDefaultList();
            found = co_await std::move(byDefault);
        }
        if (!found) {
            auto byFallback = dao.getListById(QString::fromLatin1(kFallbackListId));
            found = co_await std::move(byFallback);
        }
    } catch (...) {
        // An exception ends the whole chain, not just its step; the later lookups are then not
        // tried.
        logFailure(QStringLiteral("Current list"), std::current_exception());
    }
    // With nothing found, the current id and name stay as they are.
    if (life.expired() || !found)
        co_return;
    adopt(*found);
}

void ShoppingScreenController::adopt(const ShoppingList& list)
{
    if (list.id == m_listId && list.name == m_listName)
        return;
    // Worked out before m_listId is overwritten. When only the name differs, for example the
    // fallback list under a name of its own, the stream keeps running and the rows do not vanish
    // for a moment.
    const bool otherList = list.id != m_listId;
    m_listId = list.id;
    m_listName = list.name;
    if (otherList)
        watchItems();
    emit changed();
}

void ShoppingScreenController::restoreGroupMode()
{
    const QString name = stored(m_parts.preferences, kGroupModeKey);
    // Nothing stored is passed as nullopt, so groupModeFromName() alone decides which mode applies
    // then.
    const ShoppingGroupMode mode = groupModeFromName(name.isEmpty() ? std::nullopt : std::optional(name));
    if (mode != m_groupMode) {
        m_groupMode = mode;
        emit changed();
    }
}

QCoro::Task<void> ShoppingScreenController::loadUserMappings()
{
    const std::weak_ptr<int> life = m_life;
    QList<UserIngredientMapping> rows;
    try {
        auto reading = m_parts.mappings.getAllMappings();
        rows = co_await std::move(reading);
    } catch (...) {
        logFailure(QStringLiteral("User mappings"), std::current_exception());
        // A failed read keeps the mappings loaded before.
        co_return;
    }
    if (life.expired())
        co_return;
    // Built aside and compared, so a reload that brings nothing new does not make the screen
    // redraw.
    IngredientCategoryMappings next;
    for (const UserIngredientMapping& row : rows)
        next.insert(row.ingredient, row.shoppingCategoryId);
    if (next != m_userMappings) {
        m_userMappings = std::move(next);
        emit changed();
    }
}

QCoro::Task<void> ShoppingScreenController::loadSharedStatus()
{
    // When signed out no request is made, and the counts and members stay as they are.
    if (!m_parts.auth.value().isSignedIn())
        co_return;
    const std::weak_ptr<int> life = m_life;
    auto getting = m_parts.family.getAllShares();
    const FamilyShares shares = co_await std::move(getting);
    if (life.expired())
        co_return;
    // Both maps are filled aside and put in place together, so changed() is emitted only once
    // counts and members fit each other.
    QHash<QString, int> counts;
    QHash<QString, QList<ShopMember>> members;
    const QString list = QStringLiteral("shopping_list");
    for (const FamilyShareInfo& share : shares.granted) {
        if (share.resourceType != list)
            continue;
        // Only granted shares are counted. A list granted to two people has a count of 2, yet its
        // members can be three: the owner and both recipients.
        ++counts[share.resourceId];
        addMember(members, share.resourceId, share.ownerName, share.ownerAvatarUrl);
        addMember(members, share.resourceId, share.sharedWithName, share.sharedWithAvatarUrl);
    }
    // Received shares add members but no count.
    for (const FamilyShareInfo& share : shares.received) {
        if (share.resourceType != list)
            continue;
        addMember(members, share.resourceId, share.ownerName, share.ownerAvatarUrl);
        addMember(members, share.resourceId, share.sharedWithName, share.sharedWithAvatarUrl);
    }
    m_shareCounts = std::move(counts);
    m_members = std::move(members);
    emit changed();
}

void ShoppingScreenController::watchItems()
{
    // The lambda gets the DAO pointer and the id by value, so a later switch of m_listId cannot
    // redirect a stream that was opened for the old list.
    ShoppingDao* dao = &m_parts.shopping;
    const QString id = m_listId;
    // Back to none, which tells a list still loading apart from one that has loaded and is empty.
    m_items.reset();
    m_recipeTitles.clear();
    // Replacing the pointer destroys the previous query and with it its connection, so the old
    // list's stream no longer calls itemsArrived(). m_listId must already be set when this method
    // runs.
    m_itemStream = std::make_unique<LiveQuery<QList<ShoppingListItem>>>(
        streamStart<QList<ShoppingListItem>>([dao, id] { return dao->watchItemsInList(id); }));
    connect(m_itemStream.get(), &ChangeNotifier::changed, this, &ShoppingScreenController::itemsArrived);
}

void ShoppingScreenController::itemsArrived()
{
    const AsyncValue<QList<ShoppingListItem>>& value = m_itemStream->value();
    // An error does not end the method: if the value still carries rows they are used, and if not,
    // m_items stays as it was.
    if (value.hasError())
        logFailure(QStringLiteral("Items"), value.errorCause());
    const QList<ShoppingListItem>* rows = value.valueOrNull();
    if (!rows)
        return;
    // Replaces the rows whole, including marks made by setCheckedLocally(). Waiting ticks survive
    // this because they are kept apart in m_pending.
    m_items = *rows;
    QStringList ids;
    // Each recipe is asked for once: rows from recipes A, B and A give the ids A, B.
    QSet<QString> seen;
    for (const ShoppingListItem& item : *rows) {
        if (item.recipeId && !item.recipeId->isEmpty() && !seen.contains(*item.recipeId)) {
            seen.insert(*item.recipeId);
            ids.append(*item.recipeId);
        }
    }
    // Note sources carry their own names; the titles are for the recipe groups and the rows
    // without sources.
    loadRecipeTitles(++m_itemGeneration, std::move(ids));
    // Emitted without waiting for the titles, so the rows can show first; loadRecipeTitles() emits
    // again if the titles differ.
    emit changed();
}

QCoro::Task<void> ShoppingScreenController::loadRecipeTitles(quint64 generation, QStringList ids)
{
    const std::weak_ptr<int> life = m_life;
    QHash<QString, QString> titles;
    // Without ids the read is skipped but the method goes on, so the empty result still replaces
    // titles left from earlier rows.
    if (!ids.isEmpty()) {
        try {
            auto reading = m_parts.recipes.getRecipesByIds(ids);
            const QList<Recipe> recipes = co_await std::move(reading);
            for (const Recipe& recipe : recipes)
                titles.insert(recipe.id, recipe.title);
        } catch (...) {
            logFailure(QStringLiteral("Recipe titles"), std::current_exception());
            co_return;
        }
    }
    // The life test must come first, as the other two read members. The generation drops late
    // answers: if emission 5 arrives while the read for emission 4 is running, m_itemGeneration is
    // 5 when the older read ends, and its titles are discarded.
    if (life.expired() || generation != m_itemGeneration || titles == m_recipeTitles)
        co_return;
    m_recipeTitles = std::move(titles);
    emit changed();
}

QList<ShoppingListItem> ShoppingScreenController::openItems() const
{
    QList<ShoppingListItem> open;
    if (m_items) {
        for (const ShoppingListItem& item : *m_items) {
            // A waiting tick keeps its row in the open section until the delay ends. With A
            // unchecked, B checked and C unchecked but pending, this returns A and C, and
            // checkedItems() returns B.
            if (!item.isChecked || m_pending.contains(item.id))
                open.append(item);
        }
    }
    return open;
}

QList<ShoppingListItem> ShoppingScreenController::checkedItems() const
{
    QList<ShoppingListItem> checked;
    if (m_items) {
        for (const ShoppingListItem& item : *m_items) {
            // The exact opposite of the test in openItems(). Change both together, or a row would
            // show up in both sections or in neither.
            if (item.isChecked && !m_pending.contains(item.id))
                checked.append(item);
        }
    }
    return checked;
}

QList<ShoppingCategory> ShoppingScreenController::categories() const
{
    const QList<ShoppingCategory>* rows = m_parts.categories.value().valueOrNull();
    return rows ? *rows : QList<ShoppingCategory>();
}

int ShoppingScreenController::otherListsOpenCount() const
{
    const QHash<QString, int>* counts = m_parts.openCounts.value().valueOrNull();
    if (!counts)
        return 0;
    // With counts of 3, 5 and 2 and the second list current, the sum is 5.
    int sum = 0;
    for (auto it = counts->cbegin(); it != counts->cend(); ++it) {
        if (it.key() != m_listId)
            sum += it.value();
    }
    return sum;
}

bool ShoppingScreenController::canEdit() const
{
    return m_parts.collab.canEdit(m_listId);
}

bool ShoppingScreenController::canCheck() const
{
    return m_parts.collab.canCheck(m_listId);
}

// nullopt means no banner. An empty string still means a banner, for a collaborative list without
// edit right whose permission is not known.
std::optional<QString> ShoppingScreenController::bannerPermission() const
{
    if (!m_parts.collab.isCollab(m_listId) || canEdit())
        return std::nullopt;
    return m_parts.collab.permissionFor(m_listId).value_or(QString());
}

void ShoppingScreenController::setCurrentList(const QString& listId, const QString& listName)
{
    // The selected ids belong to the list being left; kept, they would carry over into bulk
    // actions on the next one.
    m_parts.selection.clear();
    const bool otherList = listId != m_listId;
    // The id has to change before watchItems(), which reads it to open the stream.
    m_listId = listId;
    m_listName = listName;
    if (otherList)
        watchItems();
    storeText(m_parts.preferences, kLastListKey, listId);
    emit changed();
}

void ShoppingScreenController::listRenamed(const QString& listId, const QString& name)
{
    if (listId != m_listId || name == m_listName)
        return;
    m_listName = name;
    emit changed();
}

QCoro::Task<void> ShoppingScreenController::leaveDeletedList(QString deletedId)
{
    // Deleting a list that is not on screen changes nothing here.
    if (deletedId != m_listId)
        co_return;
    const std::weak_ptr<int> life = m_life;
    m_parts.selection.clear();
    // Switches before the lookup, so the screen leaves the deleted list at once; the name follows
    // when the lookup ends.
    m_listId = QString::fromLatin1(kFallbackListId);
    watchItems();
    emit changed();
    ShoppingDao& dao = m_parts.shopping;
    std::optional<ShoppingList> found;
    try {
        auto byFallback = dao.getListById(QString::fromLatin1(kFallbackListId));
        found = co_await std::move(byFallback);
        if (!found && !life.expired()) {
            auto byDefault = dao.getDefaultList();
            found = co_await std::move(byDefault);
        }
    } catch (...) {
        logFailure(QStringLiteral("Current list"), std::current_exception());
    }
    // Another switch meanwhile wins.
    if (life.expired() || !found || m_listId != QString::fromLatin1(kFallbackListId))
        co_return;
    // If the fallback list was found, only the name can still change; if it was the default list
    // instead, the stream is switched once more.
    adopt(*found);
}

void ShoppingScreenController::dropShareCount(const QString& listId)
{
    if (m_shareCounts.remove(listId) > 0)
        emit changed();
}

void ShoppingScreenController::setGroupMode(ShoppingGroupMode mode)
{
    if (mode == m_groupMode)
        return;
    m_groupMode = mode;
    storeText(m_parts.preferences, kGroupModeKey, groupModeName(mode));
    emit changed();
}

void ShoppingScreenController::dropFinishedTimers()
{
    // A tick timer is stopped in its own callback, so an inactive one has done its work.
    std::erase_if(m_tickTimers, [](const std::unique_ptr<TickSource>& timer) { return !timer->isActive(); });
}

void ShoppingScreenController::onItemChecked(const QString& itemId)
{
    // A timer that fired may still be inside its own callback; it goes at the next tick.
    dropFinishedTimers();
    // Must be in the set before the timer can fire, since tickFired() ignores ids it does not find
    // there.
    m_pending.insert(itemId);
    std::unique_ptr<TickSource> timer = m_parts.makeTimer();
    // Stays valid as the vector grows: that moves the owning pointers, not the timers they point
    // to.
    TickSource* raw = timer.get();
    m_tickTimers.push_back(std::move(timer));
    raw->start(std::chrono::milliseconds(kTickDelayMs), [this, raw, itemId] {
        // start() also drives the recurring exchange, so a single shot needs this stop. It also
        // marks the timer as finished for dropFinishedTimers().
        raw->stop();
        tickFired(itemId);
    });
    emit changed();
}

void ShoppingScreenController::tickFired(const QString& itemId)
{
    // The id is gone when the user unticked the row during the delay, and then nothing is written.
    if (!m_pending.remove(itemId))
        return;
    // The row goes to the checked section now rather than flicking back to open until the
    // stream brings the write; a failed write puts it back.
    setCheckedLocally(itemId, true);
    writeTick(itemId);
    emit changed();
}

void ShoppingScreenController::setCheckedLocally(const QString& itemId, bool checked)
{
    // Touches only the copy in memory, until the next emission replaces it. If the user has
    // switched lists meanwhile, no row matches and nothing happens.
    if (!m_items)
        return;
    for (ShoppingListItem& item : *m_items) {
        if (item.id == itemId)
            item.isChecked = checked;
    }
}

// Takes the id by value, because the coroutine outlives the caller's reference.
QCoro::Task<void> ShoppingScreenController::writeTick(QString itemId)
{
    const std::weak_ptr<int> life = m_life;
    auto writing = guardedWrite(m_parts.shopping.toggleItemChecked(itemId, true), QStringLiteral("Tick"));
    const bool ok = co_await std::move(writing);
    if (ok || life.expired())
        co_return;
    // Moves the row back to the open section, undoing the mark that tickFired() set before the
    // write.
    setCheckedLocally(itemId, false);
    emit changed();
}

void ShoppingScreenController::onItemUnchecked(const QString& itemId)
{
    // Within the delay nothing has reached the database, so removing the id is the whole undo. The
    // timer runs on and finds nothing to do.
    if (m_pending.remove(itemId)) {
        emit changed();
        return;
    }
    // Shown at once too: a tick and this untick may land in one re-run of the stream, which then
    // brings what it brought before and tells nobody.
    setCheckedLocally(itemId, false);
    unwatchedWrite(m_parts.shopping.toggleItemChecked(itemId, false), QStringLiteral("Untick"));
    emit changed();
}

QCoro::Task<bool> ShoppingScreenController::onItemCategoryChanged(QString itemId, QString itemName, QString categoryId)
{
    const std::weak_ptr<int> life = m_life;
    // Lists of one, so a single row takes the same DAO call as the bulk change.
    const QStringList ids{itemId};
    const QStringList keys{mappingKeyOf(itemName)};
    auto writing = guardedWrite(m_parts.shopping.setItemsCategory(ids, keys, categoryId), QStringLiteral("Category"));
    const bool ok = co_await std::move(writing);
    if (ok && !life.expired()) {
        // The write also changed the learned mappings. The reload is awaited, so the caller
        // resumes after it; should the reload fail, the answer is still true because the category
        // itself was saved.
        auto reloading = loadUserMappings();
        co_await std::move(reloading);
    }
    co_return ok;
}

QCoro::Task<std::optional<QList<ShoppingListItem>>> ShoppingScreenController::selectedItems()
{
    // Taken before the wait, so rows selected or deselected during the read do not change this
    // action.
    const QStringList selected = m_parts.selection.ids();
    std::optional<QList<ShoppingListItem>> out;
    try {
        // Reads the database rather than m_items, which may carry check marks that are not written
        // yet.
        auto reading = m_parts.shopping.getItemsForList(m_listId);
        const QList<ShoppingListItem> items = co_await std::move(reading);
        // Set only after the read succeeded: an empty list means that no selected row is in the
        // list any more, nullopt that the read failed.
        out.emplace();
        for (const ShoppingListItem& item : items) {
            if (selected.contains(item.id))
                out->append(item);
        }
    } catch (...) {
        logFailure(QStringLiteral("Selected items"), std::current_exception());
    }
    co_return out;
}

QCoro::Task<bool> ShoppingScreenController::bulkToggleChecked()
{
    const std::weak_ptr<int> life = m_life;
    // Bound before the first wait, so clearing the selection later does not go through the
    // controller.
    ShoppingSelectionNotifier& selection = m_parts.selection;
    auto reading = selectedItems();
    const std::optional<QList<ShoppingListItem>> items = co_await std::move(reading);
    if (!items)
        co_return false;
    // A mixed selection becomes checked; only one that is checked throughout becomes unchecked.
    // Checked and unchecked gives false, so both are set to checked; two checked rows give true,
    // so both are cleared.
    bool allChecked = !items->isEmpty();
    QStringList ids;
    for (const ShoppingListItem& item : *items) {
        allChecked = allChecked && item.isChecked;
        ids.append(item.id);
    }
    auto writing = guardedWrite(m_parts.shopping.setItemsChecked(ids, !allChecked), QStringLiteral("Mark"));
    const bool ok = co_await std::move(writing);
    if (ok)
        selection.clear();
    // Also false when the controller ended during the write, even though the rows were written.
    co_return ok && !life.expired();
}

QCoro::Task<QList<ShoppingList>> ShoppingScreenController::moveTargets()
{
    // Current list and rights service are taken before the wait, so the loop does not need the
    // controller. An exception from the read is not caught here and reaches the awaiting caller.
    const QString current = m_listId;
    const CollabService& collab = m_parts.collab;
    auto reading = m_parts.shopping.getAllLists();
    const QList<ShoppingList> lists = co_await std::move(reading);
    QList<ShoppingList> targets;
    for (const ShoppingList& list : lists) {
        if (list.id != current && collab.canEdit(list.id))
            targets.append(list);
    }
    co_return targets;
}

QCoro::Task<std::optional<int>> ShoppingScreenController::bulkMoveToList(QString targetListId)
{
    ShoppingSelectionNotifier& selection = m_parts.selection;
    std::optional<int> moved;
    try {
        auto moving = m_parts.shopping.moveItemsToList(selection.ids(), m_listId, targetListId);
        moved = co_await std::move(moving);
    } catch (...) {
        logFailure(QStringLiteral("Move"), std::current_exception());
    }
    // Tests whether there is an answer, not its value: a move of 0 rows is still a success and
    // clears the selection.
    if (moved)
        selection.clear();
    co_return moved;
}

QCoro::Task<bool> ShoppingScreenController::bulkChangeCategory(QString categoryId)
{
    const std::weak_ptr<int> life = m_life;
    ShoppingSelectionNotifier& selection = m_parts.selection;
    auto reading = selectedItems();
    const std::optional<QList<ShoppingListItem>> items = co_await std::move(reading);
    if (!items)
        co_return false;
    // The two lists run in parallel: the key at an index belongs to the item id at the same index.
    QStringList ids;
    QStringList keys;
    for (const ShoppingListItem& item : *items) {
        ids.append(item.id);
        keys.append(mappingKeyOf(item.name));
    }
    auto writing = guardedWrite(m_parts.shopping.setItemsCategory(ids, keys, categoryId), QStringLiteral("Bulk category"));
    const bool ok = co_await std::move(writing);
    if (!ok)
        co_return false;
    selection.clear();
    // Only the reload needs a living controller; the write has succeeded either way, so the answer
    // stays true.
    if (!life.expired()) {
        auto reloading = loadUserMappings();
        co_await std::move(reloading);
    }
    co_return true;
}

QCoro::Task<std::optional<QList<ShoppingListItem>>> ShoppingScreenController::bulkDelete()
{
    ShoppingSelectionNotifier& selection = m_parts.selection;
    ShoppingDao& dao = m_parts.shopping;
    auto reading = selectedItems();
    const std::optional<QList<ShoppingListItem>> items = co_await std::move(reading);
    // A failed read ends here, before any delete is tried, and looks the same to the caller as a
    // failed delete.
    if (!items)
        co_return std::nullopt;
    std::optional<QList<ShoppingListItem>> deleted;
    try {
        QStringList ids;
        for (const ShoppingListItem& item : *items)
            ids.append(item.id);
        auto deleting = dao.deleteItems(ids);
        // The DAO hands back the rows it deleted; the caller keeps them and passes them to
        // restore() for an undo.
        deleted = co_await std::move(deleting);
    } catch (...) {
        logFailure(QStringLiteral("Bulk delete"), std::current_exception());
    }
    if (deleted)
        selection.clear();
    co_return deleted;
}

QCoro::Task<bool> ShoppingScreenController::restore(QList<ShoppingListItem> rows)
{
    // m_items is not touched here; the returned rows reach the screen through the item stream.
    auto writing = guardedWrite(m_parts.shopping.restoreItems(std::move(rows)), QStringLiteral("Undo"));
    co_return co_await std::move(writing);
}

} // namespace quillmere

#include "moc_shopping_screen_controller.cpp"
