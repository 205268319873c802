/*
 * Fixes what SchemaOrgExtractor makes of recipe data that a page embeds as JSON-LD scripts or as
 * microdata attributes. JSON-LD is tested at three depths: readPage runs a whole page through the
 * script search, fromNode converts one parsed node, and the value helpers are called directly with
 * a Json pointer where null stands for an absent field. Microdata tests build an HtmlDocument and
 * hand it to tryMicrodata, which gives no recipe when it finds neither ingredients nor steps. The
 * tests share no state, so they can run in any order. Expected lists are compared whole, so order,
 * dropped blanks and repeats count as much as the text.
 */
#include <gtest/gtest.h>

#include "support/slowdown.h"

#include "services/import/web/html_document.h"
#include "services/import/web/schema_org_extractor.h"

#include <QElapsedTimer>

using quillmere::HtmlDocument;
using quillmere::ImportedRecipe;
using quillmere::SchemaOrgExtractor;
using Json = SchemaOrgExtractor::Json;

namespace {

// Pastes the JSON in unescaped, so a test can pass broken or empty text and the extractor meets it
// exactly as written. A closing script tag inside the JSON would end the element early.
QString ldScript(const char* json)
{
    return QStringLiteral("<script type=\"application/ld+json\">") + QString::fromUtf8(json)
           + QStringLiteral("</script>");
}

// Scripts are met in the order they are joined in head. The document is a temporary that is gone
// when this returns, so the result has to own its texts.
quillmere::JsonLdResult readPage(const QString& head)
{
    return SchemaOrgExtractor::tryJsonLd(HtmlDocument(QStringLiteral("<head>") + head
                                                      + QStringLiteral("</head><body></body>")));
}

// The recipe with lists, else the first recipe node found at all.
std::optional<ImportedRecipe> jsonLdOfPage(const QString& head)
{
    // Not const, because one of its two optionals is moved out below.
    quillmere::JsonLdResult result = readPage(head);
    // The fallback hides which of the two was filled. Tests that care about the difference between
    // a full recipe and a stub call readPage instead.
    return result.recipe ? std::move(result.recipe) : std::move(result.emptyRecipe);
}

// Skips the search for scripts and graphs, and with it the check of the type: nodes without
// "@type" are converted too, which the tag tests use to stay short.
ImportedRecipe fromNode(const char* json)
{
    return SchemaOrgExtractor::recipeFromJsonLd(Json::parse(json));
}

} // namespace

// The search has to pass a script that parses well but holds no recipe, then a graph entry of
// another type. The \n in the raw literal is a JSON escape, so the name really holds a line break,
// which is folded with the spaces around it into one space.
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

// The recipes here have no ingredients or steps, so they arrive through the emptyRecipe fallback
// of jsonLdOfPage. A recipe without a usable name still counts and gets a placeholder title,
// whereas a node without a recipe type gives nothing, whatever its name.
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
        {"a graph that is one object is looked into",
         ldScript(R"({"@graph": {"@type": "Recipe", "name": "D"}})"), QStringLiteral("D")},
        {"a graph nested in a graph",
         ldScript(R"({"@graph": [{"@type": "WebPage"}, {"@graph": [{"@type": "Recipe", "name": "D2"}]}]})"),
         QStringLiteral("D2")},
        {"a recipe under mainEntity",
         ldScript(R"({"@type": "WebPage", "mainEntity": {"@type": "Recipe", "name": "D3"}})"),
         QStringLiteral("D3")},
        {"a non-object entry before the recipe is passed over",
         ldScript(R"(["x", {"@type": "Recipe", "name": "E"}])"), QStringLiteral("E")},
        {"a keyword that is not text is skipped, not the recipe",
         ldScript(R"({"@type": "Recipe", "name": "F", "keywords": ["a", 1]})")
             + ldScript(R"({"@type": "Recipe", "name": "G"})"),
         QStringLiteral("F")},
        {"a type that merely holds ld+json counts",
         QStringLiteral("<script type=\"application/ld+json; charset=utf-8\">{\"@type\": \"Recipe\", "
                        "\"name\": \"J\"}</script>"),
         QStringLiteral("J")},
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
        // Both optionals are tested before they are read: a mismatch has already been reported
        // above, and the loop can go on to the next case without touching an empty one.
        if (recipe && c.title)
            EXPECT_EQ(recipe->title, *c.title);
    }
}

