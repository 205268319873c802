/*
 * Checks how SocialPageReader finds recipes in social captions and in whole pages. The caption
 * tests call parseSocialCaption directly and fix how lines are split, skipped and sorted into
 * ingredients and steps. The page tests build small HTML documents and follow each platform's
 * order of sources, such as an embedded script, a description element or a meta tag. Both kinds
 * return an empty optional when the text is too short or holds no recipe.
 */
#include <gtest/gtest.h>

#include "services/import/social/social_page_reader.h"
#include "services/import/text/recipe_line_classifier.h"
#include "services/import/web/html_document.h"

using namespace quillmere;

namespace social_page_reader_test {

// Supplies the same page title and picture each time, so the tests vary only the caption. The " |
// Instagram" ending is there to be cleaned off.
std::optional<ImportedRecipe> caption(QStringView text)
{
    return SocialPageReader::parseSocialCaption(text, u"Lemon tart | Instagram", QStringLiteral("https://cdn.example/p.jpg"));
}

// An ingredient and a step would be enough to make a recipe, so the refusal comes from the number
// of lines. In the second caption the empty line and the line of spaces do not raise that number.
TEST(SocialCaption, TwoLinesGiveNothingWhateverTheyHold)
{
    EXPECT_FALSE(caption(u"2 cups flour\nMix the flour with the sugar and bake it.").has_value());
    EXPECT_FALSE(caption(u"2 cups flour\n\n   \nMix the flour with the sugar and bake it.").has_value());
}

// List numbers are removed in both styles, "1." and "2)", but the quantity behind them stays: "1.
// 2 cups flour" becomes "2 cups flour". The emoji before the first header must not hide it. The
// source link remains unset, as parseSocialCaption is given none.
TEST(SocialCaption, ReadsIngredientsAndStepsUnderTheirHeadersWithTheCleanTitle)
{
    const std::optional<ImportedRecipe> recipe = caption(
        u"🍋 Ingredients:\n1. 2 cups flour\n2) 1 cup sugar\nInstructions\n1. Mix the flour and sugar in a bowl.\n"
        u"2. Bake for 25 minutes until golden.");
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients, QStringList({"2 cups flour", "1 cup sugar"}));
    EXPECT_EQ(recipe->instructions,
              QStringList({"Mix the flour and sugar in a bowl.", "Bake for 25 minutes until golden."}));
    EXPECT_EQ(recipe->title, u"Lemon tart");
    EXPECT_EQ(recipe->imageUrl, u"https://cdn.example/p.jpg");
    EXPECT_FALSE(recipe->sourceUrl.has_value());
}

TEST(SocialCaption, ALiteralBackslashNSplitsLinesToo)
{
    const std::optional<ImportedRecipe> recipe =
        caption(u"Ingredients\\n2 cups flour\\n1 cup sugar\\nSteps\\nMix the flour and sugar in a bowl.");
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients, QStringList({"2 cups flour", "1 cup sugar"}));
    EXPECT_EQ(recipe->instructions, QStringList({"Mix the flour and sugar in a bowl."}));
}

// A line made up of hashtags is dropped, while one that opens with a hashtag and goes on as a
// sentence is kept, tag included.
TEST(SocialCaption, SkipsHashtagLinesButNotALineStartingWithOneHashtag)
{
    const std::optional<ImportedRecipe> recipe = caption(
        u"Ingredients\n2 cups flour\n#baking #lemon #tart\nInstructions\n#tip whisk the eggs well before you fold them in.");
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients, QStringList({"2 cups flour"}));
    EXPECT_EQ(recipe->instructions, QStringList({"#tip whisk the eggs well before you fold them in."}));
}

// "Double tap if you like it and stir" goes despite its cooking verb, because it is short and
// promotional. The last line also contains "like" but is long enough to be exempt.
TEST(SocialCaption, SkipsShortPromotionLinesButKeepsALongStepThatSaysLike)
{
    const QString longStep = QStringLiteral(
        "Stir the batter until it looks like thick cream, then pour it into the pan and bake for 30 minutes.");
    // Guards the premise: if the step were shortened below 80 characters, it would no longer test
    // the exemption for long lines.
    ASSERT_GE(longStep.size(), 80);
    const std::optional<ImportedRecipe> recipe = caption(
        QStringLiteral("Ingredients\n2 cups flour\nFollow me for more recipes!\nInstructions\nDouble tap if you like it and stir\n") + longStep);
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients, QStringList({"2 cups flour"}));
    EXPECT_EQ(recipe->instructions, QStringList({longStep}));
}

