#pragma once

#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

#include "providers/app_context.h"

namespace quillmere {
class RecipeListScreen;
}

namespace quillmere::bench {

// The library the list benchmarks share: 100,000 or so rich recipes (three cookbooks, accented
// titles, descriptions, 10 ingredients, tags, favourites, last-viewed times, 300 JPEGs), copied
// for each benchmark so its writes stay its own, under an app context of its own.
struct RecipeListLibrary {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;

    explicit RecipeListLibrary(int recipes);
};

// Runs the event loop until `until` holds, checked after each batch of events.
void spinUntil(const std::function<bool()>& until);

// The recipe list of "starter" shown in a themed 1280x860 desktop window with the English
// catalogue (what its toasts and pickers read); made once its grid painted a first frame, which
// may show a first page only.
struct RecipeListWindow {
    std::unique_ptr<QWidget> window;
    RecipeListScreen* screen = nullptr;

    explicit RecipeListWindow(AppContext& context);
    // Until the whole list is in the grid.
    void waitForWholeList() const;
};

} // namespace quillmere::bench
