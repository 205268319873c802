// The browser's links: every value percent-encoded as encodeURIComponent does (held against
// node), and ids and names with "&", "=", "#", "%", "+" or spaces reaching the opened screen's
// parameters whole.
#include "router/route_arguments.h"
#include "router/route_table.h"
#include "support/node_oracle.h"
#include "ui/screens/library/library_route_urls.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace library_route_urls_test {

using namespace quillmere;

// The values cover separators, a percent sign at the end, characters that encodeURIComponent
// leaves alone, accents, and an emoji that takes two UTF-16 units. "%41" already looks encoded: it
// must become "%2541", or it would be read back as "A".
const QStringList kValues{
    QStringLiteral("main"),
    QStringLiteral("Fancy & Fast"),
    QStringLiteral("a&b=c#d%e"),
    QStringLiteral("100%"),
    QStringLiteral("a+b c"),
    QStringLiteral("path/with?query"),
    QStringLiteral("!~*'()-_."),
    QStringLiteral("Crème brûlée"),
    QStringLiteral("麺類"),
    QStringLiteral("Pasta 🍝"),
    QStringLiteral("%41"),
    QString(),
};

TEST(LibraryRouteUrls, ValuesAreEncodedAsEncodeUriComponentDoes)
{
    // Without node the test fails instead of being skipped, so a missing comparison cannot pass
    // unnoticed.
    ASSERT_TRUE(test::nodeAvailable()) << "node is needed to compare the encoding";
    // The whole list goes through one node run and comes back as an array in the same order. The
    // size check below keeps the index loop from pairing values wrongly.
    const std::optional<QJsonValue> theirs = test::runNodeOracle(
        QStringLiteral("output = input.map((value) => encodeURIComponent(value));"), QJsonArray::fromStringList(kValues));
    ASSERT_TRUE(theirs);
    const QJsonArray encoded = theirs->toArray();
    ASSERT_EQ(encoded.size(), kValues.size());
    for (qsizetype i = 0; i < kValues.size(); ++i)
        EXPECT_EQ(encodeUriComponent(kValues[i]), encoded[i].toString()) << kValues[i].toStdString();
}

TEST(LibraryRouteUrls, NarrowedListsGetTheirValuesWhole)
{
    for (const TaxonomyKind kind : {TaxonomyKind::Course, TaxonomyKind::Category}) {
        for (const QString& value : kValues) {
            SCOPED_TRACE(value.toStdString());
            // The value is used in three parameters at once, each time in a different string. A
            // separator that slipped through in one of them would cut it short or spill into
            // another.
            const QString cookbook = QStringLiteral("book&") + value;
            const QString location = narrowedListLocation(cookbook, kind, value, value + QStringLiteral(" & more"));
            const std::optional<RouteMatch> match = matchLocation(location);
            ASSERT_TRUE(match) << location.toStdString();
            const std::optional<RecipeListArguments> args = recipeListArguments(*match, {});
            ASSERT_TRUE(args);
            EXPECT_EQ(args->cookbookId, cookbook);
            // The kind decides which id must be filled. The other must be absent, not merely
            // empty, so a course that arrived as a category is caught.
            const std::optional<QString>& named = kind == TaxonomyKind::Course ? args->courseId : args->categoryId;
            const std::optional<QString>& other = kind == TaxonomyKind::Course ? args->categoryId : args->courseId;
            EXPECT_EQ(named, std::optional(value));
            EXPECT_FALSE(other.has_value());
            EXPECT_EQ(args->title.literal, std::optional(value + QStringLiteral(" & more")));
        }
    }
}

// Each link is parsed again by the router's own matching, so writer and reader are held to the
// same parameter names.
TEST(LibraryRouteUrls, TheTriageAndAllRecipesLinksCarryTheCookbookWhole)
{
    const QString cookbook = QStringLiteral("my book #1 & co=%");
    const std::optional<RouteMatch> course = matchLocation(uncategorizedLocation(cookbook, TriageMode::course));
    ASSERT_TRUE(course);
    EXPECT_EQ(course->id(), std::optional(Route::UncategorizedRecipes));
    EXPECT_EQ(course->query(QStringLiteral("type")), std::optional(QStringLiteral("course")));
    EXPECT_EQ(course->query(QStringLiteral("cookbook")), std::optional(cookbook));
    const std::optional<RouteMatch> category = matchLocation(uncategorizedLocation(cookbook, TriageMode::category));
    ASSERT_TRUE(category);
    EXPECT_EQ(category->query(QStringLiteral("type")), std::optional(QStringLiteral("category")));
    // The exact text is compared too, because a round trip alone would not notice a changed
    // parameter order or needless encoding of a plain id.
    EXPECT_EQ(uncategorizedLocation(QStringLiteral("starter"), TriageMode::course),
        QStringLiteral("/recipes/uncategorized?cookbook=starter&type=course"));

    const std::optional<RouteMatch> all = matchLocation(allRecipesLocation(cookbook));
    ASSERT_TRUE(all);
    const std::optional<RecipeListArguments> args = recipeListArguments(*all, {});
    ASSERT_TRUE(args);
    EXPECT_EQ(args->cookbookId, cookbook);
    // In the title a space becomes %20, not "+", and "&" becomes %26, so the title does not end at
    // the ampersand.
    EXPECT_EQ(narrowedListLocation(QStringLiteral("starter"), TaxonomyKind::Category, QStringLiteral("soup"),
                  QStringLiteral("Soup & Stew")),
        QStringLiteral("/recipes?cookbook=starter&category=soup&title=Soup%20%26%20Stew"));
}

} // namespace library_route_urls_test
