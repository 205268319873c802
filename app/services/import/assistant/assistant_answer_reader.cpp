/*
 * Runs pasted text through cleaning and decoding, then checks the recipes found and words the
 * first problem. decode feeds the other entry points, and validateSingleRecipe holds the field
 * checks that both validate and parseSingleEnhancedRecipe use. Kind errors from the decoder arrive
 * as a failed result, but those from the field checks are thrown, so both callers catch them here
 * and turn them into text.
 */
#include "services/import/assistant/assistant_answer_reader.h"

#include "services/import/assistant/assistant_json_text.h"
#include "services/import/assistant/assistant_kind_error.h"
#include "services/import/assistant/assistant_values.h"

namespace quillmere {

namespace {

// Absent text and text of nothing but trim space count the same, so a title of two spaces is
// refused like a missing one.
bool isBlank(const std::optional<QString>& text)
{
    return !text || AssistantJsonText::trim(*text).isEmpty();
}

} // namespace

AssistantDecodeResult AssistantAnswerReader::decode(QStringView text)
{
    return AssistantAnswerDecoder::decode(AssistantJsonText::clean(text));
}

QList<Json> AssistantAnswerReader::extractRecipes(QStringView text)
{
    AssistantDecodeResult decoded = decode(text);
    return decoded.ok() ? std::move(decoded.answer.recipes) : QList<Json>();
}

std::optional<QString> AssistantAnswerReader::validate(QStringView text)
{
    const AssistantDecodeResult decoded = decode(text);
    if (decoded.failure == AssistantDecodeResult::Failure::InvalidJson)
        return QStringLiteral("Invalid JSON: ") + decoded.error;
    if (decoded.failure == AssistantDecodeResult::Failure::WrongKind)
        return QStringLiteral("Error parsing recipe: ") + decoded.error;
    const QList<Json>& recipes = decoded.answer.recipes;
    // Text can decode without failure and still hold no recipe: [1, 2] parses, but the decoder
    // skips elements that are not objects.
    if (recipes.isEmpty())
        return QStringLiteral("No recipes found — need at least one recipe.");
    try {
        for (qsizetype i = 0; i < recipes.size(); ++i) {
            if (auto problem = validateSingleRecipe(recipes[i], i + 1))
                return problem;
        }
    } catch (const AssistantKindError& error) {
        return QStringLiteral("Error parsing recipe: ") + error.message();
    }
    return std::nullopt;
}

// Checks title, then ingredients, then steps, and stops at the first problem, so a recipe lacking
// all three reports the title alone. Other fields, such as amounts and durations, are not looked
// at.
std::optional<QString> AssistantAnswerReader::validateSingleRecipe(const Json& recipe, std::optional<qsizetype> recipeIndex)
{
    const QString prefix = recipeIndex ? QStringLiteral("Recipe #%1: ").arg(*recipeIndex) : QString();
    // Names the recipe in kind errors, while the prefix goes on returned problems; for index 2
    // they are "Recipe #2's" and "Recipe #2: ".
    const QString owner = recipeIndex ? QStringLiteral("Recipe #%1's").arg(*recipeIndex) : QStringLiteral("The recipe's");
    auto problem = [&](const QString& message) { return std::optional(prefix + message); };

    if (isBlank(AssistantValues::optionalText(recipe, "title", owner)))
        return problem(QStringLiteral("Missing required field: \"title\""));

    const Json* ingredients = jsonMember(recipe, "ingredients");
    if (!ingredients || !ingredients->is_array())
        return problem(QStringLiteral("Missing required field: \"ingredients\" (must be an array)"));
    if (ingredients->empty())
        return problem(QStringLiteral("\"ingredients\" array is empty — need at least one ingredient."));
    // Counts from 1 for the messages, and section headers count as well: a header followed by a
    // nameless ingredient is reported as ingredient #2.
    qsizetype k = 1;
    for (const Json& ingredient : *ingredients) {
        if (!ingredient.is_object())
            return problem(QStringLiteral("Ingredient #%1 is not a valid object.").arg(k));
        if (isBlank(AssistantValues::optionalText(ingredient, "name", QStringLiteral("Ingredient #%1's").arg(k))))
            return problem(QStringLiteral("Ingredient #%1 is missing a \"name\" field.").arg(k));
        ++k;
    }

    const Json* steps = jsonMember(recipe, "steps");
    if (!steps || !steps->is_array())
        return problem(QStringLiteral("Missing required field: \"steps\" (must be an array)"));
    if (steps->empty())
        return problem(QStringLiteral("\"steps\" array is empty — need at least one step."));
    k = 1;
    for (const Json& step : *steps) {
        if (!step.is_object())
            return problem(QStringLiteral("Step #%1 is not a valid object.").arg(k));
        if (isBlank(AssistantValues::optionalText(step, "instruction", QStringLiteral("Step #%1's").arg(k))))
            return problem(QStringLiteral("Step #%1 is missing an \"instruction\" field.").arg(k));
        ++k;
    }
    return std::nullopt;
}

EnhancedRecipeResult AssistantAnswerReader::parseSingleEnhancedRecipe(QStringView text)
{
    AssistantDecodeResult decoded = decode(text);
    if (decoded.failure == AssistantDecodeResult::Failure::InvalidJson)
        return {Json(), decoded.error, true};
    if (decoded.failure == AssistantDecodeResult::Failure::WrongKind)
        return {Json(), decoded.error, false};
    if (decoded.answer.recipes.isEmpty())
        return {Json(), QStringLiteral("That didn't look like valid recipe JSON."), true};
    // Later recipes in the answer are ignored. Moving the first one out is fine because decoded is
    // a local that is not read again.
    Json first = std::move(decoded.answer.recipes.front());
    try {
        if (auto problem = validateSingleRecipe(first))
            return {Json(), *problem, true};
    } catch (const AssistantKindError& error) {
        return {Json(), error.message(), false};
    }
    return {std::move(first), {}, false};
}

} // namespace quillmere
