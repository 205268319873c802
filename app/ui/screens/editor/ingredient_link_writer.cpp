#include "ui/screens/editor/ingredient_link_writer.h"

#include "database/app_database.h"
#include "database/recipe_copy_and_link.h"
#include "database/database_error.h"
#include "ui/widgets/error_report.h"
#include "utils/id_stamps.h"

namespace quillmere {

namespace {

IngredientLinkOutcome failed(QStringView step)
{
    error_report::log(u"RecipeLink", step, std::current_exception());
    return {std::nullopt, std::current_exception()};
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
    } catch (...) {
        co_return failed(u"Linking failed");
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
            throw DatabaseError(DatabaseError::Kind::NotFound, QStringLiteral("the copy %1 was not there to read back").arg(copyId));
        co_return IngredientLinkOutcome{std::move(copy), {}};
    } catch (...) {
        co_return failed(u"Copying and linking failed");
    }
}

QCoro::Task<IngredientLinkOutcome> IngredientLinkWriter::unlink(QString linkedRecipeId) const
{
    try {
        auto writing = m_recipes.removeIngredientRecipeLink(m_editedRecipeId, m_ingredientId, linkedRecipeId);
        co_await writing;
    } catch (...) {
        co_return failed(u"Unlinking failed");
    }
    co_return IngredientLinkOutcome{};
}

} // namespace quillmere
