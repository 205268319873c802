#pragma once

#include <QString>

#include <optional>

namespace quillmere {

class AppLocalizations;

// The three screens that act on a selection of recipes, and what they can do to it.
enum class BulkScreen { recipeList, search, uncategorized };
enum class BulkAction { remove, move, copy, setCourse, setCategory, favorite };

enum class BulkToastKind { info, success, loading };

// How one screen's member of an action differs from the others': the whole table of differences
// as data, so every screen runs the same BulkRecipeActions. A plain value.
struct BulkActionRules {
    using Text = QString (AppLocalizations::*)() const;
    using CountText = QString (AppLocalizations::*)(qint64) const;

    bool offered = false;
    // Delete, move and copy of the list and search ask which linked sub-recipes go along.
    bool asksSubRecipes = false;
    // Move and copy: fewer cookbooks than this answers recipeListCreateCookbookFirst.
    int minimumCookbooks = 0;
    // A loading toast when more recipes than this are written; none: never.
    std::optional<int> loadingAbove;
    // Course and category: the draggable picker with its handle, else the plain one.
    bool draggablePicker = false;
    // Delete: the dialog's icon and button in the theme's danger colour, else plain red.
    bool themeDanger = false;
    bool invalidatesSearch = false;
    // Favourite: search toggles the shown selection as a group; the others always set.
    bool togglesFavorite = false;

    Text pickerTitle = nullptr;
    CountText confirmTitle = nullptr;
    CountText loadingText = nullptr;
    // The result toast: by count, or (search's favourite) the fixed texts for set and removed.
    CountText resultText = nullptr;
    Text resultSetText = nullptr;
    Text resultRemovedText = nullptr;
    BulkToastKind resultKind = BulkToastKind::info;

    static const BulkActionRules& of(BulkScreen screen, BulkAction action);
};

} // namespace quillmere
