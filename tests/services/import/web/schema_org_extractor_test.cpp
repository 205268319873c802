#include <gtest/gtest.h>

#include "services/import/web/html_document.h"
#include "services/import/web/schema_org_extractor.h"

using quillmere::HtmlDocument;
using quillmere::ImportedRecipe;
using quillmere::SchemaOrgExtractor;
using Json = SchemaOrgExtractor::Json;

namespace {

QString ldScript(const char* json)
{
    return QStringLiteral("<script type=\"application/ld+json\">") + QString::fromUtf8(json)
           + QStringLiteral("</script>");
}

std::optional<ImportedRecipe> jsonLdOfPage(const QString& head)
{
    return SchemaOrgExtractor::tryJsonLd(HtmlDocument(QStringLiteral("<head>") + head
                                                      + QStringLiteral("</head><body></body>")));
}

ImportedRecipe fromNode(const char* json)
{
    return SchemaOrgExtractor::recipeFromJsonLd(Json::parse(json));
}

} // namespace

TEST(SchemaOrgJsonLd, FindsTheRecipeInAGraphAfterAScriptWithoutOne)
{
    const auto recipe = jsonLdOfPage(
        ldScript(R"({"@type": "WebSite", "name": "Site"})")
        + ldScript(R"({"@context": "https://schema.org", "@graph": [
            {"@type": "Article", "name": "Post"},
            {"@type": "Recipe", "name": "  Apple\n  Pie ", "recipeIngredient": ["3 apples"]},
            {"@type": "BreadcrumbList"}]})"));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->title, QStringLiteral("Apple Pie"));
    EXPECT_EQ(recipe->ingredients, QStringList{QStringLiteral("3 apples")});
}

TEST(SchemaOrgJsonLd, WhichScriptsAndNodesCount)
{
    const struct {
        const char* name;
        QString head;
        std::optional<QString> title; // none: no recipe found
    } cases[] = {
        {"type list holding Recipe", ldScript(R"({"@type": ["Recipe", "NewsArticle"], "name": "A"})"),
         QStringLiteral("A")},
        {"top-level list", ldScript(R"([{"@type": "Person"}, {"@type": "Recipe", "name": "B"}])"),
         QStringLiteral("B")},
        {"only the first recipe script is used",
         ldScript(R"({"@type": "Recipe", "name": "First"})")
             + ldScript(R"({"@type": "Recipe", "name": "Second"})"),
         QStringLiteral("First")},
        {"broken JSON is skipped",
         ldScript(R"({"@type": "Recipe", "name": )") + ldScript(R"({"@type": "Recipe", "name": "C"})"),
         QStringLiteral("C")},
        {"graph that is not a list is skipped",
         ldScript(R"({"@graph": {"@type": "Recipe"}})") + ldScript(R"({"@type": "Recipe", "name": "D"})"),
         QStringLiteral("D")},
        {"a non-object entry before the recipe spoils the script",
         ldScript(R"(["x", {"@type": "Recipe", "name": "E"}])"), std::nullopt},
        {"a keyword that is not text spoils the node",
         ldScript(R"({"@type": "Recipe", "name": "F", "keywords": ["a", 1]})")
             + ldScript(R"({"@type": "Recipe", "name": "G"})"),
         QStringLiteral("G")},
        {"node without a type", ldScript(R"({"name": "H"})"), std::nullopt},
        {"type without recipe", ldScript(R"({"@type": "HowTo", "name": "I"})"), std::nullopt},
        {"other script types are ignored",
         QStringLiteral("<script type=\"application/json\">{\"@type\": \"Recipe\"}</script>"),
         std::nullopt},
        {"empty and blank scripts", ldScript("") + ldScript("  \n "), std::nullopt},
        {"a plain text value", ldScript(R"("Recipe")"), std::nullopt},
        {"missing name becomes the placeholder", ldScript(R"({"@type": "Recipe"})"),
         QStringLiteral("Imported Recipe")},
        {"null name counts as missing", ldScript(R"({"@type": "Recipe", "name": null})"),
         QStringLiteral("Imported Recipe")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto recipe = jsonLdOfPage(c.head);
        EXPECT_EQ(recipe.has_value(), c.title.has_value());
        if (recipe && c.title)
            EXPECT_EQ(recipe->title, *c.title);
    }
}

TEST(SchemaOrgJsonLd, RecordCarriesEveryReadField)
{
    const ImportedRecipe recipe = fromNode(R"({
        "@type": "Recipe", "name": "Stew", "description": " Rich\n\tand  slow ",
        "image": [{"@type": "ImageObject", "url": "https://x/1.jpg"}, "https://x/2.jpg"],
        "recipeIngredient": ["  1 onion ", "", {"amount": 2, "unit": "cups", "name": "flour", "note": "sifted"}],
        "recipeInstructions": "Chop.\nSimmer.",
        "prepTime": "PT15M", "cookTime": "PT2H", "totalTime": "PT3H",
        "recipeYield": 4, "recipeCuisine": ["French", "Rustic"],
        "recipeCategory": "Main", "keywords": "stew, beef,  , Main",
        "author": [{"@type": "Person", "name": "Ann"}],
        "nutrition": {"calories": "300 kcal", "fatContent": 12, "proteinContent": "20 g"}})");
    EXPECT_EQ(recipe.description, QStringLiteral("Rich and slow"));
    EXPECT_EQ(recipe.imageUrl, QStringLiteral("https://x/1.jpg"));
    EXPECT_EQ(recipe.ingredients, (QStringList{"1 onion", "2 cups flour (sifted)"}));
    // One text with several lines is one step: text is not split.
    EXPECT_EQ(recipe.instructions, QStringList{QStringLiteral("Chop. Simmer.")});
    EXPECT_EQ(recipe.prepTimeMinutes, 15);
    EXPECT_EQ(recipe.cookTimeMinutes, 120);
    EXPECT_EQ(recipe.servings, QStringLiteral("4 servings"));
    EXPECT_EQ(recipe.cuisine, QStringLiteral("[French, Rustic]"));
    EXPECT_EQ(recipe.tags, (QStringList{"Main", "stew", "beef"}));
    EXPECT_EQ(recipe.notes, QStringLiteral("By Ann\nNutrition: Calories: 300 kcal | Protein: 20 g | Fat: 12"));
    EXPECT_FALSE(recipe.sourceUrl || recipe.suggestedCourse || recipe.suggestedCategory);
}

