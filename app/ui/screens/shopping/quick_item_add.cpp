/*
 * Adds one typed item to a list, going from the blank-text and edit-right checks through preparing
 * to the awaited write, and returns the item, or nothing as soon as a step declines.
 */
#include "ui/screens/shopping/quick_item_add.h"

#include "services/collab/collab_service.h"

namespace quillmere {

QCoro::Task<std::optional<TypedItemAdd>> addQuickItem(const ShoppingAddWriter& writer, const CollabService& collab,
    QString listId, QString text, IngredientCategoryMappings userMappings, std::function<void()> onMappingsChanged)
{
    if (text.trimmed().isEmpty() || !collab.canEdit(listId))
        co_return std::nullopt;
    std::optional<TypedItemAdd> add = writer.prepareTyped(listId, text, userMappings);
    if (!add)
        co_return std::nullopt;
    auto writing = writer.addTyped(*add);
    if (!co_await std::move(writing))
        co_return std::nullopt;
    // Reached only after a successful write, so a failed add never reports a learned mapping.
    if (add->learnsMapping && onMappingsChanged)
        onMappingsChanged();
    co_return add;
}

} // namespace quillmere
