#pragma once

#include "providers/observable.h"
#include "providers/recipe_item_sets.h"

namespace quillmere {

// The ingredients and steps ticked off on recipe screens, per recipe id. Shared by every open
// recipe view, kept for the life of the application context and never stored. Every change
// publishes a new map, so each watching view redraws. Owned by the context; UI thread.
class CheckedItemsNotifier final {
public:
    CheckedItemsNotifier() = default;
    CheckedItemsNotifier(const CheckedItemsNotifier&) = delete;
    CheckedItemsNotifier& operator=(const CheckedItemsNotifier&) = delete;

    const ValueSource<RecipeItemSets>& state() const { return m_state; }
    QSet<QString> itemsOf(const QString& recipeId) const;
    bool isChecked(const QString& recipeId, const QString& itemId) const;

    void toggle(const QString& recipeId, const QString& itemId);

private:
    Observable<RecipeItemSets> m_state;
};

} // namespace quillmere
