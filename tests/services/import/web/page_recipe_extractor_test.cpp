#include <gtest/gtest.h>

#include "services/import/web/html_document.h"
#include "services/import/web/page_recipe_extractor.h"

using quillmere::HtmlDocument;
using quillmere::PageRecipeExtractor;

TEST(PageRecipeExtraction, AnEmptyJsonLdRecipeStillEndsTheStructuredSearch)
{
    const QString html = QStringLiteral(R"(
        <script type="application/ld+json">{"@type": "Recipe", "name": "From JSON-LD"}</script>
        <div itemtype="https://schema.org/Recipe"><i itemprop="recipeIngredient">1 egg</i></div>
        <div class="wprm-recipe-ingredients"><li>2 eggs</li></div>)");
    const auto recipe = PageRecipeExtractor::tryStructuredData(HtmlDocument(html));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->title, QStringLiteral("From JSON-LD"));
    EXPECT_TRUE(recipe->ingredients.isEmpty());
}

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
    const auto recipe = PageRecipeExtractor::extract(QStringLiteral(R"(
        <meta property="og:image" content="https://x/pie.jpg">
        <script type="application/ld+json">{"@type": "Recipe", "name": "Cherry Pie",
          "description": "Easy and sweet", "recipeIngredient": ["2 cups cherries"]}</script>)"));
    EXPECT_EQ(recipe.imageUrl, QStringLiteral("https://x/pie.jpg"));
    EXPECT_EQ(recipe.suggestedCourse, QStringLiteral("dessert"));
    EXPECT_EQ(recipe.suggestedCategory, QStringLiteral("quick-easy"));

    const auto nothing = PageRecipeExtractor::extract(QStringLiteral("<p>Just an article.</p>"));
    EXPECT_EQ(nothing.title, QStringLiteral("Imported Recipe"));
    EXPECT_TRUE(nothing.ingredients.isEmpty() && nothing.instructions.isEmpty());
    EXPECT_FALSE(nothing.imageUrl.has_value());
    EXPECT_EQ(nothing.suggestedCourse, QStringLiteral("main"));
}
