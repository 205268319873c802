#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

#include "database/schema_rows.h"
#include "services/sync/pull_apply_context.h"
#include "utils/json.h"

namespace quillmere {

class PulledRow;
class SqliteConnection;

// The recipe step of a pulled page: each accepted recipe replaces the local one wholesale with
// its ingredients, steps, tags and sub-recipe links, except for what only this device has: a
// photo not uploaded yet, downloaded step photos and the later last-viewed time. A pulled photo
// path that is neither a server key nor a file in the app's own picture folders is dropped, so
// a peer cannot point the photo upload at any other file. Runs on the database worker inside
// the page's transaction.
class PullRecipeStep {
public:
    static constexpr qsizetype ingredientNameLimit = 200;

    // `pictureFolders`: canonical paths of the folders the app keeps pictures in.
    PullRecipeStep(SqliteConnection& connection, const PullApplyContext& context, const QStringList& pictureFolders)
        : m_connection(connection), m_context(context), m_pictureFolders(pictureFolders)
    {
    }

    qint64 apply(const Json* value, const std::optional<QSet<QString>>& skipRecipeIds);

private:
    struct Photo {
        std::optional<QString> path;
        std::optional<QString> serverPath;
    };
    // What the pull keeps or compares of a stored recipe; everything else it replaces.
    struct LocalRecipe {
        std::optional<QString> imagePath;
        std::optional<QString> imageServerPath;
        std::optional<QDateTime> lastViewedAt;
        std::optional<QDateTime> updatedAt;
    };
    struct LocalStepPhotos {
        QHash<QString, QString> downloaded; // server path -> local file
        QHash<qint64, QString> waiting;     // sort order -> local file not uploaded yet
    };

    void loadLocal(const QStringList& ids);
    Photo recipePhoto(const std::optional<QString>& pulled, const LocalRecipe* local) const;
    std::optional<QString> foreignPath(const QString& path) const;
    void writeIngredients(const QString& recipeId, const Json& list);
    void writeSteps(const QString& recipeId, const Json& list, bool hasLocal);
    void writeTags(const QString& recipeId, const Json& list);
    void writeLinks(const QString& recipeId, const Json& list);
    LocalStepPhotos localStepPhotos(const QString& recipeId);

    SqliteConnection& m_connection;
    const PullApplyContext& m_context;
    const QStringList& m_pictureFolders;
    QHash<QString, LocalRecipe> m_local;
    QSet<QString> m_tagIds;
};

} // namespace quillmere