// One node with a different value shape in nearly every field: lists, objects, bare numbers and
// comma-separated text. It shows that the shapes are understood when the node is converted as a
// whole, not just by the helpers on their own.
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
    // The first list entry wins, and as it is an object its "url" is taken.
    EXPECT_EQ(recipe.imageUrl, QStringLiteral("https://x/1.jpg"));
    // The blank second entry leaves no empty row, and the object is flattened to one line. The
    // parentheses around the braced list are needed because the preprocessor would otherwise split
    // the macro's arguments at its commas.
    EXPECT_EQ(recipe.ingredients, (QStringList{"1 onion", "2 cups flour (sifted)"}));
    // One text holding the whole method is a step per line.
    EXPECT_EQ(recipe.instructions, (QStringList{"Chop.", "Simmer."}));
    EXPECT_EQ(recipe.prepTimeMinutes, 15);
    // PT2H is 2 * 60 = 120. The total of three hours changes neither time: it is not used to
    // correct the 15 and 120 minutes.
    EXPECT_EQ(recipe.cookTimeMinutes, 120);
    // Only a bare number gets the word added; a yield given as text is kept as written.
    EXPECT_EQ(recipe.servings, QStringLiteral("4 servings"));
    // A list of cuisines reads as their names: a preview chip showed "[American]".
    EXPECT_EQ(recipe.cuisine, QStringLiteral("French, Rustic"));
    // Category entries come first, then the keywords split at commas. "stew, beef,  , Main" adds
    // stew and beef: the blank piece is dropped, and Main is already there from the category.
    EXPECT_EQ(recipe.tags, (QStringList{"Main", "stew", "beef"}));
    // The author's line comes first. The nutrition parts follow a fixed order, protein before fat
    // although the node lists them the other way round, and a bare number such as 12 is written
    // without a unit.
    EXPECT_EQ(recipe.notes, QStringLiteral("By Ann\nNutrition: Calories: 300 kcal | Protein: 20 g | Fat: 12"));
    // The category goes into the tags alone; it does not fill a suggested course or category.
    EXPECT_FALSE(recipe.sourceUrl || recipe.suggestedCourse || recipe.suggestedCategory);
}

// Empty input must leave an optional unset, not set to an empty text. An author with an empty name
// therefore gives no "By " line, and an empty nutrition object gives no "Nutrition:" heading in
// the notes.
TEST(SchemaOrgJsonLd, AbsentOptionalsStayAbsent)
{
    const ImportedRecipe recipe = fromNode(R"({"@type": "Recipe", "name": "X", "keywords": "",
                                               "author": {"name": ""}, "nutrition": {}})");
    EXPECT_FALSE(recipe.description || recipe.imageUrl || recipe.prepTimeMinutes || recipe.servings
                 || recipe.cuisine || recipe.tags || recipe.notes);
    EXPECT_TRUE(recipe.ingredients.isEmpty());
    EXPECT_TRUE(recipe.instructions.isEmpty());
}

// Checks both sides of the length limit, 39 characters kept and 40 dropped. Repeats are matched
// with case: "Soup" from the category removes the later "Soup" among the keywords, but "soup"
// stays as a tag of its own.
TEST(SchemaOrgJsonLd, KeywordsKeepPiecesUpTo39CharactersAndDropRepeats)
{
    const QString keep39(39, u'k');
    const QString drop40(40, u'd');
    // The named byte array keeps the UTF-8 text alive while the parser reads it through
    // constData().
    const QByteArray node = QStringLiteral(R"({"@type": "Recipe", "recipeCategory": ["Soup", "Soup"],
        "keywords": "%1, %2, soup, Soup"})").arg(keep39, drop40).toUtf8();
    const ImportedRecipe recipe = SchemaOrgExtractor::recipeFromJsonLd(Json::parse(node.constData()));
    EXPECT_EQ(recipe.tags, (QStringList{"Soup", keep39, "soup"}));
}

