// Duplicate detection of imported recipes: the word sets and their likeness, the three passes
// against a library read from a real database file, and the indexed check agreeing with the
// plain pairwise comparison on a generated library.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "database/recipe_dao.h"
#include "services/import/duplicate_detector.h"
#include "services/import/recipe_similarity.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Skipping empty parts turns "" into an empty list and not into a list with one empty line.
QStringList split(const char* lines)
{
    return QString::fromUtf8(lines).split(u'|', Qt::SkipEmptyParts);
}

// The likeness is the number of shared words divided by the number of different words on both
// sides. {banana, bread} against {banana, cake} shares one of three, hence 1/3. If neither side
// has a word left the result is 0, not 1, so two titles made only of ignored words do not count as
// alike.
TEST(RecipeSimilarityMeasure, ComparesWordSetsWithoutIgnoredWords)
{
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        bool titles; // else ingredient lists split at '|'
        double expected;
    };
    // Only runs of the letters a to z form words, and single letters are dropped. "Crème brûlée"
    // breaks into cr, me, br, l and e, of which the first three stay. In the flour and salt case
    // one further word of the second list still counts, which gives 2 of 3.
    const QList<Case> cases = {
        {"stop words leave the same title words", "Easy Banana Bread", "Banana Bread Recipe", true, 1.0},
        {"one of three words shared", "Banana Bread", "Banana Cake", true, 1.0 / 3.0},
        {"only stop words", "The Best Recipe", "A Quick Recipe", true, 0.0},
        {"letters outside a to z", "親子丼", "親子丼", true, 0.0},
        {"one-letter words", "A B C", "A B C", true, 0.0},
        {"accents split words", "Crème brûlée", "cr me br", true, 1.0},
        {"plural is another word", "2 cups chopped onions", "1 large onion, diced", false, 0.0},
        {"units and states ignored", "2 cups flour|1 tsp salt", "flour, sifted|salt to taste", false, 2.0 / 3.0},
        {"no words on either side", "", "1 cup", false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double got = c.titles
            ? RecipeSimilarity::titleSimilarity(QString::fromUtf8(c.a), QString::fromUtf8(c.b))
            : RecipeSimilarity::ingredientSimilarity(split(c.a), split(c.b));
        EXPECT_DOUBLE_EQ(got, c.expected);
    }
    // The apostrophe leaves a lone "s", which is dropped like the "x"; "BEST" is a stop word in
    // any case, and the hyphen parts "pie" from "crust".
    EXPECT_EQ(RecipeSimilarity::tokens(QStringLiteral("Mom's  BEST\tpie-crust x"), RecipeSimilarity::titleStopWords()),
        (QSet<QString>{QStringLiteral("mom"), QStringLiteral("pie"), QStringLiteral("crust")}));
}

// The data both checks take: the recipes, and their ingredient lines by recipe id. A recipe
// without ingredients has no entry in the hash.
struct Library {
    QList<Recipe> recipes;
    QHash<QString, QStringList> ingredients;
};

// Writes the recipes (title, then ingredient lines after '|'; "-" for a recipe without any)
// to a fresh file and reads them back as the import preview does.
Library libraryOf(const QList<const char*>& recipes)
{
    // The database lives only as long as this call; what is returned are rows already read from
    // it.
    TestDatabase t;
    t.open();
    for (int r = 0; r < recipes.size(); ++r) {
        const QStringList parts = QString::fromUtf8(recipes[r]).split(u'|');
        const QString id = QStringLiteral("r%1").arg(r);
        await(t.db().insert(RecipesCompanion::insert(id, QStringLiteral("starter"), parts[0])));
        for (int i = 1; i < parts.size(); ++i)
            await(t.db().insert(IngredientsCompanion::insert(id + QString::number(i), id, i, parts[i])));
    }
    RecipeDao dao = t.db().recipeDao();
    Library library;
    library.recipes = await(dao.getAllRecipes());
    for (const Recipe& recipe : library.recipes) {
        QStringList names;
        for (const Ingredient& row : await(dao.getIngredientsForRecipe(recipe.id)))
            names.append(row.name);
        if (!names.isEmpty())
            library.ingredients.insert(recipe.id, names);
    }
    return library;
}

// Uses the same notation as libraryOf, but nothing is stored: the title comes first, the remaining
// parts are ingredient lines, and the instructions stay empty.
QList<ImportedRecipe> importsOf(const QList<const char*>& recipes)
{
    QList<ImportedRecipe> out;
    for (const char* recipe : recipes) {
        QStringList parts = QString::fromUtf8(recipe).split(u'|');
        const QString title = parts.takeFirst();
        out.append(ImportedRecipe(title, parts, {}));
    }
    return out;
}

