// The search providers over a real library file: what recomputes the results and what does not,
// blank texts without a read, the corpus kept between keystrokes and read again after a commit
// (also one landing between two keystrokes), an invalidation that keeps the list meanwhile, the
// error of a failed select, and the generation that drops an overtaken computation.
#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "database/search_corpus.h"
#include "providers/search_providers.h"
#include "services/search/search_corpus_cache.h"
#include "support/await_task.h"
#include "support/test_database.h"

#include <QPromise>

#include <gtest/gtest.h>

#include <qcoro/qcorofuture.h>

namespace search_providers_test {

using namespace quillmere;
using namespace quillmere::test;
using Results = AsyncValue<SearchResults>;

// A real test database with three recipes in two cookbooks, the kitchen cookbook selected, and a
// record of the result values that watchers were given. The fixture has the same name as the class
// under test, which is why that class is written with its namespace.
class SearchProviders : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recipes are stored before the search object exists, so these commits are not among
        // the changes it has to react to. The stew has "soup" in its description only, which gives
        // the ranking tests a weaker match.
        add("k_soup", "kitchen", "Tomato soup");
        add("k_stew", "kitchen", "Stew", "Not quite a soup");
        add("b_soup", "bakery", "Bread soup");
        m_search = std::make_unique<quillmere::SearchProviders>(m_db.db(), m_cookbook);
        watch(m_search->searchResults(), &m_watcher, [this](const Results& value) { m_seen.append(value); });
    }

    void add(const QString& id, const QString& cookbook, const QString& title, std::optional<QString> description = {})
    {
        auto recipe = RecipesCompanion::insert(id, cookbook, title);
        recipe.description = description;
        await(m_db.db().recipeDao().insertRecipe(recipe));
    }

    // Waits for the results to settle with a value and gives their ids.
    QStringList settled()
    {
        // A timeout is recorded as a failure but does not stop the helper. Without a value the
        // list stays empty, so an error and a search without hits look alike to the caller.
        EXPECT_TRUE(waitUntil([&] { return !m_search->searchResults().value().isLoading(); }));
        QStringList ids;
        if (const auto* results = m_search->searchResults().value().valueOrNull()) {
            for (const RecipeSummary& recipe : results->all())
                ids.append(recipe.id);
        }
        return ids;
    }

    // Counts the reads of a whole cookbook. Refreshing a single recipe in the corpus does not add
    // to it.
    int reads() const { return m_search->corpora().reads(); }

    // The search is built on the database and the cookbook selection, so it is declared after them
    // and destroyed before them.
    TestDatabase m_db;
    Observable<std::optional<QString>> m_cookbook{QStringLiteral("kitchen")};
    std::unique_ptr<quillmere::SearchProviders> m_search;
    QObject m_watcher;
    QList<Results> m_seen;
};

TEST_F(SearchProviders, ATextComputesTheRankedResultsOfTheSelectedCookbook)
{
    m_search->searchQuery().set(QStringLiteral("soup"));
    EXPECT_TRUE(m_search->searchResults().value().isLoading());
    // There is no earlier list to keep for a first search, so it is loading without a value. After
    // an invalidation the older list stays available.
    EXPECT_FALSE(m_search->searchResults().value().hasValue());
    // The title match comes before the recipe that has the word only in its description.
    EXPECT_EQ(settled(), QStringList({"k_soup", "k_stew"}));
}

TEST_F(SearchProviders, ABlankTextGivesTheEmptyListAtOnceWithoutARead)
{
    for (const char* text : {"", "   "}) {
        SCOPED_TRACE(text);
        m_search->searchQuery().set(QString::fromLatin1(text));
        // Read straight after the set, without waiting, because a blank text must be answered in
        // the same call. Spaces alone count as blank.
        const Results& value = m_search->searchResults().value();
        ASSERT_FALSE(value.isLoading());
        ASSERT_TRUE(value.hasValue());
        EXPECT_TRUE(value.valueOrNull()->isEmpty());
    }
    // Changing the cookbook under a blank text must not start a read either; settle gives a queued
    // one the time to show up in the count.
    m_cookbook.set(QStringLiteral("bakery"));
    settle();
    EXPECT_EQ(reads(), 0);
}

TEST_F(SearchProviders, NoCookbookSelectedSearchesTheStarterCookbook)
{
    add("s_soup", "starter", "Starter soup");
    m_cookbook.set(std::nullopt);
    m_search->searchQuery().set(QStringLiteral("soup"));
    EXPECT_EQ(settled(), QStringList({"s_soup"}));
}

TEST_F(SearchProviders, AChangeOfTheSelectedCookbookComputesAgain)
{
    m_search->searchQuery().set(QStringLiteral("soup"));
    EXPECT_EQ(settled(), QStringList({"k_soup", "k_stew"}));
    m_cookbook.set(QStringLiteral("bakery"));
    EXPECT_EQ(settled(), QStringList({"b_soup"}));
}

TEST_F(SearchProviders, AFavouriteToggledElsewhereLeavesTheListUntilItIsInvalidated)
{
    add("k_pea", "kitchen", "Pea soup");
    m_search->searchQuery().set(QStringLiteral("soup"));
    EXPECT_EQ(settled(), QStringList({"k_pea", "k_soup", "k_stew"}));
    const qsizetype before = m_seen.size();
    await(m_db.db().recipeDao().toggleFavorite(QStringLiteral("k_soup"), true));
    // Lets queued work run first. A new computation would have appended to m_seen, so an unchanged
    // size means that nothing was published.
    settle();
    EXPECT_EQ(m_seen.size(), before);
    EXPECT_EQ(settled(), QStringList({"k_pea", "k_soup", "k_stew"}));

    m_search->invalidate();
    // The list stays on screen while it is computed again.
    EXPECT_TRUE(m_search->searchResults().value().isLoading());
    EXPECT_TRUE(m_search->searchResults().value().hasValue());
    // Being a favourite lifts k_soup above k_pea, which is also a title match, while the
    // description match k_stew stays last.
    EXPECT_EQ(settled(), QStringList({"k_soup", "k_pea", "k_stew"}));
    // The toggled recipe alone was read again into the corpus, not the cookbook.
    EXPECT_EQ(reads(), 1);
}