// Wrong types are forgiven at field level and refused at node level. A null or a number in a list
// costs only that entry, and a field of the wrong shape does not throw, but a node that is not an
// object has no fields to read and raises UnreadableNode.
TEST(SchemaOrgJsonLd, TagEntriesThatAreNotTextAreSkippedAndANonObjectNodeRaises)
{
    EXPECT_EQ(fromNode(R"({"recipeCategory": [null, "Soup"], "keywords": ["a", 5, {"a": 1}]})").tags,
              (QStringList{"Soup", "a"}));
    EXPECT_THROW(fromNode(R"(["Recipe"])"), SchemaOrgExtractor::UnreadableNode);
    EXPECT_NO_THROW(fromNode(R"({"recipeCategory": {"a": 1}, "keywords": 5})"));
}

// The walk accepts sections, steps, plain texts and lists in any mixture and writes lines in
// document order. A section's itemListElement may be a list or a single object.
TEST(SchemaOrgJsonLd, InstructionsWalkSectionsAndStepsInOrder)
{
    // Entries that add no line are mixed in on purpose: a step with blank text, a bare number, and
    // a step that has only a name. The innermost "Serve." shows that lists inside lists are opened
    // at whatever level they occur.
    const Json value = Json::parse(R"([
        {"@type": "HowToSection", "name": "For the dough", "itemListElement": [
            {"@type": "HowToStep", "name": "Mix", "text": "Mix  the flour."},
            {"@type": "HowToStep", "text": "Knead."}]},
        "  Rest an hour. ",
        {"@type": "HowToSection", "itemListElement": {"@type": "HowToStep", "text": "Bake."}},
        {"@type": "HowToStep", "text": "   "},
        42, {"@type": "HowToStep", "name": "Nameless"},
        [[["Serve."]]]])");
    // A section's name heads its steps; a step's name is a label, not a step of its own.
    const quillmere::JsonInstructions steps = SchemaOrgExtractor::extractJsonInstructions(&value);
    EXPECT_EQ(steps.lines, (QStringList{"For the dough", "Mix the flour.", "Knead.", "Rest an hour.",
                                        "Bake.", "Serve."}));
    // Headers are indexes into lines, so 0 marks "For the dough". The second section has no name,
    // so "Bake." follows at index 4 without a heading before it.
    EXPECT_EQ(steps.headers, QList<qsizetype>{0});
    // A null pointer is how a missing field is passed, and it gives an empty result.
    EXPECT_TRUE(SchemaOrgExtractor::extractJsonInstructions(nullptr).lines.isEmpty());
}

// A walk that called itself for each list would need 100,000 nested calls here and could overrun
// the stack. Parsing the text and destroying the value at the end of the test meet the same depth,
// so they must not recurse per level either.
TEST(SchemaOrgJsonLd, DeeplyNestedInstructionListsDoNotExhaustTheStack)
{
    constexpr int depth = 100'000;
    const Json value = Json::parse(std::string(depth, '[') + "\"Deep.\"" + std::string(depth, ']'));
    EXPECT_EQ(SchemaOrgExtractor::extractJsonInstructions(&value).lines, QStringList{"Deep."});
    // The image lookup opens nested lists too, and takes the first text it reaches without asking
    // whether it looks like an address.
    EXPECT_EQ(SchemaOrgExtractor::extractImage(&value), QStringLiteral("Deep."));
}

