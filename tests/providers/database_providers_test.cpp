// The database providers of the application context over a real file: the shared live queries
// follow writes, the per-cookbook count keeps its first answer until refreshed, and a query that
// fails reaches its readers as an error.
#include <gtest/gtest.h>

#include "platform/memory_secure_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

class DatabaseProvidersTest : public ::testing::Test {
protected:
    AppContext::Platform platform()
    {
        return {std::make_unique<ManualClock>(1'717'000'000'000),
            std::make_unique<PreferenceStore>(m_dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), m_dir.filePath(QStringLiteral("quillmere.sqlite"))};
    }
    DatabaseProviders& db() { return m_context.database(); }
    // The cast holds because platform() hands the context a ManualClock.
    ManualClock& clock() { return static_cast<ManualClock&>(m_context.clock()); }
    void addRecipe(const char* id, const char* cookbook = "starter")
    {
        await(db().recipeDao().insertRecipe(RecipesCompanion::insert(QString::fromLatin1(id),
            QString::fromLatin1(cookbook), QStringLiteral("Recipe ") + QString::fromLatin1(id))));
    }
    // Waits for the data state and gives a reference into the source, not a copy. What it refers
    // to belongs to the source's current value, so read it before the next write.
    template <typename T>
    const T& dataOf(const AsyncSource<T>& source)
    {
        EXPECT_TRUE(waitUntil([&] { return source.value().state() == AsyncValue<T>::State::data; }));
        // Static because a reference to it may be returned. After a failed wait the caller reads
        // an empty value, with the failure already recorded.
        static const T none{};
        return source.value().valueOrNull() ? *source.value().valueOrNull() : none;
    }
    static QStringList idsOf(const QList<Recipe>& recipes)
    {
        QStringList ids;
        for (const Recipe& recipe : recipes)
            ids.append(recipe.id);
        return ids;
    }

    TempDir m_dir;
    // Declared after the folder, because platform() takes its paths from m_dir while this member
    // is being built.
    AppContext m_context{platform()};
};

TEST_F(DatabaseProvidersTest, CheckingTheLastUncheckedItemDropsItsListFromTheCounts)
{
    auto item = ShoppingListItemsCompanion::insert(QStringLiteral("i1"), QStringLiteral("list_default"),
        QStringLiteral("milk"));
    await(db().shoppingDao().insertItem(item));
    LiveQuery<QHash<QString, int>>& counts = db().shoppingListCounts();
    // Waiting for one entry first means that the empty result below shows the list dropping out,
    // not a query that has yet to see the item.
    ASSERT_TRUE(waitUntil([&] { return counts.value().hasValue() && counts.value().valueOrNull()->size() == 1; }));
    await(db().shoppingDao().toggleItemChecked(QStringLiteral("i1"), true));
    // A list with nothing left unchecked has no entry at all, rather than an entry of 0.
    ASSERT_TRUE(waitUntil([&] { return counts.value().valueOrNull()->isEmpty(); }));
}

TEST_F(DatabaseProvidersTest, FavouritesAndRecentlyViewedFollowWritesInAnyCookbook)
{
    // Eleven recipes are viewed and the recent list holds ten: r0, viewed first, falls out, which
    // leaves r10 down to r1. Odd numbers go to starter and even ones to other, so the list spans
    // two cookbooks.
    for (int i = 0; i < 11; ++i) {
        const QByteArray id = "r" + QByteArray::number(i);
        addRecipe(id.constData(), i % 2 ? "starter" : "other");
        // Each view comes 2000 ms after the one before, so no two share a time and the order is
        // certain.
        clock().advanceMs(2000);
        await(db().recipeDao().updateLastViewed(QString::fromLatin1(id)));
    }
    const QList<Recipe>& recent = dataOf(db().recentRecipes());
    ASSERT_EQ(recent.size(), 10);
    EXPECT_EQ(recent.front().id, QStringLiteral("r10"));
    EXPECT_EQ(recent.back().id, QStringLiteral("r1"));

    LiveQuery<QList<Recipe>>& favourites = db().favoriteRecipes();
    EXPECT_TRUE(dataOf(favourites).isEmpty());
    await(db().recipeDao().toggleFavorite(QStringLiteral("r4"), true));
    // The clock moves on so that the two marks do not share a time; r7, marked last, is expected
    // first.
    clock().advanceMs(2000);
    await(db().recipeDao().toggleFavorite(QStringLiteral("r7"), true));
    ASSERT_TRUE(waitUntil([&] { return favourites.value().valueOrNull()->size() == 2; }));
    EXPECT_EQ(idsOf(*favourites.value().valueOrNull()), (QStringList{"r7", "r4"}));
    EXPECT_EQ(dataOf(db().allRecipes()).size(), 11);
}

