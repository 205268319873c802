/*
 * Joins the built-in keyword table with the user's overrides into the rows of the mappings list,
 * and narrows such rows by a search text. The category ids for the pickers come from the same
 * table, in its order. Only that id list is kept between calls, built at its first use; build
 * works out a new list from the overrides it is given, and filter picks from rows already built.
 */
#include "services/shopping/ingredient_mapping_rows.h"

#include "data/shopping_category_words.h"

#include <QSet>

#include <algorithm>

namespace quillmere {

const QStringList& IngredientMappingRows::pickerCategoryIds()
{
    static const QStringList ids = [] {
        QStringList list;
        for (const CategoryWords& group : shoppingKeywords())
            list.append(QStringView(group.categoryId).toString());
        return list;
    }();
    return ids;
}

QList<IngredientMappingRow> IngredientMappingRows::build(const IngredientCategoryMappings& overrides)
{
    QList<IngredientMappingRow> rows;
    QSet<QString> keywords;
    for (const CategoryWords& group : shoppingKeywords()) {
        const QString categoryId = QStringView(group.categoryId).toString();
        for (std::u16string_view word : group.words) {
            const QString keyword = QStringView(word).toString();
            // Lower-cased so that the last loop can tell an override of a table word, which
            // already has its row, from an ingredient the table does not know.
            keywords.insert(keyword.toLower());
            const auto chosen = overrides.constFind(keyword.toLower());
            if (chosen != overrides.cend())
                rows.append({keyword, *chosen, false});
            else
                rows.append({keyword, categoryId, true});
        }
    }
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
        if (!keywords.contains(it.key().toLower()))
            rows.append({it.key(), it.value(), false});
    }
    // QString's operator< compares UTF-16 code units; stable, so a keyword under two ids keeps
    // the table's order.
    std::stable_sort(rows.begin(), rows.end(),
        [](const IngredientMappingRow& a, const IngredientMappingRow& b) { return a.ingredient < b.ingredient; });
    return rows;
}

QList<IngredientMappingRow> IngredientMappingRows::filter(const QList<IngredientMappingRow>& rows, QStringView query)
{
    if (query.isEmpty())
        return rows;
    // The ids are searched too: "DAI" becomes "dai" and finds each row under "dairy", whatever its
    // ingredient.
    const QString lower = query.toString().toLower();
    QList<IngredientMappingRow> shown;
    for (const IngredientMappingRow& row : rows) {
        if (row.ingredient.toLower().contains(lower) || row.categoryId.toLower().contains(lower))
            shown.append(row);
    }
    return shown;
}

} // namespace quillmere