// The cases follow the order of choice: a text-like key, then the amount, unit, name and note
// parts, then all text values joined, and last the object written out.
TEST(SchemaOrgJsonLd, IngredientObjectsFlattenToOneLine)
{
    // In the second case "content" is present, so "instruction" is not consulted, even though " "
    // turns out blank; the line then comes from "name" and reads "salt". In the case without a
    // name, only texts are joined, so the 3 is left out and the line is "fresh basil".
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
    // Inside a list, numbers and booleans become text, and 2.0 keeps its fraction instead of
    // turning into "2". An object gives its name, while null and the empty text leave no entry.
    const Json list = Json::parse(R"([" a ", null, 3, 2.0, "", {"name": "b"}, true])");
    EXPECT_EQ(SchemaOrgExtractor::toStringList(&list), (QStringList{"a", "3", "2.0", "b", "true"}));
    // A single text is split at line breaks, and blank lines between the pieces are dropped.
    const Json text = Json::parse(R"(" one \n\n two \r\n")");
    EXPECT_EQ(SchemaOrgExtractor::toStringList(&text), (QStringList{"one", "two"}));
    // A number counts only as a list entry; on its own it gives an empty list.
    const Json number = Json::parse("5");
    EXPECT_TRUE(SchemaOrgExtractor::toStringList(&number).isEmpty());
}

// The result is whole minutes or nothing. Zero, a fraction, a list, or a duration with a day part
// or only seconds gives nothing, so a caller does not have to tell a real time from a meaningless
// one.
TEST(SchemaOrgJsonLd, TimeValues)
{
    // PT1H30M gives 60 + 30 = 90, and digits alone, as text or as a number, are taken as minutes.
    // A word before the duration does no harm in "cook PT20M", but "Prep PT20M", whose first word
    // begins with P itself, gives nothing. The two values with eleven nines are too large for a
    // 32-bit int and must give nothing instead of a wrapped number.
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
        // A JSON null is passed on as a null pointer, so that case checks an absent field and not
        // a Json value holding null.
        EXPECT_EQ(SchemaOrgExtractor::parseTimeValue(value.is_null() ? nullptr : &value), c.minutes);
    }
    EXPECT_EQ(SchemaOrgExtractor::parseTimeValue(nullptr), std::nullopt);
}

