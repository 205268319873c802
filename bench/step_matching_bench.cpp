/*
 * Times the matcher over a whole recipe and, as its floor, canonicalizeFoodText over the same
 * texts. Both benchmarks take their input from matchingRecipe, which builds it once from a seeded
 * generator and keeps the ingredient names and step instructions a second time as a flat list for
 * the floor. Each fetches the recipe before its loop, so building it is not timed.
 */
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QStringList>

#include "services/cooking/step_ingredient_matcher.h"
#include "services/ingredients/food_synonyms.h"

// Cooking mode's step chips for a large recipe (80 ingredient rows, 60 steps), every page,
// against the floor of putting the 140 texts through the synonym table once: the matcher
// canonicalises each text once per recipe, so the rest of its work should stay small beside it.

namespace {

using quillmere::Ingredient;
using quillmere::Step;

// texts holds the 80 ingredient names and then the 60 instructions; it has to list exactly what
// the matcher is given, or the floor would measure other work.
struct MatchingRecipe {
    QList<Ingredient> ingredients;
    QList<Step> steps;
    QStringList texts;
};

const MatchingRecipe& matchingRecipe()
{
    static const MatchingRecipe r = [] {
        const QStringList foods = {QStringLiteral("all-purpose flour"), QStringLiteral("caster sugar"),
            QStringLiteral("large eggs"), QStringLiteral("unsalted butter, softened"), QStringLiteral("whole milk"),
            QStringLiteral("aubergine"), QStringLiteral("courgettes"), QStringLiteral("spring onions"),
            QStringLiteral("red bell pepper"), QStringLiteral("garlic cloves, minced"), QStringLiteral("olive oil"),
            QStringLiteral("fresh coriander"), QStringLiteral("chickpeas"), QStringLiteral("double cream"),
            QStringLiteral("plain yoghurt"), QStringLiteral("prawns"), QStringLiteral("minced beef"),
            QStringLiteral("tomatoes, diced"), QStringLiteral("potatoes"), QStringLiteral("carrots"),
            QStringLiteral("celery stalks"), QStringLiteral("vegetable stock"), QStringLiteral("soy sauce"),
            QStringLiteral("brown sugar"), QStringLiteral("baking powder"), QStringLiteral("bicarbonate of soda"),
            QStringLiteral("vanilla essence"), QStringLiteral("dark chocolate"), QStringLiteral("rolled oats"),
            QStringLiteral("lemon juice"), QStringLiteral("lime zest"), QStringLiteral("fresh basil leaves"),
            QStringLiteral("parmesan cheese, grated"), QStringLiteral("mozzarella"), QStringLiteral("pine nuts"),
            QStringLiteral("rocket"), QStringLiteral("beetroot"), QStringLiteral("sweetcorn"),
            QStringLiteral("crème fraîche"), QStringLiteral("smoked paprika"), QStringLiteral("ground cumin"),
            QStringLiteral("chilli flakes"), QStringLiteral("sea salt"), QStringLiteral("black pepper"),
            QStringLiteral("honey"), QStringLiteral("dijon mustard"), QStringLiteral("white wine vinegar"),
            QStringLiteral("shallots"), QStringLiteral("mushrooms, sliced"), QStringLiteral("bacon")};
        const QStringList sections = {QStringLiteral("For the dough"), QStringLiteral("For the filling"),
            QStringLiteral("For the sauce"), QStringLiteral("Topping")};
        const QStringList verbs = {QStringLiteral("Add"), QStringLiteral("Stir in"), QStringLiteral("Whisk"),
            QStringLiteral("Fold"), QStringLiteral("Season with"), QStringLiteral("Toss"), QStringLiteral("Combine")};
        QRandomGenerator random(80);
        MatchingRecipe r;
        for (int i = 0; i < 80; ++i) {
            Ingredient row;
            row.id = QStringLiteral("ing_%1").arg(i);
            // Rows 0, 20, 40 and 60 become section headings, marked by their notes. The four
            // sections just cover 80 rows at this spacing; a row 80 would index past the list.
            if (i % 20 == 0) {
                row.name = sections[i / 20];
                row.notes = QStringLiteral("__header__");
            } else {
                // 76 draws from 50 foods, so some foods are bound to appear on more than one row.
                row.name = foods[random.bounded(foods.size())];
            }
            r.ingredients.append(row);
            r.texts.append(row.name);
        }
        for (int i = 0; i < 60; ++i) {
            Step step;
            step.id = QStringLiteral("step_%1").arg(i);
            QStringList words;
            // Steps 0, 15, 30 and 45 name a section by the last word of its heading: "For the
            // filling" gives "Now make the filling." A heading of one word, such as "Topping", is
            // used whole. As with the rows, a step 60 would index past the four sections.
            if (i % 15 == 0)
                words.append(QStringLiteral("Now make the ") + sections[i / 15].section(u' ', -1) + u'.');
            for (int n = 0; n < 3; ++n) {
                // Each step names three foods, cut at the first comma, so "garlic cloves, minced"
                // is written as "garlic cloves" and the step's wording differs from the ingredient
                // row's. The draw is from the whole food list, so a step may name a food the
                // recipe does not have.
                words.append(verbs[random.bounded(verbs.size())] + QStringLiteral(" the ")
                    + foods[random.bounded(foods.size())].section(u',', 0, 0)
                    + QStringLiteral(" and cook for 5 minutes over a medium heat, stirring now and then;"));
            }
            step.instruction = words.join(u' ');
            r.steps.append(step);
            r.texts.append(step.instruction);
        }
        return r;
    }();
    return r;
}

void BM_MatchAllStepPages(benchmark::State& state)
{
    const MatchingRecipe& r = matchingRecipe();
    qsizetype chips = 0;
    for (auto _ : state) {
        // Built inside the loop, so that the work the matcher does once per recipe is timed along
        // with the lookups for each page.
        const quillmere::StepIngredientMatcher matcher(r.ingredients, r.steps);
        // Started again on each pass, so the counter shows the chips of one pass over the recipe
        // and not a sum that grows with the number of iterations.
        chips = 0;
        for (qsizetype k = 0; k < r.steps.size(); ++k)
            chips += matcher.ingredientsForStep(k).size();
        benchmark::DoNotOptimize(chips);
    }
    state.counters["chips"] = double(chips);
}
BENCHMARK(BM_MatchAllStepPages)->Unit(benchmark::kMicrosecond);

void BM_CanonicalizeRecipeFloor(benchmark::State& state)
{
    const MatchingRecipe& r = matchingRecipe();
    for (auto _ : state) {
        qsizetype length = 0;
        // The lengths are summed only so that each canonical text is used and the calls cannot be
        // dropped as dead code.
        for (const QString& text : r.texts)
            length += quillmere::canonicalizeFoodText(text).size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["texts"] = double(r.texts.size());
}
BENCHMARK(BM_CanonicalizeRecipeFloor)->Unit(benchmark::kMicrosecond);

} // namespace
