#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

#include <qcoro/qcorotask.h>

#include "database/db_context.h"
#include "database/query_watcher.h"
#include "database/schema_rows.h"

namespace quillmere {

class AppDatabase;
class SqliteConnection;

// Access to the library's tags and to which recipes carry them, plus the 20 built-in tags.
// Holds nothing but the database, so any number may exist; AppDatabase keeps one (tagsDao()).
// Used from the UI thread. Every operation that writes more than one statement runs as one
// transaction, so a failure part-way leaves the tags as they were.
class TagsDao {
public:
    explicit TagsDao(AppDatabase& database) : m_db(database) {}

    QCoro::Task<QList<Tag>> getAllTags(DbContext context = {}) const;
    std::unique_ptr<WatchStream<QList<Tag>>> watchAllTags() const;
    QCoro::Task<QList<Tag>> getTagsForRecipe(QString recipeId, DbContext context = {}) const;
    // Recipe id to tag ids over the cookbook's live recipes (untagged ones absent), again after
    // each change to the tags a recipe carries or to the recipes: a list filters by tag with
    // one query, not one per recipe.
    using TagIdsByRecipe = QHash<QString, QSet<QString>>;
    std::unique_ptr<WatchStream<TagIdsByRecipe>> watchTagIdsByRecipe(QString cookbookId) const;
    // Replaces the recipe's whole tag set (an empty list clears it) and moves its updated_at.
    QCoro::Task<void> setTagsForRecipe(QString recipeId, QStringList tagIds, DbContext context = {}) const;
    QCoro::Task<qint64> insertTag(TagsCompanion tag, DbContext context = {}) const;
    // Replaces the stored row with the tag's id and records the edit in the sync journal (also
    // when no row had that id); returns whether a row was replaced.
    QCoro::Task<bool> updateTag(Tag tag, DbContext context = {}) const;
    // Removes the tag from every recipe, deletes it and records its tombstone.
    QCoro::Task<void> deleteTag(QString tagId, DbContext context = {}) const;
    // Gives the tag at position i of `orderedIds` sort order i, in one transaction: only tags not
    // already at their position are written and touched, so a drag announces one change. Returns
    // the number of tags written.
    QCoro::Task<qint64> reorderTags(QStringList orderedIds, DbContext context = {}) const;
    QCoro::Task<bool> hasNoTags(DbContext context = {}) const;
    // Inserts the built-in tags, only when the tags table holds no row at all.
    QCoro::Task<void> seedDefaultTags(DbContext context = {}) const;
    // Deletes every built-in tag and inserts the built-in set again; user tags stay.
    QCoro::Task<void> forceReseedDefaultTags(DbContext context = {}) const;

    static QList<TagsCompanion> builtInTags();
    // Worker side of getTagsForRecipe.
    static QList<Tag> tagsForRecipeOn(SqliteConnection& connection, const QString& recipeId);
    // Worker side of seedDefaultTags, for the seed of a new or wiped database.
    static void seedDefaultTagsOn(SqliteConnection& connection);

private:
    AppDatabase& m_db;
};

} // namespace quillmere
