/*
 * Exercises the ingredient suggestions from raw asset text to ranked search results. The static
 * steps come first: stripping a query, cleaning a description, parsing the accepted JSON shapes
 * and reducing them to entries. The later tests load a service from temporary files, where
 * built-in rows, a grocery list and a food list merge into one sorted index that search() walks.
 * The last two run on the lists in assets/data. Loading is asynchronous, so a test waits for the
 * load task, or for loadFinished after preload(), before it searches for loaded entries.
 */
#include "services/ingredients/ingredient_suggestion_service.h"

#include "support/data_paths.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <QSet>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

namespace quillmere {
namespace {

using test::LogCapture;
using test::TempDir;

// Keeps the order of the results, so comparing with a list of names checks the ranking as well as
// the content.
QStringList namesOf(const QList<IngredientResult>& results)
{
    QStringList names;
    for (const IngredientResult& r : results)
        names.append(r.name);
    return names;
}

// The same for index entries, whose order is the order of the index.
QStringList namesOf(const QList<IngredientEntry>& entries)
{
    QStringList names;
    for (const IngredientEntry& e : entries)
        names.append(e.name);
    return names;
}

// A service loaded from the given asset text, written to a temporary file, beside an empty
// grocery list.
class LoadedIndex {
public:
    // Blocks until the load task is done, so a test can search as soon as the object exists. The
    // default grocery list is an empty array, not a missing file, because an unreadable list makes
    // the load fail.
    explicit LoadedIndex(const QByteArray& json, const QByteArray& groceries = "[]")
        : m_service(m_dir.write(QStringLiteral("common_ingredients.json"), json),
              m_dir.write(QStringLiteral("grocery_items.json"), groceries))
    {
        QCoro::waitFor(m_service.load());
    }
    // The reference is good only while this LoadedIndex lives.
    IngredientSuggestionService& service() { return m_service; }

private:
    // Must stay declared before m_service: members are built in this order, and the service's
    // paths come from files written into this directory. It is also destroyed last, after the
    // service.
    TempDir m_dir;
    IngredientSuggestionService m_service;
};

// Nothing is cut unless an amount leads, so "cups of flour" stays whole, while "2 cups" leaves an
// empty text. The whole unit word has to go: cutting just "g" from "2 grams sugar" would leave
// "rams sugar". The case of what remains is kept, as in "Flour".
TEST(IngredientQueryStripping, RemovesALeadingAmountUnitAndOf)
{
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"2 cups flour", "flour"},
        {"1 1/2 cups flour", "flour"},
        {"1.5 cups flour", "flour"},
        {"3/4 tsp salt", "salt"},
        {"1½ cups of milk", "milk"},
        {"½ lb butter", "butter"},
        {"2 large eggs", "large eggs"},
        {"2 grams sugar", "sugar"},
        {"2 CUPS Flour", "Flour"},
        {"2 cups", ""},
        {"  flour  ", "flour"},
        {"cups of flour", "cups of flour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(IngredientSuggestionService::stripQuantityAndUnit(QString::fromUtf8(c.input)),
            QString::fromUtf8(c.expected));
    }
}

// A qualifier that names a kind moves in front, so "Cheese, cheddar" gives "Cheddar Cheese", and
// one about preparation or fat content is dropped, so "Milk, 2%" gives "Milk". Just one qualifier
// is used: "Beans, snap, green, raw" becomes "Snap Beans". A cut of meat follows its animal
// instead, as in "Chicken breast". The two cereal rows differ by one comma, and that alone decides
// whether "granola" survives.
TEST(IngredientDescriptionCleaning, TurnsDatabaseDescriptionsIntoShortNames)
{
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"Cheese, cheddar", "Cheddar Cheese"},
        {"Apples, raw, with skin", "Apples"},
        {"Chicken, broilers or fryers, breast, meat only, raw", "Chicken breast"},
        {"Beans, snap, green, raw", "Snap Beans"},
        {"Milk, whole, 3.25% milkfat (with added vitamin D)", "Whole Milk"},
        {"Orange juice, frozen concentrate, unsweetened", "Orange juice"},
        {"Milk, reduced fat, 2%", "Milk"},
        {"Milk, 2%", "Milk"},
        {"Cereals ready-to-eat, granola", "Cereals ready-to-eat, granola"},
        {"Cereals, ready-to-eat, granola", "Cereals"},
        {"salt", "Salt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(IngredientSuggestionService::cleanDescription(QString::fromUtf8(c.input)),
            QString::fromUtf8(c.expected));
    }
}

