#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "database/sync_push_dao.h"
#include "services/sync/foreign_ids.h"
#include "utils/json.h"

namespace quillmere {

class AppDatabase;
class CollabService;

// Everything of one push but the recipe bodies, read at once: the recipe ids in push order, the
// small tables as row objects, the pending deletions, and the ids pushed per payload key.
struct PushPlan {
    QStringList recipeIds;
    Json cookbooks = Json::array();
    Json categories = Json::array();
    Json customCategories = Json::array();
    Json customCourses = Json::array();
    Json tags = Json::array();
    Json shoppingCategories = Json::array();
    Json mealPlans = Json::array();
    Json shoppingLists = Json::array();
    Json shoppingListItems = Json::array();
    Json deletions = Json::array();
    // Payload key -> ids of its row objects; recipes count once, their children not at all.
    std::map<QString, QSet<QString>> pushedIds;

    // The pushed rows and the pending deletions.
    qsizetype pushedCount() const;
};

// Collects the local rows a push sends and turns them into the wire's row objects: rows
// changed since the push mark (all on a full run), without what belongs to other accounts
// (cookbooks with a shared owner and their recipes and custom taxonomy, foreign ids,
// collaborative lists and their item deletions, which the lists' channel carries, items
// without a name), recipes ordered
// so sub-recipes come first. Recipes are serialised on request, a chunk at a time, so a push of
// a large library never holds all of it; a recipe deleted before its chunk is read is left out
// (its tombstone travels with the next run). UI thread; the reads and the recipes' text run on
// the database worker, the other rows become wire objects on a worker.
class PushPayloadBuilder {
public:
    static constexpr int chunkSize = 100;
    static constexpr int childBatchSize = 500;

    PushPayloadBuilder(AppDatabase& database, const CollabService& collab);

    // The mark rows are compared with: the push mark minus 3 s, in whole seconds (the time
    // columns hold whole seconds, so a fraction would only hide rows of the same second).
    static std::optional<qint64> changedAfterSeconds(std::optional<qint64> pushMarkMicros);

    QCoro::Task<PushPlan> plan(std::optional<qint64> pushMarkMicros, ForeignIds foreignIds) const;
    // At least one: an empty push still sends one request.
    static int chunkCount(const PushPlan& plan);
    // The JSON array text of the recipe objects of chunk `index`, in push order, written
    // straight from the rows: a push sends it as it stands.
    QCoro::Task<QByteArray> recipeChunk(const PushPlan& plan, int index) const;
    // The recipe objects of `ids` in that order, children read per batch of childBatchSize ids.
    QCoro::Task<Json> recipes(QStringList ids) const;
    // The whole collection: "cookbooks", "recipes", "categories", "customCategories",
    // "customCourses", "tags", "mealPlans", "shoppingLists", "shoppingListItems",
    // "shoppingCategories", in this order.
    QCoro::Task<Json> collection(const PushPlan& plan) const;

    // The number of ids of each child read since the builder was made, for the batching rule.
    const QList<int>& childBatchSizes() const { return m_childBatchSizes; }

private:
    // The rows of one batch of ids, each recipe with the row ranges of its children.
    struct RecipeBatch {
        using Range = std::pair<qsizetype, qsizetype>;
        struct Children {
            Range ingredients;
            Range steps;
            Range tags;
            Range links;
        };
        RecipeBatch(const QStringList& ids, const SyncPushRecipeRows& rows);

        const QStringList& ids;
        const SyncPushRecipeRows& rows;
        QHash<QString, qsizetype> rowOf;
        std::vector<Children> children;

        // The stored recipes of `ids`, in that order.
        void forEachRecipe(const std::function<void(const Recipe&, const Children&)>& each) const;
    };

    // The JSON array text of the stored recipes of `ids`; runs on the database worker.
    static QByteArray writeRecipes(const QStringList& ids, const SyncPushRecipeRows& rows);
    // Notes a batch of child reads.
    void countBatch(const QStringList& ids) const { m_childBatchSizes.append(int(ids.size())); }

    AppDatabase& m_db;
    const CollabService& m_collab;
    mutable QList<int> m_childBatchSizes;
};

} // namespace quillmere
