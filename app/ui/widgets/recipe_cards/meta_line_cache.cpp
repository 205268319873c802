/*
 * Remembers one formatted line per recipe id and formats it again when a value it was made from
 * differs. The catalogue is compared by address, so another catalogue object replaces the line
 * even in the same language.
 */
#include "ui/widgets/recipe_cards/meta_line_cache.h"

#include "database/recipe_summary.h"
#include "ui/widgets/recipe_cards/recipe_card_text.h"

namespace quillmere {

namespace {

constexpr qsizetype kMaxRememberedLines = 20000;

} // namespace

// The reference is good until the next call, which may overwrite, move or clear entries.
const QString& MetaLineCache::of(const AppLocalizations& l10n, const RecipeSummary& recipe)
{
    auto entry = m_entries.find(recipe.id);
    if (entry != m_entries.end() && entry->l10n == &l10n && entry->prep == recipe.prepTimeMinutes
        && entry->cook == recipe.cookTimeMinutes && entry->servings == recipe.servings)
        return entry->text;
    if (entry == m_entries.end()) {
        if (m_entries.size() >= kMaxRememberedLines)
            m_entries.clear();
        entry = m_entries.insert(recipe.id, {});
    }
    *entry = {&l10n, recipe.prepTimeMinutes, recipe.cookTimeMinutes, recipe.servings, recipeMetaLine(l10n, recipe)};
    return entry->text;
}

} // namespace quillmere
