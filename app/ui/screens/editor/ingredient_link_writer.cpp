#include "ui/screens/editor/ingredient_link_writer.h"

#include "database/app_database.h"
#include "database/recipe_copy_and_link.h"
#include "utils/diagnostics.h"
#include "utils/id_stamps.h"

namespace quillmere {

namespace {

IngredientLinkOutcome failed(const std::exception& error)
{
    const QString text = QString::fromUtf8(error.what());
    logLine(u"RecipeLink", text);
    // The user reads SQLite's own words, not the statement that failed.
    const QString shown = text.left(text.indexOf(QStringLiteral(" (code "))).trimmed();
    // Never an empty text: that would read as success.
    return {std::nullopt, shown.isEmpty() ? QStringLiteral("Unknown error") : shown};
}

} // namespace

IngredientLinkWriter::IngredientLinkWriter(AppDatabase& database, QString editedRecipeId, QString ingredientId,
    QString cookbookId)
    : m_database(database), m_recipes(database), m_editedRecipeId(std::move(editedRecipeId)),
      m_ingredientId(std::move(ingredientId)), m_cookbookId(std::move(cookbookId))
{
}

QCoro::Task<IngredientLinkOutcome> IngredientLinkWriter::link(Recipe recipe) const
{
    try {
        auto writing = m_recipes.addIngredientRecipeLink(m_editedRecipeId, m_ingredientId, recipe.id);
        co_await writing;
    } catch (const std::exception& error) {
        co_return failed(error);
    }
    co_return IngredientLinkOutcome{std::move(recipe), {}};
}

QCoro::Task<IngredientLinkOutcome> IngredientLinkWriter::copyAndLink(Recipe recipe) const
{
    try {
        DuplicateOptions options{m_database.idStamps().nextId(QStringLiteral("recipe_")), m_cookbookId};
        auto copying = duplicateRecipeAndLink(m_database, recipe.id, std::move(options), m_editedRecipeId, m_ingredientId);
        const QString copyId = co_await copying;
        auto reading = m_recipes.getRecipeById(copyId);
        std::optional<Recipe> copy = co_await reading;
        if (!copy)
            co_return IngredientLinkOutcome{std::nullopt, QStringLiteral("Recipe not found")};
        co_return IngredientLinkOutcome{std::move(copy), {}};
    } catch (const std::exception& error) {
        co_return failed(error);
    }
}

QCoro::Task<IngredientLinkOutcome> IngredientLinkWriter::unlink(QString linkedRecipeId) const
{
    try {
        auto writing = m_recipes.removeIngredientRecipeLink(m_editedRecipeId, m_ingredientId, linkedRecipeId);
        co_await writing;
    } catch (const std::exception& error) {
        co_return failed(error);
    }
    co_return IngredientLinkOutcome{};
}

} // namespace quillmere
