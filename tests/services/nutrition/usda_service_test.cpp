/*
 * Exercises the food search that merges a local usda_foods table with answers from a server, both
 * run by a harness. The first use seeds the table from a JSON file. A search then looks locally,
 * asks the server unless the local foods suffice, stores what came back and lists server foods
 * ahead of local ones. Faults in the seed file or the server still leave the local foods to
 * answer, while a failing local table throws. The later tests cover scoring, automatic matching
 * with saved choices, and scaling nutrients to an amount.
 */
#include "services/nutrition/usda_service.h"

#include "support/await_task.h"
#include "support/data_paths.h"
#include "support/food_service_harness.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <QTimer>

#include <cmath>

#include <gtest/gtest.h>

namespace quillmere {
namespace usda_service_test {

using test::await;
using test::FoodServiceHarness;
using test::HttpFailure;
using test::HttpResponse;
using test::LogCapture;
using test::TempDir;

// Keeps the order of the foods, so comparing the ids also checks how the search ordered them.
QList<qint64> idsOf(const QList<UsdaFoodResult>& foods)
{
    QList<qint64> ids;
    for (const UsdaFoodResult& food : foods)
        ids.append(food.fdcId);
    return ids;
}

// For messages whose tail varies, such as a parser's error text; a line known in full is looked up
// with contains instead.
bool anyLineStartsWith(const LogCapture& log, const QString& start)
{
    // begin and end have to come from one list, so the lines are held in a local.
    const QStringList lines = log.lines();
    return std::any_of(lines.begin(), lines.end(), [&start](const QString& line) { return line.startsWith(start); });
}

TEST(UsdaService, SeedsEverySeedFoodOnceAndLogsTheCount)
{
    FoodServiceHarness harness;
    const qsizetype seedFoods = FoodServiceHarness::seedFoodCount();
    // The log line expected below spells out 200, so the test stops here with a clear reason if
    // the seed list changes size.
    ASSERT_EQ(seedFoods, 200);
    {
        LogCapture log;
        await(harness.service().initialize());
        EXPECT_TRUE(log.lines().contains(QStringLiteral("Loading bundled USDA data...")));
        EXPECT_TRUE(log.lines().contains(QStringLiteral("Loaded 200 bundled ingredients")));
    }
    EXPECT_EQ(harness.raw().scalar("SELECT COUNT(*) FROM usda_foods WHERE is_bundled = 1").toLongLong(), seedFoods);
    // value(0) gives an empty row when food 1001 is missing, so the comparison fails cleanly where
    // an index would be out of range.
    const QVariantList butter = harness.raw()
                                    .rows("SELECT description, data_type, food_category, serving_size,"
                                          " household_serving, search_keywords FROM usda_foods WHERE fdc_id = 1001")
                                    .value(0);
    EXPECT_EQ(butter, (QVariantList{"Butter, salted", "SR Legacy", "Dairy and Egg Products", 227.0, "1 cup", "butter"}));

    // A later start finds the seeded rows and reads no asset at all.
    LogCapture log;
    // The path does not exist and an attempt to read it would log a failure, so the empty log
    // shows that the rows in the database were enough for this start.
    auto later = harness.makeService(QStringLiteral("/nonexistent/seed.json"));
    await(later->initialize());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(UsdaService, ASecondInitializeWhileSeedingAwaitsTheFirst)
{
    FoodServiceHarness harness;
    LogCapture log;
    bool secondDone = false;
    // The task starts running when it is called, so seeding is already under way when the waiter
    // makes its own call.
    auto first = harness.service().initialize();
    // Named, so its captures outlive the coroutine.
    const auto waiter = [&]() -> QCoro::Task<> {
        co_await harness.service().initialize();
        // The rows are there when the waiting call comes back.
        EXPECT_EQ(harness.raw().count(QStringLiteral("usda_foods")), 200);
        secondDone = true;
    };
    auto second = waiter();
    // Both tasks are awaited to the end before the locals they refer to go out of scope.
    await(std::move(first));
    await(std::move(second));
    EXPECT_TRUE(secondDone);
    // One loading line for two calls shows that the second joined the seeding under way and did
    // not start another.
    EXPECT_EQ(log.lines().count(QStringLiteral("Loading bundled USDA data...")), 1);
}

// One malformed seed file. The name becomes part of the test name, which gtest limits to letters,
// digits and underscores.
struct BadSeed {
    const char* name;
    QByteArray json;
};

class UsdaServiceBadSeed : public testing::TestWithParam<BadSeed> {};

// initialize is not called here: the search itself triggers the seeding, which fails and leaves no
// bundled rows. The one food from the server is then stored, so the second search finds it locally
// when the server answers 503.
TEST_P(UsdaServiceBadSeed, SeedsNothingLogsWhyAndStillAnswersFromCachedFoods)
{
    TempDir dir;
    const QString path = dir.write(QStringLiteral("seed.json"), GetParam().json);
    FoodServiceHarness harness(path);
    harness.answer(HttpResponse::json(FoodServiceHarness::foods({FoodServiceHarness::food(777, "Kohlrabi, raw", 27)})));
    LogCapture log;
    const QList<UsdaFoodResult> first = await(harness.service().searchFoods(QStringLiteral("kohlrabi"), 5));
    EXPECT_TRUE(anyLineStartsWith(log, QStringLiteral("Failed to load bundled USDA data: ")));
    EXPECT_EQ(harness.raw().scalar("SELECT COUNT(*) FROM usda_foods WHERE is_bundled = 1").toLongLong(), 0);
    EXPECT_EQ(idsOf(first), QList<qint64>{777});

    // The server is gone; the cached food still answers.
    harness.answer(HttpResponse::json("{}", 503));
    EXPECT_EQ(idsOf(await(harness.service().searchFoods(QStringLiteral("kohlrabi"), 5))), QList<qint64>{777});
}

// In AnElementWithoutFdcId the first food is sound, yet the test expects zero bundled rows: one
// bad element rejects the whole list, so no half-seeded table is left behind.
INSTANTIATE_TEST_SUITE_P(UsdaService, UsdaServiceBadSeed,
    testing::Values(BadSeed{"NotJson", R"([{"fdcId":1,"description":"Salt")"},
        BadSeed{"TopLevelObject", R"({"foods":[]})"},
        BadSeed{"AnElementWithoutFdcId", R"([{"fdcId":1,"description":"Salt"},{"description":"Pepper"}])"},
        BadSeed{"AFractionalFdcId", R"([{"fdcId":1.5,"description":"Salt"}])"},
        BadSeed{"ADescriptionThatIsANumber", R"([{"fdcId":1,"description":7}])"},
        BadSeed{"ServingSizeAsText", R"([{"fdcId":1,"description":"Salt","servingSize":"5 g"}])"},
        BadSeed{"NutrientsAsAList", R"([{"fdcId":1,"description":"Salt","nutrients":[1008,0]}])"},
        BadSeed{"ACategoryThatIsAList", R"([{"fdcId":1,"description":"Salt","foodCategory":["Spices"]}])"}),
    [](const testing::TestParamInfo<BadSeed>& info) { return std::string(info.param.name); });

TEST(UsdaService, AMissingSeedFileIsLoggedAndNothingIsSeeded)
{
    FoodServiceHarness harness(QStringLiteral("/nonexistent/seed.json"));
    LogCapture log;
    await(harness.service().initialize());
    EXPECT_TRUE(anyLineStartsWith(log, QStringLiteral("Failed to load bundled USDA data: cannot read ")));
    // A failed load still counts as initialized, so a missing file does not hold up later
    // searches.
    EXPECT_TRUE(harness.service().isInitialized());
    EXPECT_EQ(harness.raw().count(QStringLiteral("usda_foods")), 0);
}

TEST(UsdaService, AsksTheServerWithTheQueryAsTypedAndTheLimit)
{
    FoodServiceHarness harness;
    harness.answer(HttpResponse::json(FoodServiceHarness::foods({})));
    await(harness.service().searchFoods(QStringLiteral("  Kohl Rabi & co "), 20));
    const QList<test::HttpRequest> requests = harness.server().requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, QStringLiteral("/usda/search"));
    // The capitals and the spaces at both ends reach the server, and the ampersand is written as
    // %26. Left bare it would end the query item, and the rest of the text would be read as
    // another one.
    EXPECT_EQ(requests[0].query, QStringLiteral("query=%20%20Kohl%20Rabi%20%26%20co%20&limit=20"));
    EXPECT_EQ(requests[0].queryItem(u"query"), QStringLiteral("  Kohl Rabi & co "));
    EXPECT_TRUE(requests[0].header("authorization").isEmpty());
}

TEST(UsdaService, AFullLocalAnswerWithAGoodMatchAsksNoServer)
{
    FoodServiceHarness harness;
    // The seed list holds two butters: "Butter, salted" and "Butter, without salt".
    const QList<UsdaFoodResult> foods = await(harness.service().searchFoods(QStringLiteral("Butter "), 2));
    // Two butters fill the limit of 2, and the trailing space in the query does not spoil the
    // match.
    EXPECT_EQ(foods.size(), 2);
    EXPECT_EQ(harness.server().requestCount(), 0);

    // Fewer local foods than the limit: the server is asked even with an exact match first.
    harness.answer(HttpResponse::json(FoodServiceHarness::foods({})));
    const QList<UsdaFoodResult> more = await(harness.service().searchFoods(QStringLiteral("Butter"), 20));
    EXPECT_EQ(harness.server().requestCount(), 1);
    EXPECT_EQ(more.value(0).description, QStringLiteral("Butter, salted"));
}

TEST(UsdaService, ServerFoodsComeFirstOnceEachAndNeverPastTheLimit)
{
    FoodServiceHarness harness;
    // 1145 is also a seeded butter: it is listed once, at the server's place.
    harness.answer(HttpResponse::json(FoodServiceHarness::foods(
        {FoodServiceHarness::food(900001, "Butter, brown, homemade", 700), FoodServiceHarness::food(1145, "Butter, without salt", 717)})));
    const QList<UsdaFoodResult> foods = await(harness.service().searchFoods(QStringLiteral("butter"), 3));
    // The server's two foods take places 1 and 2. Of the local butters 1001 and 1145 only 1001 is
    // new, and it takes place 3.
    EXPECT_EQ(idsOf(foods), (QList<qint64>{900001, 1145, 1001}));

    // An answer that fills the limit leaves no room for the local exact match.
    FoodServiceHarness fresh;
    // A second harness is needed because the search above stored its foods, which would now count
    // among the local ones.
    fresh.answer(HttpResponse::json(FoodServiceHarness::foods({FoodServiceHarness::food(900002, "Butter, garlic", 650),
        FoodServiceHarness::food(900003, "Butter, herb", 640), FoodServiceHarness::food(900004, "Butter, sage", 640)})));
    EXPECT_EQ(idsOf(await(fresh.service().searchFoods(QStringLiteral("butter"), 3))), (QList<qint64>{900002, 900003, 900004}));
}

TEST(UsdaService, CachingMakesASeededRowAServerFood)
{
    FoodServiceHarness harness;
    harness.answer(HttpResponse::json(FoodServiceHarness::foods(
        {FoodServiceHarness::food(1001, "Butter, salted, from the server", 720, R"(,"brandOwner":null)")})));
    // Awaited only for its side effect: storing the server's food under an fdc_id that a seeded
    // row already holds.
    await(harness.service().searchFoods(QStringLiteral("butter"), 20));
    const QVariantList row
        = harness.raw().rows("SELECT description, is_bundled, nutrients_json, data_type FROM usda_foods WHERE fdc_id = 1001").value(0);
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("Butter, salted, from the server"));
    EXPECT_EQ(row.value(1).toLongLong(), 0);
    // The nutrient id is text because JSON object keys are strings, and 720 is written as a real,
    // with its decimal point.
    EXPECT_EQ(row.value(2).toString(), QStringLiteral(R"({"1008":720.0})"));
    // Every field is written as the food has it, empty ones included.
    EXPECT_FALSE(row.value(3).isValid());
}

TEST(UsdaService, KeepsOnlySoundValuesOfAServerAnswer)
{
    FoodServiceHarness harness;
    const QByteArray longText(600, 'x');
    QByteArray foods = "{\"foods\":[";
    for (int i = 0; i < 12; ++i) {
        if (i > 0)
            foods += ',';
        // Of the seven nutrient entries two are kept: 1003 has its id nested and its number under
        // value, and 1093 falls back to value because its amount is null. The others are dropped
        // for a missing amount, an id of 0 or below, a negative amount or an amount given as text.
        foods += QStringLiteral(R"({"fdcId":%1,"description":"Zqx food %1","foodCategory":"%2",
            "foodNutrients":[{"nutrient":{"id":1003},"value":5},{"nutrientId":1004},{"nutrientId":0,"amount":3},
            {"nutrientId":-1008,"amount":3},{"nutrientId":1008,"amount":-40},{"nutrientId":1079,"amount":"2"},
            {"nutrientId":1093,"amount":null,"value":12.5}]})")
                                        .arg(800000 + i)
                                        .arg(QString::fromLatin1(longText))
                                        .toUtf8();
    }
    foods += "]}";
    harness.answer(HttpResponse::json(foods));
    const QList<UsdaFoodResult> found = await(harness.service().searchFoods(QStringLiteral("zqx"), 10));
    ASSERT_EQ(found.size(), 10);
    // Foods past the limit are not stored either: the server offered twelve, but 200 seeded rows
    // plus 10 make 210.
    EXPECT_EQ(harness.raw().count(QStringLiteral("usda_foods")), 200 + 10);
    const UsdaFoodResult& food = found[0];
    // The category came in with 600 characters. Text that is too long is cut to the maximum and
    // does not cost the food its place.
    EXPECT_EQ(food.foodCategory->size(), UsdaFoodResult::kMaxTextLength);
    EXPECT_EQ(food.nutrients, (QMap<int, double>{{1003, 5.0}, {1093, 12.5}}));
}