TEST(SchemaOrgJsonLd, AbsentOptionalsStayAbsent)
{
    const ImportedRecipe recipe = fromNode(R"({"@type": "Recipe", "name": "X", "keywords": "",
                                               "author": {"name": ""}, "nutrition": {}})");
    EXPECT_FALSE(recipe.description || recipe.imageUrl || recipe.prepTimeMinutes || recipe.servings
                 || recipe.cuisine || recipe.tags || recipe.notes);
    EXPECT_TRUE(recipe.ingredients.isEmpty());
    EXPECT_TRUE(recipe.instructions.isEmpty());
}

TEST(SchemaOrgJsonLd, KeywordsKeepPiecesUpTo39CharactersAndDropRepeats)
{
    const QString keep39(39, u'k');
    const QString drop40(40, u'd');
    const QByteArray node = QStringLiteral(R"({"@type": "Recipe", "recipeCategory": ["Soup", "Soup"],
        "keywords": "%1, %2, soup, Soup"})").arg(keep39, drop40).toUtf8();
    const ImportedRecipe recipe = SchemaOrgExtractor::recipeFromJsonLd(Json::parse(node.constData()));
    EXPECT_EQ(recipe.tags, (QStringList{"Soup", keep39, "soup"}));
}

TEST(SchemaOrgJsonLd, UnreadableNodesRaise)
{
    EXPECT_THROW(fromNode(R"({"recipeCategory": [null]})"), SchemaOrgExtractor::UnreadableNode);
    EXPECT_THROW(fromNode(R"({"keywords": [{"a": 1}]})"), SchemaOrgExtractor::UnreadableNode);
    EXPECT_THROW(fromNode(R"(["Recipe"])"), SchemaOrgExtractor::UnreadableNode);
    EXPECT_NO_THROW(fromNode(R"({"recipeCategory": {"a": 1}, "keywords": 5})"));
}

TEST(SchemaOrgJsonLd, InstructionsWalkSectionsAndStepsInOrder)
{
    const Json value = Json::parse(R"([
        {"@type": "HowToSection", "name": "For the dough", "itemListElement": [
            {"@type": "HowToStep", "name": "Mix", "text": "Mix  the flour."},
            {"@type": "HowToStep", "text": "Knead."}]},
        "  Rest an hour. ",
        {"@type": "HowToSection", "itemListElement": {"@type": "HowToStep", "text": "Bake."}},
        {"@type": "HowToStep", "text": "   "},
        42, {"@type": "HowToStep", "name": "Nameless"},
        [[["Serve."]]]])");
    EXPECT_EQ(SchemaOrgExtractor::extractJsonInstructions(&value),
              (QStringList{"Mix the flour.", "Knead.", "Rest an hour.", "Bake.", "Serve."}));
    EXPECT_TRUE(SchemaOrgExtractor::extractJsonInstructions(nullptr).isEmpty());
}

