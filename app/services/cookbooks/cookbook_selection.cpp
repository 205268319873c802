/*
 * Picks the first id that differs from the removed one, so it works on a list read before or after
 * the deletion.
 */
#include "services/cookbooks/cookbook_selection.h"

namespace quillmere {

std::optional<QString> cookbookAfterRemoving(const QList<Cookbook>& byName, const QString& removedId)
{
    for (const Cookbook& cookbook : byName) {
        if (cookbook.id != removedId)
            return cookbook.id;
    }
    return std::nullopt;
}

} // namespace quillmere
