/*
 * Feeds hand-written oEmbed answers to OEmbedReader::readAnswer and checks the record it builds,
 * or that it builds none. No request is made: the helpers serialise a Json value and pass the text
 * on with a fixed link and platform. TikTok captions must reach a minimum length, while Pinterest
 * accepts even an empty object and fills the gaps with defaults. On both platforms, text with a
 * recipe structure is parsed into ingredients and steps, and other text is kept as it stands.
 */
#include <gtest/gtest.h>

#include "services/import/social/oembed_reader.h"
#include "support/param_name.h"

using namespace quillmere;
using quillmere::test::ParamName;

namespace oembed_reader_test {

// These links double as the expected sourceUrl wherever the answer names no better one.
const QString kPin = QStringLiteral("https://www.pinterest.com/pin/1/");
const QString kVideo = QStringLiteral("https://www.tiktok.com/@chef/video/1");

// Goes through text instead of handing over the Json value, so the reader's own parsing is part of
// what is tested.
std::optional<ImportedRecipe> tiktok(const Json& answer)
{
    return OEmbedReader::readAnswer(writeJsonText(answer), kVideo, SourcePlatform::TikTok);
}

std::optional<ImportedRecipe> pinterest(const Json& answer)
{
    return OEmbedReader::readAnswer(writeJsonText(answer), kPin, SourcePlatform::Pinterest);
}

TEST(OEmbedAnswer, OnlyAJsonObjectWithTextFieldsIsRead)
{
    // Well above the 30 characters a TikTok caption needs, so the null thumbnail case at the end
    // cannot fail because of its length.
    const Json caption = toJson(u"A long enough caption with no recipe in it at all");
    for (const char16_t* body : {u"[]", u"[{\"title\": \"x\"}]", u"\"text\"", u"not json", u"{\"title\": 5}",
                                 u"{\"thumbnail_url\": [\"a\"]}"}) {
        SCOPED_TRACE(QString::fromUtf16(body).toStdString());
        // Pinterest is the stricter check for the wrongly typed fields: it accepts an object with
        // no fields at all, so a refusal here must come from the type. TikTok would also refuse
        // these bodies for lack of a caption.
        EXPECT_FALSE(OEmbedReader::readAnswer(QStringView(body), kPin, SourcePlatform::Pinterest).has_value());
        EXPECT_FALSE(OEmbedReader::readAnswer(QStringView(body), kVideo, SourcePlatform::TikTok).has_value());
    }
    // An empty object is enough for a Pinterest record, but YouTube gets nothing from it.
    EXPECT_FALSE(OEmbedReader::readAnswer(u"{}", kVideo, SourcePlatform::YouTube).has_value());
    // Null reads as absent.
    EXPECT_TRUE(tiktok({{"title", caption}, {"thumbnail_url", nullptr}}).has_value());
}

TEST(OEmbedAnswer, ATiktokCaptionOf29CharactersGivesNothingAnd30TheCaptionAsItsStep)
{
    // The colon keeps the text parser from taking the line for an ingredient.
    const QString caption30 = QStringLiteral("Sunday vibes with my best pal:");
    // Keeps the two sides of the limit honest if the caption is reworded: chopped(1) is then
    // exactly 29 characters, which must give nothing.
    ASSERT_EQ(caption30.size(), 30);
    EXPECT_FALSE(tiktok({{"title", toJson(caption30.chopped(1))}}).has_value());

    const std::optional<ImportedRecipe> recipe =
        tiktok({{"title", toJson(caption30)}, {"thumbnail_url", "https://cdn.example/v.jpg"}});
    ASSERT_TRUE(recipe.has_value());
    // The caption has no structure to parse, so it is kept whole as the only step. With no author
    // in the answer, the title falls back to the platform's name.
    EXPECT_EQ(recipe->instructions, QStringList({caption30}));
    EXPECT_TRUE(recipe->ingredients.isEmpty());
    EXPECT_EQ(recipe->title, u"TikTok Recipe");
    EXPECT_EQ(recipe->imageUrl, u"https://cdn.example/v.jpg");
    EXPECT_EQ(recipe->sourceUrl, kVideo);
}

// Same caption as above, now with an author, which takes precedence over the "TikTok Recipe"
// fallback. A missing thumbnail leaves imageUrl unset, not empty.
TEST(OEmbedAnswer, ATiktokCaptionWithoutStructureIsTitledAfterItsAuthor)
{
    const std::optional<ImportedRecipe> recipe =
        tiktok({{"title", "Sunday vibes with my best pal:"}, {"author_name", "Anna"}});
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->title, u"Anna's Recipe");
    EXPECT_FALSE(recipe->imageUrl.has_value());
}

