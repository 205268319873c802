/*
 * Checks what SelectorExtractor reads from ordinary page markup: a recipe from known list
 * containers, the best title, the best picture and the source link of a pin page. The page()
 * helper turns a literal into an HtmlDocument, which goes straight to the function under test.
 * What matters most is precedence, so many fragments hold a losing candidate beside the expected
 * one, and an empty candidate often decides whether the search moves on. No state passes between
 * tests or table rows.
 */
#include <gtest/gtest.h>

#include "services/import/web/html_document.h"
#include "services/import/web/selector_extractor.h"

using quillmere::HtmlDocument;
using quillmere::SelectorExtractor;

namespace {

// Reads the literal as UTF-8 and returns the document by value, so it can be passed on as a
// temporary that lasts for the call.
HtmlDocument page(const char* html)
{
    return HtmlDocument(QString::fromUtf8(html));
}

} // namespace

// The sources are tried as pairs of ingredients and steps, and the first pair that yields anything
// is taken whole. The card has only steps, yet the milk from the blog text is not borrowed to fill
// the gap, since it may belong to something else.
TEST(CommonSelectors, RecipeCardWithStepsButNoIngredientsWinsOverLaterPairs)
{
    const auto recipe = SelectorExtractor::tryCommonSelectors(page(R"(
        <h2 class="wprm-recipe-name"> Card Title </h2>
        <div class="wprm-recipe-instructions"><ol><li>Whisk  the eggs.</li></ol></div>
        <div class="entry-content"><ul><li>1 cup milk</li></ul></div>)"));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->title, QStringLiteral("Card Title"));
    EXPECT_TRUE(recipe->ingredients.isEmpty());
    EXPECT_EQ(recipe->instructions, QStringList{QStringLiteral("Whisk the eggs.")});
    EXPECT_FALSE(recipe->imageUrl || recipe->suggestedCourse);
}

// Very short items are treated as noise, with a different limit for each list. Among the
// ingredients "ab" with 2 characters is dropped and "abc" with 3 stays; among the steps "Stir."
// with 5 is dropped and "Stir!!" with 6 stays. A line break inside an item is folded into a single
// space.
TEST(CommonSelectors, BlogListsAndLengthRules)
{
    const auto recipe = SelectorExtractor::tryCommonSelectors(page(R"(
        <h1>Blog Post</h1>
        <div class="entry-content">
          <ul><li>2 eggs</li><li>ab</li><li>abc</li></ul>
          <ol><li>Stir.</li><li>Stir!!</li><li>  Bake at
              200 degrees. </li></ol>
        </div>)"));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->title, QStringLiteral("Blog Post"));
    EXPECT_EQ(recipe->ingredients, (QStringList{"2 eggs", "abc"}));
    EXPECT_EQ(recipe->instructions, (QStringList{"Stir!!", "Bake at 200 degrees."}));
}

// The data attributes count by being present, with or without a value, and a method container
// needs no ol around its items.
TEST(CommonSelectors, LooserPairsAndNothingAtAll)
{
    const auto byData = SelectorExtractor::tryCommonSelectors(
        page(R"(<p data-ingredient>1 lime</p><p data-direction="1">Squeeze it.</p>)"));
    ASSERT_TRUE(byData.has_value());
    EXPECT_EQ(byData->ingredients, QStringList{QStringLiteral("1 lime")});
    EXPECT_EQ(byData->instructions, QStringList{QStringLiteral("Squeeze it.")});

    const auto byMethod = SelectorExtractor::tryCommonSelectors(
        page(R"(<div class="recipe-method"><li>Fold gently.</li></div>)"));
    ASSERT_TRUE(byMethod.has_value());
    EXPECT_EQ(byMethod->instructions, QStringList{QStringLiteral("Fold gently.")});

    // A list outside any known container is not guessed to be a recipe. In the next check the
    // container matches but its only item is too short, and that also gives no recipe rather than
    // an empty one.
    EXPECT_FALSE(SelectorExtractor::tryCommonSelectors(page("<ul><li>plain list</li></ul>")));
    EXPECT_FALSE(SelectorExtractor::tryCommonSelectors(
        page(R"(<div class="ingredients"><li>ab</li></div>)")));
}

// The cases together give the order: card title, h1, og:title, title element, placeholder. Blank
// card titles, headings and og:title values are passed over, but a title element that exists is
// final even when empty, so the placeholder appears only when there is none.
TEST(BestTitle, FirstUsableSourceWins)
{
    // A site name is cut from either end: "Apple Pie | Anna's Kitchen" loses its tail, and "Anna -
    // Kitchen - Apple Pie" loses its front. The second needs og:site_name, because the site's name
    // contains a dash itself and cutting at the first dash would leave "Kitchen - Apple Pie".
    const struct {
        const char* name;
        const char* html;
        QString title;
    } cases[] = {
        {"card title over everything",
         R"(<meta property="og:title" content="OG"><h1>H</h1><span class="tasty-recipes-title"> T </span>)",
         QStringLiteral("T")},
        {"card title as it reads", "<h2 class=\"wprm-recipe-name\">\n  Apple\n  <span>Pie</span>&nbsp;</h2>",
         QStringLiteral("Apple Pie")},
        {"empty card title falls through to the heading before og:title",
         R"(<span class="wprm-recipe-name"> </span><meta property="og:title" content=" OG "><h1>H</h1>)",
         QStringLiteral("H")},
        {"og:title without the site's suffix", R"(<meta property="og:title" content=" Apple Pie | Anna's Kitchen ">)",
         QStringLiteral("Apple Pie")},
        {"title element without the site's name in front",
         R"(<meta property="og:site_name" content="Anna - Kitchen"><title>Anna - Kitchen - Apple Pie</title>)",
         QStringLiteral("Apple Pie")},
        {"title element of a dash-free name", R"(<title>Apple Pie</title>)", QStringLiteral("Apple Pie")},
        {"h1 after an empty og:title", R"(<meta property="og:title" content=""><h1> Heading </h1>)",
         QStringLiteral("Heading")},
        {"title element", R"(<title> Tab </title><h1> </h1>)", QStringLiteral("Tab")},
        {"empty title element stays empty", R"(<title></title><p>text</p>)", QString()},
        {"nothing at all", R"(<p>text</p>)", QStringLiteral("Imported Recipe")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SelectorExtractor::extractBestTitle(page(c.html)), c.title);
    }
}

// Meta tags come before pictures in a recipe card, and those before the other images, which are
// ranked by the size given in their attributes.
TEST(BestImage, MetaTagsThenPluginPicturesThenTheLargestImage)
{
    // In the area case a.jpg and b.jpg both have 480,000 pixels, d.jpg has 250,000 despite its
    // height, and c.jpg wins with 1,000,000. In the tie 400 * 300 equals 300 * 400, so a later
    // image must be strictly larger to replace an earlier one. The logo test looks at src even
    // where data-src would supply the address, and sizes must be plain numbers.
    const struct {
        const char* name;
        const char* html;
        std::optional<QString> image;
    } cases[] = {
        {"og:image first", R"(<meta property="og:image" content="og.jpg"><meta name="twitter:image" content="tw.jpg">)",
         QStringLiteral("og.jpg")},
        {"empty og:image falls to twitter by name",
         R"(<meta property="og:image" content=""><meta name="twitter:image" content="tw.jpg">)",
         QStringLiteral("tw.jpg")},
        {"twitter by property only when the named one is missing",
         R"(<meta property="twitter:image" content="twp.jpg">)", QStringLiteral("twp.jpg")},
        {"empty named twitter tag skips the property one",
         R"(<meta name="twitter:image" content=""><meta property="twitter:image" content="twp.jpg">
            <div class="recipe-image"><img src="card.jpg"></div>)",
         QStringLiteral("card.jpg")},
        {"plugin picture with lazy source",
         R"(<div class="wprm-recipe-image"><img data-src="lazy.jpg"></div>)", QStringLiteral("lazy.jpg")},
        {"largest area wins",
         R"(<img src="a.jpg" width="800" height="600"><img src="b.jpg" width="1200" height="400">
            <img src="c.jpg" width="1000" height="1000"><img src="d.jpg" width="50" height="5000">)",
         QStringLiteral("c.jpg")},
        {"logo in src is skipped even with a clean data-src",
         R"(<img src="site-logo.png" data-src="big.jpg" width="2000" height="2000"><img src="ok.jpg" width="300" height="300">)",
         QStringLiteral("ok.jpg")},
        {"lazy image gives its data-src",
         R"(<img src="placeholder.gif" data-src="real.jpg" width="600" height="400">)", QStringLiteral("real.jpg")},
        {"a wide image without height is taken when nothing came before",
         R"(<img src="wide.jpg" width="300"><img src="nosize.jpg">)", QStringLiteral("wide.jpg")},
        {"a width like 300px counts as none",
         R"(<img src="px.jpg" width="300px" height="300px">)", std::nullopt},
        {"ties keep the earlier image",
         R"(<img src="first.jpg" width="400" height="300"><img src="second.jpg" width="300" height="400">)",
         QStringLiteral("first.jpg")},
        {"nothing", R"(<p>no pictures</p>)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SelectorExtractor::findBestImage(page(c.html)), c.image);
    }
}

// Selectors are tried in turn until one gives a link that leaves the pin site. An ordinary link
// without any of the expected markers is not used.
TEST(PinSourceLink, ReadsTheRecipeLinkOfAPinPage)
{
    // The redirect's target is percent-decoded, so %3F, %3D and %26 become the ?, = and & of the
    // final address. The parameter must be named exactly "url": "xurl=2" does not match, and the
    // href is then returned untouched.
    const struct {
        const char* name;
        const char* html;
        std::optional<QString> link;
    } cases[] = {
        {"redirect with an encoded target",
         R"(<a data-test-id="pin-action-link" href="/redirect/?url=https%3A%2F%2Fblog.example%2Fsoup%3Fa%3D1%26b%3D2">x</a>)",
         QStringLiteral("https://blog.example/soup?a=1&b=2")},
        {"a link back to the pin site moves on to the next selector",
         R"(<a data-test-id="pin-action-link" href="https://www.pinterest.com/pin/1">x</a>
            <a class="linkModuleActionButton" href="https://blog.example/pie">y</a>)",
         QStringLiteral("https://blog.example/pie")},
        {"plain link as it is", R"(<a rel="nofollow noopener" target="_blank" href="https://b.example/r">x</a>)",
         QStringLiteral("https://b.example/r")},
        {"redirect without a url parameter keeps the href",
         R"(<a data-test-id="pin-action-link" href="/redirect/?u=1&xurl=2">x</a>)",
         QStringLiteral("/redirect/?u=1&xurl=2")},
        {"nothing", R"(<a href="https://b.example/r">x</a>)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SelectorExtractor::extractPinterestSourceUrl(page(c.html)), c.link);
    }
}

namespace {

// Ingredient lines with each group heading written as "# name".
QStringList withHeadings(const quillmere::ImportedRecipe& recipe)
{
    QStringList lines;
    // Header indexes refer to rows of the ingredient list, so one pass can mark them. Joining both
    // into one list lets a single comparison check the text, the order and which rows are
    // headings.
    for (qsizetype i = 0; i < recipe.ingredients.size(); ++i)
        lines.append((recipe.ingredientHeaders.contains(i) ? QStringLiteral("# ") : QString()) + recipe.ingredients[i]);
    return lines;
}

} // namespace

// A heading is kept only if an ingredient follows in its group, so a group whose items are all too
// short vanishes completely and leaves no heading to attach itself to the next list.
TEST(CommonSelectors, KeepsIngredientGroupNamesAsHeadingsInPageOrder)
{
    // Headings may stand before a list, among its items, or be an item marked by its class. The
    // bare heading "Ingredients" is left out because it names the whole list and not a group, and
    // a paragraph before a list is not taken for a heading either. Spaces inside a heading are
    // folded, but its colon stays.
    const struct {
        const char* name;
        const char* html;
        QStringList lines;
    } cases[] = {
        {"recipe-card plug-in groups, the first without a name",
         R"(<div class="wprm-recipe-ingredients-container">
              <div class="wprm-recipe-ingredient-group"><ul class="wprm-recipe-ingredients"><li>2 eggs</li></ul></div>
              <div class="wprm-recipe-ingredient-group"><h4 class="wprm-recipe-group-name">For the  glaze:</h4>
                <ul class="wprm-recipe-ingredients"><li>1 cup sugar</li><li>2 tbsp milk</li></ul></div></div>)",
         {"2 eggs", "# For the glaze:", "1 cup sugar", "2 tbsp milk"}},
        {"plain headings before each list",
         R"(<div class="tasty-recipes-ingredients"><h3>Ingredients</h3><ul><li>1 lb beef</li></ul>
              <h4>Sauce</h4><ul><li>1 cup stock</li></ul></div>)",
         {"1 lb beef", "# Sauce", "1 cup stock"}},
        {"a heading among the items of one list",
         R"(<div class="recipe-ingredients"><ul><h4>Dough</h4><li>3 cups flour</li><h4>Filling</h4><li>2 apples</li></ul></div>)",
         {"# Dough", "3 cups flour", "# Filling", "2 apples"}},
        {"a list item marked as the group's name",
         R"(<div class="mv-create-ingredients"><ul><li class="ingredient-group-title">Topping</li><li>1 cup oats</li></ul></div>)",
         {"# Topping", "1 cup oats"}},
        {"a group whose items are all too short leaves no heading",
         R"(<div class="wprm-recipe-ingredients"><h4>Empty</h4><ul><li>ab</li></ul></div>
            <div class="wprm-recipe-ingredients"><ul><li>1 pear</li></ul></div>)",
         {"1 pear"}},
        {"a paragraph before a list is not its heading",
         R"(<div class="recipe-ingredients"><p>You will need:</p><ul><li>1 lemon</li></ul></div>)",
         {"1 lemon"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto recipe = SelectorExtractor::tryCommonSelectors(page(c.html));
        ASSERT_TRUE(recipe.has_value());
        EXPECT_EQ(withHeadings(*recipe), c.lines);
    }
}
