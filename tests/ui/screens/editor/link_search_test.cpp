/*
 * Checks three free functions: one cuts a link query into words, one matches a title against such
 * words, and one words a number of minutes. The matching tests feed the cutter's output straight
 * to the matcher, so the two must agree on case and punctuation.
 */
#include "ui/screens/editor/link_search.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace link_search_test {

struct WordsCase {
    const char* name;
    const char16_t* query;
    QStringList words;
};

class LinkSearchWords : public testing::TestWithParam<WordsCase> {};

TEST_P(LinkSearchWords, KeepsTheWordsThatNarrowTheList)
{
    EXPECT_EQ(linkSearchWords(QString::fromUtf16(GetParam().query)), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(LinkSearch, LinkSearchWords,
    testing::Values(WordsCase {"IngredientLine", u"1 cup marinara sauce (see recipe)", {u"cup"_qs, u"marinara"_qs, u"sauce"_qs}},
        WordsCase {"Punctuation", u"Pizza, dough", {u"pizza"_qs, u"dough"_qs}},
        WordsCase {"DashesAndSlashes", u"sweet—sour/hot–cold", {u"sweet"_qs, u"sour"_qs, u"hot"_qs, u"cold"_qs}},
        WordsCase {"FillerWordsOnly", u"a", {}}, WordsCase {"ParenthesisedOnly", u"(see the recipe)", {}},
        WordsCase {"UnclosedParenthesisStays", u"dough (thin", {u"dough"_qs, u"(thin"_qs}},
        WordsCase {"NonAscii", u"Crème BRÛLÉE", {u"crème"_qs, u"brûlée"_qs}}),
    test::ParamName());

TEST(LinkSearch, TitleMustHoldEveryWordAnywhere)
{
    EXPECT_TRUE(matchesLinkSearch(u"Thin-crust pizza dough"_qs, linkSearchWords(u"Pizza, dough"_qs)));
    const QStringList words = linkSearchWords(u"1 cup marinara sauce (see recipe)"_qs);
    // The words are cup, marinara and sauce, so a title without cup fails. Cupboard passes below
    // because a word may match inside a longer one.
    EXPECT_FALSE(matchesLinkSearch(u"Marinara sauce"_qs, words));
    EXPECT_TRUE(matchesLinkSearch(u"Cupboard marinara sauce"_qs, words));
    // The filler word is dropped, and an empty word list narrows nothing, so the title passes.
    EXPECT_TRUE(matchesLinkSearch(u"Anything"_qs, linkSearchWords(u"a"_qs)));
}

TEST(LinkSearch, TimesReadInMinutesAndHours)
{
    EXPECT_EQ(formatLinkTime(45), u"45 min"_qs);
    EXPECT_EQ(formatLinkTime(60), u"1 hr"_qs);
    EXPECT_EQ(formatLinkTime(95), u"1 hr 35 min"_qs);
    EXPECT_EQ(formatLinkTime(1), u"1 min"_qs);
}

} // namespace link_search_test
} // namespace quillmere
