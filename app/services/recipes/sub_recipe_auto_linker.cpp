/*
 * Finds references to other recipes in ingredient names, adds a link row for each one that matches
 * a title, and stores the name without its wiki brackets. The text work comes first and needs no
 * database; reading the candidates and writing the rows then happen in one transaction. Both entry
 * points share these two steps and differ only in whether the job is handed to the database or run
 * on a connection the caller already holds.
 */
#include "services/recipes/sub_recipe_auto_linker.h"

#include <QRegularExpression>
#include <QSet>

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "database/sqlite_connection.h"
#include "utils/js_regexp.h"

namespace quillmere {

namespace {

const JsRegExp& wikiLinkPattern()
{
    static const JsRegExp pattern(u"\\[\\[([^\\]]+)\\]\\]");
    return pattern;
}

// The name is captured lazily, 3 to 41 characters up to the next word "recipe", so "see my Pizza
// Dough recipe" gives "Pizza Dough". IgnoreCase covers the [A-Z] as well, so a lower-case name
// also matches.
const JsRegExp& naturalRefPattern()
{
    static const JsRegExp pattern(
        u"\\b(?:see|use(?:\\s+the)?|from)\\s+(?:my\\s+|the\\s+)?([A-Z][\\w\\s\\-&]{2,40}?)\\s+recipe\\b",
        JsRegExp::IgnoreCase);
    return pattern;
}

QSet<QString> wordsOf(const QString& text)
{
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return QSet<QString>(words.begin(), words.end());
}

// What one ingredient line asks for, worked out before the transaction starts.
struct LinePlan {
    QString ingredientId;
    QString storedName;
    QString strippedName;
    QStringList references;
};

} // namespace

QStringList SubRecipeAutoLinker::extractReferences(const QString& text)
{
    QStringList references;
    for (const JsRegExp* pattern : {&wikiLinkPattern(), &naturalRefPattern()}) {
        for (const JsMatch& match : pattern->matchAll(text)) {
            const QString reference = match.captured(1).trimmed();
            // This comparison minds letter case, so "Dough" and "dough" both stay. They match the
            // same recipe later, where the check for an existing link stops a second row.
            if (!reference.isEmpty() && !references.contains(reference))
                references.append(reference);
        }
    }
    return references;
}

QString SubRecipeAutoLinker::stripWikiLinks(const QString& text)
{
    return wikiLinkPattern().replaceAll(text, u"$1");
}

std::optional<Recipe> SubRecipeAutoLinker::findBestMatch(
    const QString& reference, const QList<Recipe>& candidates, const QString& excludeRecipeId)
{
    const QString needle = reference.toLower().trimmed();
    // The exact pass covers the whole list before the looser one starts; otherwise "Pizza Dough
    // Deluxe" standing earlier would win over "Pizza Dough".
    for (const Recipe& candidate : candidates) {
        if (candidate.id != excludeRecipeId && candidate.title.toLower().trimmed() == needle)
            return candidate;
    }
    const QSet<QString> needleWords = wordsOf(needle);
    for (const Recipe& candidate : candidates) {
        if (candidate.id == excludeRecipeId)
            continue;
        const QString title = candidate.title.toLower().trimmed();
        // Containment alone would let "ham" match "graham crackers"; the shared whole word rules
        // that out, while "dough" still finds "pizza dough". An empty title has no words and so
        // can't match.
        if ((title.contains(needle) || needle.contains(title)) && wordsOf(title).intersects(needleWords))
            return candidate;
    }
    return std::nullopt;
}

namespace {

QList<LinePlan> linePlans(const QList<Ingredient>& ingredients)
{
    QList<LinePlan> plans;
    for (const Ingredient& ingredient : ingredients) {
        QStringList references = SubRecipeAutoLinker::extractReferences(ingredient.name);
        if (!references.isEmpty())
            plans.append({ingredient.id, ingredient.name, SubRecipeAutoLinker::stripWikiLinks(ingredient.name),
                std::move(references)});
    }
    return plans;
}

AutoLinkResult applyPlans(SqliteConnection& c, const QString& cookbookId, const QList<LinePlan>& plans,
    const QString& recipeId)
{
    AutoLinkResult result;
    // Every link and renamed line of one save goes in together or not at all.
    c.runInTransaction([&] {
        const QList<Recipe> candidates = RecipeDao::recipesForCookbookOn(c, cookbookId);
        for (const LinePlan& plan : plans) {
            for (const QString& reference : plan.references) {
                const std::optional<Recipe> match = SubRecipeAutoLinker::findBestMatch(reference, candidates, recipeId);
                if (!match)
                    continue;
                // Skips a link the line already has, whether from an earlier save or from another
                // reference in this loop, and leaves its title out of the result.
                if (RecipeDao::hasIngredientRecipeLinkOn(c, recipeId, plan.ingredientId, match->id))
                    continue;
                const auto link = RecipeLinksCompanion::insert(recipeId, plan.ingredientId, match->id);
                c.insert(RecipeLink::table(), link.toColumns(), InsertMode::Plain, [&] { return link.toString(); });
                result.linkedTitles.append(match->title);
            }
            // Runs whether or not a reference found its recipe, so the brackets go either way. A
            // line with only a natural phrase is unchanged and needs no write.
            if (plan.strippedName != plan.storedName) {
                IngredientsCompanion rename;
                rename.name = plan.strippedName;
                c.update(Ingredient::table(), rename.toColumns(), QStringLiteral("id = ?"), {plan.ingredientId},
                    [&] { return rename.toString(); });
            }
        }
    });
    return result;
}

} // namespace

QCoro::Task<AutoLinkResult> SubRecipeAutoLinker::autoLinkIngredients(
    QString cookbookId, AppDatabase& database, QList<Ingredient> ingredients, QString recipeId)
{
    QList<LinePlan> plans = linePlans(ingredients);
    if (plans.isEmpty())
        co_return AutoLinkResult{};
    auto job = [cookbookId, recipeId, plans](SqliteConnection& c) { return applyPlans(c, cookbookId, plans, recipeId); };
    co_return co_await database.run(std::move(job));
}

AutoLinkResult SubRecipeAutoLinker::autoLinkIngredientsOn(SqliteConnection& c, const QString& cookbookId,
    const QList<Ingredient>& ingredients, const QString& recipeId)
{
    const QList<LinePlan> plans = linePlans(ingredients);
    return plans.isEmpty() ? AutoLinkResult{} : applyPlans(c, cookbookId, plans, recipeId);
}

} // namespace quillmere
