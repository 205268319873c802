// The search ranking over a cookbook's corpus read from a real library file: the cases
// for folding, the first rule that holds, whole-text matching, ingredient rows (headings too),
// the five sort keys, and what is never a result.
#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "database/search_corpus.h"
#include "services/search/search_narrowing.h"
#include "services/search/search_ranking.h"
#include "support/await_task.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <optional>

namespace search_ranking_test {

using namespace quillmere;
using namespace quillmere::test;

// One recipe to insert. The defaults describe a live recipe in "kitchen" that is no favourite and
// was never viewed, so a test spells out only what it is about. Tests fill this by position, so
// moving a member changes what their braces mean.
struct Row {
    QString id;
    QString title;
    std::optional<QString> description = std::nullopt;
    QStringList ingredients = {};
    bool favorite = false;
    std::optional<qint64> viewed = std::nullopt; // seconds after the epoch below
    QString cookbook = QStringLiteral("kitchen");
    bool trashed = false;
};

class SearchRanking : public ::testing::Test {
protected:
    static constexpr qint64 kEpoch = 1'700'000'000;

    // Stores the recipe before its ingredients, awaiting each insert, so an ingredient row has its
    // recipe in place. Ingredient ids are the recipe id, an underscore and the position counted
    // from 0: the second ingredient of "heading" is "heading_1", an id one of the tests uses in
    // SQL.
    void add(const Row& row)
    {
        auto recipe = RecipesCompanion::insert(row.id, row.cookbook, row.title);
        if (row.description)
            recipe.description = row.description;
        recipe.isFavorite = row.favorite;
        if (row.viewed)
            recipe.lastViewedAt = std::optional(QDateTime::fromSecsSinceEpoch(kEpoch + *row.viewed));
        if (row.trashed)
            recipe.deletedAt = std::optional(QDateTime::fromSecsSinceEpoch(kEpoch));
        await(m_db.db().recipeDao().insertRecipe(recipe));
        for (qsizetype i = 0; i < row.ingredients.size(); ++i)
            await(m_db.db().insert(IngredientsCompanion::insert(row.id + QStringLiteral("_%1").arg(i), row.id, i,
                row.ingredients.at(i))));
    }

    // Reads from the database on each call. A corpus already handed out does not gain recipes
    // added later; a test that adds one must call this again.
    std::shared_ptr<const SearchCorpus> corpus(const QString& cookbook = QStringLiteral("kitchen"))
    {
        return await(SearchCorpus::read(m_db.db(), cookbook));
    }

    // Sends the text through searchKey() first, as scoreOf() does, so folding and trimming of what
    // was typed are tested along with the ranking.
    QStringList ranked(const QString& text, const QString& cookbook = QStringLiteral("kitchen"))
    {
        QStringList ids;
        for (const RecipeSummary& recipe : quillmere::SearchRanking::rank(*corpus(cookbook),
                 quillmere::SearchRanking::searchKey(text)))
            ids.append(recipe.id);
        return ids;
    }

    // score() takes an index into the corpus entries, not an id, so the entry is looked up first.
    // An unknown id fails the test and gives -1, which is none of the scores expected here.
    int scoreOf(const QString& text, const QString& id)
    {
        const auto read = corpus();
        for (int i = 0; i < int(read->entries.size()); ++i) {
            if (read->entries[size_t(i)].recipe.id == id)
                return quillmere::SearchRanking::score(*read, i, quillmere::SearchRanking::searchKey(text));
        }
        ADD_FAILURE() << "no entry " << id.toStdString();
        return -1;
    }

