/*
 * Fills a fresh database with a fixed table of recipes and gives the tests a controller that is
 * fed from it. SetUp writes the table through the DAOs. A test then calls open(), which pairs a
 * controller with a feed, starts the feed and waits for the whole list. After a change that sends
 * the list back to loading, a test waits again with settleList(). The expected ids in the tests
 * are worked out from the table, so an edited row can change many of them.
 */
#pragma once

// A small library on a real file for the recipe list's tests: 15 recipes in three cookbooks
// with an accented title, leading spaces in a title and a category, a category list with an
// empty entry ("soup,,pasta"), category ids holding "%" and "_", tags A, B and C, and a
// trashed recipe.
#include "database/cookbook_dao.h"
#include "database/recipe_dao.h"
#include "database/tags_dao.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "providers/search_providers.h"
#include "support/await_task.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "support/test_database.h"
#include "ui/screens/library/recipe_list_controller.h"
#include "ui/screens/library/recipe_list_feed.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillmere::test {

// One row of the table. A null text or a number of -1 leaves the column unset, while 0 would be
// stored as a value. The fields a row seldom needs come last, so that most rows can stop early.
struct LibraryRecipe {
    const char* id;
    const char* cookbook;
    const char* title;
    const char* description = nullptr;
    const char* category = nullptr;
    const char* course = nullptr;
    int prep = -1;
    int cook = -1;
    int rating = -1;
    bool favorite = false;
    qint64 created = 0; // seconds after the library's epoch
    const char* tags = ""; // "ab": tags A and B
    bool trashed = false;
};

// Built once and shared by all tests, so it must stay unchanged. A test that needs other data
// writes to its own database.
inline const QList<LibraryRecipe>& libraryRecipes()
{
    // Some rows are there as near misses: "axb" is what "a_b" would catch as a wildcard, "pastas"
    // is one letter longer than "pasta", and b_bread shares a category and a tag with kitchen
    // recipes. The creation times rise by one second a row, so no two are equal.
    static const QList<LibraryRecipe> recipes = {
        {"k_soup", "kitchen", "Tomato Soup", "A warm bowl", "soup,,pasta", "Dinner", 10, 20, 4, true, 1},
        {"k_eclair", "kitchen", "Éclair", "Choux pastry", "dessert,axb", "dessert", 30, 25, 5, false, 2},
        {"k_pie", "kitchen", " Apple pie", nullptr, " pie", nullptr, -1, -1, -1, false, 3},
        {"k_100%", "kitchen", "Juice", "Fresh", "100%", "drinks", 5, -1, 2, false, 4},
        {"k_a_b", "kitchen", "Banana bread", nullptr, "salad,a_b", nullptr, 15, 60, -1, true, 5},
        {"k_pasta", "kitchen", "pasta bake", "Cheesy", "Pasta,Dinner", "dinner", 20, 40, 3, false, 6, "ab"},
        {"k_salad", "kitchen", "Salad", "Green and fresh soup", "salad,soup", "lunch", 10, -1, 1, false, 7, "a"},
        {"k_trash", "kitchen", "Trashed soup", nullptr, "soup", "Dinner", -1, -1, -1, false, 8, "abc", true},
        {"k_apple", "kitchen", "apple", nullptr, "fruit", nullptr, -1, -1, 1, false, 9, "abc"},
        {"k_zeta", "kitchen", "Zeta", nullptr, "pastas", nullptr, 5, -1, -1, false, 10},
        {"b_bread", "bakery", "Bread", nullptr, "soup", nullptr, -1, -1, -1, false, 11, "a"},
        {"b_bun", "bakery", "Bun", nullptr, nullptr, nullptr, -1, -1, -1, false, 12},
        {"b_roll", "bakery", "Roll", nullptr, nullptr, nullptr, -1, -1, -1, false, 13},
        {"g_kale", "garden", "Kale", nullptr, nullptr, nullptr, -1, -1, -1, false, 14},
        {"g_leek", "garden", "Leek", nullptr, nullptr, nullptr, -1, -1, -1, false, 15},
    };
    return recipes;
}

// In seconds, while SetUp passes it on multiplied by 1000.
inline constexpr qint64 kLibraryEpoch = 1'700'000'000;

