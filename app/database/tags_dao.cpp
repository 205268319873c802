/*
 * Reads and writes tags and the links between recipes and tags. The coroutine methods hand a
 * lambda or a statement to the database, and the static helpers that take a SqliteConnection do
 * their work inside a job that is already running. Updating, deleting and reordering tags write
 * their sync journal entry in the same transaction as the row change, so one is not stored without
 * the other. Both ways of seeding the built-in tags go through the same insert helper, which
 * relies on its caller for the transaction.
 */
#include "database/tags_dao.h"

#include "database/app_database.h"
#include "database/journal_clock.h"
#include "database/sqlite_connection.h"
#include "database/sync_journal.h"
#include "utils/clock.h"

namespace quillmere {

namespace {

// Text is held as UTF-8 literals, so builtInTags() must decode it with fromUtf8; a Latin-1
// conversion would break the emoji icons.
struct BuiltInTag {
    const char* id;
    const char* name;
    const char* color;
    const char* icon;
    qint64 sortOrder;
};

// Sort orders leave gaps between the three groups (diet, occasion, audience).
const BuiltInTag k_builtInTags[] = {
    {"tag_vegan", "Vegan", "#4CAF50", "🌱", 0},
    {"tag_vegetarian", "Vegetarian", "#8BC34A", "🥬", 1},
    {"tag_gluten_free", "Gluten-Free", "#FF9800", "🌾", 2},
    {"tag_dairy_free", "Dairy-Free", "#2196F3", "🥛", 3},
    {"tag_keto", "Keto", "#9C27B0", "🥑", 4},
    {"tag_paleo", "Paleo", "#795548", "🥩", 5},
    {"tag_low_carb", "Low Carb", "#00BCD4", "📉", 6},
    {"tag_nut_free", "Nut-Free", "#FF5722", "🥜", 7},
    {"tag_quick", "Quick & Easy", "#4CAF50", "⚡", 10},
    {"tag_meal_prep", "Meal Prep", "#3F51B5", "📦", 11},
    {"tag_weeknight", "Weeknight Dinner", "#607D8B", "🌙", 12},
    {"tag_weekend", "Weekend Project", "#FFC107", "\u2600\uFE0F", 13},
    {"tag_comfort", "Comfort Food", "#FF5722", "🔥", 14},
    {"tag_healthy", "Healthy", "#4CAF50", "💪", 15},
    {"tag_family", "Family Favorite", "#E91E63", "\u2764\uFE0F", 20},
    {"tag_crowd", "Crowd Pleaser", "#9C27B0", "🎉", 21},
    {"tag_budget", "Budget Friendly", "#4CAF50", "💰", 22},
    {"tag_kid", "Kid Friendly", "#FF9800", "👶", 23},
    {"tag_spicy", "Spicy", "#F44336", "\U0001F336\uFE0F", 24},
    {"tag_one_pot", "One Pot", "#795548", "🍲", 25},
};

// The id settles ties, so tags that share a sort order still come in a fixed order. Ties can arise
// when reorderTags gets a partial list: the listed tags take 0, 1, 2 while an unlisted tag keeps
// the 0 it had.
const QString k_selectAllTags = QStringLiteral("SELECT * FROM tags ORDER BY sort_order ASC, id ASC");

// Any row counts, the user's own or built-in; LIMIT 1 lets SQLite stop at the first one.
bool tagsEmpty(SqliteConnection& connection)
{
    return connection.query(QStringLiteral("SELECT 1 FROM tags LIMIT 1")).isEmpty();
}

// Needs a transaction opened by the caller. If an insert failed midway without one, the rows
// already stored would make tagsEmpty() false and later seeding would skip the rest of the set.
void insertBuiltInTags(SqliteConnection& connection)
{
    for (const TagsCompanion& tag : TagsDao::builtInTags())
        connection.insert(Tag::table(), tag.toColumns(), InsertMode::Plain, [&] { return tag.toString(); });
}

} // namespace

QList<TagsCompanion> TagsDao::builtInTags()
{
    QList<TagsCompanion> tags;
    for (const BuiltInTag& tag : k_builtInTags) {
        auto companion = TagsCompanion::insert(QString::fromUtf8(tag.id), QString::fromUtf8(tag.name));
        companion.color = std::optional(QString::fromUtf8(tag.color));
        companion.icon = std::optional(QString::fromUtf8(tag.icon));
        companion.sortOrder = tag.sortOrder;
        // forceReseedDefaultTags picks the rows to delete by this flag; a built-in tag stored
        // without it would survive the delete and then meet its own id again on the plain insert.
        companion.isBuiltIn = true;
        tags.append(companion);
    }
    return tags;
}

// Opens no transaction itself, so a caller that uses it directly has to provide one around both
// the emptiness test and the inserts.
void TagsDao::seedDefaultTagsOn(SqliteConnection& connection)
{
    if (tagsEmpty(connection))
        insertBuiltInTags(connection);
}

QCoro::Task<QList<Tag>> TagsDao::getAllTags(DbContext context) const
{
    return m_db.select<Tag>(k_selectAllTags, {}, context);
}

std::unique_ptr<WatchStream<QList<Tag>>> TagsDao::watchAllTags() const
{
    // The lambda captures the database pointer instead of this, so the stream may outlive the DAO
    // but not the database.
    AppDatabase* db = &m_db;
    return m_db.watch<QList<Tag>>({Tag::table().name()},
        [db] { return db->select<Tag>(k_selectAllTags); });
}

std::unique_ptr<WatchStream<TagsDao::TagIdsByRecipe>> TagsDao::watchTagIdsByRecipe(QString cookbookId) const
{
    AppDatabase* db = &m_db;
    // Both tables are watched because the result depends on both: moving a recipe to the trash
    // sets its deleted_at and changes the map without a write to recipe_tags.
    return m_db.watch<TagIdsByRecipe>({RecipeTag::table().name(), Recipe::table().name()}, [db, cookbookId] {
        return db->run([cookbookId](SqliteConnection& c) {
            TagIdsByRecipe byRecipe;
            const QList<RecipeTag> rows = c.queryRows<RecipeTag>(
                QStringLiteral("SELECT recipe_tags.* FROM recipe_tags INNER JOIN recipes ON recipes.id = "
                               "recipe_tags.recipe_id WHERE recipes.cookbook_id = ? AND recipes.deleted_at IS NULL"),
                {cookbookId});
            // The first row of a recipe creates its set and later rows add to it: (r1, a), (r1,
            // b), (r2, a) become r1 with {a, b} and r2 with {a}. A recipe without links yields no
            // row from the inner join and so gets no entry.
            for (const RecipeTag& row : rows)
                byRecipe[row.recipeId].insert(row.tagId);
            return byRecipe;
        });
    });
}

QCoro::Task<QList<Tag>> TagsDao::getTagsForRecipe(QString recipeId, DbContext context) const
{
    return m_db.run([recipeId](SqliteConnection& c) { return tagsForRecipeOn(c, recipeId); }, context);
}

// The query has no ORDER BY, so unlike getAllTags it promises no order; a recipe without links
// gives an empty list.
QList<Tag> TagsDao::tagsForRecipeOn(SqliteConnection& connection, const QString& recipeId)
{
    return connection.queryRows<Tag>(QStringLiteral("SELECT tags.* FROM tags INNER JOIN recipe_tags "
                                                    "ON recipe_tags.tag_id = tags.id WHERE recipe_tags.recipe_id = ?"),
        {recipeId});
}

QCoro::Task<void> TagsDao::setTagsForRecipe(QString recipeId, QStringList tagIds, DbContext context) const
{
    // Read when the method is called, not when the worker reaches the job, so a wait in the queue
    // does not shift the recipe's updated_at.
    const QDateTime now = m_db.clock().nowLocal();
    return m_db.run([recipeId, tagIds, now](SqliteConnection& c) {
        c.runInTransaction([&] {
            // The old links must go first, because a tag that stays in the set is inserted again
            // as a new row.
            c.deleteWhere(RecipeTag::table(), QStringLiteral("recipe_id = ?"), {recipeId});
            for (const QString& tagId : tagIds) {
                const auto row = RecipeTagsCompanion::insert(recipeId, tagId);
                c.insert(RecipeTag::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
            }
            // Only updatedAt is set, so the update leaves the recipe's other columns alone.
            RecipesCompanion touch;
            touch.updatedAt = now;
            c.update(Recipe::table(), touch.toColumns(), QStringLiteral("id = ?"), {recipeId},
                [&] { return touch.toString(); });
        });
    }, context);
}

QCoro::Task<qint64> TagsDao::insertTag(TagsCompanion tag, DbContext context) const
{
    return m_db.insert(std::move(tag), InsertMode::Plain, context);
}

QCoro::Task<bool> TagsDao::updateTag(Tag tag, DbContext context) const
{
    // The journal clock is captured by reference, so the database must live until the job has run;
    // tag and context are copied into the lambda.
    return m_db.run([&clock = m_db.journalClock(), tag, context](SqliteConnection& c) {
        bool replaced = false;
        c.runInTransaction([&] {
            replaced = c.replace(Tag::table(), tag.toColumns(false), [&] { return tag.toString(); });
            SyncJournal::touchOn(c, clock, SyncJournal::tags, tag.id, context);
        });
        return replaced;
    }, context);
}

QCoro::Task<void> TagsDao::deleteTag(QString tagId, DbContext context) const
{
    return m_db.run([&clock = m_db.journalClock(), tagId, context](SqliteConnection& c) {
        c.runInTransaction([&] {
            // Links are deleted before the tag, so at no step does a link name a tag that is
            // already gone.
            c.deleteWhere(RecipeTag::table(), QStringLiteral("tag_id = ?"), {tagId});
            c.deleteWhere(Tag::table(), QStringLiteral("id = ?"), {tagId});
            SyncJournal::recordDeletionsOn(c, clock, SyncJournal::tags, {tagId}, {}, context);
        });
    }, context);
}

QCoro::Task<qint64> TagsDao::reorderTags(QStringList orderedIds, DbContext context) const
{
    return m_db.run([&clock = m_db.journalClock(), orderedIds, context](SqliteConnection& c) {
        qint64 written = 0;
        c.runInTransaction([&] {
            // Holds the stored orders as they were before the loop. With a, b, c at 0, 1, 2 and
            // the list a, c, b, tag a is skipped, c is written as 1 and b as 2, and the result is
            // 2.
            QHash<QString, qint64> orders;
            for (const ResultRow& row : c.query(QStringLiteral("SELECT id, sort_order FROM tags")))
                orders.insert(sqlconv::readText(row.at(0)).value_or(QString()), sqlconv::readInteger(row.at(1)).value_or(0));
            for (qint64 i = 0; i < orderedIds.size(); ++i) {
                const QString& id = orderedIds.at(i);
                const auto current = orders.constFind(id);
                // An id with no stored tag is skipped but still uses up its position: for a, x, b
                // with x unknown, b gets sort order 2.
                if (current == orders.cend() || *current == i)
                    continue;
                TagsCompanion values;
                values.sortOrder = i;
                c.update(Tag::table(), values.toColumns(), QStringLiteral("id = ?"), {id},
                    [&] { return values.toString(); });
                SyncJournal::touchOn(c, clock, SyncJournal::tags, id, context);
                ++written;
            }
        });
        return written;
    }, context);
}

QCoro::Task<bool> TagsDao::hasNoTags(DbContext context) const
{
    return m_db.run([](SqliteConnection& c) { return tagsEmpty(c); }, context);
}

QCoro::Task<void> TagsDao::seedDefaultTags(DbContext context) const
{
    return m_db.run([](SqliteConnection& c) {
        // Asked by the tag lists, not the user: a library that may not be written shows its own.
        if (!c.isReadOnly())
            c.runInTransaction([&] { seedDefaultTagsOn(c); });
    }, context);
}

QCoro::Task<void> TagsDao::forceReseedDefaultTags(DbContext context) const
{
    return m_db.run([](SqliteConnection& c) {
        c.runInTransaction([&] {
            // The delete has to come before the insert, since the same ids are inserted again. A
            // flagged tag that was renamed or recoloured returns with the values of the built-in
            // table.
            c.deleteWhere(Tag::table(), QStringLiteral("is_built_in = 1"));
            insertBuiltInTags(c);
        });
    }, context);
}

} // namespace quillmere