TEST(SchemaOrgJsonLd, ServingsAndImages)
{
    // The parsed value lives only for the call, so the helper must return its text by value and
    // keep no pointer to it.
    const auto servings = [](const char* json) {
        const Json value = Json::parse(json);
        return SchemaOrgExtractor::extractServings(&value);
    };
    EXPECT_EQ(servings("4"), QStringLiteral("4 servings"));
    // The first entry of a list is used as written: the text "4" gains no word, unlike the number
    // 4 above.
    EXPECT_EQ(servings(R"(["4", "4 people"])"), QStringLiteral("4"));
    EXPECT_EQ(servings(R"("Makes 12")"), QStringLiteral("Makes 12"));
    // A fraction is not rounded to a count of servings, and neither an empty list nor an object
    // yields one.
    EXPECT_EQ(servings("4.5"), std::nullopt);
    EXPECT_EQ(servings("[]"), std::nullopt);
    EXPECT_EQ(servings(R"({"value": 4})"), std::nullopt);

    const auto image = [](const char* json) {
        const Json value = Json::parse(json);
        return SchemaOrgExtractor::extractImage(&value);
    };
    EXPECT_EQ(image(R"(["https://a/1.jpg", "https://a/2.jpg"])"), QStringLiteral("https://a/1.jpg"));
    EXPECT_EQ(image(R"({"@type": "ImageObject", "url": "https://a/u.jpg"})"), QStringLiteral("https://a/u.jpg"));
    // Only "url" is read from an image object, so one with just a contentUrl counts as having no
    // picture.
    EXPECT_EQ(image(R"({"@type": "ImageObject", "contentUrl": "https://a/c.jpg"})"), std::nullopt);
    EXPECT_EQ(image("[]"), std::nullopt);
    EXPECT_EQ(image("7"), std::nullopt);
}

// A long text is dropped only if it also has a sentence break and does not open with an amount.
// The last check is the safeguard: when every entry looks like prose, the list comes back
// unchanged, repeats included, because doubtful lines are better than no ingredients.
TEST(SchemaOrgJsonLd, ProseFilterDropsLongSentencesButNeverEmptiesTheList)
{
    const QString prose = QStringLiteral(
        "This wonderful family recipe has been passed down for generations. It always reminds "
        "me of long summer evenings at the lake house with everyone.");
    // This and the fraction variant reuse the very text that is dropped on its own, so the leading
    // amount alone decides that they stay. The fraction shows that a character such as ½ counts as
    // an amount as well as a digit does.
    const QString longWithAmount = QStringLiteral("2 cups ") + prose;
    const QString longWithFraction = QStringLiteral("½ cup ") + prose;
    // Longer than an ordinary ingredient but without any sentence break, so length by itself must
    // not remove it.
    const QString longNoBreak = QString(130, u'x');
    EXPECT_EQ(SchemaOrgExtractor::filterIngredientProse({"1 egg", prose, longWithAmount, longWithFraction, longNoBreak}),
              (QStringList{"1 egg", longWithAmount, longWithFraction, longNoBreak}));
    EXPECT_EQ(SchemaOrgExtractor::filterIngredientProse({prose, prose}), (QStringList{prose, prose}));
}

// Only the name inside the recipe element counts, not the one before it. Inline tags do not break
// up an ingredient, and the whitespace-only item is dropped. An instructions element with "text"
// properties inside gives one step for each of them; one without gives its own text.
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
    EXPECT_EQ(recipe->title, QStringLiteral("Lemon Tart"));
    EXPECT_EQ(recipe->ingredients, QStringList{QStringLiteral("1 lemon")});
    EXPECT_EQ(recipe->instructions, (QStringList{"Zest.", "Juice.", "Bake it."}));
    // The microdata reader leaves the time unset even when the page states it; times are read from
    // JSON-LD.
    EXPECT_FALSE(recipe->prepTimeMinutes.has_value());
}

// Either ingredients or steps are enough for a recipe, but a name alone is not. The title comes
// from the first name with text, then the page title, then the placeholder.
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
        {"an empty name element is passed over, never an empty title",
         R"(<div itemtype="https://schema.org/Recipe"><b itemprop="name"></b><i itemprop="recipeIngredient">salt</i></div>)",
         QStringLiteral("Imported Recipe"), 1},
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
        // Ends the whole test on a mismatch, so the expected title is sure to hold a value when it
        // is read below.
        ASSERT_EQ(recipe.has_value(), c.title.has_value());
        if (recipe) {
            EXPECT_EQ(recipe->title, *c.title);
            EXPECT_EQ(recipe->ingredients.size(), c.ingredients);
        }
    }
}

// Sites write JSON-LD text as HTML: references, double-encoded references and tags show up in
// every field a user reads.
TEST(SchemaOrgJsonLd, TextFieldsAreDecodedAndStrippedOfTags)
{
    const ImportedRecipe recipe = fromNode(R"json({"@type": "Recipe",
        "name": "Mac &amp;amp; Cheese",
        "description": "Grandma&#39;s <a href=\"https://x/\">best</a>&nbsp;recipe",
        "recipeIngredient": ["1&frac12; cups <strong>milk</strong>", "2 tsp salt ((to taste))",
                             "4 oz cheddar, shred\u00ADded"],
        "recipeInstructions": [{"@type": "HowToStep", "text": "Whisk&#8230; then <br>bake at 350&deg;F."}],
        "recipeYield": ["4 &ndash; 6"],
        "author": {"@type": "Person", "name": "Ann &amp; Bo"}})json");
    // "&amp;amp;" needs two rounds of decoding: the first leaves "&amp;", the second "&".
    EXPECT_EQ(recipe.title, QStringLiteral("Mac & Cheese"));
    EXPECT_EQ(recipe.description, QStringLiteral("Grandma's best recipe"));
    EXPECT_EQ(recipe.ingredients, (QStringList{QStringLiteral("1½ cups milk"),
                                               QStringLiteral("2 tsp salt (to taste)"),
                                               QStringLiteral("4 oz cheddar, shredded")}));
    // A break tag inside a JSON-LD step is only removed; it does not split the step in two.
    EXPECT_EQ(recipe.instructions, QStringList{QStringLiteral("Whisk… then bake at 350°F.")});
    EXPECT_EQ(recipe.servings, QStringLiteral("4 – 6"));
    EXPECT_EQ(recipe.notes, QStringLiteral("By Ann & Bo"));
}

// Section names share one list with the steps, and the header indexes tell them apart. Sponge is
// row 0 and its single step row 1, so the second heading is row 2. The step name "Beat" takes no
// row, or that index would shift.
TEST(SchemaOrgJsonLd, SectionNamesBecomeHeaderRowsInPageOrder)
{
    const ImportedRecipe recipe = fromNode(R"({"@type": "Recipe", "name": "Cake",
        "recipeInstructions": [
          {"@type": "HowToSection", "name": "Sponge", "itemListElement": [
            {"@type": "HowToStep", "name": "Beat", "text": "Beat the eggs."}]},
          {"@type": "HowToSection", "name": "Icing &amp; filling", "itemListElement": [
            {"@type": "HowToStep", "text": "Whip the cream."},
            {"@type": "HowToStep", "text": "Spread it."}]}]})");
    EXPECT_EQ(recipe.instructions, (QStringList{"Sponge", "Beat the eggs.", "Icing & filling",
                                                "Whip the cream.", "Spread it."}));
    EXPECT_EQ(recipe.instructionHeaders, (QList<qsizetype>{0, 2}));
    EXPECT_TRUE(recipe.ingredientHeaders.isEmpty());
}

// Calls readPage to see both optionals. The first recipe without lists is remembered as
// emptyRecipe and not replaced by "Also empty", while the search goes on, even within the same
// graph, until "Real" with its ingredient is found. The type "ExtendedRecipe" counts as a recipe
// here.
TEST(SchemaOrgJsonLd, AStubWithoutListsDoesNotEndTheSearch)
{
    const quillmere::JsonLdResult result = readPage(
        ldScript(R"({"@type": "ExtendedRecipe", "name": "Stub"})")
        + ldScript(R"({"@graph": [{"@type": "Recipe", "name": "Also empty"},
                                  {"@type": "Recipe", "name": "Real", "recipeIngredient": ["1 egg"]}]})"));
    ASSERT_TRUE(result.recipe.has_value());
    EXPECT_EQ(result.recipe->title, QStringLiteral("Real"));
    ASSERT_TRUE(result.emptyRecipe.has_value());
    EXPECT_EQ(result.emptyRecipe->title, QStringLiteral("Stub"));
}

