#pragma once

#include "providers/observable.h"
#include "providers/recipe_item_sets.h"

namespace quillmere {

// The folded sections of recipe screens: ids of ingredient and step headings per recipe id.
// Shared by every open recipe view, kept for the life of the application context and never
// stored. Owned by the context; UI thread.
class CollapsedSectionsNotifier final {
public:
    CollapsedSectionsNotifier() = default;
    CollapsedSectionsNotifier(const CollapsedSectionsNotifier&) = delete;
    CollapsedSectionsNotifier& operator=(const CollapsedSectionsNotifier&) = delete;

    const ValueSource<RecipeItemSets>& state() const { return m_state; }
    QSet<QString> itemsOf(const QString& recipeId) const;
    bool isCollapsed(const QString& recipeId, const QString& headingId) const;

    void toggle(const QString& recipeId, const QString& headingId);
    // Folds the section; watchers hear of it only when it was open. Returns whether it folded.
    bool ensureCollapsed(const QString& recipeId, const QString& headingId);

private:
    Observable<RecipeItemSets> m_state;
};

} // namespace quillmere
