/*
 * Writes the built-in starter recipes into the library and keeps the preference that says the
 * offer was answered. Seeding goes recipe by recipe: a database job looks for the recipe's id and,
 * if it is absent, inserts the recipe row, its ingredient rows and its step rows in one
 * transaction. On the way two lookup tables turn the labels into ids, and the nutrients are packed
 * into a JSON text. The links between recipes come after that loop, because they name recipe and
 * ingredient rows written in it. Seeding leaves the preference alone; closing the offer takes a
 * separate call to completeOnboarding or declineDefaultRecipes.
 */
#include "services/onboarding/onboarding_service.h"

#include "data/default_recipes.h"
#include "database/app_database.h"
#include "database/database_error.h"
#include "database/recipe_dao.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/json.h"

#include <algorithm>
#include <array>

namespace quillmere {

namespace {

// One row of a lookup table: up to four labels that lead to one id. A row with fewer labels leaves
// null pointers in the remaining slots, which mapLabel has to skip.
struct LabelMapping {
    std::array<const char*, 4> labels;
    const char* id;
};

// Labels must be written in lower case here, because the input is lowered before the comparison
// and the table is not. An id may differ from its label: "beef" gives "chicken-steak-meat".
constexpr std::array kCategoryMappings{
    LabelMapping{{"pasta"}, "pasta"},
    LabelMapping{{"rice"}, "rice"},
    LabelMapping{{"soup"}, "soup"},
    LabelMapping{{"salad"}, "salad"},
    LabelMapping{{"sandwich"}, "sandwich"},
    LabelMapping{{"fish", "seafood"}, "fish"},
    LabelMapping{{"chicken", "steak", "meat", "beef"}, "chicken-steak-meat"},
    LabelMapping{{"taco", "tacos", "burrito"}, "burrito-taco"},
    LabelMapping{{"bread"}, "bread"},
    LabelMapping{{"casserole"}, "casserole"},
    LabelMapping{{"dessert"}, "dessert"},
    LabelMapping{{"vegetable"}, "vegetable"},
    LabelMapping{{"sauce", "condiment", "dressing"}, "sauce"},
};

// "dessert" and "sauce" also stand in the category table. Each table is searched on its own, so
// one word can serve as both category and course.
constexpr std::array kCourseMappings{
    LabelMapping{{"main", "main dish", "entree", "entrée"}, "main"},
    LabelMapping{{"appetizer"}, "appetizer"},
    LabelMapping{{"breakfast"}, "breakfast"},
    LabelMapping{{"brunch"}, "brunch"},
    LabelMapping{{"dessert"}, "dessert"},
    LabelMapping{{"sauce"}, "sauce"},
    LabelMapping{{"side", "side dish"}, "side"},
    LabelMapping{{"snack"}, "snack"},
    LabelMapping{{"beverage"}, "beverage"},
};

// Compares whole labels, not parts of them: "main dish" is found, "main dishes" is not. Rows are
// tried from the top, so a label entered twice would take the id of the upper row.
template <std::size_t N>
std::optional<QString> mapLabel(const std::array<LabelMapping, N>& table, const QString& lowered)
{
    for (const LabelMapping& mapping : table) {
        for (const char* label : mapping.labels) {
            // The null test comes first because unused slots hold no text. Labels are read as
            // UTF-8 since "entrée" is not plain ASCII; ids are, so Latin-1 is enough for them.
            if (label && lowered == QString::fromUtf8(label))
                return QString::fromLatin1(mapping.id);
        }
    }
    return std::nullopt;
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

std::optional<QString> optionalText(const char* utf8)
{
    return utf8 ? std::optional(text(utf8)) : std::nullopt;
}

// Heading rows share the ingredient list but are not food, so they stay out of the count: ten rows
// with two headings give 8.
qint64 itemCount(const DefaultRecipeData& recipe)
{
    return std::count_if(recipe.ingredients.begin(), recipe.ingredients.end(),
        [](const DefaultIngredient& row) { return !row.heading; });
}

enum class SeedOutcome { Written, AlreadyThere };

// Worker side, inside the caller's transaction.
SeedOutcome writeRecipeOn(SqliteConnection& c, const DefaultRecipeData& recipe, const QDateTime& now)
{
    const QString id = text(recipe.id);
    // The lookup runs in the same transaction as the inserts. A recipe found here is left exactly
    // as it is, including any edits, and none of its child rows are added.
    if (RecipeDao::recipeByIdOn(c, id))
        return SeedOutcome::AlreadyThere;

    auto row = RecipesCompanion::insert(id, QString::fromLatin1(OnboardingService::kStarterCookbookId),
        text(recipe.title));
    row.description = std::optional(text(recipe.description));
    row.servings = std::optional(text(recipe.servings));
    row.prepTimeMinutes = std::optional<qint64>(recipe.prepTimeMinutes);
    row.cookTimeMinutes = std::optional<qint64>(recipe.cookTimeMinutes);
    // mapCourse gives a text for every label, so it is wrapped here; mapCategory is already
    // optional and leaves the category unset for an unknown label.
    row.courseId = std::optional(OnboardingService::mapCourse(text(recipe.course)));
    row.categoryId = OnboardingService::mapCategory(text(recipe.category));
    row.notes = std::optional(text(recipe.notes));
    row.nutritionJson = std::optional(OnboardingService::nutritionJsonFor(recipe));
    row.isFavorite = false;
    row.isPinned = false;
    // One instant serves all three times, so a new starter recipe counts as viewed when it was
    // created.
    row.lastViewedAt = std::optional(now);
    row.createdAt = now;
    row.updatedAt = now;
    // The recipe row goes in before its ingredients and steps, which carry its id.
    c.insert(Recipe::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });

    // Headings take their index too, so row ids match the rows the links name.
    qint64 i = 0;
    // The index serves as both row id suffix and position. For a recipe "x" the rows are
    // "x_ing_0", "x_ing_1" and so on, so reordering the starter data changes which ingredient a
    // link's id points to.
    for (const DefaultIngredient& ingredient : recipe.ingredients) {
        auto line = IngredientsCompanion::insert(id + QStringLiteral("_ing_%1").arg(i), id, i, text(ingredient.name));
        line.amount = optionalText(ingredient.amount);
        line.unit = optionalText(ingredient.unit);
        // A heading is stored as an ordinary ingredient row whose notes hold this marker, so the
        // marker's spelling is part of the stored data.
        line.notes = ingredient.heading ? std::optional(QStringLiteral("__header__")) : std::nullopt;
        c.insert(Ingredient::table(), line.toColumns(), InsertMode::Plain, [&] { return line.toString(); });
        ++i;
    }
    qint64 j = 0;
    for (const char* instruction : recipe.steps) {
        const auto step = StepsCompanion::insert(id + QStringLiteral("_step_%1").arg(j), id, j, text(instruction));
        c.insert(Step::table(), step.toColumns(), InsertMode::Plain, [&] { return step.toString(); });
        ++j;
    }
    return SeedOutcome::Written;
}

// Takes a DatabaseError's own message where there is one and falls back to what() for other
// exceptions.
QString errorText(const std::exception& error)
{
    if (const auto* database = dynamic_cast<const DatabaseError*>(&error))
        return database->message();
    return QString::fromUtf8(error.what());
}

} // namespace

bool OnboardingService::hasOfferedDefaultRecipes(const PreferenceStore& preferences)
{
    const PreferenceRead<bool> read = preferences.readBool(QString::fromLatin1(kOfferedKey));
    // A failed read and an absent key both come out as false, so the offer is shown again rather
    // than lost.
    return read.ok() && read.value.value_or(false);
}

PreferenceWriteResult OnboardingService::declineDefaultRecipes(PreferenceStore& preferences)
{
    return preferences.write(PreferenceChange::set(QString::fromLatin1(kOfferedKey), true));
}

PreferenceWriteResult OnboardingService::completeOnboarding(PreferenceStore& preferences)
{
    return preferences.write(PreferenceChange::set(QString::fromLatin1(kOfferedKey), true));
}

std::optional<QString> OnboardingService::mapCategory(const QString& label)
{
    return mapLabel(kCategoryMappings, label.toLower());
}

QString OnboardingService::mapCourse(const QString& label)
{
    const QString lowered = label.toLower();
    // "Main Dish" is lowered to "main dish" and mapped to "main"; "Tapas" is in no row and comes
    // back as "tapas".
    return mapLabel(kCourseMappings, lowered).value_or(lowered);
}

QString OnboardingService::nutritionJsonFor(const DefaultRecipeData& recipe)
{
    const DefaultNutritionData& n = recipe.nutrition;
    Json json = Json::object();
    // Cholesterol sits after the fats here, unlike the record's own field order.
    const std::array<std::pair<const char*, double>, 35> nutrients{{
        {"calories", n.calories}, {"protein", n.protein}, {"fat", n.fat}, {"carbohydrates", n.carbohydrates},
        {"fiber", n.fiber}, {"sugar", n.sugar}, {"saturatedFat", n.saturatedFat}, {"transFat", n.transFat},
        {"monounsaturatedFat", n.monounsaturatedFat}, {"polyunsaturatedFat", n.polyunsaturatedFat},
        {"cholesterol", n.cholesterol}, {"sodium", n.sodium}, {"potassium", n.potassium}, {"calcium", n.calcium},
        {"iron", n.iron}, {"magnesium", n.magnesium}, {"phosphorus", n.phosphorus}, {"zinc", n.zinc},
        {"copper", n.copper}, {"manganese", n.manganese}, {"selenium", n.selenium}, {"vitaminA", n.vitaminA},
        {"vitaminC", n.vitaminC}, {"vitaminD", n.vitaminD}, {"vitaminE", n.vitaminE}, {"vitaminK", n.vitaminK},
        {"vitaminB1", n.vitaminB1}, {"vitaminB2", n.vitaminB2}, {"vitaminB3", n.vitaminB3},
        {"vitaminB5", n.vitaminB5}, {"vitaminB6", n.vitaminB6}, {"vitaminB12", n.vitaminB12},
        {"folate", n.folate}, {"choline", n.choline}, {"water", n.water},
    }};
    for (const auto& [key, value] : nutrients)
        json[key] = value;
    const qint64 items = itemCount(recipe);
    json["calculatedServings"] = n.calculatedServings;
    json["isEstimated"] = true;
    json["servingSize"] = "1 serving";
    // Both counts get the same number, so a starter recipe reads as fully matched although no
    // matching took place.
    json["matchedIngredients"] = items;
    json["totalIngredients"] = items;
    return writeJsonText(json);
}

QCoro::Task<StarterSeedResult> OnboardingService::seedDefaultRecipes(AppDatabase& database)
{
    StarterSeedResult result;
    for (const DefaultRecipeData& recipe : defaultRecipes()) {
        const QDateTime now = database.clock().nowLocal();
        try {
            // The job holds the recipe by reference and the time by value. The reference stays
            // good because the loop awaits the job before it moves to the next recipe.
            auto job = database.run([&recipe, now](SqliteConnection& c) {
                // The transaction's callback hands its result out through this variable. If the
                // callback throws, the exception leaves the job instead and surfaces at the
                // co_await below.
                SeedOutcome outcome = SeedOutcome::AlreadyThere;
                c.runInTransaction([&] { outcome = writeRecipeOn(c, recipe, now); });
                return outcome;
            });
            if (co_await job == SeedOutcome::Written)
                ++result.written;
        } catch (const std::exception& error) {
            ++result.failed;
            // Only the first failure is kept for the caller, while each one is counted and logged.
            // The loop goes on, so one bad recipe does not hold back the others.
            if (result.error.isEmpty()) {
                result.error = errorText(error);
                result.failure = std::current_exception();
            }
            logLine(u"Onboarding", QStringLiteral("starter recipe %1 not written: %2").arg(text(recipe.id), errorText(error)));
        }
    }
    // A link that fails leaves the ones after it out; the recipes stand without them.
    RecipeDao recipes = database.recipeDao();
    // Links are attempted even when no recipe was written in this run. A failure here reaches the
    // log only: `failed` stays as it was, and ok() can still be true.
    for (const DefaultRecipeLink& link : defaultRecipeLinks()) {
        try {
            auto job = recipes.addIngredientRecipeLink(text(link.sourceRecipeId), text(link.ingredientId),
                text(link.linkedRecipeId));
            co_await job;
        } catch (const std::exception& error) {
            logLine(u"Onboarding", QStringLiteral("starter links not written: ") + errorText(error));
            break;
        }
    }
    co_return result;
}

} // namespace quillmere