TEST_F(DatabaseProvidersTest, RecipeCountKeepsItsFirstAnswerUntilRefreshed)
{
    addRecipe("r1");
    const auto count = db().recipeCount(QStringLiteral("starter"));
    EXPECT_EQ(dataOf(*count), 1);
    addRecipe("r2");
    // Gives an update time to arrive if the count did follow writes. It must still be 1 although
    // there are now two recipes.
    settle();
    EXPECT_EQ(*count->value().valueOrNull(), 1);
    // While the first object is held, asking again for the same cookbook gives that very object,
    // so a second request is no way to a newer count.
    EXPECT_EQ(db().recipeCount(QStringLiteral("starter")), count);
    count->refresh();
    // The state is tested before the value is dereferenced, and the 2 is tested because a settled
    // state could still be the one from before the refresh.
    ASSERT_TRUE(waitUntil([&] { return count->value().state() == AsyncValue<qint64>::State::data
                                    && *count->value().valueOrNull() == 2; }));
    // A cookbook id that no recipe uses counts as 0, not as an error.
    EXPECT_EQ(dataOf(*db().recipeCount(QStringLiteral("elsewhere"))), 0);
}

TEST_F(DatabaseProvidersTest, RecipesOfACookbookAndTheSharedListsFollowWrites)
{
    const auto inStarter = db().recipesInCookbook(QStringLiteral("starter"));
    EXPECT_TRUE(dataOf(*inStarter).isEmpty());
    addRecipe("r1");
    addRecipe("r2", "other");
    // r2 went into other, so one recipe is the full answer for starter.
    ASSERT_TRUE(waitUntil([&] { return inStarter->value().valueOrNull()->size() == 1; }));
    EXPECT_EQ(db().recipesInCookbook(QStringLiteral("starter")), inStarter);

    // The test adds no lists or categories: a new library already holds one shopping list and 23
    // categories.
    EXPECT_EQ(dataOf(db().shoppingLists()).size(), 1);
    EXPECT_EQ(dataOf(db().shoppingCategories()).size(), 23);
    LiveQuery<QHash<QString, QString>>& mappings = db().userIngredientMappings();
    EXPECT_TRUE(dataOf(mappings).isEmpty());
    await(db().userIngredientMappingsDao().setMapping(QStringLiteral("Oat Milk"), QStringLiteral("dairy")));
    ASSERT_TRUE(waitUntil([&] { return !mappings.value().valueOrNull()->isEmpty(); }));
    // The name was written as Oat Milk but is kept in lower case, so a lookup in this map has to
    // use the lower-case form.
    EXPECT_EQ(*mappings.value().valueOrNull(), (QHash<QString, QString>{{"oat milk", "dairy"}}));
}

TEST_F(DatabaseProvidersTest, AFailingQueryReachesItsReadersAsAnError)
{
    // The database is closed before this test first asks for the lists, so the query has no
    // earlier data to show and its error must reach the reader.
    db().database().close();
    LiveQuery<QList<ShoppingList>>& lists = db().shoppingLists();
    ASSERT_TRUE(waitUntil([&] { return lists.value().hasError(); }));
    EXPECT_FALSE(lists.value().errorText().isEmpty());
}

} // namespace