// An ordinary string literal is used so that the tab and the line break reach the parser as raw
// characters, which strict JSON forbids inside strings. They then behave like escaped ones: the
// tab becomes a space in the title and the line break separates two steps.
TEST(SchemaOrgJsonLd, RawControlCharactersInStringsAreReadLeniently)
{
    const quillmere::JsonLdResult result = readPage(ldScript(
        "{\"@type\": \"Recipe\", \"name\": \"Tabbed\tname\", \"recipeInstructions\": \"Mix.\nBake.\"}"));
    ASSERT_TRUE(result.recipe.has_value());
    EXPECT_EQ(result.recipe->title, QStringLiteral("Tabbed name"));
    EXPECT_EQ(result.recipe->instructions, (QStringList{"Mix.", "Bake."}));
    EXPECT_EQ(result.unreadableScripts, 0);
}

// Two scripts are cut off in the middle, and neither keeps the third from being read. Each adds
// one to the count and one entry to lost, whose text names the script by its place on the page,
// counted from 1.
TEST(SchemaOrgJsonLd, CountsTheScriptsItCouldNotRead)
{
    const quillmere::JsonLdResult result = readPage(
        ldScript(R"({"@type": "Recipe", "name": )") + ldScript("[1, 2")
        + ldScript(R"({"@type": "Recipe", "name": "Fine", "recipeIngredient": ["salt"]})"));
    ASSERT_TRUE(result.recipe.has_value());
    EXPECT_EQ(result.unreadableScripts, 2);
    EXPECT_EQ(result.lost.size(), 2);
    EXPECT_TRUE(result.lost.front().contains(QStringLiteral("script 1")));
}

