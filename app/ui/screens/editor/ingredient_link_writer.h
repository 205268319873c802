#pragma once

#include "database/recipe_dao.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace quillmere {

class AppDatabase;

// The end of one write of the link screen: the recipe now linked (the copy, after a copy), or
// the exception that stopped it, for the screen to tell in the user's words.
struct IngredientLinkOutcome {
    std::optional<Recipe> recipe;
    std::exception_ptr failure;
    bool ok() const { return !failure; }
};

// The link screen's writes for one ingredient line of a stored recipe. Each is stored at once,
// apart from the editor's save, and reports a failure instead of dropping it, so the screen
// shows only what was stored. Made by the editor per opening of the screen; UI thread, the
// statements run on the database worker.
class IngredientLinkWriter {
public:
    IngredientLinkWriter(AppDatabase& database, QString editedRecipeId, QString ingredientId, QString cookbookId);

    QCoro::Task<IngredientLinkOutcome> link(Recipe recipe) const;
    // Copies the recipe into the edited recipe's cookbook under its own title and links the copy.
    QCoro::Task<IngredientLinkOutcome> copyAndLink(Recipe recipe) const;
    QCoro::Task<IngredientLinkOutcome> unlink(QString linkedRecipeId) const;

private:
    AppDatabase& m_database;
    RecipeDao m_recipes;
    QString m_editedRecipeId;
    QString m_ingredientId;
    QString m_cookbookId;
};

} // namespace quillmere
