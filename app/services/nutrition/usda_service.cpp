/*
 * Finds foods for ingredient names and scales their nutrients to a weight. A search first tries to
 * seed the bundled foods, then reads the local table, and asks the server only when the local
 * answer is short or off the mark; server foods are written to the table before they are returned.
 * Automatic matching prefers a saved mapping, else it scores the search's candidates and marks a
 * weak winner as uncertain. The work runs in coroutines that the service may not outlive, so
 * members are used after an await only once a QPointer shows it still exists.
 */
#include "services/nutrition/usda_service.h"

#include "services/net/http_client.h"
#include "services/nutrition/usda_seed_asset.h"
#include "utils/async.h"
#include "utils/diagnostics.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <array>

namespace quillmere {

namespace {

void log(const QString& line)
{
    logLine(u"", line);
}

// The part before the first comma, or the whole text without one: "butter, salted" gives "butter".
// The caller lowercases first.
QString headOf(const QString& lowerDescription)
{
    const qsizetype comma = lowerDescription.indexOf(u',');
    return (comma < 0 ? lowerDescription : lowerDescription.left(comma)).trimmed();
}

// One-character pieces are dropped and repeats collapse, so "2 c flour" gives just "flour".
QSet<QString> wordsAtLeastTwo(const QString& text, const QRegularExpression& separators)
{
    QSet<QString> words;
    for (const QString& piece : text.split(separators, Qt::SkipEmptyParts)) {
        if (piece.size() >= 2)
            words.insert(piece);
    }
    return words;
}

// Matches inside words as well: "spice" is found in "spices, pepper, black". The comparison is
// case-sensitive, so callers pass lowercased text.
bool containsAny(const QString& text, std::initializer_list<const char16_t*> parts)
{
    return std::any_of(parts.begin(), parts.end(), [&text](const char16_t* part) {
        return text.contains(QStringView(part));
    });
}

// Unlike containsAny, the whole text has to be equal: "brown sugar" is not one of "sugar" and
// "white sugar".
bool isOneOf(const QString& text, std::initializer_list<const char16_t*> values)
{
    return std::any_of(values.begin(), values.end(), [&text](const char16_t* value) {
        return text == QStringView(value);
    });
}

// NutritionData field and its FoodData Central nutrient id.
struct NutrientId {
    NutritionData::Nutrient member;
    int id;
};

// Drives calculateNutrition: a nutrient without a row here is not calculated. The array size has
// to follow the number of rows, because a larger size would compile and leave entries with a null
// member pointer.
const std::array<NutrientId, 35> kNutrientIds = {{
    {&NutritionData::calories, 1008}, {&NutritionData::protein, 1003},
    {&NutritionData::carbohydrates, 1005}, {&NutritionData::fat, 1004}, {&NutritionData::fiber, 1079},
    {&NutritionData::sugar, 2000}, {&NutritionData::saturatedFat, 1258}, {&NutritionData::transFat, 1257},
    {&NutritionData::monounsaturatedFat, 1292}, {&NutritionData::polyunsaturatedFat, 1293},
    {&NutritionData::sodium, 1093}, {&NutritionData::potassium, 1092}, {&NutritionData::calcium, 1087},
    {&NutritionData::iron, 1089}, {&NutritionData::magnesium, 1090}, {&NutritionData::phosphorus, 1091},
    {&NutritionData::zinc, 1095}, {&NutritionData::copper, 1098}, {&NutritionData::manganese, 1101},
    {&NutritionData::selenium, 1103}, {&NutritionData::vitaminA, 1106}, {&NutritionData::vitaminC, 1162},
    {&NutritionData::vitaminD, 1114}, {&NutritionData::vitaminE, 1109}, {&NutritionData::vitaminK, 1185},
    {&NutritionData::vitaminB1, 1165}, {&NutritionData::vitaminB2, 1166}, {&NutritionData::vitaminB3, 1167},
    {&NutritionData::vitaminB5, 1170}, {&NutritionData::vitaminB6, 1175}, {&NutritionData::vitaminB12, 1178},
    {&NutritionData::folate, 1177}, {&NutritionData::choline, 1180}, {&NutritionData::cholesterol, 1253},
    {&NutritionData::water, 1051},
}};

// Words that scoreMatch does not count as extra words of a description. They still take part in
// its word matching.
const QSet<QString>& stopWords()
{
    static const QSet<QString> words = {"raw", "cooked", "fresh", "plain", "regular", "ns", "as", "to", "or",
        "with", "without", "and", "in", "of", "the", "nfs", "upc", "gtin"};
    return words;
}

// Words SR writes after a food's head for its state rather than for another food.
const QSet<QString>& stateWords()
{
    static const QSet<QString> words = {"raw", "cooked", "dry", "dried", "fresh", "frozen", "canned", "boiled",
        "baked", "roasted", "enriched", "unenriched", "uncooked", "plain", "regular", "prepared", "drained",
        "whole", "all-purpose", "without salt", "with salt", "without added salt", "with added salt",
        "ready-to-serve", "solids and liquids", "mature seeds", "granulated", "ground", "fluid", "nfs", "ns as to form"};
    return words;
}

// SR names a food "head, variant, state": a part after the head that names neither a state nor
// a word of the query makes another food ("Spaghetti, spinach, dry" for spaghetti).
bool namesAVariant(const QString& lowerDescription, const QSet<QString>& queryWords)
{
    // Only the part right after the head is judged, and as a whole: "spaghetti, cooked, enriched"
    // stops at "cooked" and is no variant. A part of several words passes only if the state list
    // has it in full, since the query words are single words.
    const QStringList parts = lowerDescription.split(u',', Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return false;
    const QString second = parts[1].trimmed();
    return !stateWords().contains(second) && !queryWords.contains(second);
}

// Takes the bytes as a QByteArray so that the worker's call holds its own reference to them; the
// parser itself only gets a view.
UsdaSeedAssetParseResult readAndParse(const QByteArray& json)
{
    return parseUsdaSeedAsset(json);
}

// The answer's foods, at most `limit`; an error text when the body or an element does not read.
struct [[nodiscard]] ServerFoodsResult {
    QList<UsdaFoodResult> foods;
    QString error;
};

ServerFoodsResult parseServerFoods(const QByteArray& body, int limit)
{
    const JsonParseResult parsed = parseJson(QByteArrayView(body));
    if (!parsed.ok())
        return {{}, parsed.error};
    if (!parsed.value.is_object())
        return {{}, QStringLiteral("the answer is not an object")};
    const Json* foods = jsonMember(parsed.value, "foods");
    // An answer without foods is a good, empty result, not an error.
    if (!foods || foods->is_null())
        return {};
    if (!foods->is_array())
        return {{}, QStringLiteral("\"foods\" is not a list")};
    ServerFoodsResult result;
    for (const Json& element : *foods) {
        // Checked before the element is read, so a faulty element beyond the limit cannot fail the
        // answer. One within the limit discards all the foods read so far.
        if (result.foods.size() >= limit)
            break;
        UsdaFoodJsonResult food = UsdaFoodResult::fromJson(element);
        if (!food.ok())
            return {{}, food.error};
        result.foods.append(std::move(*food.food));
    }
    return result;
}

} // namespace

UsdaService::UsdaService(UsdaDao dao, HttpClient& http, QString foodSearchBaseUrl, QString assetPath,
    std::chrono::milliseconds serverDeadline, QObject* parent)
    : QObject(parent)
    , m_dao(dao)
    , m_http(http)
    , m_foodSearchBaseUrl(std::move(foodSearchBaseUrl))
    , m_assetPath(std::move(assetPath))
    , m_serverDeadline(serverDeadline)
{
}

UsdaService::~UsdaService() = default;

// The compiled-in resource comes first; without it, the asset is looked for beside the executable.
QString UsdaService::defaultAssetPath()
{
    const QString resource = QStringLiteral(":/assets/data/common_ingredients.json");
    if (QFile::exists(resource))
        return resource;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/assets/data/common_ingredients.json");
}

// Runs the seeding once per service. The first caller does the work, callers arriving meanwhile
// wait for the signal, and later ones return at once.
QCoro::Task<> UsdaService::initialize()
{
    if (m_isInitialized)
        co_return;
    if (m_isInitializing) {
        co_await qCoro(this, &UsdaService::initializeFinished);
        co_return;
    }
    m_isInitializing = true;
    QPointer<UsdaService> self(this);
    try {
        co_await loadBundledData();
    } catch (...) {
        // A failed attempt also counts as initialized: it is not repeated, and the waiting callers
        // are released and carry on. Only the caller that started the seeding gets the exception.
        if (self) {
            m_isInitializing = false;
            m_isInitialized = true;
            Q_EMIT initializeFinished();
        }
        throw;
    }
    if (!self)
        co_return;
    // Both flags are settled before the signal, because a resumed waiter may call initialize again
    // and has to find the work finished.
    m_isInitializing = false;
    m_isInitialized = true;
    Q_EMIT initializeFinished();
}

// An unreadable file, a parse error or a failed insert is logged and ends the coroutine normally,
// so searches still work on whatever the table holds. An exception from the first query is not
// caught here and reaches initialize.
QCoro::Task<> UsdaService::loadBundledData()
{
    QPointer<UsdaService> self(this);
    const bool seeded = co_await m_dao.hasBundledData();
    if (seeded || !self)
        co_return;
    log(QStringLiteral("Loading bundled USDA data..."));
    QFile file(m_assetPath);
    if (!file.open(QIODevice::ReadOnly)) {
        log(QStringLiteral("Failed to load bundled USDA data: cannot read %1: %2").arg(m_assetPath, file.errorString()));
        co_return;
    }
    const QByteArray json = file.readAll();
    file.close();
    // The file is read on the calling thread; only the parsing moves to a worker, and the insert
    // starts back here.
    auto parsing = QtConcurrent::run(&readAndParse, json);
    UsdaSeedAssetParseResult parsed = co_await parsing;
    if (!self)
        co_return;
    if (!parsed.ok()) {
        log(QStringLiteral("Failed to load bundled USDA data: ") + parsed.error);
        co_return;
    }
    // Taken now because the rows are moved into the insert before the count is logged.
    const qsizetype count = parsed.rows.size();
    try {
        auto writing = m_dao.insertBundledFoods(std::move(parsed.rows));
        co_await writing;
    } catch (const std::exception& error) {
        log(QStringLiteral("Failed to load bundled USDA data: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    log(QStringLiteral("Loaded %1 bundled ingredients").arg(count));
}

// Gives at most the limit when the server contributes. Local rows are searched first, and they are
// also the answer whenever the server has nothing to add.
QCoro::Task<QList<UsdaFoodResult>> UsdaService::searchFoods(QString query, int limit, CancelToken cancel)
{
    QPointer<UsdaService> self(this);
    co_await initialize();
    if (!self)
        co_return {};
    auto localSearch = m_dao.searchLocalFoods(query, limit);
    const QList<UsdaFood> rows = co_await localSearch;
    QList<UsdaFoodResult> local;
    local.reserve(rows.size());
    for (const UsdaFood& row : rows)
        local.append(UsdaFoodResult::fromDatabase(row));
    if (!self)
        co_return local;

    // With a limit of 10, four local rows ask the server however well they fit. Ten rows ask it
    // only if none of the first three has a fitting head.
    const bool askServer = local.size() < limit || !hasGoodLocalMatch(query, local);
    if (!askServer)
        co_return local;
    auto serverSearch = searchServer(query, limit, cancel);
    const QList<UsdaFoodResult> server = co_await serverSearch;
    // searchServer reports a refused address, a failed request and an unreadable answer alike as
    // an empty list.
    if (server.isEmpty())
        co_return local;
    try {
        QList<UsdaFoodResult> merged;
        QSet<qint64> seen;
        // Server foods go first, so for an id in both lists the server's version is kept. With a
        // limit of 10, eight server foods and five local ones of which two are repeats, the result
        // is the eight plus the first two of the three new local foods.
        for (const QList<UsdaFoodResult>* list : std::array<const QList<UsdaFoodResult>*, 2>{&server, &local}) {
            for (const UsdaFoodResult& food : *list) {
                if (merged.size() >= limit)
                    break;
                if (seen.contains(food.fdcId))
                    continue;
                seen.insert(food.fdcId);
                merged.append(food);
            }
        }
        co_return merged;
    } catch (const std::exception& error) {
        log(QStringLiteral("Server search failed, using local only: ") + QString::fromUtf8(error.what()));
        co_return local;
    }
}

// Looks at the first three rows and accepts a head that begins with the query or the other way
// round: the head "butter" fits both "butt" and "butter unsalted".
bool UsdaService::hasGoodLocalMatch(const QString& query, const QList<UsdaFoodResult>& local)
{
    const QString q = query.toLower().trimmed();
    for (qsizetype i = 0; i < local.size() && i < 3; ++i) {
        const QString head = headOf(local[i].description.toLower());
        if (head == q || head.startsWith(q) || q.startsWith(head))
            return true;
    }
    return false;
}

QCoro::Task<QList<UsdaFoodResult>> UsdaService::searchServer(QString query, int limit, CancelToken cancel)
{
    QUrl url(m_foodSearchBaseUrl + QStringLiteral("/usda/search"));
    // Foods from here are cached for good, so only the service's own https address is asked;
    // plain http is left to the loopback test servers the address policy lets through.
    const bool loopbackTest = url.scheme() == u"http" && url.host() == u"127.0.0.1"
        && m_http.addressPolicy().admits(url.host(), url.port(), {QHostAddress(QHostAddress::LocalHost)});
    if (!url.isValid() || (url.scheme() != u"https" && !loopbackTest)) {
        log(QStringLiteral("Server search refused: the food-search address is not https"));
        co_return {};
    }
    QUrlQuery parameters;
    parameters.addQueryItem(QStringLiteral("query"), query);
    parameters.addQueryItem(QStringLiteral("limit"), QString::number(limit));
    url.setQuery(parameters);

    HttpRequest request = HttpRequest::get(url);
    request.deadline = m_serverDeadline;
    // A followed redirect could lead to an address that the scheme check above has not seen. A
    // redirect answer instead ends at the status check below.
    request.redirects = HttpRedirectMode::Manual;
    request.byteCap = HttpRequest::kApiByteCap;
    request.cancel = cancel;
    QPointer<UsdaService> self(this);
    auto sending = m_http.send(std::move(request));
    const HttpResult answer = co_await sending;
    if (!self)
        co_return {};
    if (answer.isError()) {
        log(QStringLiteral("Server search failed: ") + answer.errorText);
        co_return {};
    }
    if (answer.status != 200)
        co_return {};
    // Named, not a temporary in the awaited expression: GCC 12 frees such a lambda twice.
    auto parse = [body = answer.body, limit] { return parseServerFoods(body, limit); };
    // The lambda has its own copies of the body and the limit, so the worker does not depend on
    // this service while it parses.
    ServerFoodsResult parsed = co_await runOnWorker(std::move(parse));
    if (!self)
        co_return {};
    if (!parsed.error.isEmpty()) {
        log(QStringLiteral("Server search failed: ") + parsed.error);
        co_return {};
    }
    // Foods are written one after another, and the service is checked after each write because the
    // next one needs it. A failed write gives up the server's answer for this search, though the
    // foods before it have already been stored.
    try {
        for (const UsdaFoodResult& food : parsed.foods) {
            auto caching = cacheFoodResult(food);
            co_await caching;
            if (!self)
                co_return {};
        }
    } catch (const std::exception& error) {
        log(QStringLiteral("Server search failed: ") + QString::fromUtf8(error.what()));
        co_return {};
    }
    co_return parsed.foods;
}

// The reverse of UsdaFoodResult::fromDatabase: a new stored field has to be added to both. The
// isUncertain mark is left out, as it belongs to one match and not to the food. Write errors pass
// to searchServer, which catches them.
QCoro::Task<> UsdaService::cacheFoodResult(UsdaFoodResult food)
{
    UsdaFoodsCompanion row;
    row.fdcId = food.fdcId;
    row.description = food.description;
    row.dataType = food.dataType;
    row.brandName = food.brandName;
    row.brandOwner = food.brandOwner;
    row.servingSize = food.servingSize;
    row.servingSizeUnit = food.servingSizeUnit;
    row.householdServing = food.householdServingFullText;
    row.foodCategory = food.foodCategory;
    row.searchKeywords = food.searchKeywords;
    row.nutrientsJson = UsdaFoodResult::nutrientsJsonText(food.nutrients);
    // A seeded row of the same id becomes a server food from now on.
    row.isBundled = false;
    auto writing = m_dao.upsertFood(std::move(row));
    co_await writing;
}

QCoro::Task<std::optional<UsdaFoodResult>> UsdaService::autoMatchIngredient(QString ingredientName, CancelToken cancel)
{
    QPointer<UsdaService> self(this);
    auto lookup = m_dao.getMappingWithFood(ingredientName);
    const std::optional<MappingWithFood> saved = co_await lookup;
    // A saved mapping wins without being scored. One whose food is missing from the table falls
    // through to the search.
    if (saved && saved->food)
        co_return UsdaFoodResult::fromDatabase(*saved->food);
    if (!self)
        co_return std::nullopt;

    auto searching = searchFoods(ingredientName, 10, cancel);
    const QList<UsdaFoodResult> candidates = co_await searching;
    if (candidates.isEmpty())
        co_return std::nullopt;

    const QString q = ingredientName.toLower().trimmed();
    const QSet<QString> queryWords = queryWordsOf(q);
    // Scores can be negative, so the start lies below 0 to let a poor candidate still win. The
    // strict comparison keeps the earlier food on a tie, and bestFood points into candidates,
    // which must stay unchanged until the return.
    double best = -1;
    const UsdaFoodResult* bestFood = nullptr;
    for (const UsdaFoodResult& food : candidates) {
        const double score = scoreMatch(q, queryWords, food);
        if (score > best) {
            best = score;
            bestFood = &food;
        }
    }
    if (!bestFood)
        co_return std::nullopt;
    // From 0.4 up the food is returned as it is; below that it comes back marked uncertain. A
    // score of 0.3 is only marked, while one of 0.1 is also logged, yet that food is returned too.
    if (best >= 0.4)
        co_return *bestFood;
    if (best < 0.15) {
        log(QStringLiteral("USDA: No good match for \"%1\" (best: \"%2\" score: %3)")
                .arg(ingredientName, bestFood->description, QString::number(best, 'f', 2)));
    }
    co_return bestFood->copyWith(true);
}

// Reads the mappings for all the names in one call. A mapping without its food is left out of the
// result, so the caller has to expect missing names.
QCoro::Task<QMap<QString, UsdaFoodResult>> UsdaService::savedChoicesFor(QStringList ingredientNames)
{
    auto reading = m_dao.getMappingsWithFood(std::move(ingredientNames));
    const QMap<QString, MappingWithFood> saved = co_await reading;
    QMap<QString, UsdaFoodResult> foods;
    for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
        if (it->food)
            foods.insert(it.key(), UsdaFoodResult::fromDatabase(*it->food));
    }
    co_return foods;
}

// Errors are not caught here: the awaiting caller receives them and decides what a failed save
// means.
QCoro::Task<> UsdaService::saveIngredientMapping(qint64 fdcId, QString ingredientName)
{
    auto saving = m_dao.saveMapping(fdcId, std::move(ingredientName));
    co_await saving;
}

NutritionData UsdaService::calculateNutrition(const QMap<int, double>& nutrients, double grams)
{
    // Amounts are per 100 g: 717 kcal at 50 g gives 717 * 0.5 = 358.5, unrounded. A nutrient the
    // food does not list is left unset instead of being written as 0.
    const double factor = grams / 100.0;
    NutritionData data;
    for (const NutrientId& field : kNutrientIds) {
        const auto it = nutrients.constFind(field.id);
        if (it != nutrients.cend())
            data.*field.member = *it * factor;
    }
    return data;
}

// Splits on white space alone, whereas descriptions are split on commas too. The text has to be
// lowercased already, since the words are compared case-sensitively.
QSet<QString> UsdaService::queryWordsOf(const QString& query)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return wordsAtLeastTwo(query, whiteSpace);
}

// Adds up head match, word overlap, data source, variant, length and category. For "butter"
// against "Butter, salted" of type "SR Legacy": 1.0 for the head, 0.3 for the word, 0.15 for the
// source, minus 0.2 because "salted" names a variant, giving 1.25. The sum has no fixed range and
// serves for ranking and for the limits in autoMatchIngredient.
double UsdaService::scoreMatch(const QString& q, const QSet<QString>& queryWords, const UsdaFoodResult& food)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    const QString d = food.description.toLower();
    const QString head = headOf(d);
    const QSet<QString> descriptionWords = wordsAtLeastTwo(d, separators);

    double score = 0;
    // Ordered from the closest match to the loosest, and only the first that holds counts, so a
    // reordering would change the scores.
    if (d == q || head == q)
        score = 1.0;
    else if (head.contains(q))
        score = 0.8;
    else if (d.contains(q))
        score = 0.6;
    else if (q.contains(head))
        score = 0.5;

    // The share of query words found, worth up to 0.3; the check avoids dividing by zero. Either
    // word may contain the other: for "red onion" against "Onions, raw", "onion" is found in
    // "onions" and "red" is not, which adds 0.15.
    if (!queryWords.isEmpty()) {
        int counted = 0;
        for (const QString& word : queryWords) {
            const bool found = std::any_of(descriptionWords.begin(), descriptionWords.end(),
                [&word](const QString& dw) { return dw.contains(word) || word.contains(dw); });
            if (found)
                ++counted;
        }
        score += 0.3 * (double(counted) / double(queryWords.size()));
    }

    // At most one of these adjustments applies, and a food without a type gets none.
    const QString dataType = food.dataType.value_or(QString()).toLower();
    if (dataType.contains(u"sr legacy") || dataType.contains(u"foundation"))
        score += 0.15;
    else if (dataType.contains(u"survey"))
        score += 0.05;
    else if (dataType.contains(u"branded"))
        score -= 0.1;

    // The plain food before its variants: "spaghetti" is not the spinach one.
    const bool headIsQuery = head == q || head == q + u's' || head == q + QStringLiteral("es");
    // The head may also be the query's plural in "s" or "es". Both "spaghetti, dry" and
    // "spaghetti, spinach, dry" get 1.0 for their head, so this deduction is what separates them.
    if (headIsQuery && namesAVariant(d, queryWords))
        score -= 0.2;

    qsizetype extra = 0;
    for (const QString& word : descriptionWords) {
        if (!queryWords.contains(word) && word.size() >= 3 && !stopWords().contains(word))
            ++extra;
    }
    // Four extra words are free and each further one costs 0.02: seven cost 0.06. Long
    // descriptions thus lose mainly against near equals.
    if (extra > 4)
        score -= double(extra - 4) * 0.1 / 5.0;

    return score + categoryBonus(q, food);
}

// Corrects matches where shared words mislead. The rules are independent and their amounts add up;
// most depend on the query, so a food's bonus differs from one ingredient to the next. The query
// has to be lowercased and trimmed.
double UsdaService::categoryBonus(const QString& q, const UsdaFoodResult& food)
{
    const QString d = food.description.toLower();
    const QString c = food.foodCategory.value_or(QString()).toLower();
    double bonus = 0;

    // For "chicken broth", the food "chicken, roasted" gets 0.5 for its head and 0.15 for one of
    // two words. The deduction brings that 0.65 down to 0.15, below the limit for a certain match.
    if (containsAny(q, {u"broth", u"stock"}))
        bonus += containsAny(d, {u"broth", u"stock", u"soup"}) ? 0.2 : -0.5;

    // A query that names a plant or another animal skips the whole rule, so "goat milk" is not
    // turned away from goat's milk.
    if (q.contains(u"milk") && !containsAny(q, {u"coconut", u"almond", u"oat", u"soy", u"sheep", u"goat"})) {
        if (containsAny(d, {u"sheep", u"goat", u"buffalo", u"camel"}))
            bonus -= 0.6;
        // Applies independently of the deduction above: sheep's milk in a dairy category ends at
        // -0.6 + 0.1 = -0.5.
        if (d.contains(u"cow") || c.contains(u"dairy")
            || (d.contains(u"milk") && !d.contains(u"sheep") && !d.contains(u"goat")))
            bonus += 0.1;
    }

    const bool pepperQuery = isOneOf(q, {u"pepper", u"black pepper", u"ground pepper"})
        || (q.contains(u"pepper") && q.contains(u"spice"));
    // The exact names contain none of these words, so the exclusion only affects queries that
    // mention both pepper and spice.
    if (pepperQuery && !containsAny(q, {u"bell", u"chili", u"hot"})) {
        if (containsAny(d, {u"peppermint", u"bell pepper", u"sweet pepper"}))
            bonus -= 0.5;
        // "Spices, pepper, black" earns this through "spice", although it does not contain "black
        // pepper" in that order.
        if (containsAny(d, {u"spice", u"black pepper", u"ground"}))
            bonus += 0.2;
    }

    // Only these exact names count, so "chicken nuggets" can still match nuggets. Both amounts may
    // apply: a deli chicken breast gets -0.4 + 0.15 = -0.25.
    if (isOneOf(q, {u"chicken", u"shredded chicken", u"cooked chicken", u"chicken breast"})) {
        if (containsAny(d, {u"spread", u"nugget", u"patty", u"frankfurter", u"lunch meat", u"deli"}))
            bonus -= 0.4;
        if (containsAny(d, {u"breast", u"thigh", u"meat", u"roasted", u"grilled"}))
            bonus += 0.15;
    }

    // A query containing "ice" is left alone, otherwise "ice cream" would be steered away from ice
    // cream.
    if (q.contains(u"cream") && !q.contains(u"ice")) {
        if (containsAny(d, {u"ice cream", u"soda", u"candy", u"cookie", u"pie"}))
            bonus -= 0.5;
    }

    // The word must end the query or be followed by a space, so that "boiled eggs" is not taken
    // for an oil.
    if ((q.endsWith(u"oil") || q.contains(u"oil ")) && !d.contains(u"oil"))
        bonus -= 0.4;

    if (q.contains(u"flour") && !d.contains(u"flour"))
        bonus -= 0.3;

    // Exact names again: "brown sugar" gets no push towards granulated sugar.
    if (isOneOf(q, {u"sugar", u"white sugar", u"granulated sugar"})) {
        if (containsAny(d, {u"granulated", u"white sugar"}))
            bonus += 0.2;
        if (containsAny(d, {u"candy", u"cereal", u"beverage"}))
            bonus -= 0.3;
    }
    return bonus;
}

} // namespace quillmere

#include "moc_usda_service.cpp"
