/*
 * Checks how the command palette scores text, ranks commands and recipe titles, and arranges the
 * rows it shows. The cases build on one another: a folded text gets a score against a folded
 * query, those scores are summed per command or sorted per recipe title, and the arranged list
 * combines both. Commands, recents and recipes are named by their position in the input, so the
 * expected values below depend on the order of the sample data. The same five sample commands
 * serve both the ranking and the arrangement cases.
 */
#include <gtest/gtest.h>

#include "services/palette/palette_ranking.h"
#include "support/param_name.h"

namespace quillmere::test {
namespace {

using Kind = PaletteRowRef::Kind;

// Holds text and typed as a user would see them; the test folds both before scoring, so a row can
// differ in case or accents and still expect 100.
struct ScoreCase {
    const char* name;
    const char16_t* text;
    const char16_t* typed;
    int score;
};

class PaletteMatchScores : public testing::TestWithParam<ScoreCase> {};

TEST_P(PaletteMatchScores, ScoresTheFoldedTextAgainstTheFoldedQuery)
{
    const ScoreCase& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(paletteMatchScore(foldPaletteQuery(text), foldPaletteQuery(QString::fromUtf16(c.typed))), c.score);
}

// The scores form tiers: 100 equal, 70 prefix, 50 start of a later word, 30 inside a word, 0 no
// match. The best tier wins, so "ram" scores 70 on "Ramen with ramps" although "ramps" alone would
// give 50. In "Caramel rams" the first hit lies inside a word, and the search has to go on to
// "rams" to reach 50.
INSTANTIATE_TEST_SUITE_P(Cases, PaletteMatchScores,
    testing::Values(ScoreCase{"EqualInOtherCase", u"Pad Thai", u"pad THAI", 100},
        ScoreCase{"EqualOnceAccentsAreFolded", u"Crème Brûlée", u"creme brulee", 100},
        ScoreCase{"Prefix", u"New recipe", u"new", 70},
        ScoreCase{"PrefixWithABlankInTheQuery", u"New recipe", u"new r", 70},
        ScoreCase{"WordPrefixAfterABlank", u"Toggle sidebar", u"side", 50},
        ScoreCase{"WordPrefixAfterAHyphen", u"Stir-fried noodles", u"fried", 50},
        ScoreCase{"WordPrefixAfterARunOfSeparators", u"Soup -  broth", u"bro", 50},
        ScoreCase{"WordPrefixOnALaterOccurrence", u"Ramen with ramps", u"ram", 70},
        ScoreCase{"WordPrefixFoundPastAnInnerHit", u"Caramel rams", u"ram", 50},
        ScoreCase{"ContainedInsideAWord", u"Import Recipe", u"port", 30},
        ScoreCase{"QueryWithABlankIsMatchedWhole", u"Toggle light / dark", u"light /", 30},
        ScoreCase{"WordsInAnotherOrderDoNotMatch", u"Toggle sidebar", u"sidebar toggle", 0},
        ScoreCase{"QueryLongerThanTheText", u"Tea", u"teapot", 0},
        ScoreCase{"NoMatch", u"Planner", u"xyz", 0}),
    ParamName());

// Tests refer to these by index: 0 Home, 1 New recipe, 2 Import, 3 Join, 4 Search. Inserting or
// reordering an entry changes the expected rows.
QList<PaletteCommandText> someCommands()
{
    return {
        {QStringLiteral("Home"), {}, {}},
        {QStringLiteral("New recipe"), {}, {}},
        {QStringLiteral("Import Recipe"), QStringLiteral("From a link, photo, or file"),
            QStringLiteral("url link photo file paste")},
        {QStringLiteral("Join with invite link"), QStringLiteral("Shared list, cookbook or family"),
            QStringLiteral("invite share code join list cookbook family paste")},
        {QStringLiteral("Search with filters"), {}, QStringLiteral("find filter ingredient")},
    };
}

TEST(PaletteCommandRanking, AddsAQuarterOfTheSubtitleAndAThirdOfTheKeywordsInIntegers)
{
    // A RankedCommand here reads as index, total, title score. The title score is kept apart from
    // the total because the row order depends on it.
    const QList<RankedCommand> ranked = rankPaletteCommands(someCommands(), u"paste");
    // 50 / 3 through the keyword "paste" alone; equal totals keep the table's order.
    EXPECT_EQ(ranked, (QList<RankedCommand>{{2, 16, 0}, {3, 16, 0}}));

    // Each share is cut to an integer before adding: 12 + 16 gives 28, while adding first and
    // dividing once would give 29.
    const QList<RankedCommand> link = rankPaletteCommands(someCommands(), u"link");
    // Join by its title's last word; Import by a word of its subtitle (50 / 4) and a keyword (50 / 3).
    EXPECT_EQ(link, (QList<RankedCommand>{{3, 50, 50}, {2, 12 + 16, 0}}));
}

TEST(PaletteCommandRanking, SortsByTotalAndKeepsTableOrderOnTies)
{
    const QList<PaletteCommandText> commands{{QStringLiteral("Recipes"), {}, {}}, {QStringLiteral("All recipes"), {}, {}},
        {QStringLiteral("Recipe"), {}, {}}, {QStringLiteral("My recipes"), {}, {}}};
    // Indexes 1 and 3 both score 50 through their second word, so only the table order puts 1
    // ahead of 3.
    EXPECT_EQ(rankPaletteCommands(commands, u"recipe"),
        (QList<RankedCommand>{{2, 100, 100}, {0, 70, 70}, {1, 50, 50}, {3, 50, 50}}));
}

TEST(RecipeTitleIndex, KeepsTheEightBestMatchesInScoreOrderThenLibraryOrder)
{
    QList<QString> titles;
    for (int i = 0; i < 12; ++i)
        titles << QStringLiteral("Lemon cake %1").arg(i); // word prefix "cake": 50
    titles << QStringLiteral("Cake");                      // equal: 100
    titles << QStringLiteral("Pancakes");                  // contained: 30
    titles << QStringLiteral("Cake pops");                 // prefix: 70
    const RecipeTitleIndex index(titles);
    // Fifteen titles match but eight are returned: 12, 14, then 0 to 5. Titles 6 to 11 and
    // "Pancakes" at 13 fall off the end.
    const QList<RecipeTitleIndex::Match> matches = index.topMatches(u"cake");
    ASSERT_EQ(matches.size(), 8);
    EXPECT_EQ(matches[0], (RecipeTitleIndex::Match{12, 100}));
    EXPECT_EQ(matches[1], (RecipeTitleIndex::Match{14, 70}));
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(matches[i], (RecipeTitleIndex::Match{i - 2, 50}));
}

TEST(RecipeTitleIndex, FoldsAccentsOfTitlesAndQuery)
{
    const RecipeTitleIndex index(QList<QString>{QStringLiteral("Crème brûlée"), QStringLiteral("Crepes")});
    // The query is folded before the call, while the titles are handed over with their accents.
    // "Crepes" shares only "cre" with the query and stays out.
    EXPECT_EQ(index.topMatches(foldPaletteQuery(u"CRÈME")), (QList<RecipeTitleIndex::Match>{{0, 70}}));
    EXPECT_EQ(index.topMatches(foldPaletteQuery(u"brulee")), (QList<RecipeTitleIndex::Match>{{0, 50}}));
}

TEST(PaletteRows, ABlankQueryListsFiveRecentsThenEveryCommandUnscored)
{
    const QList<PaletteCommandText> commands = someCommands();
    const RecipeTitleIndex recipes(QList<QString>{QStringLiteral("Home fries")});
    for (const char16_t* blank : {u"", u"   "}) {
        SCOPED_TRACE(QString::fromUtf16(blank).size());
        // Seven recents are offered and five are listed. "Home fries" must not appear, nor a
        // search row, because the size is exactly five plus the commands.
        const QList<PaletteRowRef> rows = arrangePaletteRows(blank, commands, 7, recipes);
        ASSERT_EQ(rows.size(), 5 + commands.size());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(rows[i], (PaletteRowRef{Kind::Recent, i}));
        for (int i = 0; i < commands.size(); ++i)
            EXPECT_EQ(rows[5 + i], (PaletteRowRef{Kind::Command, i}));
    }
}

struct OrderCase {
    const char* name;
    const char16_t* typed;
    QList<QString> titles;
    QList<PaletteRowRef> rows;
};

class PaletteRowOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(PaletteRowOrder, PutsRecipesFirstOnlyWhenNoCommandTitleMatchesAsAPrefix)
{
    const OrderCase& c = GetParam();
    // Three recents are offered, yet none of the expected lists holds one: typed text replaces
    // them.
    EXPECT_EQ(arrangePaletteRows(c.typed, someCommands(), 3, RecipeTitleIndex(c.titles)), c.rows);
}

// A recipe's index is its place in the case's own titles. For "filters" the command title and the
// recipe both score 50; that is below the 70 of a prefix, so the recipe goes first.
INSTANTIATE_TEST_SUITE_P(Cases, PaletteRowOrder,
    testing::Values(
        // "New recipe" scores 70 by its title, as the recipe does: commands stay first.
        OrderCase{"CommandTitlePrefixKeepsCommandsFirst", u"new", {QStringLiteral("New England chowder")},
            {{Kind::Command, 1}, {Kind::Recipe, 0}, {Kind::SearchAll, 0}}},
        // The best commands match only by keyword: recipes go above them.
        OrderCase{"KeywordMatchesDoNotHoldRecipesBack", u"paste", {QStringLiteral("Pesto pasta"), QStringLiteral("Tomato paste")},
            {{Kind::Recipe, 1}, {Kind::Command, 2}, {Kind::Command, 3}, {Kind::SearchAll, 0}}},
        OrderCase{"WordPrefixTitleIsBelowAPrefix", u"filters", {QStringLiteral("Coffee filters")},
            {{Kind::Recipe, 0}, {Kind::Command, 4}, {Kind::SearchAll, 0}}},
        OrderCase{"OnlyRecipesMatch", u"soup", {QStringLiteral("Soup")}, {{Kind::Recipe, 0}, {Kind::SearchAll, 0}}},
        OrderCase{"NothingMatchesButTheSearchRow", u"zzz", {QStringLiteral("Soup")}, {{Kind::SearchAll, 0}}}),
    ParamName());

} // namespace
} // namespace quillmere::test
