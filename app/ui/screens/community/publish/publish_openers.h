#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quillmere {

class AppContext;

// Pushes the publish wizard for one recipe as a full page on the window's root stack, above
// the shell. `closed` runs once the page has left the stack, if `context` still exists.
// False when the window has no navigation.
bool openPublishRecipeWizard(QWidget* context, AppContext& app, const QString& recipeId, std::function<void()> closed = {});

// Opens "/community/publish" (a cookbook) on top of the current page; `closed` as above.
bool openPublishCookbookWizard(QWidget* context, std::function<void()> closed = {});

} // namespace quillmere
