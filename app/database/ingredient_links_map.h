#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "database/recipe_link_info.h"

namespace quillmere {

// The sub-recipes of each ingredient line of one recipe, as RecipeDao::getIngredientLinksMap
// returns them: keys in the order of their first link, each list in link order. Screens look
// lines up by ingredient id and the resolver walks the keys in order, so it keeps both. A plain
// value, owned by its caller.
class IngredientLinksMap {
public:
    void append(const QString& ingredientId, RecipeLinkInfo link);

    // Ingredient ids in the order of their first link.
    const QStringList& keys() const { return m_keys; }
    bool contains(const QString& ingredientId) const { return m_links.contains(ingredientId); }
    // The links of one line; empty when it has none.
    QList<RecipeLinkInfo> value(const QString& ingredientId) const { return m_links.value(ingredientId); }
    qsizetype size() const { return m_keys.size(); }
    bool isEmpty() const { return m_keys.isEmpty(); }

    bool operator==(const IngredientLinksMap& other) const
    {
        return m_keys == other.m_keys && m_links == other.m_links;
    }

private:
    QStringList m_keys;
    QHash<QString, QList<RecipeLinkInfo>> m_links;
};

} // namespace quillmere