TEST(SocialCaption, TheFirstLongLineAfterTheIngredientsStartsTheSteps)
{
    // Neither score passes its threshold: long, with a sentence break, no cooking verb.
    const QString prose = QStringLiteral("The whole family asked for seconds. Then they all asked for more");
    const QString after = QStringLiteral("Stir the sauce until it thickens, then serve it hot.");
    // Both limits are checked first, so that neither classifier claims the line and its place
    // among the steps can only come from the rule for long lines after ingredients. A change to
    // the scoring shows up here instead of quietly changing what is tested.
    ASSERT_LE(RecipeLineClassifier::instructionScore(prose), 0.4);
    ASSERT_LE(RecipeLineClassifier::ingredientScore(prose), 0.3);
    const std::optional<ImportedRecipe> recipe =
        caption(QStringLiteral("2 cups flour\n1 cup sugar\n") + prose + QStringLiteral("\n") + after);
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients, QStringList({"2 cups flour", "1 cup sugar"}));
    // constFirst() must not be called on an empty list, so the test stops here if no step was
    // found.
    ASSERT_FALSE(recipe->instructions.isEmpty());
    EXPECT_EQ(recipe->instructions.constFirst(), prose);
    // From there on every valid line is a step.
    EXPECT_EQ(recipe->instructions, QStringList({prose, after}));
}

TEST(SocialCaption, ACaptionWithNeitherListGivesNothing)
{
    // A line ending in a colon is never an ingredient, and these hold no step.
    EXPECT_FALSE(caption(u"Good morning all:\nWhat a day it was:\nSee you all soon:").has_value());
}

// Inserts head and body as raw markup, which lets tests pass scripts and elements. Callers must
// therefore escape plain text themselves.
HtmlDocument page(const QString& head, const QString& body = {})
{
    return HtmlDocument(QStringLiteral("<html><head>") + head + QStringLiteral("</head><body>") + body + QStringLiteral("</body></html>"));
}

// The content is escaped because a quote in it would end the attribute early. Line breaks are left
// alone, and the recipe text needs them to be split into lines.
QString meta(QStringView property, QStringView content)
{
    return QStringLiteral("<meta property=\"") + property.toString() + QStringLiteral("\" content=\"") + content.toString().toHtmlEscaped() + QStringLiteral("\">");
}

// 115 characters long, which clears both the Pinterest and the Squarespace minimum. Shortening it
// could turn tests that expect a recipe into refusals for length.
const QString kRecipeText = QStringLiteral(
    "Lemon Tart\nIngredients:\n2 cups flour\n1 cup sugar\n\nInstructions:\n1. Mix the flour and sugar.\n2. Bake for 20 minutes.");

// The same document is read twice, so the platform alone decides whether there is a result.
TEST(SocialPages, AGenericPageHasNoPlatformReader)
{
    const HtmlDocument document = page(meta(u"og:description", kRecipeText));
    EXPECT_FALSE(SocialPageReader::tryPlatformSpecific(document, SourcePlatform::Generic).has_value());
    EXPECT_TRUE(SocialPageReader::tryPlatformSpecific(document, SourcePlatform::Pinterest).has_value());
}

// The text names quantities and steps, so it is turned down for its length; the assertion keeps it
// exactly at 49.
TEST(SocialPages, APinterestDescriptionOf49CharactersGivesNothing)
{
    const QString short49 = QStringLiteral("2 cups flour, 1 cup sugar, mix well and bake it!!");
    ASSERT_EQ(short49.size(), 49);
    EXPECT_FALSE(SocialPageReader::tryPinterest(page(meta(u"og:description", short49))).has_value());
}

TEST(SocialPages, APinterestDescriptionWithARecipeGivesItWithThePinsPicture)
{
    const std::optional<ImportedRecipe> recipe = SocialPageReader::tryPinterest(page(
        meta(u"og:title", u"Lemon Tart | Pinterest") + meta(u"og:image", u"https://cdn.example/pin.jpg") +
        meta(u"og:description", kRecipeText)));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients, QStringList({"2 cups flour", "1 cup sugar"}));
    EXPECT_EQ(recipe->imageUrl, u"https://cdn.example/pin.jpg");
    EXPECT_EQ(recipe->title, u"Lemon Tart");
}

// Written out by hand because meta() produces a property attribute and this tag uses name. Without
// an og:title the record gets the platform's default title, even though the description starts
// with "Lemon Tart".
TEST(SocialPages, TheDescriptionMetaStandsInForAMissingOgDescription)
{
    const std::optional<ImportedRecipe> recipe = SocialPageReader::tryPinterest(
        page(QStringLiteral("<meta name=\"description\" content=\"") + kRecipeText.toHtmlEscaped() + QStringLiteral("\">")));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->title, u"Pinterest Recipe");
    // No picture on the page clears any the parser might have set.
    EXPECT_FALSE(recipe->imageUrl.has_value());
}

