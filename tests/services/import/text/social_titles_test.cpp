/*
 * Checks how a recipe title is drawn from a social media caption and how platform names and tags
 * are cleaned away. Two constant tables hold captions and expected results: one test runs
 * extractSocialTitle, which may find no title, the other cleanSocialTitle, which gives back text
 * in each row. The tests do not depend on each other.
 */
#include <gtest/gtest.h>

#include "services/import/text/social_titles.h"

#include <QString>

#include <optional>

using quillmere::SocialTitles;

namespace social_titles_test {

struct TitleCase {
    const char* name;
    const char16_t* text;
    // std::nullopt means that no title qualified, which the comparison keeps apart from an empty
    // title.
    std::optional<QString> title;
};

const TitleCase kTitles[] = {
    {"InstagramQuoteUpToFirstEmoji", u"chef.anna on Instagram: \"Lemon tart \U0001F34B with cream\"", u"Lemon tart"_qs},
    {"InstagramCurlyQuotes", u"Anna on Instagram: \u201CBest banana bread ever\u201D", u"Best banana bread ever"_qs},
    {"InstagramQuoteTooShortFallsThrough", u"anna on Instagram: \"Hi\"", std::nullopt},
    {"AccountPrefixCutAtSentence", u"@chefanna: Garlic butter noodles. Ingredients below", u"Garlic butter noodles"_qs},
    {"AccountPrefixCutAtSectionWord", u"@chefanna - Pizza Dough for beginners", u"Pizza"_qs},
    {"PlatformPrefixQuotedCutAtEmoji", u"chefanna on TikTok - \u201CCrispy tofu bowls\u201D \U0001F962 so good",
     u"Crispy tofu bowls"_qs},
    {"AccountPrefixOnlyFirstLine", u"@chefanna: Miso soup\nIngredients: miso", u"Miso soup"_qs},
    // Unicode mode folds long s to s, so "ſave this" ends the title as "Save this" would.
    {"AccountPrefixEndsAtLongSSaveThis", u"@chefanna: Crispy potatoes \u017Fave this for later", u"Crispy potatoes"_qs},
    {"AccountPrefixTooShort", u"@chef: Hi. there", std::nullopt},
    {"LongCaptionLeadInBeforeLabel",
     u"This is the creamiest tomato pasta you will ever make! Ready in twenty minutes and so cozy for "
     u"weeknights with a crowd of hungry friends around. Ingredients: 200 g pasta, 1 can tomatoes",
     u"This is the creamiest tomato pasta you will ever make"_qs},
    {"LongCaptionLeadInCleanedOfTags",
     u"Sunday roast chicken #dinner #easy with @chefanna and lots of garlic and lemon, crispy skin and the "
     u"juiciest meat you have had in a long while, honestly Method: roast it",
     u"Sunday roast chicken with and lots of garlic and lemon, crispy skin and the juiciest meat you have "
     u"had in a long while, honestly"_qs},
    {"LongCaptionLabelTooEarly",
     u"Recipe: a long caption that goes on and on about a cake with lots of words so that it passes one "
     u"hundred and fifty characters easily, and then some more words",
     std::nullopt},
    {"ShortCaptionWithoutPrefix", u"Lemon Tart", std::nullopt},
    {"Empty", u"", std::nullopt},
};

// Several routes lead to a title: a quote after the Instagram prefix, the text after an account
// prefix, and the lead-in of a long caption before a label such as "Ingredients:". A title stops
// at its first end mark, so "@chefanna - Pizza Dough for beginners" loses its prefix, is cut at
// "Dough" and trims to "Pizza".
TEST(SocialTitles, ExtractsTheFirstTitleThatQualifies)
{
    for (const TitleCase& c : kTitles) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SocialTitles::extractSocialTitle(c.text), c.title);
    }
}

struct CleanCase {
    const char* name;
    const char16_t* text;
    const char16_t* cleaned;
};

const CleanCase kCleaned[] = {
    {"TrailingBarAndPlatform", u"Lemon Tart | Instagram photos and videos", u"Lemon Tart"},
    {"DashAndYouTube", u"  Soup \u2014 YouTube  ", u"Soup"},
    {"OnPlatform", u"Best Tacos on TikTok by chef", u"Best Tacos"},
    {"LeadingPlatform", u"pinterest: Easy Dinner", u"Easy Dinner"},
    {"HashtagsAndMentionsAnywhere", u"Crispy #tofu bowls with @chef   tonight", u"Crispy bowls with tonight"},
    {"NothingToClean", u"Banana bread", u"Banana bread"},
};

// A platform after a bar, a dash or "on" takes the rest of the text with it, so "Best Tacos on
// TikTok by chef" ends at "Tacos". Removed tags leave gaps, which is why runs of white space have
// to shrink to one space.
TEST(SocialTitles, CleanSocialTitleDropsPlatformsTagsAndMentions)
{
    for (const CleanCase& c : kCleaned) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SocialTitles::cleanSocialTitle(c.text), QStringView(c.cleaned).toString());
    }
}

} // namespace social_titles_test
