/*
 * Runs the link screen's three database writes as coroutines that share one shape: await the call
 * inside a try block, keep any exception in a local, and turn it into an outcome once the handler
 * has ended. A failed write therefore reaches the awaiting screen as a value to test with ok(),
 * not as a throw.
 */
#include "ui/screens/editor/ingredient_link_writer.h"

#include "database/app_database.h"
#include "database/recipe_copy_and_link.h"
#include "database/database_error.h"
#include "ui/widgets/error_report.h"
#include "utils/id_stamps.h"

namespace quillmere {

namespace {

// Logs the failure and keeps it for the screen. Called after the handler, never with a
// co_return inside one: with GCC 12 the task then loses its result.
IngredientLinkOutcome failed(QStringView step, std::exception_ptr failure)
{
    // Logged first, because the next line moves the exception away.
    error_report::log(u"RecipeLink", step, failure);
    return {std::nullopt, std::move(failure)};
}

} // namespace

IngredientLinkWriter::IngredientLinkWriter(AppDatabase& database, QString editedRecipeId, QString ingredientId,
    QString cookbookId)
    : m_database(database), m_recipes(database), m_editedRecipeId(std::move(editedRecipeId)),
      m_ingredientId(std::move(ingredientId)), m_cookbookId(std::move(cookbookId))
{
}

// The recipe comes by value so that the coroutine's own frame holds it across the await and can
// hand it back afterwards.
QCoro::Task<IngredientLinkOutcome> IngredientLinkWriter::link(Recipe recipe) const
{
    std::exception_ptr failure;
    try {
        auto writing = m_recipes.addIngredientRecipeLink(m_editedRecipeId, m_ingredientId, recipe.id);
        co_await writing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return failed(u"Linking failed", failure);
    co_return IngredientLinkOutcome{std::move(recipe), {}};
}

// Members are used again after the first await, so the writer must outlive the task.
QCoro::Task<IngredientLinkOutcome> IngredientLinkWriter::copyAndLink(Recipe recipe) const
{
    std::exception_ptr failure;
    std::optional<Recipe> copy;
    try {
        DuplicateOptions options{m_database.idStamps().nextId(QStringLiteral("recipe_")), m_cookbookId};
        auto copying = duplicateRecipeAndLink(m_database, recipe.id, std::move(options), m_editedRecipeId, m_ingredientId);
        const QString copyId = co_await copying;
        auto reading = m_recipes.getRecipeById(copyId);
        copy = co_await reading;
        // An empty read is made a failure; otherwise the outcome would pass ok() while holding no
        // recipe.
        if (!copy)
            throw DatabaseError(DatabaseError::Kind::NotFound, QStringLiteral("the copy %1 was not there to read back").arg(copyId));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return failed(u"Copying and linking failed", failure);
    co_return IngredientLinkOutcome{std::move(copy), {}};
}

QCoro::Task<IngredientLinkOutcome> IngredientLinkWriter::unlink(QString linkedRecipeId) const
{
    std::exception_ptr failure;
    try {
        auto writing = m_recipes.removeIngredientRecipeLink(m_editedRecipeId, m_ingredientId, linkedRecipeId);
        co_await writing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return failed(u"Unlinking failed", failure);
    // Success carries no recipe here, so callers must test ok(), not the recipe.
    co_return IngredientLinkOutcome{};
}

} // namespace quillmere
