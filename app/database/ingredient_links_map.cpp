/*
 * Adds an ingredient's id to m_keys only with its first link, so keys never repeat and m_keys and
 * m_links hold the same ids.
 */
#include "database/ingredient_links_map.h"

namespace quillmere {

void IngredientLinksMap::append(const QString& ingredientId, RecipeLinkInfo link)
{
    auto found = m_links.find(ingredientId);
    if (found == m_links.end()) {
        m_keys.append(ingredientId);
        found = m_links.insert(ingredientId, {});
    }
    found->append(std::move(link));
}

} // namespace quillmere
