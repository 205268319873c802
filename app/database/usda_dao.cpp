/*
 * Keeps the cached foods, searches them, and stores which food belongs to an ingredient name. A
 * search has two stages: SQL narrows the table to a bounded set of rows that contain every query
 * word, then searchScore ranks those in memory and the caller's limit cuts the list. Mappings are
 * saved and looked up under the key from normalizeIngredientName, so both sides must use it to
 * meet. The two mapping reads share one join and one row reader, tied together by the column
 * prefixes.
 */
#include "database/usda_dao.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

#include "database/app_database.h"

namespace quillmere {

namespace {

// Caps the rows taken from SQL before ranking, so a search returns no more than this even for a
// larger limit.
constexpr int k_maxRanked = 200;

// Descriptions that name a brand or a restaurant rank behind plain foods.
constexpr std::array<QStringView, 36> k_brandWords = {u"kfc", u"mcdonald", u"wendy", u"burger king", u"chick-fil-a",
    u"chick_fil_a", u"taco bell", u"subway", u"denny", u"applebee", u"olive garden", u"popeye", u"arby", u"sonic",
    u"jack in the box", u"pizza hut", u"domino", u"papa john", u"campbell", u"kraft", u"general mills", u"kellogg",
    u"pillsbury", u"betty crocker", u"oscar mayer", u"hormel", u"jimmy dean", u"tyson", u"perdue", u"banquet",
    u"stouffer", u"lean cuisine", u"healthy choice", u"marie callender", u"fast food", u"restaurant"};

// Compiled once, on first use, and shared by name normalization and query splitting.
const QRegularExpression& whiteSpaceRun()
{
    static const QRegularExpression pattern(QStringLiteral("\\s+"));
    return pattern;
}

// A query word as a LIKE pattern that matches it literally anywhere.
QString containsPattern(QString word)
{
    // Backslashes must be doubled first, or the ones added for % and _ would be doubled in turn.
    // The word 2% becomes the pattern %2\%%, in which only the outer percent signs are wildcards.
    word.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    word.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    word.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + word + QLatin1Char('%');
}

// The main part of a description: "butter" for "butter, salted", or the whole text when there is
// no comma.
QString firstPart(const QString& description)
{
    const qsizetype comma = description.indexOf(QLatin1Char(','));
    return (comma < 0 ? description : description.left(comma)).trimmed();
}

} // namespace

// Forms the key for mappings: "  Olive   Oil " becomes "olive oil".
QString UsdaDao::normalizeIngredientName(const QString& name)
{
    return name.toLower().trimmed().replace(whiteSpaceRun(), QStringLiteral(" "));
}

// The bonuses and penalties add up. For the query "butter", a bundled "Butter, salted" gets -500
// for the prefix, -300 for the main part, -200 for being bundled and +7 for its 14 characters, so
// -993; a bundled "Butter" also gets the exact match and ends at -1997.
double UsdaDao::searchScore(const UsdaFood& food, const QString& query)
{
    const QString d = food.description.toLower();
    const QString first = firstPart(d);
    double score = 0;
    if (d == query)
        score = -1000;
    if (d.startsWith(query))
        score -= 500;
    if (first == query || first.startsWith(query))
        score -= 300;
    if (food.isBundled)
        score -= 200;
    // Applied once however many words match, and just large enough to cancel the prefix bonus.
    if (std::any_of(k_brandWords.begin(), k_brandWords.end(), [&](QStringView word) { return d.contains(word); }))
        score += 500;
    score += 0.5 * double(d.size());
    const qsizetype commas = d.count(QLatin1Char(','));
    // Two commas cost nothing, three cost 60 and each further one adds 20, which pushes very
    // detailed descriptions down.
    if (commas >= 3)
        score += 20.0 * double(commas);
    return score;
}

QCoro::Task<qint64> UsdaDao::upsertFood(UsdaFoodsCompanion food, DbContext context) const
{
    return m_db.upsert(std::move(food), std::nullopt, context);
}

QCoro::Task<void> UsdaDao::insertBundledFoods(QList<UsdaFoodsCompanion> foods, DbContext context) const
{
    return m_db.run([foods = std::move(foods)](SqliteConnection& c) {
        // One transaction matters here because hasBundledData is satisfied by a single bundled
        // row; a half-stored set would pass for a complete one.
        c.runInTransaction([&] {
            for (const UsdaFoodsCompanion& food : foods)
                c.upsert(UsdaFood::table(), food.toColumns(), nullptr, [&] { return food.toString(); });
        });
    }, context);
}

QCoro::Task<bool> UsdaDao::hasBundledData(DbContext context) const
{
    const QString sql = QStringLiteral("SELECT COUNT(fdc_id) FROM usda_foods WHERE is_bundled = 1");
    const QList<SqlValue> args{};
    const ResultSet rows = co_await m_db.customSelect(sql, args, context);
    co_return !rows.isEmpty() && sqlconv::readInteger(rows.front().at(0)).value_or(0) > 0;
}

QCoro::Task<QList<UsdaFood>> UsdaDao::searchLocalFoods(QString query, int limit, DbContext context) const
{
    const QString q = query.toLower().trimmed();
    // An empty query still splits into one empty word, so the WHERE clause is never left without a
    // condition; its pattern %% matches any text.
    const QStringList words = q.split(whiteSpaceRun());
    QStringList conditions;
    QList<SqlValue> args;
    // Each word adds one condition with two placeholders, so its pattern is appended twice. "olive
    // oil" gives four patterns, and the row cap follows as the fifth argument because LIMIT comes
    // last in the statement.
    for (const QString& word : words) {
        conditions.append(QStringLiteral(
            "(LOWER(description) LIKE ? ESCAPE '\\' OR LOWER(search_keywords) LIKE ? ESCAPE '\\')"));
        args.append(containsPattern(word));
        args.append(containsPattern(word));
    }
    args.append(qint64(k_maxRanked));
    // This order decides which matches survive the cap; a row cut off here is never scored.
    const QString sql = QStringLiteral("SELECT * FROM usda_foods WHERE ") + conditions.join(QStringLiteral(" AND "))
        + QStringLiteral(" ORDER BY is_bundled DESC, LENGTH(description) ASC LIMIT ?");
    const QList<UsdaFood> candidates = co_await m_db.select<UsdaFood>(sql, args, context);

    QList<std::pair<double, UsdaFood>> scored;
    for (const UsdaFood& food : candidates) {
        if (words.size() == 1) {
            // One word: a food whose main part (before the first comma) lacks it is a side match
            // ("Butter, salted" for salted).
            const QString d = food.description.toLower();
            // A description with a comma that matched only through its search keywords is dropped
            // here too. The startsWith test keeps foods for a query that itself contains the
            // comma, such as "butter,".
            if (d.contains(QLatin1Char(',')) && !firstPart(d).contains(q) && !d.startsWith(q))
                continue;
        }
        scored.append({searchScore(food, q), food});
    }
    // Stable, so foods with equal scores keep the order SQL gave them.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<UsdaFood> out;
    for (qsizetype i = 0; i < scored.size() && i < limit; ++i)
        out.append(scored[i].second);
    co_return out;
}

QCoro::Task<qint64> UsdaDao::saveMapping(qint64 fdcId, QString ingredientName, DbContext context) const
{
    auto mapping = IngredientUsdaMappingsCompanion::insert(normalizeIngredientName(ingredientName), fdcId);
    // Both are assigned an empty value, so the mapping is written without a gram weight or portion
    // text.
    mapping.gramsPer = std::optional<double>();
    mapping.portionDescription = std::optional<QString>();
    return m_db.upsert(std::move(mapping), std::nullopt, context);
}

namespace {

const QString k_mappingPrefix = QStringLiteral("m");
const QString k_foodPrefix = QStringLiteral("f");

// The where text goes into the statement as it is, so callers put placeholders in it and bind the
// names. The outer join keeps a mapping whose food is not cached.
QString mappingWithFoodSelect(const QString& where)
{
    return QStringLiteral("SELECT ") + IngredientUsdaMapping::table().selectColumns(k_mappingPrefix)
        + QStringLiteral(", ") + UsdaFood::table().selectColumns(k_foodPrefix)
        + QStringLiteral(" FROM ingredient_usda_mappings LEFT OUTER JOIN usda_foods"
                         " ON usda_foods.fdc_id = ingredient_usda_mappings.fdc_id WHERE ")
        + where;
}

MappingWithFood mappingWithFoodFrom(const ResultRow& row)
{
    MappingWithFood result{IngredientUsdaMapping::fromRow(row, k_mappingPrefix), std::nullopt};
    const auto foodColumns = UsdaFood::indexesIn(*row.columns(), k_foodPrefix);
    // Without a matching food the outer join fills every food column with NULL. The test relies on
    // the first food column never being NULL in a stored row.
    if (!isNull(row.at(foodColumns[0])))
        result.food = UsdaFood::fromRow(row, foodColumns);
    return result;
}

// Well below SQLite's bound-parameter limit.
constexpr qsizetype k_namesPerRead = 500;

} // namespace

QCoro::Task<std::optional<MappingWithFood>> UsdaDao::getMappingWithFood(QString ingredientName,
    DbContext context) const
{
    const QString sql = mappingWithFoodSelect(QStringLiteral("ingredient_usda_mappings.ingredient_name = ?"));
    const QList<SqlValue> args{normalizeIngredientName(ingredientName)};
    const ResultSet rows = co_await m_db.customSelect(sql, args, context);
    // No row means no saved choice, which differs from a result whose food is empty: there the
    // choice exists but its food is not cached.
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return mappingWithFoodFrom(rows.front());
}

QCoro::Task<QMap<QString, MappingWithFood>> UsdaDao::getMappingsWithFood(QStringList ingredientNames,
    DbContext context) const
{
    // Several given names can share a key: "Salt" and "salt " both go under "salt", which is
    // queried once and then handed back to both names.
    QMap<QString, QStringList> namesByKey;
    for (const QString& name : ingredientNames)
        namesByKey[normalizeIngredientName(name)].append(name);
    const QStringList keys = namesByKey.keys();

    QMap<QString, MappingWithFood> found;
    // 1200 keys are read as 500, 500 and 200; an empty list runs no query and gives an empty map.
    for (qsizetype start = 0; start < keys.size(); start += k_namesPerRead) {
        const QStringList chunk = keys.mid(start, k_namesPerRead);
        QStringList placeholders(chunk.size(), QStringLiteral("?"));
        const QString sql = mappingWithFoodSelect(
            QStringLiteral("ingredient_usda_mappings.ingredient_name IN (") + placeholders.join(QLatin1Char(',')) + u')');
        QList<SqlValue> args;
        args.reserve(chunk.size());
        for (const QString& key : chunk)
            args.append(key);
        const ResultSet rows = co_await m_db.customSelect(sql, args, context);
        for (const ResultRow& row : rows) {
            const MappingWithFood mapping = mappingWithFoodFrom(row);
            for (const QString& name : namesByKey.value(mapping.mapping.ingredientName))
                found.insert(name, mapping);
        }
    }
    co_return found;
}

} // namespace quillmere