// Writes the library through the DAOs of an open database.
inline void fillLibrary(DatabaseProviders& db)
{
    // Cookbooks and tags are written first, since the recipes and their tag links refer to them by
    // id.
    for (const char* id : {"kitchen", "bakery", "garden"})
        await(db.cookbookDao().insertCookbook(CookbooksCompanion::insert(QString::fromLatin1(id),
            QStringLiteral("Cookbook ") + QString::fromLatin1(id))));
    for (const char* tag : {"A", "B", "C"}) {
        auto row = TagsCompanion::insert(QStringLiteral("tag_") + QString::fromLatin1(tag).toLower(),
            QString::fromLatin1(tag));
        row.color = std::optional(QStringLiteral("#4CAF50"));
        await(db.tagsDao().insertTag(row));
    }
    // Each insert is awaited before the next one, so the rows go in as the table lists them.
    for (const LibraryRecipe& r : libraryRecipes()) {
        auto row = RecipesCompanion::insert(QString::fromUtf8(r.id), QString::fromLatin1(r.cookbook),
            QString::fromUtf8(r.title));
        // Columns without a value are not set at all, so a recipe without a description differs
        // from one with an empty text.
        if (r.description)
            row.description = std::optional(QString::fromUtf8(r.description));
        if (r.category)
            row.categoryId = std::optional(QString::fromUtf8(r.category));
        if (r.course)
            row.courseId = std::optional(QString::fromUtf8(r.course));
        if (r.prep >= 0)
            row.prepTimeMinutes = std::optional<qint64>(r.prep);
        if (r.cook >= 0)
            row.cookTimeMinutes = std::optional<qint64>(r.cook);
        if (r.rating >= 0)
            row.rating = std::optional<qint64>(r.rating);
        row.isFavorite = r.favorite;
        row.createdAt = QDateTime::fromSecsSinceEpoch(kLibraryEpoch + r.created);
        // The deletion time is what puts a recipe in the trash. It lies 100 seconds after the
        // epoch, later than the last creation time of 15.
        if (r.trashed)
            row.deletedAt = std::optional(QDateTime::fromSecsSinceEpoch(kLibraryEpoch + 100));
        await(db.recipeDao().insertRecipe(row));
        QStringList tags;
        // One letter is one tag: "ab" becomes tag_a and tag_b, the ids made above from the
        // lower-cased names.
        for (const char c : std::string_view(r.tags))
            tags.append(QStringLiteral("tag_") + QChar::fromLatin1(c));
        if (!tags.isEmpty())
            await(db.tagsDao().setTagsForRecipe(QString::fromUtf8(r.id), tags));
    }
}

// Keeps the order of the list, so a test can compare the order directly or pass the result to
// sortedIds when membership is all that matters.
inline QStringList idsOf(const QList<RecipeSummary>& recipes)
{
    QStringList ids;
    for (const RecipeSummary& recipe : recipes)
        ids.append(recipe.id);
    return ids;
}

// Takes its own copy to sort, so the caller's list keeps its order.
inline QStringList sortedIds(QStringList ids)
{
    ids.sort();
    return ids;
}

// A controller fed from the library file.
class LibraryListTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so every test gets its own directory
    // and library and no write leaks into the next.
    void SetUp() override
    {
        m_context = makeTestContext(m_dir, kLibraryEpoch * 1000);
        fillLibrary(m_context->database());
    }

    // A controller and its feed for a list opened with these parameters; waits for the first list.
    void open(RecipeListParams params)
    {
        // The old feed refers to the old controller, so it has to go before the controller is
        // replaced.
        m_feed.reset();
        m_controller = std::make_unique<RecipeListController>(std::move(params));
        m_feed = std::make_unique<RecipeListFeed>(m_context->database().database(),
            m_context->database().tagsDao(), m_context->search().corpora(), *m_controller);
        m_feed->sync();
        settleList();
    }

    // Waiting for the phase alone is not enough: a first page already counts as a list, and a test
    // would then see just its head. A timeout fails the test but returns from here alone, because
    // ASSERT leaves the function it stands in.
    void settleList()
    {
        ASSERT_TRUE(waitUntil([&] {
            return m_controller->phase() != RecipeListController::Phase::loading && !m_controller->isFirstPage();
        }));
    }

    QStringList shown() const { return idsOf(m_controller->shown()); }

    // The order matters, as members are destroyed from the last to the first: the feed before the
    // controller it refers to, and the context with its open database before the directory.
    TempDir m_dir;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<RecipeListController> m_controller;
    std::unique_ptr<RecipeListFeed> m_feed;
};

} // namespace quillmere::test
