#pragma once

#include "services/shopping/shopping_add_writer.h"

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class CollabService;

// The one-item add of the two quick adds of wider windows: nothing for blank text or for a list
// the user may not edit; otherwise the row (and the mapping it learns) is written in one
// transaction and waited for, and `onMappingsChanged` runs when a mapping was learnt. The add
// written, or none when nothing was (a failure is logged).
QCoro::Task<std::optional<TypedItemAdd>> addQuickItem(const ShoppingAddWriter& writer, const CollabService& collab,
    QString listId, QString text, IngredientCategoryMappings userMappings, std::function<void()> onMappingsChanged);

} // namespace quillmere
