/*
 * Writes the rows of the page's tables that need no child lists, through one shared loop.
 * eachAccepted reads the ids, asks the context whether each row may be applied, sends tombstones
 * to RemoteDeletions and hands the rest to the step's own lambda. That lambda fills defaults, and
 * returns false for a row that lacks something it cannot do without. Tables with an update time
 * are compared by their stored stamps under the full id; the taxonomy tables use the bare id and
 * no stamp. Other rows refer to those bare ids, so both sides must be shortened alike.
 */
#include "services/sync/pull_table_steps.h"

#include "database/schema_rows.h"
#include "database/sqlite_connection.h"
#include "services/sync/id_chunks.h"
#include "services/sync/pulled_row.h"
#include "services/sync/remote_deletions.h"
#include "services/sync/sync_wire_rows.h"

namespace quillmere {

namespace {

// Serves the steps that fill a whole row. cookbooks uses a companion instead, whose unset fields
// stay out of the write.
template <typename Row>
void upsertRow(SqliteConnection& c, const Row& row)
{
    c.upsert(Row::table(), row.toColumns(false), nullptr, [&] { return row.toString(); });
}

// A missing name comes back as an empty text, so callers need one test for missing, empty and
// blank. A negative limit means no limit.
QString trimmedName(const std::optional<QString>& pulled, qsizetype limit = -1)
{
    QString name = pulled.value_or(QString()).trimmed();
    // The cut follows the trim, so leading spaces do not use up the limit: two spaces and 60
    // letters with a limit of 50 give the first 50 letters.
    if (limit >= 0 && name.size() > limit)
        name.truncate(limit);
    return name;
}

} // namespace

// An id without a row gets no entry, and a row with a null stamp gets an empty one; value(id)
// reads both as no stamp.
QHash<QString, std::optional<QDateTime>> PullTableSteps::localStamps(SqliteConnection& connection,
    const QString& table, const QString& idColumn, const QString& stampColumn, const QStringList& ids)
{
    QHash<QString, std::optional<QDateTime>> stamps;
    // Names of tables and columns cannot be bound as parameters, so they are set into the text as
    // quoted identifiers. Callers must pass names from the schema, never text from a page.
    IdChunks::forEachRow(connection,
        QStringLiteral("SELECT \"%1\", \"%2\" FROM \"%3\" WHERE \"%1\"").arg(idColumn, stampColumn, table), ids,
        [&](const ResultRow& row) {
            stamps.insert(sqlconv::readText(row.at(0)).value_or(QString()), PullApplyContext::storedStamp(row.at(1)));
        });
    return stamps;
}

// An empty `stampedTable` selects the taxonomy way. The result counts deletions and writes
// together, but not rows that were refused or that `write` turned down.
template <typename Wire, typename Write>
qint64 PullTableSteps::eachAccepted(const Json* value, const QString& stampedTable, Write write)
{
    const char* table = Wire::key;
    const std::vector<const Json*> rows = PulledRow::rowsOf(value);
    if (rows.empty())
        return 0;
    const QString key = QString::fromLatin1(table);
    QStringList ids;
    ids.reserve(qsizetype(rows.size()));
    // All ids are read before the first change, so a row without an id throws while this table is
    // still untouched. The order matches `rows`, which the loop below indexes alike.
    for (const Json* row : rows) {
        const QString id = PulledRow(*row, table).id();
        // A taxonomy id may carry a prefix: "u7:c3" is handled as "c3" from here on, for the skip
        // rule, the deletion and the write.
        ids.append(stampedTable.isEmpty() ? PulledRow::bareId(id) : id);
    }
    // The stamps are fetched once, ahead of the loop, so they do not reflect rows this loop
    // writes. For taxonomy tables the map stays empty and accept is given no stamp for each row.
    const QHash<QString, std::optional<QDateTime>> stamps = stampedTable.isEmpty()
        ? QHash<QString, std::optional<QDateTime>>()
        : localStamps(m_connection, stampedTable, QStringLiteral("id"), QStringLiteral("updated_at"), ids);
    qint64 count = 0;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString& id = ids[i];
        if (!m_context.accept(key, id, stamps.value(id)))
            continue;
        const PulledRow row(*rows[size_t(i)], table);
        // Tested before Wire::read, because a deleted row needs nothing but its id; the checks for
        // a name or a list in the lambdas do not apply to it.
        if (Wire::isTombstone(row)) {
            RemoteDeletions(m_connection, m_now).apply(key, id);
            ++count;
        } else if (write(Wire::read(row), id)) {
            // A lambda that returns false has written nothing, so the stored row stays and the
            // count does not grow.
            ++count;
        }
    }
    return count;
}

