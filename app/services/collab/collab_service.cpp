/*
 * Keeps the collaboration state in memory and mirrors it to the preferences as string lists and
 * JSON texts. load fills the members; after that the queries answer from memory alone, apart from
 * the push cursor, which is read from the preferences. A change sets the members first, then saves
 * them, and for memberships and access raises the revision that listeners follow. The memory
 * therefore holds the new state even when the returned result reports a failed save.
 * buildListSnapshot stands apart and reads the database.
 */
#include "services/collab/collab_service.h"

#include "database/app_database.h"
#include "database/shopping_dao.h"
#include "utils/iso8601.h"
#include "utils/json_reader.h"

namespace quillmere {

const QString CollabService::listIdsKey = QStringLiteral("collabListIds");
const QString CollabService::listPermissionsKey = QStringLiteral("collabPermissions");
const QString CollabService::cookbookPermissionsKey = QStringLiteral("collabCookbookPerms");
const QString CollabService::cookbookOwnersKey = QStringLiteral("collabCookbookOwners");
const QString CollabService::dirtyRecipesKey = QStringLiteral("collabDirtyCookbookRecipes");

namespace {

// None for a missing key, unreadable JSON or a value that is not an object; load treats these
// alike.
std::optional<Json> storedObject(const PreferenceStore& preferences, const QString& key)
{
    const std::optional<QString> text = preferences.readString(key).value;
    if (!text)
        return std::nullopt;
    JsonParseResult parsed = parseJson(QStringView(*text));
    if (!parsed.ok() || !parsed.value.is_object())
        return std::nullopt;
    return std::move(parsed.value);
}

// None unless every value is a text.
std::optional<std::map<QString, QString>> wordMap(const std::optional<Json>& object)
{
    if (!object)
        return std::nullopt;
    std::map<QString, QString> out;
    for (auto entry = object->begin(); entry != object->end(); ++entry) {
        if (!entry.value().is_string())
            return std::nullopt;
        out[fromUtf8String(entry.key())] = fromUtf8String(entry.value().get_ref<const std::string&>());
    }
    return out;
}

// Whatever does not read as a present text becomes none, so callers need not tell absent from
// null.
std::optional<QString> textOrNull(const Json& owner, std::string_view key)
{
    const JsonField<QString> field = readJsonText(owner, key);
    return field.isPresent() ? std::optional<QString>(field.value) : std::nullopt;
}

// None unless every value is an object of texts and nulls.
std::optional<std::map<QString, CollabOwner>> ownerMap(const std::optional<Json>& object)
{
    if (!object)
        return std::nullopt;
    std::map<QString, CollabOwner> out;
    for (auto entry = object->begin(); entry != object->end(); ++entry) {
        const Json& owner = entry.value();
        if (!owner.is_object())
            return std::nullopt;
        // Iterating over a Json object gives its values, so members that are not read below are
        // checked as well.
        for (const Json& field : owner)
            if (!field.is_string() && !field.is_null())
                return std::nullopt;
        out[fromUtf8String(entry.key())] = {textOrNull(owner, "id"), textOrNull(owner, "name"), textOrNull(owner, "avatarUrl")};
    }
    return out;
}

// Writes an explicit null instead of leaving the key out; ownerMap accepts it and reads it back as
// none.
Json orNull(const std::optional<QString>& text)
{
    return text ? toJson(*text) : Json(nullptr);
}

// The counterpart of wordMap: every value is written as a text, so the stored form passes that
// check on the next load.
QString wordsText(const std::map<QString, QString>& words)
{
    Json object = Json::object();
    for (const auto& [id, word] : words)
        object[toUtf8String(id)] = toJson(word);
    return writeJsonText(object);
}

QString ownersText(const std::map<QString, CollabOwner>& owners)
{
    Json object = Json::object();
    for (const auto& [id, owner] : owners)
        object[toUtf8String(id)] = Json{{"id", orNull(owner.id)}, {"name", orNull(owner.name)}, {"avatarUrl", orNull(owner.avatarUrl)}};
    return writeJsonText(object);
}

} // namespace

CollabService::CollabService(PreferenceStore& preferences, QObject* parent) : QObject(parent), m_preferences(preferences)
{
}

void CollabService::setDatabase(AppDatabase* database)
{
    m_database = database;
}

// Can be null, so callers test it, and test again after an await.
AppDatabase* CollabService::database() const
{
    return m_database.data();
}

// An unreadable map leaves the member as it was, while a missing string list becomes empty. The
// revision rises in either case, so listeners refresh after each load.
void CollabService::load()
{
    m_listIds = m_preferences.readStringList(listIdsKey).value.value_or(QStringList());
    if (auto words = wordMap(storedObject(m_preferences, listPermissionsKey)))
        m_listPermissions = std::move(*words);
    if (auto words = wordMap(storedObject(m_preferences, cookbookPermissionsKey)))
        m_cookbookPermissions = std::move(*words);
    if (auto owners = ownerMap(storedObject(m_preferences, cookbookOwnersKey)))
        m_cookbookOwners = std::move(*owners);
    m_dirtyRecipeIds = m_preferences.readStringList(dirtyRecipesKey).value.value_or(QStringList());
    bump();
}

bool CollabService::isCollab(const QString& listId) const
{
    return m_listIds.contains(listId);
}

std::optional<QString> CollabService::permissionFor(const QString& listId) const
{
    const auto found = m_listPermissions.find(listId);
    return found == m_listPermissions.end() ? std::nullopt : std::optional<QString>(found->second);
}

// A list without a word is unrestricted, which covers lists that are not shared. With a word, only
// "full" and "add" allow editing.
bool CollabService::canEdit(const QString& listId) const
{
    const std::optional<QString> word = permissionFor(listId);
    return !word || *word == u"full" || *word == u"add";
}

// Refuses only "read", so a word that is none of "full", "add" and "read" allows checking items
// but not editing them.
bool CollabService::canCheck(const QString& listId) const
{
    const std::optional<QString> word = permissionFor(listId);
    return !word || *word != u"read";
}

bool CollabService::isCollabCookbook(const QString& cookbookId) const
{
    return m_cookbookPermissions.contains(cookbookId);
}

// Unlike canEdit, an id without an entry gives false here, so this answers only for cookbooks
// shared with the user.
bool CollabService::canEditCookbook(const QString& cookbookId) const
{
    const auto found = m_cookbookPermissions.find(cookbookId);
    return found != m_cookbookPermissions.end() && (found->second == u"edit" || found->second == u"add");
}

QSet<QString> CollabService::collabCookbookIds() const
{
    QSet<QString> ids;
    for (const auto& entry : m_cookbookPermissions)
        ids.insert(entry.first);
    return ids;
}

std::optional<CollabOwner> CollabService::cookbookOwner(const QString& cookbookId) const
{
    const auto found = m_cookbookOwners.find(cookbookId);
    return found == m_cookbookOwners.end() ? std::nullopt : std::optional<CollabOwner>(found->second);
}

// Marking a list again replaces its word without repeating its id. It saves and raises the
// revision even if nothing changed.
PreferenceWriteResult CollabService::markCollab(const QString& listId, const QString& permission)
{
    QStringList ids = m_listIds;
    if (!ids.contains(listId))
        ids.append(listId);
    std::map<QString, QString> words = m_listPermissions;
    words[listId] = permission;
    m_listIds = std::move(ids);
    m_listPermissions = std::move(words);
    return persistMembership();
}

std::optional<qint64> CollabService::channelPushCursorMs() const
{
    // Written by CollabChannel under its pushCursorKey.
    const std::optional<QString> text = m_preferences.readString(QStringLiteral("collabPushCursor")).value;
    return text ? parseIso8601Ms(*text) : std::nullopt;
}

// Makes the given map the whole membership: lists it does not name stop being collaborative. Held
// ids b, a, c with words for a, c, d become a, c, d: the kept ones in their old order, then the
// new ones.
PreferenceWriteResult CollabService::replaceListPermissions(const std::map<QString, QString>& permissions)
{
    const QSet<QString> held(m_listIds.cbegin(), m_listIds.cend());
    QSet<QString> named;
    for (const auto& entry : permissions)
        named.insert(entry.first);
    // The ids are compared too, because equal words alone would miss an id held without a word.
    // When both match, nothing is written and listeners are not woken.
    if (permissions == m_listPermissions && held == named)
        return {};
    QStringList ids;
    // The second test drops an id that the held list contains twice.
    for (const QString& id : m_listIds)
        if (named.contains(id) && !ids.contains(id))
            ids.append(id);
    for (const auto& entry : permissions)
        if (!ids.contains(entry.first))
            ids.append(entry.first);
    m_listIds = std::move(ids);
    m_listPermissions = permissions;
    return persistMembership();
}

PreferenceWriteResult CollabService::markCollabCookbook(const QString& cookbookId, const QString& permission,
    const std::optional<QString>& ownerAvatarUrl, const std::optional<QString>& ownerId,
    const std::optional<QString>& ownerName)
{
    std::map<QString, QString> words = m_cookbookPermissions;
    words[cookbookId] = permission;
    m_cookbookPermissions = std::move(words);
    // Without an owner id the owner held for this cookbook, if there is one, stays.
    if (ownerId) {
        std::map<QString, CollabOwner> owners = m_cookbookOwners;
        owners[cookbookId] = {ownerId, ownerName, ownerAvatarUrl};
        m_cookbookOwners = std::move(owners);
    }
    return persistCookbookAccess();
}

// Replaces all cookbook access with what the shares say, so a cookbook missing from them is no
// longer shared. When two shares name one resource, the later permission wins.
PreferenceWriteResult CollabService::setCookbookAccess(const QList<Json>& shares)
{
    std::map<QString, QString> words;
    std::map<QString, CollabOwner> owners;
    for (const Json& share : shares) {
        const JsonField<QString> resourceId = readJsonText(share, "resourceId");
        if (!resourceId.isPresent())
            continue;
        const JsonField<QString> permission = readJsonText(share, "permission");
        // A share without a permission gets the narrowest word, which canEditCookbook refuses.
        words[resourceId.value] = permission.isPresent() ? permission.value : QStringLiteral("read");
        if (const std::optional<QString> ownerId = textOrNull(share, "ownerId"))
            owners[resourceId.value] = {ownerId, textOrNull(share, "ownerName"), textOrNull(share, "ownerAvatarUrl")};
    }
    // Compared before the move below overwrites the old words. Owners are saved either way, but
    // only changed permissions raise the revision.
    const bool changed = words != m_cookbookPermissions;
    m_cookbookPermissions = std::move(words);
    m_cookbookOwners = std::move(owners);
    return persistCookbookAccess(changed);
}

// The order of marking is kept and a repeated mark writes nothing. Dirty marks do not raise the
// revision.
PreferenceWriteResult CollabService::markRecipeDirty(const QString& recipeId)
{
    if (m_dirtyRecipeIds.contains(recipeId))
        return {};
    QStringList ids = m_dirtyRecipeIds;
    ids.append(recipeId);
    m_dirtyRecipeIds = std::move(ids);
    return m_preferences.write(PreferenceChange::set(dirtyRecipesKey, m_dirtyRecipeIds));
}

PreferenceWriteResult CollabService::unmarkRecipesDirty(const QStringList& recipeIds)
{
    QStringList ids;
    for (const QString& id : m_dirtyRecipeIds)
        if (!recipeIds.contains(id))
            ids.append(id);
    // `ids` is the held list with matches left out, so equal sizes mean nothing was removed: r1,
    // r2 without r3 is still 2, and the write is skipped.
    if (ids.size() == m_dirtyRecipeIds.size())
        return {};
    m_dirtyRecipeIds = std::move(ids);
    return m_preferences.write(PreferenceChange::set(dirtyRecipesKey, m_dirtyRecipeIds));
}

// Ids and words go in one apply call, since they describe the same membership. The revision rises
// even if saving failed, because the members have already changed.
PreferenceWriteResult CollabService::persistMembership()
{
    PreferenceWriteResult result = m_preferences.apply({PreferenceChange::set(listIdsKey, m_listIds),
        PreferenceChange::set(listPermissionsKey, wordsText(m_listPermissions))});
    bump();
    return result;
}

PreferenceWriteResult CollabService::persistCookbookAccess(bool bumpRevision)
{
    PreferenceWriteResult result = m_preferences.apply({PreferenceChange::set(cookbookPermissionsKey, wordsText(m_cookbookPermissions)),
        PreferenceChange::set(cookbookOwnersKey, ownersText(m_cookbookOwners))});
    if (bumpRevision)
        bump();
    return result;
}

// Raised before the signal, so a listener that receives the number also finds the new state in the
// members.
void CollabService::bump()
{
    ++m_revision;
    emit revisionChanged(m_revision);
}

// The id is taken by value because a coroutine may outlive its caller's string across the awaits.
// None means there is no database or no such list.
QCoro::Task<std::optional<Json>> CollabService::buildListSnapshot(QString listId) const
{
    // A guarded pointer becomes null when the database object is destroyed, which is why it is
    // tested again after the first await.
    const QPointer<AppDatabase> database = m_database;
    if (!database)
        co_return std::nullopt;
    const ShoppingDao dao(*database);
    const std::optional<ShoppingList> list = co_await dao.getListById(listId);
    if (!list || !database)
        co_return std::nullopt;
    const QList<ShoppingListItem> items = co_await dao.getItemsForList(listId);
    Json itemsJson = Json::array();
    for (const ShoppingListItem& item : items) {
        // Items marked as deleted are still in the table's rows but do not belong in the snapshot.
        if (item.deletedAt)
            continue;
        itemsJson.push_back(Json{{"id", toUtf8String(item.id)}, {"name", toUtf8String(item.name)},
            {"quantity", orNull(item.quantity)}, {"unit", orNull(item.unit)}, {"isChecked", item.isChecked},
            {"note", orNull(item.note)}, {"sortOrder", item.sortOrder}});
    }
    co_return Json{{"name", toUtf8String(list->name)}, {"color", orNull(list->color)}, {"items", std::move(itemsJson)}};
}

} // namespace quillmere

#include "moc_collab_service.cpp"
