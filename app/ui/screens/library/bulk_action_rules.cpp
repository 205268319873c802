/*
 * Describes, as data, how bulk actions differ between the three screens. One builder per screen
 * turns an action into a BulkActionRules value, and the search and uncategorized builders start
 * from the list's rules where they share most of them. BulkActionRules::of builds the tables once
 * and then only looks them up. Texts are stored as pointers to AppLocalizations members, so the
 * tables depend on no language.
 */
#include "ui/screens/library/bulk_action_rules.h"

#include "l10n/app_localizations.h"

#include <array>

namespace quillmere {

namespace {

using BulkTexts = AppLocalizations;

BulkActionRules listRules(BulkAction action)
{
    BulkActionRules r;
    r.offered = true;
    switch (action) {
    case BulkAction::remove:
        r.asksSubRecipes = true;
        // The limit itself stays quiet: 5 recipes show no loading toast, 6 do.
        r.loadingAbove = 5;
        r.themeDanger = true;
        r.confirmTitle = &BulkTexts::deleteCountRecipes;
        r.loadingText = &BulkTexts::countRecipesMovedToTrash;
        r.resultText = &BulkTexts::countRecipesMovedToTrash;
        break;
    case BulkAction::move:
    case BulkAction::copy: {
        const bool move = action == BulkAction::move;
        r.asksSubRecipes = true;
        r.minimumCookbooks = 2;
        // Zero is not the same as unset: here a single recipe already brings up the loading toast,
        // while an unset limit never does.
        r.loadingAbove = 0;
        r.pickerTitle = move ? &BulkTexts::recipeListMoveToCookbook : &BulkTexts::recipeListCopyToCookbook;
        r.loadingText = move ? &BulkTexts::recipeListMovingRecipes : &BulkTexts::recipeListCopyingRecipes;
        r.resultText = move ? &BulkTexts::recipeListRecipesMoved : &BulkTexts::recipeListRecipesCopied;
        r.resultKind = BulkToastKind::success;
        break;
    }
    case BulkAction::setCourse:
        r.draggablePicker = true;
        r.pickerTitle = &BulkTexts::setCourse;
        r.resultText = &BulkTexts::courseSetForRecipes;
        break;
    case BulkAction::setCategory:
        r.draggablePicker = true;
        r.pickerTitle = &BulkTexts::setCategory;
        r.resultText = &BulkTexts::categorySetForCount;
        break;
    case BulkAction::favorite:
        r.loadingAbove = 5;
        r.loadingText = &BulkTexts::countRecipesFavorited;
        r.resultText = &BulkTexts::countRecipesFavorited;
        break;
    }
    return r;
}

BulkActionRules searchRules(BulkAction action)
{
    BulkActionRules r;
    switch (action) {
    case BulkAction::remove:
        // The copy has to come first, as it overwrites the whole struct; the lines after it then
        // undo what search does differently. The loading limit and loading text are cleared as a
        // pair.
        r = listRules(action);
        r.loadingAbove.reset();
        r.themeDanger = false;
        r.loadingText = nullptr;
        r.invalidatesSearch = true;
        break;
    case BulkAction::move:
    case BulkAction::copy:
        r = listRules(action);
        // One cookbook is enough here, where the list asks for two.
        r.minimumCookbooks = 1;
        r.loadingAbove.reset();
        r.loadingText = nullptr;
        r.pickerTitle = action == BulkAction::move ? &BulkTexts::moveToCookbook : &BulkTexts::copyToCookbook;
        r.invalidatesSearch = true;
        break;
    case BulkAction::favorite:
        // Built from the defaults, not from the list's rules, so resultText stays null and the
        // result is worded by the set and removed texts instead.
        r.offered = true;
        r.togglesFavorite = true;
        r.invalidatesSearch = true;
        r.resultSetText = &BulkTexts::recipeFavorite;
        r.resultRemovedText = &BulkTexts::favoritesRemoved;
        r.resultKind = BulkToastKind::success;
        break;
    case BulkAction::setCourse:
    case BulkAction::setCategory:
        // The defaults are returned untouched, and their offered is false, so search does not
        // offer these two actions.
        break;
    }
    return r;
}

BulkActionRules uncategorizedRules(BulkAction action)
{
    BulkActionRules r;
    switch (action) {
    case BulkAction::remove:
        // Not taken from listRules, so deleting here asks about no sub-recipes, shows no loading
        // toast and uses the plain red.
        r.offered = true;
        r.confirmTitle = &BulkTexts::deleteRecipesConfirm;
        r.resultText = &BulkTexts::recipesMovedToTrash;
        break;
    case BulkAction::setCourse:
    case BulkAction::setCategory:
        r = listRules(action);
        r.draggablePicker = false;
        break;
    case BulkAction::favorite:
        r.offered = true;
        r.resultText = &BulkTexts::recipesFavorited;
        break;
    case BulkAction::move:
    case BulkAction::copy:
        break;
    }
    return r;
}

// Must equal the number of BulkAction values, which run from 0 without gaps; tableOf casts each
// index back to an action. A new action needs this raised, or its lookup would run past the table.
constexpr int kBulkActionCount = 6;

std::array<BulkActionRules, kBulkActionCount> tableOf(BulkActionRules (*make)(BulkAction))
{
    std::array<BulkActionRules, kBulkActionCount> table;
    for (int i = 0; i < kBulkActionCount; ++i)
        table[i] = make(BulkAction(i));
    return table;
}

} // namespace

const BulkActionRules& BulkActionRules::of(BulkScreen screen, BulkAction action)
{
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid. The order must follow BulkScreen and BulkAction: search with move reads tables[1][1].
    static const std::array<std::array<BulkActionRules, kBulkActionCount>, 3> tables = {
        tableOf(listRules), tableOf(searchRules), tableOf(uncategorizedRules)};
    return tables[int(screen)][int(action)];
}

} // namespace quillmere