// The order of the keys matters. In an object "label" is taken before "title", and an empty "name"
// is passed over for "ingredient". In a wrapper "items" is taken before "foods", and "data" is
// passed over because it holds a number, not a list. Blank strings, numbers and objects with no
// known name key give no item.
TEST(IngredientAssetShapes, AcceptsListsOfStringsAndObjectsAndTheWrappingKeys)
{
    const struct {
        const char* name;
        const char* json;
        QStringList descriptions;
    } cases[] = {
        {"strings", R"(["  Salt ", " ", 4, "Pepper"])", {"Salt", "Pepper"}},
        {"objects by first name key",
            R"([{"title":"T","label":"L"},{"name":""," ingredient":"x","ingredient":"Flour"},{"x":"y"}])",
            {"L", "Flour"}},
        {"wrapped in foods", R"({"data":5,"foods":["Rice"],"items":["Later"]})", {"Later"}},
        {"wrapped in legacy foods", R"({"SRLegacyFoods":[{"description":"Rice, white"}]})",
            {"Rice, white"}},
        {"object without a list key", R"({"other":["Rice"]})", {}},
        {"a bare number", "42", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList descriptions;
        const RawIngredientsResult parsed = IngredientSuggestionService::parseRaw(QByteArray(c.json));
        // Valid JSON of an unknown shape is no error, it just holds no ingredients; the object
        // without a list key and the bare number both rely on this.
        EXPECT_TRUE(parsed.ok()) << parsed.error.toStdString();
        for (const RawIngredient& raw : parsed.items)
            descriptions.append(raw.description);
        EXPECT_EQ(descriptions, c.descriptions);
    }
}

// Keywords are lower-cased while the category keeps its case. A value of the wrong type, the
// number 3 here, reads as empty and does not cost the entry.
TEST(IngredientAssetShapes, ObjectsCarryKeywordsLowerCasedAndCategory)
{
    const QList<RawIngredient> raw = IngredientSuggestionService::parseRaw(
        R"([{"description":"Tilapia","searchKeywords":"Tilapia FISH","foodCategory":"Seafood"},
            {"description":"Cod","searchKeywords":3}])").items;
    // Asserted, not just expected, because indexing a shorter list below would be out of range.
    ASSERT_EQ(raw.size(), 2);
    EXPECT_EQ(raw[0].searchKeywords, "tilapia fish");
    EXPECT_EQ(raw[0].foodCategory, "Seafood");
    EXPECT_TRUE(raw[1].searchKeywords.isEmpty());
}

// Entries come back in asset order, not sorted: "Tomato, cherry" stands before "Banana". Sorting
// belongs to the load, as BuiltInRowsWinOverAssetEntriesOfTheSameKey checks.
TEST(IngredientAssetProcessing, DropsChainsLongOrCommaHeavyNamesAndNearDuplicates)
{
    const AssetParseResult result = IngredientSuggestionService::processAsset(R"([
        "McDonald's, hamburger",
        "Tomatoes, red, ripe, raw",
        "Tomato, cherry",
        "A description of a food that goes on and on well past sixty characters in all",
        "Spice, mixed, blend",
        "Bananas, raw",
        "Banana",
        "Z"
    ])");
    ASSERT_TRUE(result.ok());
    // "Bananas" and "Banana" share the key "banana": the shorter name stays, where the key began.
    EXPECT_EQ(namesOf(result.entries), (QStringList{"Tomato, cherry", "Banana"}));
}

