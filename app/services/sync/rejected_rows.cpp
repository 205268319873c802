/*
 * Moves the update stamps of rejected recipes and shopping list items, and of their cookbooks and
 * lists, in one job on the database. Entries of another entity change nothing.
 */
#include "services/sync/rejected_rows.h"

#include "database/app_database.h"
#include "utils/clock.h"

namespace quillmere {

QCoro::Task<void> RejectedRows::restamp(Json entries)
{
    // Whole seconds plus one: 5,900 ms gives 6. All entries of the call share this stamp.
    const qint64 stamp = m_clock.nowMs() / 1000 + 1;
    std::function<void(SqliteConnection&)> job = [entries = std::move(entries), stamp](SqliteConnection& c) {
        // One transaction, so a parent is not left stamped without its child.
        c.runInTransaction([&] {
            for (const Json& entry : entries) {
                const QString entity = jsonString(entry, "entity");
                const QString id = jsonString(entry, "id");
                if (id.isEmpty())
                    continue;
                // Both updates carry the same owner test, so a shared cookbook and its recipe stay
                // untouched together. An unknown id matches no row.
                if (entity == u"recipes") {
                    c.execute(QStringLiteral(
                        "UPDATE cookbooks SET updated_at = ?1 WHERE id = (SELECT cookbook_id FROM recipes WHERE id = ?2) "
                        "AND (shared_owner_id IS NULL OR shared_owner_id = '')"),
                        {SqlValue(stamp), id});
                    c.execute(QStringLiteral(
                        "UPDATE recipes SET updated_at = ?1 WHERE id = ?2 AND cookbook_id IN "
                        "(SELECT id FROM cookbooks WHERE shared_owner_id IS NULL OR shared_owner_id = '')"),
                        {SqlValue(stamp), id});
                } else if (entity == u"shoppingListItems") {
                    // The list is found through the item, so an item already deleted stamps
                    // nothing.
                    c.execute(QStringLiteral(
                        "UPDATE shopping_lists SET updated_at = ?1 WHERE id = (SELECT list_id FROM shopping_list_items WHERE id = ?2)"),
                        {SqlValue(stamp), id});
                    c.execute(QStringLiteral("UPDATE shopping_list_items SET updated_at = ?1 WHERE id = ?2"), {SqlValue(stamp), id});
                }
            }
        });
    };
    co_await m_db.run(std::move(job));
}

} // namespace quillmere