// The older "ingredients" property and "recipeIngredient" fill one list in page order, and a meta
// element gives its content attribute as the text. Jane Cook's name lies in a nested item of its
// own, so it must not become the title although it comes first. In the instructions a line break
// in the source and a br each end a step, and the two together leave no empty one.
TEST(SchemaOrgMicrodata, OlderPropertiesMetaContentAndTheRecipesOwnName)
{
    const HtmlDocument document(QStringLiteral(R"(<title>Page</title>
        <div itemscope itemtype="http://schema.org/Recipe">
          <div itemprop="author" itemscope itemtype="http://schema.org/Person">
            <span itemprop="name">Jane Cook</span></div>
          <meta itemprop="name" content="Plum Crumble">
          <span itemprop="ingredients">4 plums</span>
          <meta itemprop="recipeIngredient" content="1 cup oats">
          <div itemprop="recipeInstructions">
            Heat the oven.
            Slice the plums.<br>
            Bake.
          </div>
        </div>)"));
    const auto recipe = SchemaOrgExtractor::tryMicrodata(document);
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->title, QStringLiteral("Plum Crumble"));
    EXPECT_EQ(recipe->ingredients, (QStringList{"4 plums", "1 cup oats"}));
    EXPECT_EQ(recipe->instructions, (QStringList{"Heat the oven.", "Slice the plums.", "Bake."}));
}