// The array is never closed, and the one complete string before the break does not make the result
// count as good.
TEST(IngredientAssetProcessing, ReportsMalformedJson)
{
    EXPECT_FALSE(IngredientSuggestionService::processAsset("[\"Salt\"").ok());
}

TEST(IngredientSuggestionSearch, NothingBeforeLoadingOrForABlankQuery)
{
    // load() is never called on this service, so even the built-in rows are not there yet.
    IngredientSuggestionService service(QStringLiteral("/nonexistent/common_ingredients.json"));
    EXPECT_TRUE(service.search(u"salt", 7).isEmpty());

    LoadedIndex index(R"(["Salt"])");
    // The index does hold Salt, as the next line shows, so the empty result comes from the blank
    // query alone.
    EXPECT_TRUE(index.service().search(u"   ", 7).isEmpty());
    EXPECT_EQ(namesOf(index.service().search(u"salt", 7)), QStringList{"Salt"});
}

// For "cheddar" one row's keywords equal the query, one row's begin with it, and "aged cheddar"
// has it at the start of a later word. A query of two words needs both, in either order, so "chee
// ched" finds "Cheddar Cheese". "Blue Cheese Dressing" is not in this asset; it comes from the
// built-in rows, which take part in every loaded index.
TEST(IngredientSuggestionSearch, RanksExactThenPrefixThenWordStartThenContains)
{
    LoadedIndex index(R"([
        {"name":"Cheddar Cheese","searchKeywords":"cheddar cheese"},
        {"name":"Aged Cheddar","searchKeywords":"aged cheddar"},
        {"name":"Cheddar","searchKeywords":"cheddar"},
        {"name":"Cheesy Cheddar Bites","searchKeywords":"bites cheesy-cheddar"}
    ])");
    IngredientSuggestionService& service = index.service();
    const struct {
        const char* query;
        QStringList expected;
    } cases[] = {
        {"cheddar", {"Cheddar", "Cheddar Cheese", "Aged Cheddar", "Cheesy Cheddar Bites"}},
        {"chees", {"Cheesy Cheddar Bites", "Blue Cheese Dressing", "Cheddar Cheese"}},
        {"chee ched", {"Cheddar Cheese", "Cheesy Cheddar Bites"}},
        {"2 cups cheddar", {"Cheddar", "Cheddar Cheese", "Aged Cheddar", "Cheesy Cheddar Bites"}},
        {"gouda", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        // The limit of 20 is well above the number of matches, so a missing name is a real miss
        // and not a cut.
        EXPECT_EQ(namesOf(service.search(QString::fromUtf8(c.query), 20)), c.expected);
    }
}

// Aaa sorts before Zed, so only a better tier can put Zed first; if one of these separators
// stopped starting a word, the order would flip back.
TEST(IngredientSuggestionSearch, WordStartsFollowSpacesCommasSlashesAndParentheses)
{
    LoadedIndex index(R"([{"name":"Aaa","searchKeywords":"ekosher eflaky"},
        {"name":"Zed","searchKeywords":"salt (kosher)/brine,flaky"}])");
    // Zed's keywords have a word starting with each query; Aaa's only contain it.
    EXPECT_EQ(namesOf(index.service().search(u"kosh", 7)), (QStringList{"Zed", "Aaa"}));
    EXPECT_EQ(namesOf(index.service().search(u"flaky", 7)), (QStringList{"Zed", "Aaa"}));
    EXPECT_EQ(namesOf(index.service().search(u"brin", 7)), QStringList{"Zed"});
}

// Shrimp is exact through a synonym and "Prawn crackers" begins with the singular, so both pass
// "Garlic prawns", although that one holds the word as typed. The last three follow in index
// order.
TEST(IngredientSuggestionSearch, AnEntryTakesTheBestTierOfAnySynonym)
{
    LoadedIndex index(R"(["Prawn crackers", "Shrimp", "Spicy shrimp", "Garlic prawns"])");
    // "prawns" is searched as prawns, shrimp and prawn: Shrimp equals one of them. The built-in
    // Cocktail Sauce has a keyword "shrimp".
    EXPECT_EQ(namesOf(index.service().search(u"prawns", 20)),
        (QStringList{"Shrimp", "Prawn crackers", "Cocktail Sauce", "Garlic prawns", "Spicy shrimp"}));
}

