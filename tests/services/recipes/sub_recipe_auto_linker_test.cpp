// The auto-linker over a real database file: which references are found in ingredient text,
// which recipe of the cookbook each one links to, the renamed lines, and a save that fails
// half-way leaving nothing behind.
#include "database/recipe_dao_fixture.h"
#include "services/recipes/sub_recipe_auto_linker.h"

#include "database/database_error.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// The expected list holds each reference as it will be looked up, trimmed but with its case kept.
TEST(SubRecipeReferences, FindsWikiThenNaturalReferencesOnce)
{
    struct Case {
        const char* text;
        QStringList expected;
    };
    // Repeats are dropped by exact spelling: "Pesto" named in both styles comes out once, but
    // "pesto" and "Pesto" are two references. Blank brackets and unclosed ones give nothing, and
    // neither does the two-letter name in "see Al recipe".
    const QList<Case> cases = {
        {"2 cups [[Pizza Dough]]", {QStringLiteral("Pizza Dough")}},
        {"see my Pizza Dough recipe", {QStringLiteral("Pizza Dough")}},
        {"use the basic tomato sauce recipe", {QStringLiteral("basic tomato sauce")}},
        {"see Al recipe", {}},
        {"[[  ]] and [[ Pesto ]]", {QStringLiteral("Pesto")}},
        {"from the Pesto recipe, [[Pesto]] and [[Dough]] twice: [[Dough]]",
            {QStringLiteral("Pesto"), QStringLiteral("Dough")}},
        {"[[pesto]] or [[Pesto]]", {QStringLiteral("pesto"), QStringLiteral("Pesto")}},
        {"[[unclosed and plain flour", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SubRecipeAutoLinker::extractReferences(QString::fromUtf8(c.text)), c.expected);
    }
}

// Unlike extraction, stripping must not trim, since the result replaces the cook's own line.
TEST(SubRecipeReferences, StrippingKeepsTheInnerTextUntrimmed)
{
    EXPECT_EQ(SubRecipeAutoLinker::stripWikiLinks(QStringLiteral("2 cups [[Pizza Dough]]")),
        QStringLiteral("2 cups Pizza Dough"));
    // The two spaces after "a" are one from inside the brackets and one from the text behind them.
    // The natural reference has no brackets and stays as it is.
    EXPECT_EQ(SubRecipeAutoLinker::stripWikiLinks(QStringLiteral("[[ a ]] and [[b]] see my c recipe")),
        QStringLiteral(" a  and b see my c recipe"));
}

// Every test here links from the recipe "pizza" in the cookbook "starter", and compares the stored
// links and ingredient names afterwards.
class SubRecipeAutoLinking : public RecipeDaoTest {
protected:
    void SetUp() override
    {
        // This override hides the base version, so the base has to be called by hand, and before
        // addRecipe uses the fixture.
        RecipeDaoTest::SetUp();
        addRecipe(QStringLiteral("pizza"), QStringLiteral("Pizza"));
    }
    // Saves the lines as the ingredients of "pizza" and runs the linker on them as read back.
    AutoLinkResult save(const QStringList& lines)
    {
        // The position in the list becomes part of the ingredient id: the first line is
        // "pizza_ing_0", which the expected links rely on.
        for (int i = 0; i < lines.size(); ++i)
            addIngredient(QStringLiteral("pizza"), i, lines[i]);
        const QList<Ingredient> rows = await(dao().getIngredientsForRecipe(QStringLiteral("pizza")));
        return await(SubRecipeAutoLinker::autoLinkIngredients(QStringLiteral("starter"), db(), rows, QStringLiteral("pizza")));
    }
    // "ingredient -> linked" of every link of "pizza".
    QStringList links()
    {
        QStringList out;
        // Ordering by rowid shows links in the order they were inserted, so one made before the
        // save comes first. The query covers the whole table, so an unexpected link from another
        // recipe would show up too.
        for (const QVariantList& row : m_t.raw().rows(QStringLiteral(
                 "SELECT ingredient_id, linked_recipe_id, scale, sort_order FROM recipe_links ORDER BY rowid")))
            out.append(QStringLiteral("%1 -> %2 x%3 #%4").arg(row[0].toString(), row[1].toString(), row[2].toString(),
                row[3].toString()));
        return out;
    }
    QStringList names()
    {
        QStringList out;
        for (const Ingredient& row : await(dao().getIngredientsForRecipe(QStringLiteral("pizza"))))
            out.append(row.name);
        return out;
    }
};

TEST_F(SubRecipeAutoLinking, LinksWikiReferenceToTheTitleInAnyCaseAndStripsTheBrackets)
{
    // The stored title differs from the reference in case and has a trailing space; neither may
    // prevent the match.
    addRecipe(QStringLiteral("dough"), QStringLiteral("pizza dough "));
    const auto result = save({QStringLiteral("2 cups [[Pizza Dough]]"), QStringLiteral("[[Missing Thing]] to taste"),
        QStringLiteral("see my Pizza Dough recipe"), QStringLiteral("olive oil")});

    // Titles are reported as stored, trailing space included, once for each line that gained a
    // link.
    EXPECT_EQ(result.linkedTitles, (QStringList{QStringLiteral("pizza dough "), QStringLiteral("pizza dough ")}));
    EXPECT_EQ(links(), (QStringList{QStringLiteral("pizza_ing_0 -> dough x1 #0"), QStringLiteral("pizza_ing_2 -> dough x1 #0")}));
    // Brackets go even where no recipe was found, as in "Missing Thing", so the rename does not
    // depend on a link.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("2 cups Pizza Dough"), QStringLiteral("Missing Thing to taste"),
                           QStringLiteral("see my Pizza Dough recipe"), QStringLiteral("olive oil")}));
}

