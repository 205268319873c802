#include "services/sync/pull_table_steps.h"

#include "database/schema_rows.h"
#include "database/sqlite_connection.h"
#include "services/sync/id_chunks.h"
#include "services/sync/pulled_row.h"
#include "services/sync/remote_deletions.h"

namespace quillmere {

namespace {

template <typename Row>
void upsertRow(SqliteConnection& c, const Row& row)
{
    c.upsert(Row::table(), row.toColumns(false), nullptr, [&] { return row.toString(); });
}

QString trimmedName(const PulledRow& row, qsizetype limit = -1)
{
    QString name = row.text("name").value_or(QString()).trimmed();
    if (limit >= 0 && name.size() > limit)
        name.truncate(limit);
    return name;
}

} // namespace

QHash<QString, std::optional<QDateTime>> PullTableSteps::localStamps(SqliteConnection& connection,
    const QString& table, const QString& idColumn, const QString& stampColumn, const QStringList& ids)
{
    QHash<QString, std::optional<QDateTime>> stamps;
    IdChunks::forEachRow(connection,
        QStringLiteral("SELECT \"%1\", \"%2\" FROM \"%3\" WHERE \"%1\"").arg(idColumn, stampColumn, table), ids,
        [&](const ResultRow& row) {
            stamps.insert(sqlconv::readText(row.at(0)).value_or(QString()), PullApplyContext::storedStamp(row.at(1)));
        });
    return stamps;
}

template <typename Write>
qint64 PullTableSteps::eachAccepted(const Json* value, const char* table, const QString& stampedTable, Write write)
{
    const std::vector<const Json*> rows = PulledRow::rowsOf(value);
    if (rows.empty())
        return 0;
    const QString key = QString::fromLatin1(table);
    QStringList ids;
    ids.reserve(qsizetype(rows.size()));
    for (const Json* row : rows) {
        const QString id = PulledRow(*row, table).id();
        ids.append(stampedTable.isEmpty() ? PulledRow::bareId(id) : id);
    }
    const QHash<QString, std::optional<QDateTime>> stamps = stampedTable.isEmpty()
        ? QHash<QString, std::optional<QDateTime>>()
        : localStamps(m_connection, stampedTable, QStringLiteral("id"), QStringLiteral("updated_at"), ids);
    qint64 count = 0;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString& id = ids[i];
        if (!m_context.accept(key, id, stamps.value(id)))
            continue;
        const PulledRow row(*rows[size_t(i)], table);
        if (row.has("deletedAt")) {
            RemoteDeletions(m_connection, m_now).apply(key, id);
            ++count;
        } else if (write(row, id)) {
            ++count;
        }
    }
    return count;
}

qint64 PullTableSteps::cookbooks(const Json* value, const std::optional<QHash<QString, QString>>& sharedOwners)
{
    return eachAccepted(value, "cookbooks", Cookbook::table().name(), [&](const PulledRow& row, const QString& id) {
        const QString name = trimmedName(row);
        if (name.isEmpty())
            return false;
        CookbooksCompanion cookbook;
        cookbook.id = id;
        cookbook.name = name;
        cookbook.description = row.text("description");
        cookbook.imagePath = row.text("imagePath");
        cookbook.createdAt = row.date("createdAt");
        const std::optional<QDateTime> updated = row.dateNullable("updatedAt");
        cookbook.updatedAt = updated ? std::optional<QDateTime>(m_context.localize(*updated)) : std::nullopt;
        cookbook.deletedAt = std::optional<QDateTime>();
        // Left out of the write unless the family pull names the owner, so an own-data page never
        // clears the owner a shared cookbook has.
        if (sharedOwners) {
            if (const auto owner = sharedOwners->constFind(id); owner != sharedOwners->cend())
                cookbook.sharedOwnerId = std::optional<QString>(*owner);
        }
        m_connection.upsert(Cookbook::table(), cookbook.toColumns(), nullptr, [&] { return cookbook.toString(); });
        return true;
    });
}

qint64 PullTableSteps::categories(const Json* value)
{
    return eachAccepted(value, "categories", {}, [&](const PulledRow& row, const QString& id) {
        Category category;
        category.id = id;
        category.name = trimmedName(row, 50);
        if (category.name.isEmpty())
            return false;
        category.sortOrder = row.integer("sortOrder").value_or(0);
        category.isDefault = row.boolean("isDefault").value_or(false);
        category.isHidden = row.boolean("isHidden").value_or(false);
        category.createdAt = row.date("createdAt");
        upsertRow(m_connection, category);
        return true;
    });
}

namespace {

// Custom categories and custom courses share one shape.
template <typename Row>
bool customTaxonomy(SqliteConnection& c, const PulledRow& row, const QString& id, const QString& defaultEmoji)
{
    const std::optional<QString> cookbookId = row.text("cookbookId");
    const QString name = trimmedName(row);
    if (!cookbookId || name.isEmpty())
        return false;
    Row out;
    out.id = id;
    out.cookbookId = *cookbookId;
    out.name = name;
    out.emoji = row.text("emoji").value_or(defaultEmoji);
    out.sortOrder = row.integer("sortOrder").value_or(0);
    out.createdAt = row.date("createdAt");
    upsertRow(c, out);
    return true;
}

} // namespace

