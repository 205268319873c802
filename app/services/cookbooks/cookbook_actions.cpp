/*
 * Runs the cookbook actions as coroutines over the database and the account, family, community and
 * collaboration services, and turns outcomes into result values. Delete, merge and publish catch
 * database exceptions and report them as a failed result, while the plain reads let them through
 * to the awaiting caller. Publishing gathers recipes from the database, maps them to JSON and
 * hands one request to the community service. The coroutines use members after suspending, so the
 * object they run on must live until the task ends.
 */
#include "services/cookbooks/cookbook_actions.h"

#include "database/app_database.h"
#include "database/cookbook_dao.h"
#include "database/cookbook_merge.h"
#include "database/database_error.h"
#include "database/recipe_dao.h"
#include "services/account/auth_service.h"
#include "services/collab/collab_service.h"
#include "services/community/community_service.h"
#include "services/cookbooks/cookbook_selection.h"
#include "services/family/family_service.h"
#include "services/images/image_paths.h"
#include "utils/diagnostics.h"
#include "utils/id_stamps.h"
#include "utils/json_or_null.h"

namespace quillmere {

namespace {

QString errorText(const std::exception& error)
{
    // A DatabaseError is asked for its own message; another exception's what() is read as UTF-8.
    if (const auto* database = dynamic_cast<const DatabaseError*>(&error))
        return database->message();
    return QString::fromUtf8(error.what());
}

} // namespace

CookbookActions::CookbookActions(AppDatabase& database, const AuthService& auth, const FamilyService& family,
    const CommunityService& community, const CollabService& collab)
    : m_db(&database), m_auth(&auth), m_family(&family), m_community(&community), m_collab(&collab)
{
}

bool CookbookActions::isSignedIn() const
{
    return m_auth->isSignedIn();
}

bool CookbookActions::mayChange(const QString& cookbookId) const
{
    // The edit right is asked only for a collaboration cookbook; one that is not shared this way
    // may be changed without it.
    return !m_collab->isCollabCookbook(cookbookId) || m_collab->canEditCookbook(cookbookId);
}

QCoro::Task<CookbookDeleteResult> CookbookActions::deleteCookbook(QString cookbookId) const
{
    const CookbookDao cookbooks(*m_db);
    CookbookDeleteResult result;
    try {
        const QList<Cookbook> before = co_await cookbooks.getAllCookbooks();
        // Asked before anything is written: a list holding just this id gives no successor, so the
        // delete is refused. An empty list is refused the same way.
        if (!cookbookAfterRemoving(before, cookbookId)) {
            result.status = CookbookDeleteResult::Status::onlyCookbook;
            co_return result;
        }
        co_await cookbooks.deleteCookbook(cookbookId);
        // The list is read again because it may have changed while the delete was awaited. The
        // successor comes from this newer list and can be none.
        const QList<Cookbook> after = co_await cookbooks.getAllCookbooks();
        result.nextSelection = cookbookAfterRemoving(after, cookbookId);
        result.status = CookbookDeleteResult::Status::deleted;
    } catch (const std::exception& error) {
        result.status = CookbookDeleteResult::Status::failed;
        result.error = errorText(error);
        result.failure = std::current_exception();
        logLine(u"Cookbooks", QStringLiteral("delete failed: ") + result.error);
    }
    co_return result;
}

// The cookbooks are read one after another, so the result follows the order of the ids, and an id
// passed twice contributes its recipes twice. A failed read throws to the caller, with no partial
// list.
QCoro::Task<QList<Recipe>> CookbookActions::gatherForMerge(QStringList cookbookIds) const
{
    const RecipeDao recipes(*m_db);
    QList<Recipe> gathered;
    for (const QString& id : cookbookIds)
        gathered.append(co_await recipes.getRecipesForCookbook(id));
    co_return gathered;
}

QCoro::Task<CookbookMergeResult> CookbookActions::merge(QList<Recipe> recipes, QString name) const
{
    CookbookMergeWrite write;
    write.cookbookId = m_db->idStamps().nextId(QStringLiteral("cookbook_"));
    write.name = std::move(name);
    write.recipeStampMs = m_db->idStamps().next();
    // Only the ids are passed on, in the order given; the other fields of the gathered recipes
    // play no part in the write.
    for (const Recipe& recipe : recipes)
        write.recipeIds.append(recipe.id);
    CookbookMergeResult result;
    // The id is copied before the write is moved away below. It is therefore filled in even when
    // the merge fails, so check ok before using it.
    result.cookbookId = write.cookbookId;
    try {
        auto writing = mergeIntoNewCookbook(*m_db, std::move(write));
        co_await writing;
        result.ok = true;
    } catch (const std::exception& error) {
        result.error = errorText(error);
        result.failure = std::current_exception();
        logLine(u"Cookbooks", QStringLiteral("merge failed: ") + result.error);
    }
    co_return result;
}

QCoro::Task<CookbookLinkResult> CookbookActions::createOneTimeLink(QString cookbookId) const
{
    if (!m_auth->isSignedIn())
        co_return CookbookLinkResult{CookbookLinkResult::Status::signedOut, std::nullopt};
    auto creating = m_family->createShareLink(QStringLiteral("cookbook"), cookbookId);
    std::optional<ShareLinkInfo> link = co_await std::move(creating);
    // An absent link is the one failure turned into a status here; an exception from the service
    // would reach the caller.
    if (!link)
        co_return CookbookLinkResult{CookbookLinkResult::Status::failed, std::nullopt};
    co_return CookbookLinkResult{CookbookLinkResult::Status::created, std::move(link)};
}

QCoro::Task<qint64> CookbookActions::liveRecipeCount(QString cookbookId) const
{
    const RecipeDao recipes(*m_db);
    auto counting = recipes.getRecipeCountForCookbook(cookbookId);
    co_return co_await std::move(counting);
}

QCoro::Task<CookbookPublishOutcome> CookbookActions::publish(Cookbook cookbook) const
{
    // Tested before the database is read, so a signed-out user costs no queries.
    if (!m_auth->isSignedIn())
        co_return CookbookPublishOutcome{CookbookPublishOutcome::Status::signedOut, {}};
    const RecipeDao recipes(*m_db);
    CommunityPublishRequest request;
    request.title = cookbook.name;
    request.description = cookbook.description;
    // A cookbook has no separate server path to offer, so its own image path alone decides whether
    // a cover goes out.
    request.imagePath = shareablePicture(std::nullopt, cookbook.imagePath);
    try {
        const QList<Recipe> live = co_await recipes.getRecipesForCookbook(cookbook.id);
        for (const Recipe& recipe : live) {
            // The list holds plain recipe rows; ingredients, steps and tags need this second read.
            // A recipe that has vanished since the list was read gives none and is left out, so
            // fewer recipes may be sent than were listed.
            const std::optional<RecipeWithChildren> whole = co_await recipes.getRecipeWithChildren(recipe.id);
            if (whole)
                request.recipes.push_back(publicationRecipeMap(*whole));
        }
    } catch (const std::exception& error) {
        // The detail of a read failure goes to the log alone; the outcome's error stays empty,
        // which selects the general failure text. Nothing has been sent at this point.
        logLine(u"Cookbooks", QStringLiteral("publish read failed: ") + errorText(error));
        co_return CookbookPublishOutcome{CookbookPublishOutcome::Status::failed, {}};
    }
    auto publishing = m_community->publish(std::move(request));
    const CommunityPublishResult result = co_await std::move(publishing);
    if (result.success)
        co_return CookbookPublishOutcome{CookbookPublishOutcome::Status::published, {}};
    co_return CookbookPublishOutcome{CookbookPublishOutcome::Status::failed, result.error};
}

Json CookbookActions::publicationRecipeMap(const RecipeWithChildren& whole)
{
    const Recipe& recipe = whole.recipe;
    Json map = Json::object();
    map["title"] = toJson(recipe.title);
    // An optional field without a value still gets its key, so the key set is the same for a
    // sparse recipe as for a full one.
    map["description"] = toJsonOrNull(recipe.description);
    map["servings"] = toJsonOrNull(recipe.servings);
    map["prepTimeMinutes"] = toJsonOrNull(recipe.prepTimeMinutes);
    map["cookTimeMinutes"] = toJsonOrNull(recipe.cookTimeMinutes);
    map["sourceUrl"] = toJsonOrNull(recipe.sourceUrl);
    // The server path is preferred, and a path that exists only on this device is dropped here, so
    // it never enters the map.
    map["imagePath"] = toJsonOrNull(shareablePicture(recipe.imageServerPath, recipe.imagePath));
    map["rating"] = toJsonOrNull(recipe.rating);
    map["notes"] = toJsonOrNull(recipe.notes);
    map["nutritionJson"] = toJsonOrNull(recipe.nutritionJson);
    Json ingredients = Json::array();
    // Rows keep the order they were loaded in; nothing is sorted here, and sortOrder travels with
    // each row. The steps below are treated alike.
    for (const Ingredient& line : whole.ingredients) {
        Json row = Json::object();
        row["sortOrder"] = line.sortOrder;
        row["amount"] = toJsonOrNull(line.amount);
        row["unit"] = toJsonOrNull(line.unit);
        row["name"] = toJson(line.name);
        row["notes"] = toJsonOrNull(line.notes);
        ingredients.push_back(std::move(row));
    }
    map["ingredients"] = std::move(ingredients);
    Json steps = Json::array();
    for (const Step& step : whole.steps) {
        Json row = Json::object();
        row["sortOrder"] = step.sortOrder;
        row["instruction"] = toJson(step.instruction);
        row["durationMinutes"] = toJsonOrNull(step.durationMinutes);
        steps.push_back(std::move(row));
    }
    map["steps"] = std::move(steps);
    Json tags = Json::array();
    for (const Tag& tag : whole.tags)
        tags.push_back(toJson(tag.name));
    map["tags"] = std::move(tags);
    return map;
}

std::optional<QString> CookbookActions::shareablePicture(const std::optional<QString>& serverPath,
    const std::optional<QString>& path)
{
    // A server path that is present but is no server key does not end the search; the ordinary
    // path is still tried.
    if (serverPath && isServerPath(*serverPath))
        return serverPath;
    if (!path || path->isEmpty())
        return std::nullopt;
    if (isServerPath(*path) || path->startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return path;
    return std::nullopt;
}

} // namespace quillmere