TEST(SchemaOrgJsonLd, DeeplyNestedInstructionListsDoNotExhaustTheStack)
{
    constexpr int depth = 100'000;
    const Json value = Json::parse(std::string(depth, '[') + "\"Deep.\"" + std::string(depth, ']'));
    EXPECT_EQ(SchemaOrgExtractor::extractJsonInstructions(&value), QStringList{"Deep."});
    EXPECT_EQ(SchemaOrgExtractor::extractImage(&value), QStringLiteral("Deep."));
}

TEST(SchemaOrgJsonLd, IngredientObjectsFlattenToOneLine)
{
    const struct {
        const char* name;
        const char* json;
        QString line;
    } cases[] = {
        {"text key wins", R"({"text": "  2 eggs ", "name": "ignored"})", QStringLiteral("2 eggs")},
        {"first present text-like key decides even when empty", R"({"content": " ", "instruction": "x", "name": "salt"})",
         QStringLiteral("salt")},
        {"amount unit name note", R"({"amount": 2, "unit": "cups", "name": "flour", "note": "sifted"})",
         QStringLiteral("2 cups flour (sifted)")},
        {"fallback keys", R"({"quantity": 0.5, "measure": "tsp", "ingredient": "salt", "prep": "fine"})",
         QStringLiteral("0.5 tsp salt (fine)")},
        {"name alone", R"({"item": "pepper"})", QStringLiteral("pepper")},
        {"no name: text values joined", R"({"a": " fresh ", "b": 3, "c": "basil"})",
         QStringLiteral("fresh basil")},
        {"nothing usable: the object's text form", R"({"a": 1})", QStringLiteral("{a: 1}")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SchemaOrgExtractor::flattenMapToString(Json::parse(c.json)), c.line);
    }
}

TEST(SchemaOrgJsonLd, StringListsFromListsAndText)
{
    const Json list = Json::parse(R"([" a ", null, 3, 2.0, "", {"name": "b"}, true])");
    EXPECT_EQ(SchemaOrgExtractor::toStringList(&list), (QStringList{"a", "3", "2.0", "b", "true"}));
    const Json text = Json::parse(R"(" one \n\n two \r\n")");
    EXPECT_EQ(SchemaOrgExtractor::toStringList(&text), (QStringList{"one", "two"}));
    const Json number = Json::parse("5");
    EXPECT_TRUE(SchemaOrgExtractor::toStringList(&number).isEmpty());
}

