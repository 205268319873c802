#pragma once

#include "database/recipe_with_children.h"
#include "database/schema_rows.h"
#include "services/community/community_publish.h"
#include "services/family/share_link_info.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;
class AuthService;
class CollabService;
class CommunityService;
class FamilyService;

struct CookbookDeleteResult {
    enum class Status { deleted, onlyCookbook, failed };
    Status status = Status::failed;
    QString error;
    // The exception behind a failure, for the screen to tell in the user's words.
    std::exception_ptr failure;
    // The cookbook to select when the deleted one was selected.
    std::optional<QString> nextSelection;
};

struct CookbookMergeResult {
    bool ok = false;
    QString cookbookId;
    QString error;
    std::exception_ptr failure;
};

struct CookbookLinkResult {
    enum class Status { created, signedOut, failed };
    Status status = Status::failed;
    std::optional<ShareLinkInfo> link;
};

struct CookbookPublishOutcome {
    enum class Status { published, signedOut, failed };
    Status status = Status::failed;
    QString error; // the service's text; empty reads as "Publish failed"
};

// What the cookbooks screen does to one cookbook: delete, merge, one-time link and publish,
// below the widgets. Holds references to the context's long-lived services only, so a screen
// copies it into the coroutine that runs an action and the action outlives the screen. UI
// thread; the database work runs on its worker.
class CookbookActions {
public:
    static constexpr int kMinPublishRecipes = 10;

    CookbookActions(AppDatabase& database, const AuthService& auth, const FamilyService& family,
        const CommunityService& community, const CollabService& collab);

    bool isSignedIn() const;
    // Shared cookbooks the user may only view cannot be edited or deleted here; the server
    // refuses it anyway.
    bool mayChange(const QString& cookbookId) const;

    // Refuses the only cookbook left; else deletes it (its recipes to the trash) and names the
    // first remaining cookbook by name.
    QCoro::Task<CookbookDeleteResult> deleteCookbook(QString cookbookId) const;

    // The live recipes of each cookbook in turn, each cookbook's by title.
    QCoro::Task<QList<Recipe>> gatherForMerge(QStringList cookbookIds) const;
    // A new cookbook holding copies of the recipes, written whole or not at all.
    QCoro::Task<CookbookMergeResult> merge(QList<Recipe> recipes, QString name) const;

    // Signed out sends nothing. The body carries the type and id alone, never a snapshot.
    QCoro::Task<CookbookLinkResult> createOneTimeLink(QString cookbookId) const;

    QCoro::Task<qint64> liveRecipeCount(QString cookbookId) const;
    // Signed out sends nothing. The cookbook's live recipes by title, each as its publication
    // map, with the cover's picture only when it is no local path.
    QCoro::Task<CookbookPublishOutcome> publish(Cookbook cookbook) const;

    // The 13 keys of one published recipe, in the order the server reads them.
    static Json publicationRecipeMap(const RecipeWithChildren& recipe);
    // A picture that may leave the device: a server key or an https address; else none.
    static std::optional<QString> shareablePicture(const std::optional<QString>& serverPath,
        const std::optional<QString>& path);

private:
    AppDatabase* m_db;
    const AuthService* m_auth;
    const FamilyService* m_family;
    const CommunityService* m_community;
    const CollabService* m_collab;
};

} // namespace quillmere
