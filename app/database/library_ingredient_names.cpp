/*
 * Loads ingredient names in one worker job: rows are first gathered per recipe with their sort
 * order, then each list is sorted and reduced to its names. A recipe without ingredients has no
 * key in the result.
 */
#include "database/library_ingredient_names.h"

#include "database/app_database.h"

#include <algorithm>

namespace quillmere {

QCoro::Task<QHash<QString, QStringList>> LibraryIngredientNames::load(AppDatabase& database, DbContext context)
{
    return database.run([](SqliteConnection& c) {
        // Walked by the recipe index, so the rows come grouped by recipe without a sort of the
        // whole table; each recipe's few lines are put in order here.
        const ResultSet rows = c.query(QStringLiteral(
            "SELECT recipe_id, sort_order, name FROM ingredients "
            "WHERE recipe_id IN (SELECT id FROM recipes WHERE deleted_at IS NULL)"));
        QHash<QString, QList<std::pair<qint64, QString>>> lines;
        QString lastId;
        QList<std::pair<qint64, QString>>* list = nullptr;
        for (const ResultRow& row : rows) {
            const QString* id = std::get_if<QString>(&row.at(0));
            if (!id)
                continue;
            // The hash is looked up only when the id changes. Adding a key may move the stored
            // lists, so the pointer is taken afresh at that same step and stays valid until the
            // next change.
            if (!list || *id != lastId) {
                list = &lines[*id];
                lastId = *id;
            }
            list->append({sqlconv::readInteger(row.at(1)).value_or(0), sqlconv::readText(row.at(2)).value_or(QString())});
        }
        QHash<QString, QStringList> names;
        names.reserve(lines.size());
        for (auto it = lines.begin(); it != lines.end(); ++it) {
            auto& entries = it.value();
            // A NULL order was read as 0, and the stable sort keeps ties as read: orders 1, NULL,
            // 0 come out as NULL, 0, 1.
            std::stable_sort(entries.begin(), entries.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
            QStringList& out = names[it.key()];
            out.reserve(entries.size());
            for (auto& entry : entries)
                out.append(std::move(entry.second));
        }
        return names;
    }, context);
}

} // namespace quillmere