// An answer that yields no foods, with the start of the log line expected for it.
struct ServerFault {
    const char* name;
    HttpResponse response;
    const char* logStart; // null: no line at all
};

class UsdaServiceServerFault : public testing::TestWithParam<ServerFault> {};

TEST_P(UsdaServiceServerFault, AnswersWithTheLocalFoods)
{
    // The deadline is set to 400 ms so that the stalled answer ends quickly; the message expected
    // for that case names it as 0.4 s.
    FoodServiceHarness harness(QString(), std::chrono::milliseconds(400));
    // Seeding has to finish before the log capture starts, or its own lines would break the check
    // for an empty log.
    await(harness.service().initialize());
    harness.answer(GetParam().response);
    LogCapture log;
    const QList<UsdaFoodResult> foods = await(harness.service().searchFoods(QStringLiteral("butter"), 20));
    EXPECT_EQ(idsOf(foods), (QList<qint64>{1001, 1145}));
    // The network layer itself sends a GET again once when a connection closes without an answer.
    EXPECT_GE(harness.server().requestCount(), 1);
    if (GetParam().logStart)
        EXPECT_TRUE(anyLineStartsWith(log, QString::fromUtf8(GetParam().logStart))) << log.lines().join(u'\n').toStdString();
    else
        EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
    // Nothing from a faulty answer is stored, so the 200 seeded foods are still the whole table.
    EXPECT_EQ(harness.raw().count(QStringLiteral("usda_foods")), 200);
}