TEST(IngredientSuggestionSearch, StopsWalkingOnceExactAndPrefixHoldTwiceTheLimit)
{
    // Sorted: Apple Pie, Apple Tart, Pomme (keywords "apple", an exact match).
    LoadedIndex index(R"(["Apple Pie", "Apple Tart", {"name":"Pomme","searchKeywords":"apple"}])");
    // Twice the limit is two, which Apple Pie and Apple Tart already fill, so the walk ends before
    // Pomme. An exact match late in the alphabet can therefore lose to a prefix match when the
    // limit is small.
    EXPECT_EQ(namesOf(index.service().search(u"apple", 1)), QStringList{"Apple Pie"});
    // With limit 2 the walk needs four leading matches, so it reaches the exact one.
    EXPECT_EQ(namesOf(index.service().search(u"apple", 2)), (QStringList{"Pomme", "Apple Pie"}));
}

// The accent is in the query and not in the asset, so the query has to be folded before it is
// compared. "Rocket" also shows that a synonym is found whatever its case.
TEST(IngredientSuggestionSearch, FoldsAccentsAndFindsSynonyms)
{
    LoadedIndex index(R"(["Creme fraiche", "Zucchini, raw", "Arugula"])");
    EXPECT_EQ(namesOf(index.service().search(u"crème", 7)), QStringList{"Creme fraiche"});
    EXPECT_EQ(namesOf(index.service().search(u"courgette", 7)), QStringList{"Zucchini"});
    EXPECT_EQ(namesOf(index.service().search(u"Rocket", 7)), QStringList{"Arugula"});
}

// Both rows match "salt" and the limit leaves room for both, so the single result comes from
// treating the two names as one.
TEST(IngredientSuggestionSearch, NamesDifferingOnlyByACommaGiveOneSuggestion)
{
    LoadedIndex index(R"(["Salt, table", "Salt table"])");
    EXPECT_EQ(index.service().search(u"salt", 7).size(), 1);
}

TEST(IngredientSuggestionSearch, StopsAtTheLimitInIndexOrder)
{
    QByteArray json = "[";
    // The letter starts again after 26 rows, but the number keeps the names distinct; row 26 is
    // "Pasta shape a26" and sorts right after "Pasta shape a0".
    for (int i = 0; i < 30; ++i)
        json += (i ? ",\"" : "\"") + QByteArray("Pasta shape ") + char('a' + i % 26) + QByteArray::number(i) + "\"";
    json += "]";
    LoadedIndex index(json);
    const QList<IngredientResult> results = index.service().search(u"pasta", 7);
    ASSERT_EQ(results.size(), 7);
    // Taken from the index itself, so the test does not repeat the sort rule; the filter leaves
    // out built-in rows that lie among the pasta names.
    const QStringList expected =
        namesOf(index.service().entries()).filter(QRegularExpression(QStringLiteral("^Pasta shape"))).mid(0, 7);
    EXPECT_EQ(namesOf(results), expected);
}

// Tilapia is both a built-in row and an asset row. One result with the category "Seafood" shows
// that the asset row was dropped, not listed beside the other.
TEST(IngredientSuggestionLoading, BuiltInRowsWinOverAssetEntriesOfTheSameKey)
{
    LoadedIndex index(R"([{"name":"Tilapia","searchKeywords":"","foodCategory":"Fish from asset"}])");
    const QList<IngredientResult> results = index.service().search(u"tilapia", 7);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].category, "Seafood");
    // The index must be in order of lower-cased names, since that order settles which of several
    // equally good matches comes first.
    const QStringList names = namesOf(index.service().entries());
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
        [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    EXPECT_EQ(names, sorted);
}