TEST(SchemaOrgJsonLd, TimeValues)
{
    const struct {
        const char* json;
        std::optional<int> minutes;
    } cases[] = {
        {R"("PT1H30M")", 90}, {R"("PT45M")", 45}, {R"("PT2H")", 120}, {R"("30")", 30},
        {"25", 25}, {R"("P1DT2H")", std::nullopt}, {R"("PT90S")", std::nullopt},
        {R"("PT0M")", std::nullopt}, {R"("Prep PT20M")", std::nullopt}, {R"("cook PT20M")", 20},
        {R"("P20M")", 20}, {R"("30 minutes")", std::nullopt}, {R"("")", std::nullopt},
        {"25.5", std::nullopt}, {"null", std::nullopt}, {R"(["PT5M"])", std::nullopt},
        {R"("PT99999999999H")", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Json value = Json::parse(c.json);
        EXPECT_EQ(SchemaOrgExtractor::parseTimeValue(value.is_null() ? nullptr : &value), c.minutes);
    }
    EXPECT_EQ(SchemaOrgExtractor::parseTimeValue(nullptr), std::nullopt);
}

TEST(SchemaOrgJsonLd, ServingsAndImages)
{
    const auto servings = [](const char* json) {
        const Json value = Json::parse(json);
        return SchemaOrgExtractor::extractServings(&value);
    };
    EXPECT_EQ(servings("4"), QStringLiteral("4 servings"));
    EXPECT_EQ(servings(R"(["4", "4 people"])"), QStringLiteral("4"));
    EXPECT_EQ(servings(R"("Makes 12")"), QStringLiteral("Makes 12"));
    EXPECT_EQ(servings("4.5"), std::nullopt);
    EXPECT_EQ(servings("[]"), std::nullopt);
    EXPECT_EQ(servings(R"({"value": 4})"), std::nullopt);

    const auto image = [](const char* json) {
        const Json value = Json::parse(json);
        return SchemaOrgExtractor::extractImage(&value);
    };
    EXPECT_EQ(image(R"(["https://a/1.jpg", "https://a/2.jpg"])"), QStringLiteral("https://a/1.jpg"));
    EXPECT_EQ(image(R"({"@type": "ImageObject", "url": "https://a/u.jpg"})"), QStringLiteral("https://a/u.jpg"));
    EXPECT_EQ(image(R"({"@type": "ImageObject", "contentUrl": "https://a/c.jpg"})"), std::nullopt);
    EXPECT_EQ(image("[]"), std::nullopt);
    EXPECT_EQ(image("7"), std::nullopt);
}

TEST(SchemaOrgJsonLd, ProseFilterDropsLongSentencesButNeverEmptiesTheList)
{
    const QString prose = QStringLiteral(
        "This wonderful family recipe has been passed down for generations. It always reminds "
        "me of long summer evenings at the lake house with everyone.");
    const QString longWithAmount = QStringLiteral("2 cups ") + prose;
    const QString longWithFraction = QStringLiteral("½ cup ") + prose;
    const QString longNoBreak = QString(130, u'x');
    EXPECT_EQ(SchemaOrgExtractor::filterIngredientProse({"1 egg", prose, longWithAmount, longWithFraction, longNoBreak}),
              (QStringList{"1 egg", longWithAmount, longWithFraction, longNoBreak}));
    EXPECT_EQ(SchemaOrgExtractor::filterIngredientProse({prose, prose}), (QStringList{prose, prose}));
}

TEST(SchemaOrgMicrodata, ReadsIngredientsStepsAndTheNameUnderTheRecipe)
{
    const HtmlDocument document(QStringLiteral(R"(<title> Page </title>
        <span itemprop="name">Outside</span>
        <div itemscope itemtype="http://schema.org/Recipe">
          <h2 itemprop="name">  Lemon  Tart </h2>
          <li itemprop="recipeIngredient">1 <b>lemon</b></li><li itemprop="recipeIngredient"> </li>
          <div itemprop="recipeInstructions"><p itemprop="text">Zest.</p><p itemprop="text">Juice.</p></div>
          <div itemprop="recipeInstructions">  Bake   it. </div>
          <meta itemprop="prepTime" content="PT10M">
        </div>)"));
    const auto recipe = SchemaOrgExtractor::tryMicrodata(document);
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->title, QStringLiteral("Lemon  Tart"));
    EXPECT_EQ(recipe->ingredients, QStringList{QStringLiteral("1 lemon")});
    EXPECT_EQ(recipe->instructions, (QStringList{"Zest.", "Juice.", "Bake it."}));
    EXPECT_FALSE(recipe->prepTimeMinutes.has_value());
}

TEST(SchemaOrgMicrodata, TitleFallbacksAndEmptyRecipes)
{
    const struct {
        const char* name;
        const char* html;
        std::optional<QString> title;
        int ingredients;
    } cases[] = {
        {"steps but no ingredients",
         R"(<div itemtype="https://schema.org/Recipe"><p itemprop="recipeInstructions">Stir well.</p></div>)",
         QStringLiteral("Imported Recipe"), 0},
        {"empty name element gives an empty title",
         R"(<div itemtype="https://schema.org/Recipe"><b itemprop="name"></b><i itemprop="recipeIngredient">salt</i></div>)",
         QString(), 1},
        {"page title when there is no name",
         R"(<title> My Page </title><div itemtype="https://schema.org/Recipe"><i itemprop="recipeIngredient">salt</i></div>)",
         QStringLiteral("My Page"), 1},
        {"no ingredients and no steps", R"(<div itemtype="https://schema.org/Recipe"><b itemprop="name">X</b></div>)",
         std::nullopt, 0},
        {"no recipe root", R"(<div itemtype="https://schema.org/Person"><i itemprop="recipeIngredient">salt</i></div>)",
         std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto recipe = SchemaOrgExtractor::tryMicrodata(HtmlDocument(QString::fromUtf8(c.html)));
        ASSERT_EQ(recipe.has_value(), c.title.has_value());
        if (recipe) {
            EXPECT_EQ(recipe->title, *c.title);
            EXPECT_EQ(recipe->ingredients.size(), c.ingredients);
        }
    }
}
