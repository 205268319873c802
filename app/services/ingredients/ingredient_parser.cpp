#include "services/ingredients/ingredient_parser.h"

#include "services/ingredients/amount_formatter.h"
#include "utils/js_number.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <QHash>
#include <QStringList>

#include <cmath>
#include <limits>

namespace quillmere {

namespace {

// The first vulgar fraction of this list that a text contains decides its value; thirds and
// sixths are the three-decimal values that the rest of the amount code rounds against.
struct VulgarFraction {
    char16_t character;
    double value;
};
constexpr VulgarFraction kVulgarFractions[] = {
    {u'½', 0.5},   {u'¼', 0.25},  {u'¾', 0.75},  {u'⅓', 0.333}, {u'⅔', 0.666},
    {u'⅛', 0.125}, {u'⅜', 0.375}, {u'⅝', 0.625}, {u'⅞', 0.875}, {u'⅙', 0.166},
    {u'⅚', 0.833}, {u'⅕', 0.2},   {u'⅖', 0.4},   {u'⅗', 0.6},   {u'⅘', 0.8},
};

const QHash<QString, QString>& unitAliases()
{
    static const QHash<QString, QString> aliases = [] {
        const char* const pairs[][2] = {
            {"c", "cup"},           {"cups", "cup"},         {"tbsp", "tbsp"},
            {"tablespoon", "tbsp"}, {"tablespoons", "tbsp"}, {"tbs", "tbsp"},
            {"tsp", "tsp"},         {"teaspoon", "tsp"},     {"teaspoons", "tsp"},
            {"oz", "oz"},           {"ounce", "oz"},         {"ounces", "oz"},
            {"lb", "lb"},           {"lbs", "lb"},           {"pound", "lb"},
            {"pounds", "lb"},       {"g", "g"},              {"gram", "g"},
            {"grams", "g"},         {"kg", "kg"},            {"kilogram", "kg"},
            {"kilograms", "kg"},    {"ml", "ml"},            {"milliliter", "ml"},
            {"milliliters", "ml"},  {"l", "l"},              {"liter", "l"},
            {"liters", "l"},        {"pt", "pint"},          {"pts", "pint"},
            {"pint", "pint"},       {"pints", "pint"},       {"qt", "quart"},
            {"qts", "quart"},       {"quart", "quart"},      {"quarts", "quart"},
            {"gal", "gallon"},      {"gallon", "gallon"},    {"gallons", "gallon"},
        };
        QHash<QString, QString> table;
        for (const auto& pair : pairs)
            table.insert(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
        return table;
    }();
    return aliases;
}

QString normalizeUnit(QStringView word)
{
    const QString cleaned = cleanUnitWord(word);
    const auto found = unitAliases().constFind(cleaned);
    return found != unitAliases().constEnd() ? *found : cleaned;
}

// Reads a number the way a decimal floating-point parser does: optional sign, digits with an
// optional fraction and exponent, or the words NaN and Infinity. Those two are passed on so that
// the sums below go wrong visibly and the final guard drops them.
std::optional<double> readNumber(QStringView text)
{
    QStringView body = text;
    const bool negative = body.startsWith(u'-');
    if (negative || body.startsWith(u'+'))
        body = body.mid(1);
    if (body == u"NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (body == u"Infinity")
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    return parseDecimal(text);
}

double numberOr(QStringView text, double fallback)
{
    return readNumber(text).value_or(fallback);
}

// Whether a value may leave parseAmount: later code rounds amounts and uses them as counts.
std::optional<double> usableAmount(double value)
{
    if (!std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

// Every slash with the white space around it becomes a bare slash ("1 / 2" -> "1/2").
QString tightenSlashes(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'/') {
            while (!out.isEmpty() && isJsWhiteSpace(out.back().unicode()))
                out.chop(1);
            out += u'/';
            while (i + 1 < text.size() && isJsWhiteSpace(text[i + 1].unicode()))
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QList<QStringView> splitAtWhiteSpace(QStringView text)
{
    QList<QStringView> pieces;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || isJsWhiteSpace(text[i].unicode());
        if (space && start >= 0) {
            pieces.append(text.sliced(start, i - start));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return pieces;
}

double pieceValue(QStringView piece)
{
    const qsizetype slash = piece.indexOf(u'/');
    if (slash < 0)
        return numberOr(piece, 0);
    if (piece.indexOf(u'/', slash + 1) >= 0)
        return 0;
    const double numerator = numberOr(piece.first(slash), 0);
    const double denominator = numberOr(piece.mid(slash + 1), 1);
    return denominator == 0 ? 0 : numerator / denominator;
}

} // namespace

const JsRegExp& ingredientAmountPattern()
{
    static const JsRegExp pattern(
        uR"(^([½¼¾⅓⅔⅛⅜⅝⅞⅙⅚⅕⅖⅗⅘]|\d+\s+\d+\s*/\s*\d+|\d+\.\d+|\d+\s*/\s*\d+|\d+\s*[½¼¾⅓⅔⅛⅜⅝⅞⅙⅚⅕⅖⅗⅘]?)\s*)",
        JsRegExp::IgnoreCase);
    return pattern;
}

QString cleanUnitWord(QStringView word)
{
    QString cleaned = word.toString().toLower();
    cleaned.remove(u'.');
    return jsTrim(cleaned);
}

const JsRegExp& ingredientUnitPattern()
{
    static const JsRegExp pattern(
        uR"(^(cups?|c\.?|tbsps?|tablespoons?|tbs?\.?|tsps?|teaspoons?|ozs?|ounces?|lbs?|pounds?|g|grams?|kg|kilograms?|ml|milliliters?|l|liters?|pts?|pints?|qts?|quarts?|gal|gallons?|pinch|dash|cloves?|heads?|bunche?s?|cans?|packages?|pkgs?|boxes?|bags?|jars?|bottles?|slices?|pieces?|stalks?|sprigs?|leaves?|tazas?|cucharadas?|cda|cdta|cucharaditas?|pizca|dientes?|cabezas?|manojos?|latas?|paquetes?|rebanadas?|piezas?|entero|tassen?|esslöffel|el|teelöffel|tl|prise|spritzer|zehen?|köpfe?|bund|dosen?|packungen?|scheiben?|stück|ganz)\b\.?)",
        JsRegExp::IgnoreCase);
    return pattern;
}

std::optional<double> parseAmount(QStringView input)
{
    const QString text = jsTrim(input);
    if (text.isEmpty())
        return std::nullopt;

    // One pass over the text finds, of the fractions it holds, the earliest in the list.
    const VulgarFraction* fraction = nullptr;
    qsizetype at = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() < u'¼')
            continue;
        for (const VulgarFraction& candidate : kVulgarFractions) {
            if (text[i] == QChar(candidate.character) && (!fraction || &candidate < fraction)) {
                fraction = &candidate;
                at = i;
            }
        }
    }
    if (fraction) {
        if (text.size() == 1)
            return fraction->value;
        const double whole = numberOr(jsTrim(QStringView(text).first(at)), 0);
        return usableAmount(whole + fraction->value);
    }

    const QString tight = tightenSlashes(text);
    if (!tight.contains(u'/')) {
        const std::optional<double> number = readNumber(tight);
        return number ? usableAmount(*number) : std::nullopt;
    }

    double sum = 0;
    for (QStringView piece : splitAtWhiteSpace(tight))
        sum += pieceValue(piece);
    if (!(sum > 0))
        return std::nullopt;
    return usableAmount(sum);
}

ParsedIngredient parseIngredient(QStringView line)
{
    const QString full = jsTrim(line);
    ParsedIngredient parsed;

    QString rest = full;
    if (const auto match = ingredientAmountPattern().exec(full); match && !match->captured(1).isEmpty()) {
        parsed.amount = parseAmount(match->captured(1));
        rest = jsTrim(QStringView(full).mid(match->capturedEnd(0)));
    }

    if (const auto unit = ingredientUnitPattern().exec(rest)) {
        parsed.unit = normalizeUnit(unit->captured(0));
        rest = jsTrim(QStringView(rest).mid(unit->capturedEnd(0)));
    }

    const QString lower = rest.left(4).toLower();
    if (lower.startsWith(u"of ") || lower.startsWith(u"de ") || lower.startsWith(u"von "))
        rest = jsTrim(QStringView(rest).mid(rest.indexOf(u' ') + 1));

    parsed.ingredientName = rest.isEmpty() ? full : rest;
    return parsed;
}

QString ParsedIngredient::toString() const
{
    QStringList parts;
    if (amount) {
        const QString written = formatAmount(*amount);
        if (!written.isEmpty())
            parts.append(written);
    }
    if (unit)
        parts.append(*unit);
    if (!ingredientName.isEmpty())
        parts.append(ingredientName);
    return parts.join(u' ');
}

} // namespace quillmere
