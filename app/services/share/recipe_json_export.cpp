/*
 * Turns one recipe into a JSON document and saves it to disk. An asynchronous stage reads the
 * recipe's rows and its linked recipes from the database into one content value, which a pure
 * stage turns into a Json tree. The same per-recipe builder serves the main recipe and the linked
 * ones, so both have the same members. The last stage encodes the tree and writes it under a name
 * made from the title. Nothing is kept between calls, so the caller carries each stage's result to
 * the next.
 */
#include "services/share/recipe_json_export.h"

#include "database/recipe_dao.h"
#include "services/images/image_paths.h"
#include "utils/json_or_null.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace quillmere {

namespace {

// Only a server key leaves the device: a local file path would name the user's home folder.
Json stepPicture(const Step& step)
{
    // Both fields are tried in this order because either may hold the server key. With a local
    // file in imagePath and a server key in imageServerPath, the first is passed over and the
    // second is written; with two local paths the picture becomes null.
    for (const std::optional<QString>& path : {step.imagePath, step.imageServerPath}) {
        if (path && isServerPath(*path))
            return toJson(*path);
    }
    return nullptr;
}

// Shared by both versions, so the same three members sit in the recipe object of a "2.0" file and
// in the outer object of a "3.0" file.
void addFileMembers(Json& target, const QDateTime& exportedAt, const char* version)
{
    target["exportedFrom"] = "Quillmere";
    // Local wall-clock time with milliseconds and no zone; the app's clock counts no finer.
    target["exportDate"] = toJson(exportedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    target["version"] = version;
}

} // namespace

// The recipe is taken by value so that it lives in the coroutine across the awaits; dao is only a
// reference and must outlive the task. The reads run in sequence: four for the recipe, then two
// for each linked one, so two linked recipes make eight.
QCoro::Task<RecipeJsonContent> RecipeJsonExport::gather(const RecipeDao& dao, Recipe recipe)
{
    RecipeJsonContent content;
    // Copied before the recipe is moved into the content, since the reads below still need the id.
    const QString id = recipe.id;
    content.recipe = std::move(recipe);
    const QList<Recipe> linked = co_await dao.getLinkedRecipes(id);
    content.ingredients = co_await dao.getIngredientsForRecipe(id);
    content.steps = co_await dao.getStepsForRecipe(id);
    content.links = co_await dao.getIngredientLinksMap(id);
    for (const Recipe& sub : linked) {
        LinkedRecipeData data{sub, {}, {}};
        data.ingredients = co_await dao.getIngredientsForRecipe(sub.id);
        data.steps = co_await dao.getStepsForRecipe(sub.id);
        content.linked.append(std::move(data));
    }
    co_return content;
}

// Title, ingredient name and instruction go through toJson as plain values; the optional fields go
// through toJsonOrNull, so an absent one still writes its key.
Json RecipeJsonExport::recipeData(const Recipe& recipe, const QList<Ingredient>& ingredients, const QList<Step>& steps)
{
    Json data = Json::object();
    data["title"] = toJson(recipe.title);
    data["description"] = toJsonOrNull(recipe.description);
    data["servings"] = toJsonOrNull(recipe.servings);
    data["prepTimeMinutes"] = toJsonOrNull(recipe.prepTimeMinutes);
    data["cookTimeMinutes"] = toJsonOrNull(recipe.cookTimeMinutes);
    data["sourceUrl"] = toJsonOrNull(recipe.sourceUrl);
    data["courseId"] = toJsonOrNull(recipe.courseId);
    data["categoryId"] = toJsonOrNull(recipe.categoryId);
    data["rating"] = toJsonOrNull(recipe.rating);
    data["notes"] = toJsonOrNull(recipe.notes);
    data["nutritionJson"] = toJsonOrNull(recipe.nutritionJson);
    // Filled in list order and written even with no rows, so a reader finds an empty array and not
    // a missing member.
    Json lines = Json::array();
    for (const Ingredient& row : ingredients) {
        Json line = Json::object();
        line["amount"] = toJsonOrNull(row.amount);
        line["unit"] = toJsonOrNull(row.unit);
        line["name"] = toJson(row.name);
        line["notes"] = toJsonOrNull(row.notes);
        lines.push_back(std::move(line));
    }
    data["ingredients"] = std::move(lines);
    Json instructions = Json::array();
    for (const Step& step : steps) {
        Json item = Json::object();
        item["instruction"] = toJson(step.instruction);
        // The key is "imagePath" whichever of the step's two picture fields gave the value.
        item["imagePath"] = stepPicture(step);
        item["durationMinutes"] = toJsonOrNull(step.durationMinutes);
        item["notes"] = toJsonOrNull(step.notes);
        instructions.push_back(std::move(item));
    }
    data["instructions"] = std::move(instructions);
    return data;
}

// Ingredient ids mean nothing outside this device, so each is traded for the name of its row.
Json RecipeJsonExport::linksMap(const QList<Ingredient>& ingredients, const IngredientLinksMap& links)
{
    Json map = Json::object();
    for (const QString& ingredientId : links.keys()) {
        const auto row = std::find_if(ingredients.cbegin(), ingredients.cend(),
            [&](const Ingredient& ingredient) { return ingredient.id == ingredientId; });
        if (row == ingredients.cend())
            continue;
        Json titles = Json::array();
        for (const RecipeLinkInfo& link : links.value(ingredientId))
            titles.push_back(toJson(link.recipe.title));
        // Assignment by name replaces an earlier entry: if two lines named "Flour" link to "Dough"
        // and then to "Roux", the file holds only "Roux" under "Flour".
        map[toUtf8String(row->name)] = std::move(titles);
    }
    return map;
}

Json RecipeJsonExport::document(const RecipeJsonContent& content, bool includeLinked, const QDateTime& exportedAt)
{
    Json main = recipeData(content.recipe, content.ingredients, content.steps);
    // The short form ignores the links and linked recipes even when the content carries them.
    if (!includeLinked) {
        addFileMembers(main, exportedAt, "2.0");
        return main;
    }
    const Json links = linksMap(content.ingredients, content.links);
    // Must happen before main is moved into the array below. The recipe gets the member only when
    // there are links, while the outer "links" further down is written even when empty.
    if (!links.empty())
        main["ingredientLinks"] = links;
    Json recipes = Json::array();
    // The main recipe goes in first, and the linked ones follow in the order they were read.
    recipes.push_back(std::move(main));
    for (const LinkedRecipeData& linked : content.linked)
        recipes.push_back(recipeData(linked.recipe, linked.ingredients, linked.steps));
    Json file = Json::object();
    file["recipes"] = std::move(recipes);
    file["links"] = links;
    addFileMembers(file, exportedAt, "3.0");
    return file;
}

QByteArray RecipeJsonExport::encode(const Json& document)
{
    return writeJson(document, JsonStyle::Indented);
}

QString RecipeJsonExport::fileName(const QString& title)
{
    // White space is spared here so that the next pattern can turn it into underscores: "Mom's
    // Apple Pie!" loses the apostrophe and the exclamation mark and ends as "moms_apple_pie.json".
    // Slashes and dots are dropped too, so a title cannot lead out of the folder.
    static const QRegularExpression kDropped(QStringLiteral("[^A-Za-z0-9_\\s-]"));
    static const QRegularExpression kSpace(QStringLiteral("\\s"));
    QString name = title;
    name.remove(kDropped);
    name.replace(kSpace, QStringLiteral("_"));
    // Reached by a title with no kept character at all, such as one written wholly in Chinese.
    if (name.isEmpty())
        return QStringLiteral("recipe.json");
    return name.toLower() + QStringLiteral(".json");
}

RecipeJsonFile RecipeJsonExport::writeFile(const Json& document, const QString& folder, const QString& title)
{
    if (!QDir().mkpath(folder))
        return {{}, QStringLiteral("The folder %1 could not be made").arg(folder)};
    const QString path = QDir(folder).filePath(fileName(title));
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an earlier export of the same name as it was.
    QSaveFile file(path);
    const QByteArray bytes = encode(document);
    // A short write counts as a failure, and commit runs only after a full one. On any failure the
    // returned path is empty and the error is set, which is what ok() reads.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {{}, QStringLiteral("%1 could not be written: %2").arg(path, file.errorString())};
    return {path, {}};
}

QString RecipeJsonExport::shareSubject(const QString& title)
{
    return title + QStringLiteral(" - Recipe Export");
}

} // namespace quillmere