qint64 PullTableSteps::cookbooks(const Json* value, const std::optional<QHash<QString, QString>>& sharedOwners)
{
    return eachAccepted<CookbookWire>(value, Cookbook::table().name(), [&](const CookbookWire& row, const QString& id) {
        const QString name = trimmedName(row.name);
        // A cookbook without a usable name is passed over, and a stored one keeps its old name.
        if (name.isEmpty())
            return false;
        CookbooksCompanion cookbook;
        cookbook.id = id;
        cookbook.name = name;
        cookbook.description = row.description;
        cookbook.imagePath = row.imagePath;
        cookbook.createdAt = row.createdAt.value_or(PulledRow::epoch());
        // Without a pulled update time the stamp stays empty here, whereas meal plans, lists and
        // items fall back to the epoch.
        cookbook.updatedAt = row.updatedAt ? std::optional<QDateTime>(m_context.localize(*row.updatedAt)) : std::nullopt;
        // Rows marked deleted went to RemoteDeletions and do not reach this write, so there is no
        // deletion time to carry over.
        cookbook.deletedAt = std::optional<QDateTime>();
        // Left out of the write unless the family pull names the owner, so an own-data page never
        // clears the owner a shared cookbook has.
        if (sharedOwners) {
            // A shared pull can also bring cookbooks that the map does not name; for these the
            // owner field stays unset.
            if (const auto owner = sharedOwners->constFind(id); owner != sharedOwners->cend())
                cookbook.sharedOwnerId = std::optional<QString>(*owner);
        }
        m_connection.upsert(Cookbook::table(), cookbook.toColumns(), nullptr, [&] { return cookbook.toString(); });
        return true;
    });
}

qint64 PullTableSteps::categories(const Json* value)
{
    // The empty table name makes `id` the bare id, and that is the form stored.
    return eachAccepted<CategoryWire>(value, {}, [&](const CategoryWire& row, const QString& id) {
        Category category;
        category.id = id;
        category.name = trimmedName(row.name, 50);
        if (category.name.isEmpty())
            return false;
        category.sortOrder = row.sortOrder.value_or(0);
        category.isDefault = row.isDefault.value_or(false);
        category.isHidden = row.isHidden.value_or(false);
        category.createdAt = row.createdAt.value_or(PulledRow::epoch());
        upsertRow(m_connection, category);
        return true;
    });
}

namespace {

// Custom categories and custom courses share one shape.
template <typename Row, typename Wire>
bool customTaxonomy(SqliteConnection& c, const Wire& row, const QString& id, const QString& defaultEmoji)
{
    const QString name = trimmedName(row.name);
    // Both kinds belong to a cookbook, so a row without one is refused just like a row without a
    // name.
    if (!row.cookbookId || name.isEmpty())
        return false;
    Row out;
    out.id = id;
    out.cookbookId = *row.cookbookId;
    out.name = name;
    // Only a missing or null emoji gets the default; an empty text counts as a value and is kept.
    out.emoji = row.emoji.value_or(defaultEmoji);
    out.sortOrder = row.sortOrder.value_or(0);
    out.createdAt = row.createdAt.value_or(PulledRow::epoch());
    upsertRow(c, out);
    return true;
}

} // namespace

qint64 PullTableSteps::customCategories(const Json* value)
{
    return eachAccepted<CustomCategoryWire>(value, {}, [&](const CustomCategoryWire& row, const QString& id) {
        // The row type must be named because it appears only inside the function, while the wire
        // type follows from the argument. U+FE0F asks for the emoji form of the sign before it.
        return customTaxonomy<CustomCategory>(m_connection, row, id, QStringLiteral("\U0001F3F7\uFE0F"));
    });
}

qint64 PullTableSteps::customCourses(const Json* value)
{
    return eachAccepted<CustomCourseWire>(value, {}, [&](const CustomCourseWire& row, const QString& id) {
        return customTaxonomy<CustomCourse>(m_connection, row, id, QStringLiteral("\U0001F37D\uFE0F"));
    });
}

// The ids stored here are the ones PullRecipeStep loads to decide which recipe tags it may link,
// so this step has to come before the recipes of the same page.
qint64 PullTableSteps::tags(const Json* value)
{
    return eachAccepted<TagWire>(value, {}, [&](const TagWire& row, const QString& id) {
        Tag tag;
        tag.id = id;
        tag.name = trimmedName(row.name);
        if (tag.name.isEmpty())
            return false;
        tag.color = row.color;
        tag.icon = row.icon;
        tag.sortOrder = row.sortOrder.value_or(0);
        tag.isBuiltIn = row.isBuiltIn.value_or(false);
        tag.createdAt = row.createdAt.value_or(PulledRow::epoch());
        upsertRow(m_connection, tag);
        return true;
    });
}