// An exact title in the library is looked for first, then a near match there, then a near match
// among earlier imports; the first hit gives the status. Results stand in the order of the
// imports.
TEST(ImportDuplicateCheck, MarksExactNearAndInternalRepeats)
{
    using S = DuplicateStatus;
    struct Case {
        const char* name;
        QList<const char*> existing;
        QList<const char*> imported;
        QList<S> expected;
    };
    // Near needs both title and ingredients. The banana breads have equal title words; sharing
    // bananas, flour and sugar out of four words (0.75) is enough, sharing only bananas out of
    // five (0.2) is not. In the last case the second tart shares one word of five with the
    // library, but all four with the import before it, which counts although that one is itself
    // marked.
    const QList<Case> cases = {
        {"exact title trimmed in any case", {"pancakes|flour"}, {" Pancakes "}, {S::exactExisting}},
        {"punctuation is not exact but near with the same ingredients", {"pancakes|flour|milk"},
            {"Pancakes!|2 cups flour|milk", "Pancakes!|eggs"}, {S::nearExisting, S::none}},
        {"same title words, ingredients decide", {"Banana Bread Recipe|bananas|flour|sugar"},
            {"Easy Banana Bread|3 bananas|flour|sugar|walnuts", "Easy Banana Bread|bananas|oats|honey"},
            {S::nearExisting, S::none}},
        {"titles of only foreign letters are only caught exactly", {"親子丼|chicken", "餃子|pork"},
            {"親子丼|chicken", "餃子 |pork", "餃子!|pork"}, {S::exactExisting, S::exactExisting, S::none}},
        {"existing recipe without ingredients is never near", {"Tomato Soup"},
            {"Tomato Soup!|tomatoes", "Tomato Soup?"}, {S::none, S::none}},
        {"first of look-alike imports stays unmarked", {},
            {"Apple Pie|apples|butter", "apple pie.|apples|butter", "APPLE PIE!|apples|butter"},
            {S::none, S::nearInternal, S::nearInternal}},
        {"exact wins over internal, existing over internal", {"Chili|beans|beef"},
            {"Chili!|beans|beef", "chili|beans|beef", "Chili?|beans|beef"},
            {S::nearExisting, S::exactExisting, S::nearExisting}},
        {"internal compares with earlier imports whatever their status", {"Lemon Tart|lemons|sugar"},
            {"lemon tart|lemons|butter|eggs|cream", "Lemon Tart!|lemons|butter|eggs|cream"},
            {S::exactExisting, S::nearInternal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Library library = libraryOf(c.existing);
        const QList<ImportedRecipe> imported = importsOf(c.imported);
        EXPECT_EQ(ImportDuplicateChecker::check(library.recipes, library.ingredients, imported), c.expected);
        // The plain comparison runs on the same table, so a wrong expectation can be told from a
        // fault in the index alone.
        EXPECT_EQ(ImportDuplicateChecker::checkPairwise(library.recipes, library.ingredients, imported), c.expected);
    }
}

// Few title words and ingredients, so that many pairs pass or fail the thresholds narrowly.
TEST(ImportDuplicateCheck, IndexedCheckAgreesWithPairwiseComparison)
{
    // A fixed seed repeats the same draws on each run, so a disagreement can be reproduced and the
    // checks at the end do not depend on luck.
    QRandomGenerator random(42);
    const QStringList words = {QStringLiteral("red"), QStringLiteral("bean"), QStringLiteral("soup"),
        QStringLiteral("stew"), QStringLiteral("spicy"), QStringLiteral("green"), QStringLiteral("curry")};
    // Words may be drawn twice; the comparison works on sets, so "red red" weighs no more than
    // "red".
    const auto pick = [&](int count) {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out.append(words[random.bounded(words.size())]);
        return out;
    };
    QList<Recipe> existing;
    QHash<QString, QStringList> ingredients;
    for (int i = 0; i < 60; ++i) {
        Recipe recipe;
        recipe.id = QStringLiteral("e%1").arg(i);
        recipe.title = pick(1 + random.bounded(3)).join(u' ');
        existing.append(recipe);
        // Every seventh recipe, starting with the first, gets no entry, which brings library
        // recipes without ingredients into the comparison.
        if (i % 7 != 0)
            ingredients.insert(recipe.id, pick(1 + random.bounded(4)));
    }
    QList<ImportedRecipe> imported;
    // The "!" keeps a title from equalling a library title, which holds only words and spaces, so
    // pairs are left to the near passes. Between none and four ingredients are drawn, so some
    // imports have none.
    for (int i = 0; i < 300; ++i)
        imported.append(ImportedRecipe(pick(1 + random.bounded(3)).join(u' ') + u'!', pick(random.bounded(5)), {}));

    const QList<DuplicateStatus> pairwise = ImportDuplicateChecker::checkPairwise(existing, ingredients, imported);
    EXPECT_EQ(ImportDuplicateChecker::check(existing, ingredients, imported), pairwise);
    // Agreement would mean little if nearly everything came out the same; these lines make sure
    // the generated data reaches both near passes and also leaves recipes unmarked.
    EXPECT_TRUE(pairwise.contains(DuplicateStatus::nearExisting));
    EXPECT_TRUE(pairwise.contains(DuplicateStatus::nearInternal));
    EXPECT_TRUE(pairwise.contains(DuplicateStatus::none));
}

} // namespace