// A 500 status and an answer without a foods member pass without a log line; the other cases leave
// one. In FiveMebibytes the body is valid JSON with an empty foods list, so only its size, 5 MiB
// against a bound of 4 MiB, makes it fail.
INSTANTIATE_TEST_SUITE_P(UsdaService, UsdaServiceServerFault,
    testing::Values(ServerFault{"Status500", HttpResponse::json(R"({"foods":[]})", 500), nullptr},
        ServerFault{"NoFoodsMember", HttpResponse::json(R"({"total":0})"), nullptr},
        ServerFault{"StallPastTheDeadline", HttpResponse::failing(HttpFailure::Stall),
            "Server search failed: The request timed out after 0.4 s"},
        ServerFault{"Garbage", HttpResponse::failing(HttpFailure::Garbage), "Server search failed: "},
        ServerFault{"BodyNotJson", HttpResponse::json("<html>busy</html>"), "Server search failed: "},
        ServerFault{"FoodsNotAList", HttpResponse::json(R"({"foods":{"fdcId":1}})"), "Server search failed: "},
        ServerFault{"AFoodWithoutId", HttpResponse::json(R"({"foods":[{"description":"Butter"}]})"),
            "Server search failed: a food has no integer fdcId"},
        ServerFault{"FiveMebibytes",
            HttpResponse::json(R"({"foods":[],"pad":")" + QByteArray(5 * 1024 * 1024, 'a') + "\"}"),
            "Server search failed: The answer from 127.0.0.1 is larger than 4 MiB"}),
    [](const testing::TestParamInfo<ServerFault>& info) { return std::string(info.param.name); });