// Stores the bare id; shoppingListItems shortens its category references the same way so that they
// meet.
qint64 PullTableSteps::shoppingCategories(const Json* value)
{
    return eachAccepted<ShoppingCategoryWire>(value, {}, [&](const ShoppingCategoryWire& row, const QString& id) {
        ShoppingCategory category;
        category.id = id;
        category.name = trimmedName(row.name, 50);
        if (category.name.isEmpty())
            return false;
        category.iconName = row.iconName;
        category.sortOrder = row.sortOrder.value_or(0);
        category.isDefault = row.isDefault.value_or(false);
        category.isHidden = row.isHidden.value_or(false);
        category.createdAt = row.createdAt.value_or(PulledRow::epoch());
        upsertRow(m_connection, category);
        return true;
    });
}

qint64 PullTableSteps::mealPlans(const Json* value)
{
    return eachAccepted<MealPlanWire>(value, MealPlan::table().name(), [&](const MealPlanWire& row, const QString& id) {
        // The date is the one field a plan cannot do without. A missing name or recipe is accepted
        // and stored as missing.
        if (!row.date)
            return false;
        MealPlan plan;
        plan.id = id;
        plan.date = *row.date;
        plan.time = row.time;
        plan.name = row.name;
        // Covers a missing meal type only; any text the server sends is stored as it is.
        plan.mealType = row.mealType.value_or(QStringLiteral("Dinner"));
        plan.customMeal = row.customMeal;
        plan.recipeId = row.recipeId;
        plan.notes = row.notes;
        plan.cardColor = row.cardColor;
        plan.alertEnabled = row.alertEnabled.value_or(false);
        plan.alertSent = row.alertSent.value_or(false);
        plan.createdAt = row.createdAt.value_or(PulledRow::epoch());
        // The epoch stands in for a missing update time, which makes the row look as old as
        // possible before localize gets it.
        plan.updatedAt = m_context.localize(row.updatedAt.value_or(PulledRow::epoch()));
        upsertRow(m_connection, plan);
        return true;
    });
}

// The only step whose lambda refuses no row.
qint64 PullTableSteps::shoppingLists(const Json* value)
{
    return eachAccepted<ShoppingListWire>(value, ShoppingList::table().name(),
        [&](const ShoppingListWire& row, const QString& id) {
            ShoppingList list;
            list.id = id;
            list.name = trimmedName(row.name, 100);
            // A nameless list gets a name instead of being skipped, because its items refer to it
            // by id and would be left without their list.
            if (list.name.isEmpty())
                list.name = QStringLiteral("Shopping List");
            list.color = row.color;
            list.isDefault = row.isDefault.value_or(false);
            list.createdAt = row.createdAt.value_or(PulledRow::epoch());
            list.updatedAt = m_context.localize(row.updatedAt.value_or(PulledRow::epoch()));
            upsertRow(m_connection, list);
            return true;
        });
}

qint64 PullTableSteps::shoppingListItems(const Json* value)
{
    return eachAccepted<ShoppingListItemWire>(value, ShoppingListItem::table().name(),
        [&](const ShoppingListItemWire& row, const QString& id) {
            ShoppingListItem item;
            item.name = trimmedName(row.name, 200);
            // An item needs both its list and a name. The id is set only after this test, as
            // nothing is written for a refused row.
            if (!row.listId || item.name.isEmpty())
                return false;
            item.id = id;
            item.listId = *row.listId;
            item.quantity = row.quantity;
            item.unit = row.unit;
            // Has to match the bare ids of shoppingCategories: "u7:dairy" is stored as "dairy".
            // Without a pulled category the field keeps its initial value.
            if (row.shoppingCategoryId)
                item.shoppingCategoryId = PulledRow::bareId(*row.shoppingCategoryId);
            item.isChecked = row.isChecked.value_or(false);
            item.isFavorite = row.isFavorite.value_or(false);
            item.useCount = row.useCount.value_or(0);
            item.note = row.note;
            item.sortOrder = row.sortOrder.value_or(0);
            item.recipeId = row.recipeId;
            item.createdAt = row.createdAt.value_or(PulledRow::epoch());
            item.updatedAt = m_context.localize(row.updatedAt.value_or(PulledRow::epoch()));
            upsertRow(m_connection, item);
            return true;
        });
}

} // namespace quillmere
