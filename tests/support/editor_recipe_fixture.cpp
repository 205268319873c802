/*
 * Reads a JSON file from the tests folder and turns each entry of its top-level array into a
 * fixture with typed rows. Positions in the arrays become sort orders, and child rows take the id
 * of the recipe around them. Optional fields stay unset unless the JSON holds a value of the right
 * kind. A file that cannot be opened or parsed gives a test failure and an empty list.
 */
#include "support/editor_recipe_fixture.h"

#include "support/data_paths.h"
#include "utils/json.h"

#include <gtest/gtest.h>

#include <QFile>

namespace quillmere::test {

namespace {

// A missing member, a null or a number gives no value, while "" gives a present but empty text;
// tests can tell the two apart.
std::optional<QString> optionalText(const Json& object, std::string_view key)
{
    const Json* value = jsonMember(object, key);
    return value && value->is_string() ? std::optional<QString>(jsonStringValue(*value)) : std::nullopt;
}

// Texts such as "20" and fractions such as 2.5 are not integers to the JSON type, so they give no
// value instead of being converted.
std::optional<qint64> optionalInt(const Json& object, std::string_view key)
{
    const Json* value = jsonMember(object, key);
    return value && value->is_number_integer() ? std::optional<qint64>(value->get<qint64>()) : std::nullopt;
}

} // namespace

// Failures here are non-fatal, so a caller that goes on gets an empty list and must not index into
// it unchecked.
QList<EditorRecipeFixture> editorRecipeFixtures()
{
    QFile file(testDataDir() + QStringLiteral("/services/editor/data/editor_recipes.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return {};
    }
    const JsonParseResult parsed = parseJson(QByteArrayView(file.readAll()));
    if (!parsed.ok()) {
        ADD_FAILURE() << parsed.error.toStdString();
        return {};
    }
    QList<EditorRecipeFixture> fixtures;
    for (const Json& entry : parsed.value) {
        EditorRecipeFixture fixture;
        const Json recipe = jsonObject(entry, "recipe");
        fixture.recipe.id = jsonString(recipe, "id");
        fixture.recipe.cookbookId = jsonString(recipe, "cookbookId");
        fixture.recipe.title = jsonString(recipe, "title");
        fixture.recipe.servings = optionalText(recipe, "servings");
        fixture.recipe.prepTimeMinutes = optionalInt(recipe, "prepTimeMinutes");
        fixture.recipe.cookTimeMinutes = optionalInt(recipe, "cookTimeMinutes");
        // The order comes from the position in the array: three ingredients get 0, 1 and 2, and
        // blank ones take a number like the rest.
        qint64 order = 0;
        for (const Json& row : jsonArray(entry, "ingredients")) {
            Ingredient ingredient;
            ingredient.id = jsonString(row, "id");
            ingredient.recipeId = fixture.recipe.id;
            ingredient.sortOrder = order++;
            ingredient.name = jsonString(row, "name");
            ingredient.amount = optionalText(row, "amount");
            ingredient.unit = optionalText(row, "unit");
            ingredient.notes = optionalText(row, "notes");
            fixture.ingredients.append(ingredient);
        }
        // Steps are numbered on their own, from 0 again, whatever the number of ingredients.
        order = 0;
        for (const Json& row : jsonArray(entry, "steps")) {
            Step step;
            step.id = jsonString(row, "id");
            step.recipeId = fixture.recipe.id;
            step.sortOrder = order++;
            step.instruction = jsonString(row, "instruction");
            step.notes = optionalText(row, "notes");
            step.imagePath = optionalText(row, "imagePath");
            step.imageServerPath = optionalText(row, "imageServerPath");
            step.durationMinutes = optionalInt(row, "durationMinutes");
            fixture.steps.append(step);
        }
        for (const Json& tag : jsonArray(entry, "tagIds"))
            fixture.tagIds.append(jsonStringValue(tag));
        // Kept in a named local because the loop below holds iterators into it.
        const Json links = jsonObject(entry, "links");
        for (auto it = links.begin(); it != links.end(); ++it) {
            QStringList targets;
            for (const Json& target : it.value())
                targets.append(jsonStringValue(target));
            // The key is the ingredient id as the file writes it, without the recipe prefix;
            // storeEditorRecipeFixtures adds that when it stores the link. The hash does not keep
            // the order of the file's keys, but each target list keeps its own.
            fixture.links.insert(fromUtf8String(it.key()), targets);
        }
        fixtures.append(fixture);
    }
    return fixtures;
}

} // namespace quillmere::test