qint64 PullTableSteps::customCategories(const Json* value)
{
    return eachAccepted(value, "customCategories", {}, [&](const PulledRow& row, const QString& id) {
        return customTaxonomy<CustomCategory>(m_connection, row, id, QStringLiteral("\U0001F3F7\uFE0F"));
    });
}

qint64 PullTableSteps::customCourses(const Json* value)
{
    return eachAccepted(value, "customCourses", {}, [&](const PulledRow& row, const QString& id) {
        return customTaxonomy<CustomCourse>(m_connection, row, id, QStringLiteral("\U0001F37D\uFE0F"));
    });
}

qint64 PullTableSteps::tags(const Json* value)
{
    return eachAccepted(value, "tags", {}, [&](const PulledRow& row, const QString& id) {
        Tag tag;
        tag.id = id;
        tag.name = trimmedName(row);
        if (tag.name.isEmpty())
            return false;
        tag.color = row.text("color");
        tag.icon = row.text("icon");
        tag.sortOrder = row.integer("sortOrder").value_or(0);
        tag.isBuiltIn = row.boolean("isBuiltIn").value_or(false);
        tag.createdAt = row.date("createdAt");
        upsertRow(m_connection, tag);
        return true;
    });
}

qint64 PullTableSteps::shoppingCategories(const Json* value)
{
    return eachAccepted(value, "shoppingCategories", {}, [&](const PulledRow& row, const QString& id) {
        ShoppingCategory category;
        category.id = id;
        category.name = trimmedName(row, 50);
        if (category.name.isEmpty())
            return false;
        category.iconName = row.text("iconName");
        category.sortOrder = row.integer("sortOrder").value_or(0);
        category.isDefault = row.boolean("isDefault").value_or(false);
        category.isHidden = row.boolean("isHidden").value_or(false);
        category.createdAt = row.date("createdAt");
        upsertRow(m_connection, category);
        return true;
    });
}

qint64 PullTableSteps::mealPlans(const Json* value)
{
    return eachAccepted(value, "mealPlans", MealPlan::table().name(), [&](const PulledRow& row, const QString& id) {
        if (!row.has("date"))
            return false;
        MealPlan plan;
        plan.id = id;
        plan.date = row.date("date");
        plan.time = row.dateNullable("time");
        plan.name = row.text("name");
        plan.mealType = row.text("mealType").value_or(QStringLiteral("Dinner"));
        plan.customMeal = row.text("customMeal");
        plan.recipeId = row.text("recipeId");
        plan.notes = row.text("notes");
        plan.cardColor = row.text("cardColor");
        plan.alertEnabled = row.boolean("alertEnabled").value_or(false);
        plan.alertSent = row.boolean("alertSent").value_or(false);
        plan.createdAt = row.date("createdAt");
        plan.updatedAt = m_context.localize(row.date("updatedAt"));
        upsertRow(m_connection, plan);
        return true;
    });
}

qint64 PullTableSteps::shoppingLists(const Json* value)
{
    return eachAccepted(value, "shoppingLists", ShoppingList::table().name(), [&](const PulledRow& row, const QString& id) {
        ShoppingList list;
        list.id = id;
        list.name = trimmedName(row, 100);
        if (list.name.isEmpty())
            list.name = QStringLiteral("Shopping List");
        list.color = row.text("color");
        list.isDefault = row.boolean("isDefault").value_or(false);
        list.createdAt = row.date("createdAt");
        list.updatedAt = m_context.localize(row.date("updatedAt"));
        upsertRow(m_connection, list);
        return true;
    });
}

qint64 PullTableSteps::shoppingListItems(const Json* value)
{
    return eachAccepted(value, "shoppingListItems", ShoppingListItem::table().name(),
        [&](const PulledRow& row, const QString& id) {
            const std::optional<QString> listId = row.text("listId");
            ShoppingListItem item;
            item.name = trimmedName(row, 200);
            if (!listId || item.name.isEmpty())
                return false;
            item.id = id;
            item.listId = *listId;
            item.quantity = row.text("quantity");
            item.unit = row.text("unit");
            if (const std::optional<QString> category = row.text("shoppingCategoryId"))
                item.shoppingCategoryId = PulledRow::bareId(*category);
            item.isChecked = row.boolean("isChecked").value_or(false);
            item.isFavorite = row.boolean("isFavorite").value_or(false);
            item.useCount = row.integer("useCount").value_or(0);
            item.note = row.text("note");
            item.sortOrder = row.integer("sortOrder").value_or(0);
            item.recipeId = row.text("recipeId");
            item.createdAt = row.date("createdAt");
            item.updatedAt = m_context.localize(row.date("updatedAt"));
            upsertRow(m_connection, item);
            return true;
        });
}

} // namespace quillmere
