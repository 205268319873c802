/*
 * Checks how a recipe is drawn from a whole page through stages that stand in for one another:
 * JSON-LD scripts, then microdata, then known class names. tryStructuredData runs those stages on
 * a parsed document, while extract takes raw HTML and adds the picture and the course. extract
 * first tries to manage with scripts and meta elements alone and reports through builtTree whether
 * it needed the full tree. The remaining tests cover scripts that cannot be parsed and a time
 * limit on a very wide tag.
 */
#include <gtest/gtest.h>

#include "html_test_helpers.h"
#include "services/import/web/html_document.h"
#include "services/import/web/page_recipe_extractor.h"
#include "support/slowdown.h"

#include <QElapsedTimer>

using quillmere::HtmlDocument;
using quillmere::PageRecipeExtractor;

// Regression: a JSON-LD stub without lists used to end the search with an empty recipe.
TEST(PageRecipeExtraction, AnEmptyJsonLdRecipeLetsTheNextStageAnswer)
{
    // All three stages find something here: a stub with only a name, a microdata ingredient and a
    // class-name ingredient. Getting "1 egg" shows that the stub was passed over and that
    // microdata came before the class names.
    const QString html = QStringLiteral(R"(
        <script type="application/ld+json">{"@type": "Recipe", "name": "From JSON-LD"}</script>
        <div itemtype="https://schema.org/Recipe"><i itemprop="recipeIngredient">1 egg</i></div>
        <div class="wprm-recipe-ingredients"><li>2 eggs</li></div>)");
    const auto recipe = PageRecipeExtractor::tryStructuredData(HtmlDocument(html));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients, QStringList{QStringLiteral("1 egg")});

    // With nothing after it, the stub is still the answer: its title beats the placeholder.
    const auto alone = PageRecipeExtractor::tryStructuredData(HtmlDocument(QStringLiteral(
        R"(<script type="application/ld+json">{"@type": "Recipe", "name": "Stub"}</script>)")));
    ASSERT_TRUE(alone.has_value());
    EXPECT_EQ(alone->title, QStringLiteral("Stub"));

    // A nameless stub takes the page's heading rather than the placeholder.
    const auto nameless = PageRecipeExtractor::tryStructuredData(HtmlDocument(QStringLiteral(
        R"(<script type="application/ld+json">{"@type": "Recipe", "name": ""}</script><h1>Plum jam</h1>)")));
    ASSERT_TRUE(nameless.has_value());
    EXPECT_EQ(nameless->title, QStringLiteral("Plum jam"));
}