// The property sits on the list and not on its items, so the items have to be told apart by their
// li elements; the element's text as a whole would run both steps together.
TEST(SchemaOrgMicrodata, AnInstructionsListGivesOneStepPerItem)
{
    const auto recipe = SchemaOrgExtractor::tryMicrodata(HtmlDocument(QStringLiteral(R"(
        <div itemscope itemtype="https://schema.org/Recipe"><h1 itemprop="name">Tea</h1>
          <ol itemprop="recipeInstructions"><li>Boil water.</li><li>Steep  3 minutes.</li></ol>
        </div>)")));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->instructions, (QStringList{"Boil water.", "Steep 3 minutes."}));
}

// The headings carry no itemprop, so they are recognised by their place before the ingredient
// items. They take rows of their own, which puts the second one at index 2.
TEST(SchemaOrgMicrodata, KeepsIngredientGroupNamesAsHeadings)
{
    const HtmlDocument document(QStringLiteral(R"(<div itemscope itemtype="http://schema.org/Recipe">
          <b itemprop="name">Pie</b>
          <ul><h4>Crust</h4><li itemprop="recipeIngredient">2 cups flour</li>
              <h4>Filling</h4><li itemprop="recipeIngredient">4 apples</li></ul>
          <p itemprop="recipeInstructions">Bake.</p></div>)"));
    const auto recipe = SchemaOrgExtractor::tryMicrodata(document);
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients, (QStringList{"Crust", "2 cups flour", "Filling", "4 apples"}));
    EXPECT_EQ(recipe->ingredientHeaders, (QList<qsizetype>{0, 2}));
}

// Scenario: the recipe element holds only meta tags, and the page shows the recipe twice (on
// the page and in a print view); its lines must not be imported twice.
TEST(SchemaOrgMicrodata, ARecipeShownTwiceOutsideItsElementIsReadOnce)
{
    const char* const copy = R"(<div class="Recipe"><ul><li itemprop="recipeIngredient">1 egg</li>
        <li itemprop="recipeIngredient">1 cup milk</li></ul>
        <ol><li itemprop="recipeInstructions">Whisk.</li></ol></div>)";
    // Starts from a std::string because adding two plain character pointers would not compile. The
    // second copy sits inside one more div, so the two are not siblings at the same level.
    const HtmlDocument twice(QString::fromUtf8(
        std::string(R"(<div itemscope itemtype="http://schema.org/Recipe"><meta itemprop="name" content="Custard"></div>)")
        + copy + R"(<div class="print-view">)" + copy + "</div>"));
    const auto recipe = SchemaOrgExtractor::tryMicrodata(twice);
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients, (QStringList{"1 egg", "1 cup milk"}));
    EXPECT_EQ(recipe->instructions, QStringList{QStringLiteral("Whisk.")});

    // Two different lists that happen to follow each other are both kept.
    const HtmlDocument different(QString::fromUtf8(
        R"(<div itemscope itemtype="http://schema.org/Recipe"></div>
        <li itemprop="recipeIngredient">1 egg</li><li itemprop="recipeIngredient">1 egg</li>
        <p itemprop="recipeInstructions">Whisk.</p>)"));
    const auto other = SchemaOrgExtractor::tryMicrodata(different);
    ASSERT_TRUE(other.has_value());
    // Equal text alone does not make a line a repeat: two items reading "1 egg" in a single run
    // both stay, while the second copy of the card above was dropped.
    EXPECT_EQ(other->ingredients, (QStringList{"1 egg", "1 egg"}));
}

// The outer element's text already contains the inner one's, so reading both would give "1 onion"
// and then "onion" again. The same holds for a nested list: "finely" belongs to the step around
// it.
TEST(SchemaOrgMicrodata, APropertyInsideAnotherIsReadWithIt)
{
    const auto recipe = SchemaOrgExtractor::tryMicrodata(HtmlDocument(QStringLiteral(R"(
        <div itemscope itemtype="https://schema.org/Recipe"><h1 itemprop="name">Soup</h1>
          <ul><li itemprop="recipeIngredient">1 <span itemprop="recipeIngredient">onion</span></li></ul>
          <ol itemprop="recipeInstructions"><li>Chop. <ul><li>finely</li></ul></li><li>Fry.</li></ol>
        </div>)")));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients, QStringList{QStringLiteral("1 onion")});
    EXPECT_EQ(recipe->instructions, (QStringList{"Chop. finely", "Fry."}));
}

TEST(SchemaOrgMicrodata, ThousandsOfPropertiesUnderDeepNestingAreReadQuickly)
{
    // Scenario: 20,000 steps and lines under 1,000 nested spans; each one looked up its whole
    // chain of ancestors, and the page took 25 s.
    QString html = QStringLiteral("<div itemscope itemtype=\"https://schema.org/Recipe\">")
                   + QStringLiteral("<span>").repeated(1'000);
    // The spans above are left open, so everything added here lies beneath all of them. One arg()
    // call fills both places marked %1, which makes each step and each ingredient different from
    // the others.
    for (int i = 0; i < 20'000; ++i)
        html += QStringLiteral("<p itemprop=\"recipeInstructions\">Step %1.</p>"
                               "<b itemprop=\"recipeIngredient\">%1 g salt</b><i itemprop=\"name\">n</i>")
                    .arg(i);
    const HtmlDocument document(html);
    // A page cut short by the parser would make both the time and the counts below meaningless.
    ASSERT_FALSE(document.wasTruncated());
    QElapsedTimer clock;
    // Started after the document is built, so that parsing the page is not part of the measured
    // time.
    clock.start();
    const auto recipe = SchemaOrgExtractor::tryMicrodata(document);
    // The limit is scaled by kSlowdown for builds that run slower. A miss is reported without
    // ending the test, so the contents are still checked.
    EXPECT_LT(clock.elapsed(), 3'000 * quillmere::test::kSlowdown);
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->instructions.size(), 20'000);
    EXPECT_EQ(recipe->ingredients.size(), 20'000);
    EXPECT_EQ(recipe->title, QStringLiteral("n"));
}
