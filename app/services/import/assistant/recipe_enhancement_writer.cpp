/*
 * Updates a stored recipe from an enhanced answer and replaces its ingredient and step rows
 * outright. The answer brings neither step pictures nor recipe links, so both are read from the
 * old rows first and handed to the new ones afterwards: pictures by the order of the steps that
 * are not headers, links by ingredient name. Everything carried over must therefore be collected
 * before deleteChildRowsOn runs.
 */
#include "services/import/assistant/recipe_enhancement_writer.h"

#include <QHash>
#include <QList>

#include "database/recipe_dao.h"
#include "database/schema_rows.h"
#include "database/sqlite_connection.h"
#include "services/import/assistant/assistant_json_text.h"
#include "services/import/assistant/assistant_values.h"
#include "services/ingredients/ingredient_names.h"

namespace quillmere {

namespace {

using V = AssistantValues;

// Must equal what normalizeHeaderMarker returns, or header steps would be taken for ordinary ones.
const QString k_headerNotes = QStringLiteral("__header__");

// A missing or null value gives an empty text, where the import writer's requiredText would throw.
QString trimmedTextOr(const Json& object, std::string_view key)
{
    return V::optString(object, key).value_or(QString());
}

std::optional<qint64> widenedMinutes(const std::optional<int>& value)
{
    return value ? std::optional<qint64>(*value) : std::nullopt;
}

// An enhancement never clears a value: what the answer leaves out keeps the stored one.
template <typename T>
std::optional<T> orStored(std::optional<T> given, std::optional<T> stored)
{
    return given ? given : stored;
}

} // namespace

// Makes repeated names distinct by counting them: "Salt", "Flour", "salt" give "salt#0",
// "flour#0", "salt#1". Old and new names go through the same function, so the second salt's links
// reach the second salt again. An ingredient the answer renames gets a different key and loses its
// links.
QStringList RecipeEnhancementWriter::matchingKeys(const QStringList& names)
{
    QHash<QString, int> seen;
    QStringList keys;
    keys.reserve(names.size());
    for (const QString& name : names) {
        const QString folded = AssistantJsonText::trim(name.toLower());
        keys.append(folded + u'#' + QString::number(seen[folded]++));
    }
    return keys;
}

bool RecipeEnhancementWriter::applyOn(SqliteConnection& c, const Json& recipe, const QString& recipeId,
    const QDateTime& now)
{
    const std::optional<Recipe> stored = RecipeDao::recipeByIdOn(c, recipeId);
    // Nothing has been written yet, so an unknown id changes nothing.
    if (!stored)
        return false;

    // A step without a picture keeps its place, so photos stay with the step they were on.
    QList<std::optional<QString>> oldStepImages;
    for (const Step& step : RecipeDao::stepsForRecipeOn(c, recipeId)) {
        // Headers are left out here because the writing loop gives them no picture; counting them
        // would shift each later one.
        if (step.notes != k_headerNotes)
            oldStepImages.append(step.imagePath);
    }

    const QList<Ingredient> oldIngredients = RecipeDao::ingredientsForRecipeOn(c, recipeId);
    QStringList oldNames;
    for (const Ingredient& ingredient : oldIngredients)
        oldNames.append(ingredient.name);
    const QStringList oldKeys = matchingKeys(oldNames);
    // A link knows its ingredient only by row id, and the old rows will be gone when links are
    // written, so ids are translated to name keys now.
    QHash<QString, QString> keyOfIngredient;
    for (qsizetype i = 0; i < oldIngredients.size(); ++i)
        keyOfIngredient.insert(oldIngredients[i].id, oldKeys[i]);
    QHash<QString, QList<RecipeLink>> linksByKey;
    for (const RecipeLink& link : RecipeDao::linksFromRecipeOn(c, recipeId)) {
        const auto key = keyOfIngredient.constFind(link.ingredientId);
        // A link whose ingredient is not among this recipe's rows is not carried over.
        if (key != keyOfIngredient.cend())
            linksByKey[*key].append(link);
    }

    // Rating and source URL are not taken from the answer, even if it has them.
    RecipesCompanion fields;
    const std::optional<QString> title = V::optString(recipe, "title");
    fields.title = title.value_or(stored->title);
    fields.description = orStored(V::optString(recipe, "description"), stored->description);
    fields.servings = orStored(V::optString(recipe, "servings"), stored->servings);
    // An unreadable time such as "soon" counts as left out and keeps the stored minutes, but a
    // given 0 replaces them.
    fields.prepTimeMinutes = orStored(widenedMinutes(V::optMinutes(recipe, "prepTimeMinutes")), stored->prepTimeMinutes);
    fields.cookTimeMinutes = orStored(widenedMinutes(V::optMinutes(recipe, "cookTimeMinutes")), stored->cookTimeMinutes);
    fields.courseId = orStored(V::resolveCourseId(V::optString(recipe, "course")), stored->courseId);
    fields.categoryId = orStored(V::resolveCategoryId(V::optString(recipe, "category")), stored->categoryId);
    fields.notes = V::mergeNotes(stored->notes, V::optString(recipe, "notes"));
    fields.updatedAt = now;

    // The kind checks inside run after the old rows are deleted, so a bad third ingredient throws
    // halfway through; one transaction ties the deletion to the new rows.
    c.runInTransaction([&] {
        RecipeDao::updateRecipeFieldsOn(c, recipeId, fields);
        // Must come before the inserts: new rows use the same "_ing_0" and "_step_0" pattern of
        // ids as imported ones and would collide with them.
        RecipeDao::deleteChildRowsOn(c, recipeId);

        const Json& ingredients = V::requiredList(recipe, "ingredients", QStringLiteral("The recipe's"), true);
        QStringList newIds;
        QStringList newNames;
        qsizetype i = 0;
        for (const Json& element : ingredients) {
            V::requireObject(element, QStringLiteral("Ingredient #%1").arg(i + 1));
            auto row = IngredientsCompanion::insert(recipeId + QStringLiteral("_ing_") + QString::number(i),
                recipeId, i, boundedIngredientName(trimmedTextOr(element, "name")));
            row.amount = V::optString(element, "amount");
            row.unit = V::optString(element, "unit");
            const std::optional<QString> notes = V::optString(element, "notes");
            row.notes = notes ? std::optional(V::normalizeHeaderMarker(*notes)) : std::nullopt;
            c.insert(Ingredient::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
            newIds.append(row.id.value());
            // Added in step with newIds, so one index finds both. The stored name is used, as it
            // was for oldNames.
            newNames.append(row.name.value());
            ++i;
        }

        const Json& steps = V::requiredList(recipe, "steps", QStringLiteral("The recipe's"), true);
        qsizetype j = 0;
        // Counts ordinary steps only, whereas j counts all steps and gives the position.
        qsizetype photo = 0;
        for (const Json& element : steps) {
            V::requireObject(element, QStringLiteral("Step #%1").arg(j + 1));
            auto row = StepsCompanion::insert(recipeId + QStringLiteral("_step_") + QString::number(j), recipeId, j,
                trimmedTextOr(element, "instruction"));
            const std::optional<QString> notes = V::optString(element, "notes");
            if (notes && V::normalizeHeaderMarker(*notes) == k_headerNotes) {
                // A header gets no time or picture, even if the answer sends minutes, and leaves
                // `photo` where it is.
                row.durationMinutes = std::optional<qint64>();
                row.imagePath = std::optional<QString>();
                row.notes = std::optional(k_headerNotes);
            } else {
                row.durationMinutes = widenedMinutes(V::optMinutes(element, "durationMinutes"));
                // With old pictures a, none, c and a new header followed by four steps, the steps
                // get a, none, c and none. Pictures left over when there are fewer steps are not
                // carried on.
                row.imagePath = photo < oldStepImages.size() ? oldStepImages[photo++] : std::nullopt;
                row.notes = std::optional<QString>();
            }
            c.insert(Step::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
            ++j;
        }

        const QStringList newKeys = matchingKeys(newNames);
        for (qsizetype k = 0; k < newKeys.size(); ++k) {
            // An ingredient without old links gets an empty list here, so the loop does nothing
            // for it.
            for (const RecipeLink& old : linksByKey.value(newKeys[k])) {
                auto link = RecipeLinksCompanion::insert(recipeId, newIds[k], old.linkedRecipeId);
                // The scale is not among the values given to insert, so it has to be copied
                // separately to survive.
                link.scale = old.scale;
                c.upsert(RecipeLink::table(), link.toColumns(), nullptr, [&] { return link.toString(); });
            }
        }
    });
    return true;
}

} // namespace quillmere