TEST(UsdaService, APlainHttpFoodSearchAddressIsRefusedAndTheSearchAnswersLocally)
{
    FoodServiceHarness harness;
    // Built by hand to give it a plain http address, while it still uses the harness's database,
    // HTTP client and seed file.
    UsdaService service(UsdaDao(harness.database().db()), harness.http(), QStringLiteral("http://food.example.com"),
        FoodServiceHarness::seedFoodsPath());
    LogCapture log;
    const QList<UsdaFoodResult> foods = await(service.searchFoods(QStringLiteral("butter"), 20));
    EXPECT_EQ(idsOf(foods), (QList<qint64>{1001, 1145}));
    // The log is searched and not compared as a whole, because this service seeds itself during
    // the search and those lines are captured too.
    EXPECT_TRUE(log.lines().contains(QStringLiteral("Server search refused: the food-search address is not https")));
}

TEST(UsdaService, CancellingAbortsTheRequestInFlight)
{
    FoodServiceHarness harness;
    await(harness.service().initialize());
    harness.answer(HttpResponse::failing(HttpFailure::Stall));
    const CancelToken cancel = CancelToken::create();
    LogCapture log;
    auto search = harness.service().searchFoods(QStringLiteral("butter"), 20, cancel);
    // Cancelling before the request has reached the server would test a search that had sent
    // nothing, so the test waits for it first.
    ASSERT_TRUE(harness.server().waitForRequests(1));
    cancel.cancel();
    // Cancelling drops only the server's part: the task still finishes normally, with the local
    // butters.
    const QList<UsdaFoodResult> foods = await(std::move(search));
    EXPECT_EQ(idsOf(foods), (QList<qint64>{1001, 1145}));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("Server search failed: The request was cancelled")));
}