    TestDatabase m_db;
};

TEST_F(SearchRanking, AccentsAndCaseFoldAwayForAnExactTitle)
{
    // The key is folded and trimmed and the title is folded, so all four texts equal the whole
    // title and reach 100, the last one despite two spaces on each side.
    add({"brulee", "Crème Brûlée"});
    for (const char* text : {"Crème brûlée", "creme brulee", "CRÈME BRÛLÉE", "  creme brulee  "}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(scoreOf(QString::fromUtf8(text), "brulee"), 100);
    }
}

TEST_F(SearchRanking, TheFirstRuleThatHoldsDecidesTheScore)
{
    // Holds "pan" in its title, description and ingredient, yet scores 80 for the start of the
    // title: the scores are not added up. The next recipes hold it at the start of the title (80),
    // inside it (60, "Japanese"), in the description (30) and in an ingredient (10).
    add({"pancakes", "Pancakes", "Thin pan-fried cakes", {"pancake mix"}});
    add({"panini", "Pan bagnat sandwich"});
    add({"japan", "Japanese curry"});
    add({"desc", "Stew", "Made in one pan"});
    add({"ingredient", "Omelette", "Eggs", {"Butter", "PAN drippings"}});
    // The key made from " apple pie" loses its leading space while this title keeps it, so even
    // the title typed in full counts as a match inside the title, 60, not as an exact one.
    add({"apple", " Apple pie"});
    struct Case {
        const char* text;
        const char* id;
        int score;
    } cases[] = {
        {"pancakes", "pancakes", 100},
        {"pan", "pancakes", 80},
        {"pan", "panini", 80},
        {"pan", "japan", 60},
        {"pan", "desc", 30},
        {"pan", "ingredient", 10},
        // Titles are folded but not trimmed: the leading space keeps the title from 80.
        {"apple", "apple", 60},
        {" apple pie", "apple", 60},
        {"curry", "pancakes", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.id);
        EXPECT_EQ(scoreOf(QString::fromUtf8(c.text), QString::fromUtf8(c.id)), c.score);
    }
    // Found by its title, its description and an ingredient, the recipe is one result, not three.
    EXPECT_EQ(ranked("pan").count(QStringLiteral("pancakes")), 1);
}

TEST_F(SearchRanking, TheWholeTextMatchesOnlyWhereItStandsTogether)
{
    // Has both words of "chicken soup", but in the other order with "with" between them, so that
    // search must leave it out. Of the two that remain, the description match ranks above the
    // ingredient match.
    add({"title", "Soup with chicken"});
    add({"described", "Broth", "A chicken soup for colds"});
    add({"listed", "Noodles", std::nullopt, {"Chicken soup base"}});
    EXPECT_EQ(ranked("chicken soup"), QStringList({"described", "listed"}));
    EXPECT_EQ(ranked("soup with"), QStringList({"title"}));
}

TEST_F(SearchRanking, IngredientRowsAndHeadingsFindARecipeAfterEveryTitleAndDescriptionMatch)
{
    // A favourite, viewed, and first by title, so each tie-break speaks for it. It must still come
    // after "by_description", because the score, 10 against 30, is compared before them.
    add({"only_ingredient", "Aaa first by title", std::nullopt, {"Fresh basil"}, true, 500});
    add({"by_description", "Zzz", "With basil oil"});
    add({"by_title", "Basil pesto"});
    add({"heading", "Bread", std::nullopt, {"Flour", "Basil topping"}});
    // A section heading is a row like any other.
    await(m_db.db().customStatement(QStringLiteral("UPDATE ingredients SET notes = '__header__' WHERE id = 'heading_1'")));
    EXPECT_EQ(scoreOf("basil", "heading"), 10);
    const QStringList order = ranked("basil");
    ASSERT_EQ(order.size(), 4);
    EXPECT_EQ(order.mid(0, 2), QStringList({"by_title", "by_description"}));
    // These two both score 10, and their order is up to the tie-breaks, which have their own test.
    // Comparing sets keeps this one to the scores.
    EXPECT_EQ(QSet<QString>(order.cbegin() + 2, order.cend()), QSet<QString>({"only_ingredient", "heading"}));
}

TEST_F(SearchRanking, EqualScoresSortByFavouriteThenLastViewedThenLowerCasedTitle)
{
    // Every title but the last starts with "cake" and scores 80, so only the tie-breaks separate
    // those recipes. "best" equals the key, scores 100 and leads without being a favourite or
    // viewed.
    add({"plain_b", "cake b"});
    add({"plain_a", "Cake A"});
    add({"plain_accent", "Cake É"});
    add({"viewed_old", "Cake z", std::nullopt, {}, false, 100});
    add({"viewed_new", "Cake y", std::nullopt, {}, false, 300});
    // Viewed earlier than both "viewed" recipes but ahead of them, since the favourite flag is
    // compared before the time. The favourite without a time follows this one: never viewed sorts
    // after any viewing time.
    add({"favorite_viewed", "Cake x", std::nullopt, {}, true, 50});
    add({"favorite", "Cake w", std::nullopt, {}, true});
    add({"best", "cake"});
    // Lower-cased, not folded: "cake é" sorts after "cake b" by character code.
    EXPECT_EQ(ranked("cake"), QStringList({"best", "favorite_viewed", "favorite", "viewed_new", "viewed_old", "plain_a",
                                  "plain_b", "plain_accent"}));
}

TEST_F(SearchRanking, TwoEqualLastViewedTimesCompareEqualWhateverTheTitles)
{
    // Score, flag and time are equal and only the titles differ. Neither may rank before the
    // other, so the title is not consulted once both have a viewing time. The 60 passed below is
    // just an equal score for both sides.
    add({"a", "Tart a", std::nullopt, {}, false, 100});
    add({"b", "Tart b", std::nullopt, {}, false, 100});
    const auto read = corpus();
    ASSERT_EQ(read->entries.size(), 2u);
    const SearchCorpusEntry& first = read->entries[0];
    const SearchCorpusEntry& second = read->entries[1];
    EXPECT_FALSE(quillmere::SearchRanking::ranksBefore(first, 60, second, 60));
    EXPECT_FALSE(quillmere::SearchRanking::ranksBefore(second, 60, first, 60));
}

TEST_F(SearchRanking, TrashedRecipesAndOtherCookbooksAreNeverResults)
{
    // The other two recipes match by title and by ingredient, so only their trashed state and
    // their cookbook can keep them out. The "bakery" search then shows that the pie can be found
    // where it belongs.
    add({"live", "Leek soup"});
    add({"trashed", "Leek tart", std::nullopt, {"leek"}, false, std::nullopt, "kitchen", true});
    add({"elsewhere", "Leek pie", std::nullopt, {"leek"}, false, std::nullopt, "bakery"});
    EXPECT_EQ(ranked("leek"), QStringList({"live"}));
    EXPECT_EQ(ranked("leek", "bakery"), QStringList({"elsewhere"}));
}

TEST_F(SearchRanking, ABlankTextHasNoKeyAndFindsNothing)
{
    // An empty string is contained in every title, so a blank key needs a rule of its own; plain
    // matching would return this recipe.
    add({"any", "Anything"});
    for (const char* text : {"", "   ", "\t\n"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(quillmere::SearchRanking::searchKey(QString::fromUtf8(text)).isEmpty());
        EXPECT_TRUE(ranked(QString::fromUtf8(text)).isEmpty());
    }
}

TEST_F(SearchRanking, AKeyHoldingTheNameSeparatorIsTestedAgainstEachName)
{
    const QString separator(QChar(SearchCorpus::kNameSeparator));
    add({"joined", "Alpha", std::nullopt, {"salt", "pepper"}});
    // This name contains the separator itself, so the joined names read "odd", separator, "name",
    // separator, "plain". Only the first separator lies within one name: a key across it must
    // match, and a key across the second must not.
    add({"holding", "Beta", std::nullopt, {"odd" + separator + "name", "plain"}});
    // In the joined buffer "salt", separator, "pepper" would match across two names.
    EXPECT_EQ(ranked(QStringLiteral("salt") + separator + QStringLiteral("pep")), QStringList());
    EXPECT_EQ(ranked(QStringLiteral("d") + separator + QStringLiteral("n")), QStringList({"holding"}));
    EXPECT_EQ(ranked(QStringLiteral("name") + separator + QStringLiteral("plain")), QStringList());
    EXPECT_EQ(ranked(QStringLiteral("plain")), QStringList({"holding"}));
}

TEST_F(SearchRanking, ResultRowsCarryTheServerPictureAndTheirFields)
{
    add({"synced", "Pho", "Beef noodle soup", {}, true, 10});
    // Row has no members for these columns, so they are set by SQL before the corpus is read. No
    // local picture is given, which is why pictureReference() is expected to return the server
    // path.
    await(m_db.db().customStatement(QStringLiteral("UPDATE recipes SET image_server_path = 'images/pho.jpg', "
                                                   "servings = '4', prep_time_minutes = 15 WHERE id = 'synced'")));
    const QList<RecipeSummary> results = quillmere::SearchRanking::rank(*corpus(), QStringLiteral("pho"));
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.front().imageServerPath, std::optional<QString>(QStringLiteral("images/pho.jpg")));
    EXPECT_EQ(results.front().pictureReference(), QStringLiteral("images/pho.jpg"));
    EXPECT_EQ(results.front().servings, std::optional<QString>(QStringLiteral("4")));
    EXPECT_EQ(results.front().prepTimeMinutes, std::optional<qint64>(15));
    EXPECT_TRUE(results.front().isFavorite);
    EXPECT_EQ(results.front().lastViewedAt, std::optional(QDateTime::fromSecsSinceEpoch(kEpoch + 10)));
}

// Typing on scores only what the last keystroke found; a key that drops or changes letters,
// and a corpus read again, are scored over the whole corpus. Every step gives what a plain
// ranking gives.
TEST_F(SearchRanking, TypingOnFindsWhatAWholeRankingFinds)
{
    add({"pancakes", "Pancakes", "Thin pan-fried cakes", {"pancake mix"}});
    add({"panini", "Pan bagnat sandwich"});
    add({"japan", "Japanese curry", std::nullopt, {"Crème fraîche"}});
    add({"creme", "Crème brûlée"});
    // One object serves the whole sequence, because what it keeps from the previous key is what is
    // under test.
    quillmere::SearchNarrowing narrowing;
    // Both lambdas capture this by reference, so assigning a new corpus further down changes what
    // they rank.
    auto read = corpus();
    const auto plain = [&](const QString& key) {
        QStringList ids;
        for (const RecipeSummary& r : quillmere::SearchRanking::rank(*read, key))
            ids.append(r.id);
        return ids;
    };
    const auto typed = [&](const QString& key) {
        QStringList ids;
        for (const RecipeSummary& r : narrowing.rank(read, key).all())
            ids.append(r.id);
        return ids;
    };
    // Growing from "p" to "panc" can narrow the last result; going back to "pan" or over to "ja"
    // cannot. "creme b" contains the key before it, "e", but does not start with it.
    for (const char* text : {"p", "pa", "pan", "panc", "pan", "ja", "c", "cr", "cre", "crem", "e", "creme b"}) {
        SCOPED_TRACE(text);
        const QString key = quillmere::SearchRanking::searchKey(QString::fromUtf8(text));
        EXPECT_EQ(typed(key), plain(key));
    }
    // The last keystroke found nothing with "panet" in the old corpus; a recipe added since is
    // found in the corpus read again.
    EXPECT_TRUE(typed(QStringLiteral("panet")).isEmpty());
    add({"panel", "Panettone"});
    read = corpus();
    // The key is the same as in the last call and only the corpus differs, so narrowing the
    // earlier empty result would still give nothing.
    EXPECT_EQ(typed(QStringLiteral("panet")), QStringList{QStringLiteral("panel")});
}

// Ranking only a head, and reading on in steps, gives the whole ranking's order at every
// length, ties (equal titles, equal last-viewed times) included.
TEST_F(SearchRanking, AHeadRankedFirstAndReadOnGivesTheWholeRankingsOrder)
{
    // Builds 24 matches with many ties. The "same" rows all score 100; of them 1, 2, 5, 7, 10 and
    // 11 are neither favourite nor viewed and so tie on title too. The "other" rows score 80 and
    // run from "Soup 11" down to "Soup 0", against the order of insertion.
    for (int i = 0; i < 12; ++i) {
        const QString n = QString::number(i);
        add({"same_" + n, "Soup", std::nullopt, {}, i % 3 == 0, i % 4 == 0 ? std::optional<qint64>(100) : std::nullopt});
        add({"other_" + n, "Soup " + QString::number(11 - i), "soup", {}, i % 5 == 0});
    }
    const auto read = corpus();
    const QString key = QStringLiteral("soup");
    const QStringList whole = ranked(key);
    ASSERT_EQ(whole.size(), 24);
    const auto ids = [](const QList<RecipeSummary>& rows) {
        QStringList out;
        for (const RecipeSummary& r : rows)
            out.append(r.id);
        return out;
    };
    // Covers no head at all, a part, exactly the 24 matches, and more than there are.
    for (const qsizetype head : {0, 1, 5, 24, 40}) {
        SCOPED_TRACE(head);
        const SearchResults results = quillmere::SearchRanking::results(read, key, nullptr, nullptr, head);
        EXPECT_EQ(results.size(), 24);
        // The lengths are asked of one object in turn, so a later one can be shorter than what was
        // already read: with a head of 24, 27 is followed by 17. Lengths beyond 24 give all the
        // rows, just as mid() stops at the end.
        for (const qsizetype length : {qsizetype(1), head, head + 3, qsizetype(17), qsizetype(30)})
            EXPECT_EQ(ids(results.first(length)), whole.mid(0, length)) << length;
        EXPECT_EQ(ids(results.all()), whole);
    }
}

} // namespace search_ranking_test