// The part up to the opening quote is dropped and the text ends before the lemon, without the
// space in front of it. "so good" is therefore lost on purpose.
TEST(SocialPages, AnInstagramTitleQuotingTheCaptionGivesItsTextUpToTheFirstEmoji)
{
    const std::optional<ImportedRecipe> recipe = SocialPageReader::tryInstagram(page(
        meta(u"og:title", u"Chef Anna on Instagram: \u201cLemon tart with berries 🍋 so good\u201d") +
        meta(u"og:description", kRecipeText)));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->title, u"Lemon tart with berries");
}

// Three scripts in a row: one without a recipe, one that mentions recipeIngredient but does not
// parse, and one that is usable. A broken script must not end the search. The description also
// holds a recipe, so getting noodles instead of flour proves that the script comes first.
TEST(SocialPages, ATiktokPageEmbeddingAFlatRecipeObjectGivesThatRecipe)
{
    const std::optional<ImportedRecipe> recipe = SocialPageReader::tryTiktok(page(
        meta(u"og:description", kRecipeText) +
        QStringLiteral("<script>window.data = {\"props\": {\"x\": 1}};</script>"
        "<script>var a = {\"recipeIngredient\": broken};</script><script>var b = {\"@type\": \"Recipe\", "
        "\"name\": \"Embedded Noodles\", \"recipeIngredient\": [\"200g noodles\"], "
        "\"recipeInstructions\": [\"Boil them.\"]};</script>")));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->title, u"Embedded Noodles");
    EXPECT_EQ(recipe->ingredients, QStringList({"200g noodles"}));
}

// The only script mentions recipeIngredient but cannot be parsed, so the description has to supply
// the recipe.
TEST(SocialPages, ATiktokScriptThatIsNotJsonFallsBackToTheDescription)
{
    const std::optional<ImportedRecipe> recipe = SocialPageReader::tryTiktok(page(
        meta(u"og:title", u"Noodles on TikTok") + meta(u"og:description", kRecipeText) +
        QStringLiteral("<script>var b = {\"recipeIngredient\": [oops]};</script>")));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients, QStringList({"2 cups flour", "1 cup sugar"}));
}

// The meta text is long but holds no recipe. Reading it first would therefore not give these
// ingredients, which shows that the element is preferred.
TEST(SocialPages, YoutubeReadsTheDescriptionElementBeforeTheMeta)
{
    const std::optional<ImportedRecipe> recipe = SocialPageReader::tryYoutube(page(
        meta(u"og:description", u"Watch my new video about cakes and pies and everything in between!"),
        QStringLiteral("<div id=\"description-text\">") + kRecipeText.toHtmlEscaped() + QStringLiteral("</div>")));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients, QStringList({"2 cups flour", "1 cup sugar"}));
    EXPECT_EQ(recipe->title, u"YouTube Recipe");
}

// The minimum applies to the blocks taken together: 99 characters alone give nothing, and the same
// block followed by "Serve warm." gives the recipe.
TEST(SocialPages, SquarespaceBlocksOf99CharactersGiveNothingAndLongerOnesTheRecipe)
{
    QString text = kRecipeText;
    while (text.size() < 99)
        text += u' ';
    // Cuts the 115 characters of the recipe text to 99, ending in "2. Bake". The loop before it
    // adds spaces only if that text is ever shorter than 99, so the block sits exactly below the
    // limit either way.
    text.truncate(99);
    const QString block = QStringLiteral("<div class=\"sqs-block-content\">") + text.toHtmlEscaped() + QStringLiteral("</div>");
    EXPECT_FALSE(SocialPageReader::trySquarespace(page({}, block)).has_value());

    const std::optional<ImportedRecipe> recipe = SocialPageReader::trySquarespace(page(
        meta(u"og:image", u"https://cdn.example/sq.jpg"),
        QStringLiteral("<h1>Grandma's Tart</h1>") + block + QStringLiteral("<div class=\"sqs-block-content\">Serve warm.</div>")));
    ASSERT_TRUE(recipe.has_value());
    // The page has no og:title, so the title comes from its h1 heading.
    EXPECT_EQ(recipe->title, u"Grandma's Tart");
    EXPECT_EQ(recipe->imageUrl, u"https://cdn.example/sq.jpg");
    EXPECT_FALSE(recipe->ingredients.isEmpty());
}

} // namespace social_page_reader_test
