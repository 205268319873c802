#pragma once

// Shared set-up of the RecipeDao tests: a fresh real database file, rows written through the
// typed layer, and a recorder for watch streams.
#include <gtest/gtest.h>

#include <functional>

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "support/test_database.h"
#include "utils/exception_message.h"

namespace quillmere::test {

inline QStringList idsOf(const QList<Recipe>& recipes)
{
    QStringList out;
    for (const Recipe& recipe : recipes)
        out.append(recipe.id);
    return out;
}

// Every list a stream delivered, as recipe ids, in delivery order.
class StreamRecorder {
public:
    explicit StreamRecorder(RecipeDao::RecipeStream stream) : m_stream(std::move(stream))
    {
        m_stream->listen([this](const QList<Recipe>& recipes) { m_values.append(idsOf(recipes)); },
            [this](const std::exception_ptr& error) { m_errors.append(exceptionMessage(error)); });
    }
    // Waits for the next delivery after `count` of them; false when none came.
    bool waitFor(qsizetype count) { return waitUntil([&] { return m_values.size() >= count; }); }
    const QList<QStringList>& values() const { return m_values; }
    QStringList last() const { return m_values.isEmpty() ? QStringList() : m_values.last(); }
    const QStringList& errors() const { return m_errors; }

private:
    RecipeDao::RecipeStream m_stream;
    QList<QStringList> m_values;
    QStringList m_errors;
};

class RecipeDaoTest : public ::testing::Test {
protected:
    void SetUp() override { m_t.open(); }

    RecipeDao dao() { return m_t.db().recipeDao(); }
    AppDatabase& db() { return m_t.db(); }
    ManualClock& clock() { return m_t.clock(); }

    // A live recipe in "starter" unless `edit` says otherwise; times in seconds since the epoch.
    void addRecipe(const QString& id, const QString& title = {},
        const std::function<void(RecipesCompanion&)>& edit = {}, const QString& cookbook = QStringLiteral("starter"))
    {
        auto recipe = RecipesCompanion::insert(id, cookbook, title.isEmpty() ? id : title);
        recipe.updatedAt = QDateTime::fromSecsSinceEpoch(1000);
        if (edit)
            edit(recipe);
        await(db().insert(recipe));
    }
    void addIngredient(const QString& recipeId, int index, const QString& name, const QString& notes = {})
    {
        auto row = IngredientsCompanion::insert(recipeId + QStringLiteral("_ing_%1").arg(index), recipeId, index, name);
        if (!notes.isEmpty())
            row.notes = std::optional(notes);
        await(db().insert(row));
    }
    void addStep(const QString& recipeId, int index, const QString& text, const QString& notes = {})
    {
        auto row = StepsCompanion::insert(recipeId + QStringLiteral("_step_%1").arg(index), recipeId, index, text);
        if (!notes.isEmpty())
            row.notes = std::optional(notes);
        await(db().insert(row));
    }
    static std::function<void(RecipesCompanion&)> trashedAt(qint64 seconds)
    {
        return [seconds](RecipesCompanion& r) { r.deletedAt = std::optional(QDateTime::fromSecsSinceEpoch(seconds)); };
    }
    qint64 scalar(const QString& sql) { return m_t.raw().scalar(sql).toLongLong(); }
    qint64 nowSeconds() { return clock().nowMs() / 1000; }

    TestDatabase m_t;
};

} // namespace quillmere::test
