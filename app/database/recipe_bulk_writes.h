#pragma once

#include "database/db_context.h"
#include "database/schema_rows.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;

// What a bulk write did: every id written, or nothing because one of them lies in a cookbook
// the caller may not change, or nothing because one of them links a live sub-recipe and the
// caller asked to hear of that first. The copies' ids in the order of their sources.
struct RecipeBulkWriteResult {
    bool refused = false;
    bool linked = false;
    QStringList copyIds;
};

// The writes of the library's bulk actions, each one worker job and one transaction however
// many recipes it touches: a failure anywhere (a database error, a source trashed meanwhile)
// leaves every row as it was, and the tables are announced once, after the commit, so open lists
// re-run once per action. Ids travel as one JSON array bound through json_each. Holds nothing but
// the database; used from the UI thread, every statement runs on the database worker. Errors of
// the database reach the caller unchanged.
class RecipeBulkWrites {
public:
    explicit RecipeBulkWrites(AppDatabase& database) : m_db(database) {}

    // Whether any of the recipes links at least one live recipe: from the live links' sources when
    // they are few, else in one query over the ids.
    QCoro::Task<bool> anyHasLinkedSubRecipes(QStringList ids, DbContext context = {}) const;
    // Whether any of the recipes, trashed or not, lies in one of the cookbooks.
    QCoro::Task<bool> anyInCookbooks(QStringList ids, QSet<QString> cookbookIds, DbContext context = {}) const;
    // Sets the present columns of `fields` (and updated_at, now) on every recipe, in one
    // statement; refuses the whole when one of them lies in a `locked` cookbook.
    QCoro::Task<RecipeBulkWriteResult> updateEach(QStringList ids, RecipesCompanion fields, QSet<QString> locked,
        DbContext context = {}) const;
    // updateEach after the question of anyHasLinkedSubRecipes, asked in the same transaction:
    // when a recipe links a live sub-recipe nothing is written and the answer says linked. Saves
    // the caller a round trip before the writes when there is no sub-recipe to ask about: back on
    // the UI thread the writes would wait behind the repaint the closed picker leaves.
    // `writing` runs on the calling thread, before the result arrives, when the question has found
    // none and the writes go ahead (a refusal or a failure may still follow).
    QCoro::Task<RecipeBulkWriteResult> updateEachUnlessLinked(QStringList ids, RecipesCompanion fields,
        QSet<QString> locked, std::function<void()> writing, DbContext context = {}) const;
    // Copies every recipe into the cookbook as RecipeDao::duplicateRecipe does, each with an id
    // stamp of its own, so copies made within one millisecond never collide.
    QCoro::Task<RecipeBulkWriteResult> duplicateEach(QStringList ids, QString targetCookbookId,
        DbContext context = {}) const;

private:
    AppDatabase& m_db;
};

} // namespace quillmere
