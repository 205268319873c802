/*
 * Carries recipes between the app and an assistant's text answers, in both directions. Incoming
 * text is decoded by AssistantAnswerReader, and the writers then store it in jobs run through
 * AppDatabase. Outgoing, a stored recipe is serialized to JSON and appended to a prompt. Long work
 * leaves the calling thread, and the errors caught on the write paths come back as fields of the
 * result.
 */
#include "services/import/assistant/ai_import_service.h"

#include "data/category_data.h"
#include "data/course_data.h"
#include "database/app_database.h"
#include "database/database_error.h"
#include "services/import/assistant/assistant_kind_error.h"
#include "services/import/assistant/assistant_prompts.h"
#include "services/import/assistant/assistant_recipe_writer.h"
#include "services/import/assistant/recipe_enhancement_writer.h"
#include "utils/async.h"
#include "utils/clock.h"

namespace quillmere {

namespace {

// The key is still written when the value is missing, so each serialized recipe has the same set
// of fields.
Json nullable(const std::optional<QString>& text)
{
    return text ? toJson(*text) : Json();
}

Json nullable(const std::optional<qint64>& number)
{
    return number ? Json(*number) : Json();
}

} // namespace

// Decodes on the calling thread; checkAnswer and importAllFromJson are the ways to handle a long
// text on a worker.
AssistantDecodeResult AiImportService::decodeAnswer(QStringView text)
{
    return AssistantAnswerReader::decode(text);
}

QList<Json> AiImportService::extractRecipes(QStringView text)
{
    return AssistantAnswerReader::extractRecipes(text);
}

// No value means the text passed, which checkAnswer relies on before it extracts recipes.
std::optional<QString> AiImportService::validate(QStringView text)
{
    return AssistantAnswerReader::validate(text);
}

QCoro::Task<AssistantAnswerCheck> AiImportService::checkAnswer(QString text)
{
    // The closure owns the text, so the check does not depend on the caller's string. Recipes are
    // extracted only when validation finds no problem; otherwise the list stays empty next to the
    // problem text.
    auto check = [text = std::move(text)]() {
        AssistantAnswerCheck checked{validate(text), {}};
        if (!checked.problem)
            checked.recipes = extractRecipes(text);
        return checked;
    };
    co_return co_await runOnWorker(std::move(check));
}

std::optional<QString> AiImportService::validateSingleRecipe(const Json& recipe, std::optional<qsizetype> recipeIndex)
{
    return AssistantAnswerReader::validateSingleRecipe(recipe, recipeIndex);
}

// The database is held by reference across both awaits, so it must outlive the task. Text and
// cookbook id are taken by value.
QCoro::Task<AssistantImportResult> AiImportService::importAllFromJson(QString text, AppDatabase& database,
    QString cookbookId)
{
    // A pasted answer may be long: it is decoded on a worker, and the decoded recipes go
    // straight on to the database worker.
    auto decode = [text] { return AssistantAnswerReader::decode(text); };
    AssistantDecodeResult decoded = co_await runOnWorker(std::move(decode));
    // Only malformed JSON gets the prefix. Other decode failures return their own message
    // unchanged, and in both cases the database is not touched.
    if (decoded.failure == AssistantDecodeResult::Failure::InvalidJson)
        co_return AssistantImportResult{{}, QStringLiteral("Invalid JSON: ") + decoded.error, {}};
    if (!decoded.ok())
        co_return AssistantImportResult{{}, decoded.error, {}};

    // One job, one transaction: a failure anywhere leaves no recipe without its rows for sync
    // to push, and a retry after it cannot import the recipes twice.
    auto job = [answer = std::move(decoded.answer), cookbookId = std::move(cookbookId),
                   now = database.clock().nowLocal()](SqliteConnection& c) {
        AssistantImportResult result;
        try {
            // The ids are assigned only once writeOn has returned. The try block surrounds the
            // whole transaction, so an AssistantKindError passes through runInTransaction first;
            // caught inside the lambda, it would look like a successful write.
            c.runInTransaction([&] { result.recipeIds = AssistantRecipeWriter::writeOn(c, answer, cookbookId, now); });
        } catch (const AssistantKindError& error) {
            // A kind error is a fault in the answer's content, so it comes back as a message
            // without an exception pointer, unlike the database error below.
            result = {{}, error.message(), {}};
        }
        return result;
    };
    AssistantImportResult result;
    try {
        auto write = database.run(std::move(job));
        result = co_await write;
    } catch (const DatabaseError& error) {
        result = AssistantImportResult{{}, error.message(), std::current_exception()};
    }
    // Returned after the handler: GCC 12 loses a result holding an exception_ptr that is
    // returned from inside one.
    co_return result;
}

// Missing values take two forms. Description, servings, source link and recipe notes become empty
// strings, while times, course, category and the optional fields of ingredients and steps become
// null. A recipe with neither description nor prep time gives "description": "" and
// "prepTimeMinutes": null.
Json AiImportService::serializeRecipeForEnhance(const Recipe& recipe, const QList<Ingredient>& ingredients,
    const QList<Step>& steps)
{
    Json out = Json::object();
    out["title"] = toJson(recipe.title);
    out["description"] = toJson(recipe.description.value_or(QString()));
    out["servings"] = toJson(recipe.servings.value_or(QString()));
    out["prepTimeMinutes"] = nullable(recipe.prepTimeMinutes);
    out["cookTimeMinutes"] = nullable(recipe.cookTimeMinutes);
    // The name is sent instead of the internal id. An id that the lookup does not find gives null,
    // just as a missing id does.
    const auto course = recipe.courseId ? CourseData::getById(*recipe.courseId) : std::nullopt;
    out["course"] = course ? toJson(course->name) : Json();
    const auto category = recipe.categoryId ? CategoryData::getById(*recipe.categoryId) : std::nullopt;
    out["category"] = category ? toJson(category->name) : Json();
    out["sourceUrl"] = toJson(recipe.sourceUrl.value_or(QString()));
    out["notes"] = toJson(recipe.notes.value_or(QString()));
    Json lines = Json::array();
    // Ingredients and steps keep the order of the lists passed in; no position is written, so the
    // caller must pass them sorted.
    for (const Ingredient& ingredient : ingredients) {
        Json line = Json::object();
        line["amount"] = nullable(ingredient.amount);
        line["unit"] = nullable(ingredient.unit);
        line["name"] = toJson(ingredient.name);
        line["notes"] = nullable(ingredient.notes);
        lines.push_back(std::move(line));
    }
    out["ingredients"] = std::move(lines);
    Json method = Json::array();
    for (const Step& step : steps) {
        Json entry = Json::object();
        entry["instruction"] = toJson(step.instruction);
        entry["durationMinutes"] = nullable(step.durationMinutes);
        entry["notes"] = nullable(step.notes);
        method.push_back(std::move(entry));
    }
    out["steps"] = std::move(method);
    return out;
}

QString AiImportService::buildEnhanceBlob(const Recipe& recipe, const QList<Ingredient>& ingredients,
    const QList<Step>& steps)
{
    // The prompt comes first and the recipe last, under a heading that separates the instructions
    // from the data.
    return assistantEnhancePrompt.toString() + QStringLiteral("\n\nHERE IS THE RECIPE TO ENHANCE:\n")
        + writeJsonText(serializeRecipeForEnhance(recipe, ingredients, steps), JsonStyle::Indented);
}

EnhancedRecipeResult AiImportService::parseSingleEnhancedRecipe(QStringView text)
{
    return AssistantAnswerReader::parseSingleEnhancedRecipe(text);
}

// Needs the database to outlive the task, as the import does. The recipe is a single decoded
// object, written over the stored recipe with the given id.
QCoro::Task<EnhancementApplyResult> AiImportService::applyEnhancement(AppDatabase& database, Json recipe,
    QString recipeId)
{
    // The local time is read here, before the job is queued, and the closure owns the recipe and
    // the id because it runs later on the database side.
    auto job = [recipe = std::move(recipe), recipeId = std::move(recipeId), now = database.clock().nowLocal()](
                   SqliteConnection& c) {
        EnhancementApplyResult result;
        try {
            result.applied = RecipeEnhancementWriter::applyOn(c, recipe, recipeId, now);
        } catch (const AssistantKindError& error) {
            // The message goes into the result and applied keeps its initial value, since applyOn
            // threw before giving one.
            result.error = error.message();
        }
        return result;
    };
    try {
        auto write = database.run(std::move(job));
        co_return co_await write;
    } catch (const DatabaseError& error) {
        co_return EnhancementApplyResult{false, error.message(), std::current_exception()};
    }
}

} // namespace quillmere