// The first page offers both sources and microdata wins; the second has only the class name, so
// the last stage must answer.
TEST(PageRecipeExtraction, FallsFromMicrodataToSelectors)
{
    const auto micro = PageRecipeExtractor::tryStructuredData(HtmlDocument(QStringLiteral(
        R"(<div itemtype="https://schema.org/Recipe"><i itemprop="recipeIngredient">1 egg</i></div>
           <div class="wprm-recipe-ingredients"><li>2 eggs</li></div>)")));
    ASSERT_TRUE(micro.has_value());
    EXPECT_EQ(micro->ingredients, QStringList{QStringLiteral("1 egg")});

    const auto cards = PageRecipeExtractor::tryStructuredData(HtmlDocument(
        QStringLiteral(R"(<div class="wprm-recipe-ingredients"><li>2 eggs</li></div>)")));
    ASSERT_TRUE(cards.has_value());
    EXPECT_EQ(cards->ingredients, QStringList{QStringLiteral("2 eggs")});
}

TEST(PageRecipeExtraction, WholePageGetsAPictureAndACourse)
{
    // The JSON-LD names neither a picture nor a course, so the picture has to come from the meta
    // element and "dessert" has to be worked out from the recipe's own words.
    const auto recipe = PageRecipeExtractor::extract(QStringLiteral(R"(
        <meta property="og:image" content="https://x/pie.jpg">
        <script type="application/ld+json">{"@type": "Recipe", "name": "Cherry Pie",
          "description": "Easy and sweet", "recipeIngredient": ["2 cups cherries"]}</script>)")).recipe;
    EXPECT_EQ(recipe.imageUrl, QStringLiteral("https://x/pie.jpg"));
    EXPECT_EQ(recipe.suggestedCourse, QStringLiteral("dessert"));

    // A page without a recipe still gives a record, with a placeholder title, empty lists, no
    // picture and the course "main". Callers therefore cannot tell from the title alone that
    // something was found.
    const auto nothing = PageRecipeExtractor::extract(QStringLiteral("<p>Just an article.</p>")).recipe;
    EXPECT_EQ(nothing.title, QStringLiteral("Imported Recipe"));
    EXPECT_TRUE(nothing.ingredients.isEmpty() && nothing.instructions.isEmpty());
    EXPECT_FALSE(nothing.imageUrl.has_value());
    EXPECT_EQ(nothing.suggestedCourse, QStringLiteral("main"));
}

// The tree can be skipped when the JSON-LD recipe has ingredients and steps, a meta picture exists
// and the scan can follow the markup. The first row meets all of this; each later row breaks one
// condition or more and must build the tree.
TEST(PageRecipeExtraction, BuildsTheTreeOnlyWhenScriptsAndMetaElementsAreNotEnough)
{
    // Complete on purpose, with both ingredients and steps, so that in the rows using it only the
    // picture or the surrounding markup decides about the tree.
    const QString script = QStringLiteral(
        R"(<script type="application/ld+json">{"@type": "Recipe", "name": "Soup",
             "recipeIngredient": ["1 leek"], "recipeInstructions": "Simmer the leek."}</script>)");
    const struct {
        const char* name;
        QString html;
        bool builtTree;
        // Empty when the page offers no picture at all, which must not be turned into an empty
        // address.
        std::optional<QString> image;
    } cases[] = {
        {"recipe and a meta picture", QStringLiteral(R"(<meta property="og:image" content="a.jpg">)") + script,
         false, QStringLiteral("a.jpg")},
        {"recipe without a meta picture: the page's images are scored",
         script + QStringLiteral(R"(<img src="b.jpg" width="800" height="600">)"), true,
         QStringLiteral("b.jpg")},
        {"no JSON-LD recipe", QStringLiteral(R"(<div class="wprm-recipe-ingredients"><li>1 leek</li></div>)"),
         true, std::nullopt},
        {"a JSON-LD recipe without steps takes them from the page",
         QStringLiteral(R"(<meta property="og:image" content="d.jpg"><script type="application/ld+json">
             {"@type": "Recipe", "recipeIngredient": ["1 leek"]}</script>
             <ol class="wprm-recipe-instructions"><li>Simmer the leek.</li></ol>)"),
         true, QStringLiteral("d.jpg")},
        {"markup the scan does not follow",
         QStringLiteral(R"(<table><meta property="og:image" content="c.jpg"></table>)") + script, true,
         QStringLiteral("c.jpg")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const quillmere::PageExtraction extraction = PageRecipeExtractor::extract(c.html);
        EXPECT_EQ(extraction.builtTree, c.builtTree);
        EXPECT_EQ(extraction.recipe.imageUrl, c.image);
    }
}

TEST(PageRecipeExtraction, ReportsTheScriptsItCouldNotRead)
{
    // The JSON breaks off after a comma and cannot be parsed. The script is counted and recorded
    // in lost, but the search goes on and the class-name list supplies the ingredient.
    const quillmere::PageExtraction extraction = PageRecipeExtractor::extract(QStringLiteral(
        R"(<script type="application/ld+json">{"@type": "Recipe", </script>
           <div class="wprm-recipe-ingredients"><li>1 leek</li></div>)"));
    EXPECT_EQ(extraction.recipe.ingredients, QStringList{QStringLiteral("1 leek")});
    EXPECT_EQ(extraction.unreadableScripts, 1);
    EXPECT_EQ(extraction.lost.size(), 1);
}

TEST(PageRecipeExtraction, ATagOfAHundredThousandAttributesAfterTheRecipeNeitherStallsNorLosesIt)
{
    // Scenario: a page ending in one tag of 100,000 attributes held both the scan and the tree
    // for minutes, each attribute being compared with every earlier one of its tag.
    const QString script = QStringLiteral(
        R"(<script type="application/ld+json">{"@type": "Recipe", "name": "Soup",
             "recipeIngredient": ["1 leek"], "recipeInstructions": "Simmer the leek."}</script>)");
    // The names a0 to a99999 are all different, so comparing each with every earlier one would
    // take about 5 billion comparisons.
    const QString wide = quillmere::test::wideTag(QStringLiteral("div"), 100'000);
    // The rows differ only in the meta picture. With it extract can answer without a tree; without
    // it the page's images have to be looked at, which sends the same wide tag through the tree
    // builder.
    const struct {
        const char* name;
        QString html;
        bool builtTree;
    } cases[] = {
        {"read from the scripts and meta elements",
         QStringLiteral(R"(<meta property="og:image" content="a.jpg">)") + script + wide, false},
        {"read from the tree, which stops before the tag", script + wide, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer clock;
        clock.start();
        const quillmere::PageExtraction extraction = PageRecipeExtractor::extract(c.html);
        // The limit is two seconds, in milliseconds, scaled by kSlowdown. It is far above what
        // linear work on the tag needs and far below the minutes that comparing all pairs took.
        EXPECT_LT(clock.elapsed(), 2'000 * quillmere::test::kSlowdown);
        EXPECT_EQ(extraction.builtTree, c.builtTree);
        // Being fast is not enough: the recipe stands before the wide tag, so both roads must
        // still return it whole.
        EXPECT_EQ(extraction.recipe.title, QStringLiteral("Soup"));
        EXPECT_EQ(extraction.recipe.ingredients, QStringList{QStringLiteral("1 leek")});
    }
}
