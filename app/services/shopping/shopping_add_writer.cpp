/*
 * Writes new shopping items to the database, either one typed item or a whole pasted list. A typed
 * item takes two steps: prepareTyped settles its id, category and mapping without writing a row,
 * and addTyped then stores it. A pasted list goes through PastedListPlan, and its writes are
 * carried out in one transaction. Both ways also store the chosen category as the user's mapping
 * when there was none for that ingredient. Errors thrown by the database work are logged and come
 * back as a result, not as an exception.
 */
#include "services/shopping/shopping_add_writer.h"

#include "database/app_database.h"
#include "database/shopping_dao.h"
#include "database/user_ingredient_mappings_dao.h"
#include "services/ingredients/ingredient_names.h"
#include "services/shopping/pasted_list_plan.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/exception_message.h"
#include "utils/id_stamps.h"

namespace quillmere {

namespace {

// Kept out of the coroutines: GCC 12 mishandles string literals in their frames.
void logAddFailure(const QString& what, const QString& error)
{
    logLine(u"Shopping", what + QStringLiteral(" failed: ") + error);
}

// Everything one paste needs, gathered beforehand and captured by value, so the database work does
// not refer to the coroutine's variables.
struct PasteJob {
    QString listId;
    QStringList lines;
    IngredientCategoryMappings mappings;
    qint64 stamp = 0;
    QDateTime now;
};

PastedListOutcome writePaste(SqliteConnection& c, const PasteJob& job)
{
    PastedListOutcome out;
    c.runInTransaction([&] {
        // Cleared inside the body, so the counts, and the ids made from them, start from zero
        // whenever it runs.
        out = {};
        // The items are read in the same transaction that changes them, so the plan fits the rows
        // it updates.
        const QList<PastedWrite> writes = PastedListPlan::plan(PastedListPlan::group(job.lines),
            ShoppingDao::itemsForListOn(c, job.listId), job.mappings);
        for (const PastedWrite& write : writes) {
            QString id;
            if (write.targetId) {
                id = *write.targetId;
                ShoppingDao::updateItemOn(c, id, write.name, write.category, job.now);
                ++out.merged;
            } else {
                // The stamp is shared by the whole paste and the count tells its rows apart: with
                // stamp 500 the new rows are item_500_0 and item_500_1. Merges do not raise the
                // count, so it also serves as an unbroken sort order.
                id = QStringLiteral("item_%1_%2").arg(job.stamp).arg(out.added);
                auto row = ShoppingListItemsCompanion::insert(id, job.listId, write.name);
                row.sortOrder = out.added;
                row.shoppingCategoryId = write.category;
                ShoppingDao::insertItemOn(c, row);
                ++out.added;
            }
            // The user's own choice is not overwritten. job.mappings does not change during the
            // loop, so two groups of one key in different units both store their category.
            if (!job.mappings.contains(UserIngredientMappingsDao::mappingKey(write.group.key)))
                UserIngredientMappingsDao::setMappingOn(c, write.group.key, write.category, job.now);
            out.entries.append({write.group.name, id});
        }
    });
    // Reached only when the transaction did not throw; a failure passes straight to the handler in
    // addPasted.
    out.ok = true;
    return out;
}

} // namespace

std::optional<TypedItemAdd> ShoppingAddWriter::prepareTyped(const QString& listId, const QString& text,
    const IngredientCategoryMappings& userMappings) const
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    TypedItemAdd add;
    add.id = m_db.idStamps().nextId(QStringLiteral("item_"));
    add.listId = listId;
    add.name = name;
    add.category = getShoppingCategory(name, userMappings);
    add.mappingKey = normalizeIngredientName(name);
    // Looked up under the form mappingKey gives, not under the normalized name itself.
    add.learnsMapping = !userMappings.contains(UserIngredientMappingsDao::mappingKey(add.mappingKey));
    return add;
}

QCoro::Task<bool> ShoppingAddWriter::addTyped(TypedItemAdd add) const
{
    const QDateTime now = m_db.clock().nowLocal();
    std::exception_ptr failure;
    try {
        auto writing = m_db.run([add, now](SqliteConnection& c) {
            // The row and its mapping share one transaction, so an item that cannot be stored
            // teaches no mapping.
            c.runInTransaction([&] {
                auto row = ShoppingListItemsCompanion::insert(add.id, add.listId, add.name);
                row.sortOrder = 0;
                row.shoppingCategoryId = add.category;
                ShoppingDao::insertItemOn(c, row);
                if (add.learnsMapping)
                    UserIngredientMappingsDao::setMappingOn(c, add.mappingKey, add.category, now);
            });
        });
        co_await std::move(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logAddFailure(QStringLiteral("Adding an item"), exceptionMessage(failure));
        co_return false;
    }
    co_return true;
}

QCoro::Task<PastedListOutcome> ShoppingAddWriter::addPasted(QString listId, QStringList lines,
    IngredientCategoryMappings userMappings) const
{
    PastedListOutcome outcome;
    // Nothing to add counts as success and uses up no stamp.
    if (lines.isEmpty()) {
        outcome.ok = true;
        co_return outcome;
    }
    PasteJob job{std::move(listId), std::move(lines), std::move(userMappings), m_db.idStamps().next(),
        m_db.clock().nowLocal()};
    std::exception_ptr failure;
    try {
        auto writing = m_db.run([job](SqliteConnection& c) { return writePaste(c, job); });
        outcome = co_await std::move(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A failed paste reports no rows or entries, only the error.
        outcome = {};
        outcome.error = exceptionMessage(failure);
        logAddFailure(QStringLiteral("Adding a pasted list"), outcome.error);
    }
    co_return outcome;
}

} // namespace quillmere