TEST_F(SearchProviders, KeystrokesShareTheCorpusUntilACommitToRecipesOrIngredients)
{
    m_search->searchQuery().set(QStringLiteral("s"));
    settled();
    m_search->searchQuery().set(QStringLiteral("so"));
    settled();
    m_search->searchQuery().set(QStringLiteral("sou"));
    settled();
    EXPECT_EQ(reads(), 1);
    // A table the corpus does not read leaves it as it is.
    await(m_db.db().customStatement(QStringLiteral("INSERT INTO tags (id, name) VALUES ('t', 'T')"), {},
        {QStringLiteral("tags")}));
    m_search->searchQuery().set(QStringLiteral("soup"));
    settled();
    EXPECT_EQ(reads(), 1);
    // No title or description contains "basil", so the hit below can come only from this row, in a
    // corpus read after its commit.
    await(m_db.db().insert(IngredientsCompanion::insert(QStringLiteral("i"), QStringLiteral("k_soup"), 0,
        QStringLiteral("basil"))));
    m_search->searchQuery().set(QStringLiteral("basil"));
    EXPECT_EQ(settled(), QStringList({"k_soup"}));
    EXPECT_EQ(reads(), 2);
}

TEST_F(SearchProviders, AWriteLandingBetweenTwoKeystrokesIsSeenByTheSecond)
{
    // This search leaves a corpus in the cache that does not contain the chocolate recipe yet.
    m_search->searchQuery().set(QStringLiteral("cho"));
    EXPECT_EQ(settled(), QStringList());
    // The write is on the worker's queue when the text changes: nothing has announced it yet.
    auto writing = m_db.db().recipeDao().insertRecipe(
        RecipesCompanion::insert(QStringLiteral("k_choc"), QStringLiteral("kitchen"), QStringLiteral("Chocolate")));
    // The insert has not been awaited here. Answering from the cached corpus would give the empty
    // list again.
    m_search->searchQuery().set(QStringLiteral("choc"));
    EXPECT_EQ(settled(), QStringList({"k_choc"}));
    // Finishes the write before the fixture and its database go away.
    await(std::move(writing));
}

TEST_F(SearchProviders, KeystrokesWhileTheCorpusIsReadShareThatOneRead)
{
    // No waiting in between: the later texts arrive while the first one's read is under way, and
    // the list that settles is the one for "sou".
    m_search->searchQuery().set(QStringLiteral("s"));
    m_search->searchQuery().set(QStringLiteral("so"));
    m_search->searchQuery().set(QStringLiteral("sou"));
    EXPECT_EQ(settled(), QStringList({"k_soup", "k_stew"}));
    EXPECT_EQ(reads(), 1);
}

TEST_F(SearchProviders, AFailedSelectIsTheResultsError)
{
    // Without this table the corpus cannot be selected, and the database's message names it, which
    // the text check below relies on.
    await(m_db.db().customStatement(QStringLiteral("DROP TABLE ingredients")));
    m_search->searchQuery().set(QStringLiteral("soup"));
    ASSERT_TRUE(waitUntil([&] { return m_search->searchResults().value().hasError(); }));
    EXPECT_TRUE(m_search->searchResults().value().errorText().contains(QStringLiteral("ingredients")))
        << m_search->searchResults().value().errorText().toStdString();
}

TEST_F(SearchProviders, AComputationOvertakenByANewerOneIsDroppedWhenItFinishesLast)
{
    // Holds back the first computation until finish is called, so the test decides which of the
    // two ends last.
    QPromise<void> latch;
    latch.start();
    QFuture<void> held = latch.future();
    int calls = 0;
    bool firstDone = false;
    // The captures live in the closure and not in the coroutine, so the closure and the locals it
    // refers to must outlive both computations. The corpus and the key are taken by value and stay
    // with the coroutine.
    m_search->setRunner([&](std::shared_ptr<const SearchCorpus> corpus, QString key) -> QCoro::Task<SearchResults> {
        const bool first = ++calls == 1;
        if (first)
            co_await held;
        auto ranking = quillmere::SearchProviders::rankOnWorker(std::move(corpus), std::move(key));
        SearchResults results = co_await ranking;
        if (first)
            firstDone = true;
        co_return results;
    });
    m_search->searchQuery().set(QStringLiteral("tomato"));
    // The first computation must have reached the latch before the text changes; otherwise "stew"
    // could become the first call and be the one held back.
    ASSERT_TRUE(waitUntil([&] { return calls == 1; }));
    m_search->searchQuery().set(QStringLiteral("stew"));
    EXPECT_EQ(settled(), QStringList({"k_stew"}));
    latch.finish();
    ASSERT_TRUE(waitUntil([&] { return firstDone; }));
    // firstDone is set just before the coroutine returns, so the late result still needs a turn to
    // reach the search.
    settle();
    EXPECT_EQ(settled(), QStringList({"k_stew"}));
    // The final value alone would miss a tomato list that was shown briefly, so the whole record
    // of published values is searched. Empty lists are allowed.
    for (const Results& value : m_seen) {
        if (const auto* results = value.valueOrNull())
            EXPECT_TRUE(results->isEmpty() || results->first(1).front().id == QStringLiteral("k_stew"));
    }
}

} // namespace search_providers_test