TEST(OEmbedAnswer, ATiktokCaptionWithARecipeGivesTheParsedRecordWithTheThumbnail)
{
    const std::optional<ImportedRecipe> recipe = tiktok(
        {{"title", "Garlic noodles\nIngredients\n200g noodles\n4 cloves garlic\nInstructions\n"
                   "Boil the noodles for 8 minutes.\nFry the garlic and toss. #noodles #easy"},
         {"thumbnail_url", "https://cdn.example/v.jpg"}});
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients, QStringList({"200g noodles", "4 cloves garlic"}));
    // The steps and the title are only checked for being present, so the treatment of the trailing
    // hashtags is not fixed by this test.
    EXPECT_FALSE(recipe->instructions.isEmpty());
    EXPECT_EQ(recipe->imageUrl, u"https://cdn.example/v.jpg");
    EXPECT_EQ(recipe->sourceUrl, kVideo);
    EXPECT_FALSE(recipe->title.isEmpty());
}

// One pin whose description is too short to be parsed, with the link the record should end up
// with.
struct PinCase {
    const char* name;
    const char16_t* description;
    const char16_t* sourceUrl; // null: the pin link
};

class PinterestShortDescription : public ::testing::TestWithParam<PinCase> {};

// The description must come back unchanged, link included, with both lists empty. The " |
// Pinterest" ending is cut from the title.
TEST_P(PinterestShortDescription, KeepsTheDescriptionAndTheLinkItNames)
{
    const QString description = QString::fromUtf16(GetParam().description);
    const std::optional<ImportedRecipe> recipe = pinterest(
        {{"title", "Lemon tart | Pinterest"}, {"description", toJson(description)},
         {"thumbnail_url", "https://cdn.example/pin.jpg"}});
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->description, description);
    EXPECT_TRUE(recipe->ingredients.isEmpty());
    EXPECT_TRUE(recipe->instructions.isEmpty());
    EXPECT_EQ(recipe->title, u"Lemon tart");
    EXPECT_EQ(recipe->imageUrl, u"https://cdn.example/pin.jpg");
    EXPECT_EQ(recipe->sourceUrl, GetParam().sourceUrl ? QString::fromUtf16(GetParam().sourceUrl) : kPin);
}

// The first row looks like a recipe, so only its length keeps it from being parsed. In the link
// rows the scheme is matched in either case and kept as written, and the link stops at a quote:
// tart"more gives tart. Links to pinterest.com or pin.it are passed over, as is a file link, and
// the record then keeps the pin's own link.
INSTANTIATE_TEST_SUITE_P(OEmbedAnswer, PinterestShortDescription, ::testing::Values(
    // 50 characters exactly: not parsed.
    PinCase{"FiftyCharactersWithoutLink", u"2 cups flour\n1 cup sugar\nMix, then bake it all!!!!", nullptr},
    PinCase{"LinkToTheRecipePage", u"Recipe: https://blog.example/tart?x=1 yum", u"https://blog.example/tart?x=1"},
    PinCase{"LinkEndsAtAQuoteOrBracket", u"See HTTPS://blog.example/tart\"more", u"HTTPS://blog.example/tart"},
    PinCase{"OnlyAnotherPinterestLink", u"More at https://www.pinterest.com/chef/boards", nullptr},
    PinCase{"PinterestShortLink", u"More at https://pin.it/abc", nullptr},
    PinCase{"FileLinkIsNoWebAddress", u"Read file:///etc/passwd now", nullptr}),
    ParamName());

TEST(OEmbedAnswer, APinWithoutTitleIsAPinterestRecipe)
{
    const std::optional<ImportedRecipe> recipe = pinterest(Json::object());
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->title, u"Pinterest Recipe");
    EXPECT_FALSE(recipe->description.has_value());
    EXPECT_EQ(recipe->sourceUrl, kPin);
}

// The answer's title wins over the one in the description: "Lemon tart" has a small t, the
// description's "Lemon Tart" a capital. The "Pinterest: " in front is removed as well.
TEST(OEmbedAnswer, ALongPinDescriptionWithARecipeGivesTheParsedRecord)
{
    const std::optional<ImportedRecipe> recipe = pinterest(
        {{"title", "Pinterest: Lemon tart"},
         {"description", "Lemon Tart\nIngredients:\n2 cups flour\n1 cup sugar\nInstructions:\nMix the flour and sugar.\nBake."},
         {"thumbnail_url", "https://cdn.example/pin.jpg"}});
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients, QStringList({"2 cups flour", "1 cup sugar"}));
    EXPECT_EQ(recipe->title, u"Lemon tart");
    EXPECT_EQ(recipe->imageUrl, u"https://cdn.example/pin.jpg");
    EXPECT_EQ(recipe->sourceUrl, kPin);
}

} // namespace oembed_reader_test