TEST_F(SubRecipeAutoLinking, ChoosesAmongCandidatesOfTheSameCookbookOnly)
{
    struct Case {
        const char* reference;
        const char* linkedId; // empty: no link
    };
    addRecipe(QStringLiteral("bread"), QStringLiteral("Bread Dough"));
    addRecipe(QStringLiteral("nuts"), QStringLiteral("Doughnuts"));
    addRecipe(QStringLiteral("sauce"), QStringLiteral("Tomato Sauce"));
    addRecipe(QStringLiteral("pesto_old"), QStringLiteral("Pesto"), trashedAt(100));
    addRecipe(QStringLiteral("pesto_other"), QStringLiteral("Pesto"), {}, QStringLiteral("other_book"));
    const QList<Recipe> candidates = await(dao().getRecipesForCookbook(QStringLiteral("starter")));
    // "Dough" is a whole word of "Bread Dough" but only a part of "Doughnuts", so it picks the
    // bread. "Nonna Tomato Sauce" shows the other direction, where the title lies inside the
    // longer reference.
    const QList<Case> cases = {
        {"Dough", "bread"},
        {"doughnuts", "nuts"},
        {"Nonna Tomato Sauce", "sauce"},
        {"Pizza", ""},  // the recipe being saved
        {"Pesto", ""},  // trashed here, live only in another cookbook
        {"Dou", ""},    // inside a title but no whole word shared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        const auto match = SubRecipeAutoLinker::findBestMatch(QString::fromUtf8(c.reference), candidates, QStringLiteral("pizza"));
        // A null QString equals an empty one, so no match compares equal to the empty linkedId.
        EXPECT_EQ(match ? match->id : QString(), QString::fromUtf8(c.linkedId));
    }

    // The same choices through a real save: only the third line finds a recipe, hence the single
    // link from "pizza_ing_2".
    const auto result = save({QStringLiteral("[[Pesto]]"), QStringLiteral("[[Pizza]]"), QStringLiteral("[[Dough]]")});
    EXPECT_EQ(result.linkedTitles, QStringList{QStringLiteral("Bread Dough")});
    EXPECT_EQ(links(), QStringList{QStringLiteral("pizza_ing_2 -> bread x1 #0")});
}

TEST_F(SubRecipeAutoLinking, ExistingLinkAndRepeatedReferenceMakeNoSecondRow)
{
    addRecipe(QStringLiteral("dough"), QStringLiteral("Pizza Dough"));
    // Links the second line in advance, under the id that save() will give it.
    await(dao().addIngredientRecipeLink(QStringLiteral("pizza"), QStringLiteral("pizza_ing_1"), QStringLiteral("dough")));
    // The first line names the dough three times in two spellings, so the repeats have to be
    // caught by the recipe found and not only by the text.
    const auto result = save({QStringLiteral("[[Pizza Dough]], see my pizza dough recipe, [[Pizza Dough]]"),
        QStringLiteral("[[Pizza Dough]]")});

    // Only the new link is reported; the one that already existed adds no title.
    EXPECT_EQ(result.linkedTitles, QStringList{QStringLiteral("Pizza Dough")});
    EXPECT_EQ(links(), (QStringList{QStringLiteral("pizza_ing_1 -> dough x1 #0"), QStringLiteral("pizza_ing_0 -> dough x1 #0")}));
}

// A save whose rename fails after a link was made keeps neither.
TEST_F(SubRecipeAutoLinking, FailureHalfWayLeavesNoLinkAndNoRename)
{
    addRecipe(QStringLiteral("dough"), QStringLiteral("Pizza Dough"));
    // The trigger fires on updates of the name only, so the line can still be inserted below and
    // the failure comes when the linker strips its brackets.
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER no_rename BEFORE UPDATE OF name ON ingredients "
                                  "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    addIngredient(QStringLiteral("pizza"), 0, QStringLiteral("[[Pizza Dough]]"));
    const QList<Ingredient> rows = await(dao().getIngredientsForRecipe(QStringLiteral("pizza")));

    // The rows are prepared without save(), because the task itself has to reach errorOf, which
    // hands back the failure as text.
    const QString error = errorOf(
        SubRecipeAutoLinker::autoLinkIngredients(QStringLiteral("starter"), db(), rows, QStringLiteral("pizza")));
    EXPECT_TRUE(error.contains(QStringLiteral("disk says no"))) << error.toStdString();
    EXPECT_TRUE(links().isEmpty());
    EXPECT_EQ(names(), QStringList{QStringLiteral("[[Pizza Dough]]")});
}

} // namespace