// A failed load still leaves the service loaded, with the built-in rows alone, yet a later load()
// reads the files again. A caller can therefore not tell from isLoaded() whether the assets were
// read.
TEST(IngredientSuggestionLoading, AFailedLoadServesTheBuiltInRowsAndIsRetried)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("common_ingredients.json"));
    IngredientSuggestionService service(path, dir.write(QStringLiteral("grocery_items.json"), "[]"));
    {
        // Captured in a scope of its own, which ends before the second load starts a new capture.
        LogCapture log;
        QCoro::waitFor(service.load());
        EXPECT_TRUE(log.contains(u"[IngredientSuggestionService] Failed to load ingredients: "));
    }
    EXPECT_TRUE(service.isLoaded());
    EXPECT_FALSE(service.isLoading());
    EXPECT_EQ(namesOf(service.entries()), namesOf(IngredientSuggestionService::supplementaryEntries()));

    // The file appears at the path the service already holds, so the same object recovers without
    // being built again.
    dir.write(QStringLiteral("common_ingredients.json"), R"(["Kohlrabi"])");
    LogCapture log;
    QCoro::waitFor(service.load());
    EXPECT_EQ(namesOf(service.search(u"kohl", 7)), QStringList{"Kohlrabi"});
    // The count of 1 is the single Kohlrabi row; built-in rows are not included in it.
    EXPECT_TRUE(log.contains(u"ingredients (1 USDA + "));
}

TEST(IngredientSuggestionLoading, PreloadReturnsAtOnceAndLoadsInTheBackground)
{
    TempDir dir;
    IngredientSuggestionService service(
        dir.write(QStringLiteral("a.json"), R"(["Kohlrabi"])"), dir.write(QStringLiteral("b.json"), "[]"));
    service.preload();
    // A second call while loading starts nothing; the worker may already have finished.
    service.preload();
    // Waiting for a signal that has already been sent would never end, so the wait is entered only
    // while the load is still running.
    if (service.isLoading())
        QCoro::waitFor(qCoro(&service, &IngredientSuggestionService::loadFinished));
    EXPECT_TRUE(service.isLoaded());
    EXPECT_EQ(namesOf(service.search(u"kohlrabi", 7)), QStringList{"Kohlrabi"});
}

// Each query takes one source away: tilapia is in all three and gets the built-in category,
// kohlrabi is in both files and gets the grocery one, and okra is in the food list alone. A single
// result each time shows that the losing rows are gone.
TEST(IngredientSuggestionLoading, BuiltInRowsWinOverGroceriesAndGroceriesOverTheFoodList)
{
    LoadedIndex index(R"([{"name":"Tilapia","foodCategory":"Finfish"},
                          {"name":"Kohlrabi","foodCategory":"Vegetables"},
                          {"name":"Okra","foodCategory":"Vegetables"}])",
        R"([{"name":"Tilapia","foodCategory":"Fish from groceries"},
            {"name":"Kohlrabi","foodCategory":"Produce"}])");
    IngredientSuggestionService& service = index.service();
    const struct {
        const char16_t* query;
        const char* category;
    } cases[] = {{u"tilapia", "Seafood"}, {u"kohlrabi", "Produce"}, {u"okra", "Vegetables"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.query).toStdString());
        const QList<IngredientResult> results = service.search(c.query, 7);
        ASSERT_EQ(results.size(), 1);
        EXPECT_EQ(results[0].category, QString::fromUtf8(c.category));
    }
}

// The food list reads well, yet its Kohlrabi is not served: when either file fails, the index
// falls back to the built-in rows alone, not to whatever could be read.
TEST(IngredientSuggestionLoading, AnUnreadableGroceryListServesTheBuiltInRows)
{
    TempDir dir;
    IngredientSuggestionService service(dir.write(QStringLiteral("a.json"), R"(["Kohlrabi"])"),
        dir.filePath(QStringLiteral("missing.json")));
    LogCapture log;
    QCoro::waitFor(service.load());
    EXPECT_TRUE(log.contains(u"[IngredientSuggestionService] Failed to load ingredients: cannot read "));
    EXPECT_EQ(namesOf(service.entries()), namesOf(IngredientSuggestionService::supplementaryEntries()));
}