TEST(UsdaService, AStoredFoodWhoseNutrientsAreNoObjectComesBackWithoutNutrients)
{
    // A key that is not a number, or a value given as text, leaves the map empty, just as a list
    // or broken JSON does. The id is kept in each case, and the food is not marked uncertain.
    const struct {
        const char* json;
        QMap<int, double> expected;
    } cases[] = {
        {R"({"1008":52,"1003":0.3})", {{1008, 52.0}, {1003, 0.3}}},
        {R"([1008,52])", {}},
        {R"({"energy":52})", {}},
        {R"({"1008":"52"})", {}},
        {"not json", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        UsdaFood row;
        row.fdcId = 9;
        row.description = QStringLiteral("Apples, raw");
        row.nutrientsJson = QString::fromUtf8(c.json);
        const UsdaFoodResult food = UsdaFoodResult::fromDatabase(row);
        EXPECT_EQ(food.fdcId, 9);
        EXPECT_EQ(food.nutrients, c.expected);
        EXPECT_FALSE(food.isUncertain);
    }
}

TEST(UsdaService, CalculatesTheNutrientsOfAnAmountWithoutRounding)
{
    // Nutrients are held per 100, so an amount of 150 scales them by 1.5: 52 becomes 78 and 2.5
    // becomes 3.75.
    const NutritionData data = UsdaService::calculateNutrition({{1008, 52}, {1003, 2.5}}, 150);
    EXPECT_EQ(data, (NutritionData{.calories = 78, .protein = 3.75}));
    // With an amount of 0 the nutrients the food lists become 0, while those it does not list stay
    // unset.
    EXPECT_EQ(UsdaService::calculateNutrition({{1008, 52}, {1114, 1.5}}, 0), (NutritionData{.calories = 0, .vitaminD = 0}));
    // Every one of the 35 nutrients has its id.
    QMap<int, double> all;
    for (int id : {1008, 1003, 1005, 1004, 1079, 2000, 1258, 1257, 1292, 1293, 1093, 1092, 1087, 1089, 1090, 1091,
             1095, 1098, 1101, 1103, 1106, 1162, 1114, 1109, 1185, 1165, 1166, 1167, 1170, 1175, 1178, 1177, 1180,
             1253, 1051})
        all.insert(id, 1.0);
    const NutritionData full = UsdaService::calculateNutrition(all, 100);
    // An amount of 100 leaves each value at 1.0, so an id that maps to no field, or to a field
    // another id already fills, shows up as a field still unset.
    for (const auto& field : NutritionData::nutrientFields()) {
        SCOPED_TRACE(field.key);
        EXPECT_EQ(full.*field.member, 1.0);
    }
}

// The data type and category stay unset when null is passed, so a case can leave out what its food
// does not have.
UsdaFoodResult describedFood(const char* description, const char* dataType = nullptr, const char* category = nullptr)
{
    UsdaFoodResult food;
    food.description = QString::fromUtf8(description);
    if (dataType)
        food.dataType = QString::fromUtf8(dataType);
    if (category)
        food.foodCategory = QString::fromUtf8(category);
    return food;
}

TEST(UsdaService, ScoresByHeadWordsDataTypeExtraWordsAndFoodRules)
{
    // Where a sum is spelled out, its terms are the rules that apply. Goat milk gets 1.0 + 0.3 +
    // 0.15 - 0.6 - 0.2 = 0.65, far below the 1.45 of the dry, enriched spaghetti. The spinach
    // pasta loses 0.2 when the query is only spaghetti, giving 1.25, but loses nothing when the
    // query asks for spinach, giving 0.95.
    const struct {
        const char* query;
        UsdaFoodResult food;
        double expected;
    } cases[] = {
        {"milk", describedFood("Milk, whole, 3.25% milkfat, with added vitamin D", "SR Legacy", "Dairy and Egg Products"),
            1.53},
        {"olive oil", describedFood("Oil, olive, salad or cooking", "SR Legacy"), 0.95},
        {"milk", describedFood("Milk, goat, fluid", "SR Legacy"), 1.0 + 0.3 + 0.15 - 0.6 - 0.2},
        {"chicken broth", describedFood("Chicken, breast", "Branded"), 0.5 + 0.15 - 0.1 - 0.5},
        {"black pepper", describedFood("Peppermint, fresh", "Survey (FNDDS)"), 0.15 + 0.05 - 0.5},
        {"sugar", describedFood("Sugars, granulated", "SR Legacy"), 0.8 + 0.3 + 0.15 + 0.2},
        // A part after the head that is no state and no query word names another food.
        {"spaghetti", describedFood("Spaghetti, spinach, dry", "SR Legacy"), 1.0 + 0.3 + 0.15 - 0.2},
        {"spaghetti", describedFood("Spaghetti, dry, enriched", "SR Legacy"), 1.0 + 0.3 + 0.15},
        {"spinach spaghetti", describedFood("Spaghetti, spinach, dry", "SR Legacy"), 0.5 + 0.3 + 0.15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const QString q = QString::fromUtf8(c.query);
        // Sums of decimal fractions are not exact in binary, so the scores are compared within a
        // tolerance.
        EXPECT_NEAR(UsdaService::scoreMatch(q, UsdaService::queryWordsOf(q), c.food), c.expected, 1e-9);
    }
}

// Automatic matches over foods the server offers for queries the seed list has nothing for.
class UsdaServiceAutoMatch : public testing::Test {
protected:
    // Sets what the server answers, so it has to be called before the match that relies on it.
    void offer(std::initializer_list<QByteArray> foods) { m_harness.answer(HttpResponse::json(FoodServiceHarness::foods(foods))); }
    std::optional<UsdaFoodResult> match(const char* name)
    {
        return await(m_harness.service().autoMatchIngredient(QString::fromUtf8(name)));
    }
    // gtest builds a new fixture for each test, so foods stored or choices saved in one test are
    // not seen by the next.
    FoodServiceHarness m_harness;
};

TEST_F(UsdaServiceAutoMatch, FlagsWeakBestFoodsAndLogsOnlyVeryWeakOnes)
{
    // Two bounds are at work: a score under 0.4 marks the food uncertain, and a much lower one is
    // logged as well. So 0.5 - 0.1 = 0.4 is not flagged, 0.3 + 0.05 = 0.35 is flagged but not
    // logged, and 0.00 is both.
    const struct {
        const char* name;
        const char* query;
        QByteArray food;
        bool uncertain;
        bool logged;
    } cases[] = {
        // 0.5 for the head inside the query, minus 0.1 for a branded food: exactly 0.4.
        {"ExactlyTheBound", "q z", FoodServiceHarness::food(700001, "q", 10, R"(,"dataType":"Branded")"), false, false},
        // 0.3 for a shared word and 0.05 for survey data.
        {"BelowTheBound", "zqxw", FoodServiceHarness::food(700002, "yy, zq", 10, R"(,"dataType":"Survey")"), true, false},
        {"VeryWeak", "zqxv", FoodServiceHarness::food(700003, "Abc", 10), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        offer({c.food});
        // A new capture for each case, so a line logged by an earlier case cannot satisfy this
        // one.
        LogCapture log;
        const std::optional<UsdaFoodResult> food = match(c.query);
        ASSERT_TRUE(food);
        EXPECT_EQ(food->isUncertain, c.uncertain);
        EXPECT_EQ(anyLineStartsWith(log, QStringLiteral("USDA: No good match for ")), c.logged);
    }
    offer({FoodServiceHarness::food(700004, "Abc", 10)});
    LogCapture log;
    ASSERT_TRUE(match("zqxv"));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("USDA: No good match for \"zqxv\" (best: \"Abc\" score: 0.00)")));
}

TEST_F(UsdaServiceAutoMatch, TiesKeepTheEarlierFoodAndScoresOfMinusOneMatchNothing)
{
    // Both names have the query as their head and one extra part after it, so they score alike and
    // the order of the server's answer decides.
    offer({FoodServiceHarness::food(710001, "Zqxt, one"), FoodServiceHarness::food(710002, "Zqxt, two")});
    EXPECT_EQ(match("zqxt")->fdcId, 710001);

    // Broth, oil and flour rules against a food that is none of them, branded: below -1.
    offer({FoodServiceHarness::food(710003, "Zz", 10, R"(,"dataType":"Branded")")});
    // The server did offer a food, so the empty result comes from its score and not from an empty
    // list.
    EXPECT_FALSE(match("oil flour broth"));
}

// "spaghetti" took the spinach pasta, the shortest name holding the word, and a day's fibre with it.
TEST(UsdaService, APlainFoodNameMatchesThePlainFoodBeforeItsVariants)
{
    // Seeds from the ingredient list in the assets folder, so the ranking has to cope with the
    // variants that list holds.
    FoodServiceHarness harness(test::sourceDir() + QStringLiteral("/assets/data/common_ingredients.json"));
    for (const char* name : {"spaghetti", "macaroni", "lentils"}) {
        SCOPED_TRACE(name);
        const std::optional<UsdaFoodResult> food =
            await(harness.service().autoMatchIngredient(QString::fromUtf8(name)));
        ASSERT_TRUE(food);
        // The second comma part tells a plain food from a variant: "Spaghetti, dry, enriched"
        // splits into spaghetti, dry and enriched, and dry is a state. Spinach in that place would
        // name another food.
        const QStringList parts = food->description.toLower().split(QStringLiteral(", "));
        ASSERT_GE(parts.size(), 2) << food->description.toStdString();
        EXPECT_TRUE(QStringList({"dry", "cooked", "raw", "mature seeds"}).contains(parts[1]))
            << food->description.toStdString();
    }
}

TEST_F(UsdaServiceAutoMatch, ASavedChoiceWinsWithoutSearchingUntilItsFoodIsGone)
{
    offer({});
    // Seeding comes first so that food 1145 is in the table when the choice is saved.
    await(m_harness.service().initialize());
    // The name is saved with capitals and extra spaces but found as "sweet butter", so case and
    // spacing do not matter to the lookup.
    await(m_harness.service().saveIngredientMapping(1145, QStringLiteral("  Sweet   Butter ")));
    const std::optional<UsdaFoodResult> chosen = match("sweet butter");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->fdcId, 1145);
    EXPECT_FALSE(chosen->isUncertain);
    EXPECT_EQ(m_harness.server().requestCount(), 0);

    // With its food gone the choice no longer answers, and the match falls back to a search: the
    // request count goes from 0 to 1.
    m_harness.raw().exec(QStringLiteral("DELETE FROM usda_foods WHERE fdc_id = 1145"));
    const std::optional<UsdaFoodResult> searched = match("sweet butter");
    EXPECT_EQ(m_harness.server().requestCount(), 1);
    // The search may find nothing or some other food; only the deleted one must not come back.
    EXPECT_TRUE(!searched || searched->fdcId != 1145);
}

TEST(UsdaService, AFailingLocalTablePassesToTheCaller)
{
    FoodServiceHarness harness;
    await(harness.service().initialize());
    // Dropped after initialize, so that it is the search and not the seeding that meets the
    // missing table. Unlike a server fault this has no fallback, since the local foods are the
    // fallback.
    harness.raw().exec(QStringLiteral("DROP TABLE usda_foods"));
    EXPECT_ANY_THROW(await(harness.service().searchFoods(QStringLiteral("butter"), 10)));
}

} // namespace usda_service_test
} // namespace quillmere