// The food list joined the index after the grocery list had been its asset: every entry of the
// grocery-only index must still be there, unchanged, and come back for its own name.
TEST(BundledIngredientList, EveryGrocerySuggestionStillComesBackBesideTheFoodList)
{
    const QString data = test::sourceDir() + QStringLiteral("/assets/data/");
    TempDir dir;
    // The grocery list goes in as the first file, where the food list normally stands, with an
    // empty list as the second; this rebuilds the index as it was with groceries alone.
    IngredientSuggestionService before(
        data + QStringLiteral("grocery_items.json"), dir.write(QStringLiteral("empty.json"), "[]"));
    QCoro::waitFor(before.load());
    IngredientSuggestionService now(
        data + QStringLiteral("common_ingredients.json"), data + QStringLiteral("grocery_items.json"));
    QCoro::waitFor(now.load());
    // A failed load would leave only the built-in rows, and the loop below could then pass without
    // looking at a single grocery item.
    ASSERT_GT(before.entries().size(), 1000);
    EXPECT_GT(now.entries().size(), before.entries().size() + 1000);

    QHash<QString, QString> categoryOf;
    for (const IngredientEntry& entry : now.entries())
        categoryOf.insert(entry.name, entry.category);
    for (const IngredientEntry& entry : before.entries()) {
        SCOPED_TRACE(entry.name.toStdString());
        // Asserted because value() on a missing name returns an empty category, which would make
        // the next line's message misleading.
        ASSERT_TRUE(categoryOf.contains(entry.name));
        EXPECT_EQ(categoryOf.value(entry.name), entry.category);
        // Being in the index is not enough: the entry must also be among the first 20 results when
        // its own name is typed, despite the rows the food list adds.
        const QList<IngredientResult> results = now.search(entry.name, 20);
        EXPECT_TRUE(std::any_of(results.begin(), results.end(),
            [&entry](const IngredientResult& r) { return r.name == entry.name; }));
    }
}

// Sets the rules for anyone editing grocery_items.json: each item needs a category, keywords that
// begin with its own lower-cased name, a name that cleaning leaves as it is, and no second item
// with that name in another case.
TEST(BundledIngredientList, HasTheAcceptedShapeAndNoDuplicateNames)
{
    QFile file(test::sourceDir() + QStringLiteral("/assets/data/grocery_items.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();
    const QList<RawIngredient> raw = IngredientSuggestionService::parseRaw(json).items;
    // parseRaw's error is not looked at here, so this count is what stops an empty result from
    // passing the loop unchecked.
    EXPECT_GT(raw.size(), 1000);
    QSet<QString> seen;
    for (const RawIngredient& item : raw) {
        SCOPED_TRACE(item.description.toStdString());
        EXPECT_FALSE(item.foodCategory.isEmpty());
        EXPECT_TRUE(item.searchKeywords.startsWith(item.description.toLower()));
        EXPECT_EQ(IngredientSuggestionService::cleanDescription(item.description), item.description);
        EXPECT_FALSE(seen.contains(item.description.toLower()));
        seen.insert(item.description.toLower());
    }
    // Every item survives cleaning and de-duplication; only the restaurant-chain filter drops
    // some, because "chipotle" is also the name of a pepper.
    const auto chipotle = std::count_if(raw.begin(), raw.end(),
        [](const RawIngredient& item) { return item.description.toLower().contains(u"chipotle"); });
    // Any other loss would break the equality, so a new item whose name is too long, has too many
    // commas or differs from another only by a plural shows up here.
    EXPECT_EQ(IngredientSuggestionService::processAsset(json).entries.size(), raw.size() - chipotle);
}

} // namespace
} // namespace quillmere
