#include "services/ingredients/ingredient_parser.h"

#include "services/ingredients/amount_formatter.h"
#include "services/ingredients/unit_words.h"
#include "utils/js_number.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"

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

bool isVulgarFraction(QChar c)
{
    for (const VulgarFraction& fraction : kVulgarFractions) {
        if (c == QChar(fraction.character))
            return true;
    }
    return false;
}

bool startsWithAmount(QStringView text)
{
    return !text.isEmpty() && ((text.front() >= u'0' && text.front() <= u'9') || isVulgarFraction(text.front()));
}

bool isAsciiWordCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

QStringView trimmed(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isJsWhiteSpace(text[from].unicode()))
        ++from;
    while (to > from && isJsWhiteSpace(text[to - 1].unicode()))
        --to;
    return text.sliced(from, to - from);
}

qsizetype afterWhiteSpace(QStringView text, qsizetype from)
{
    while (from < text.size() && isJsWhiteSpace(text[from].unicode()))
        ++from;
    return from;
}

// A word that opens the line before its amount: "about", "approx.", "~" only say that the
// amount is rough; "a" and "an" are articles, and before a unit they stand for one.
struct LeadingWord {
    qsizetype end = 0;
    bool article = false;
};

LeadingWord leadingWord(QStringView line)
{
    if (line.startsWith(u'~'))
        return {afterWhiteSpace(line, 1), false};
    if (!line.startsWith(u'a', Qt::CaseInsensitive))
        return {};
    struct Word {
        QStringView text;
        bool article;
    };
    static constexpr Word kWords[] = {{u"approximately", false}, {u"approx.", false},
        {u"approx", false}, {u"about", false}, {u"an", true}, {u"a", true}};
    for (const Word& word : kWords) {
        if (!line.startsWith(word.text, Qt::CaseInsensitive))
            continue;
        const qsizetype end = word.text.size();
        const bool spaced = end < line.size() && isJsWhiteSpace(line[end].unicode());
        if (spaced || word.text.endsWith(u'.'))
            return {afterWhiteSpace(line, end), word.article};
    }
    return {};
}

// Where "garlic cloves" ends in a rest that begins with it ("3 garlic cloves" counts cloves).
qsizetype garlicClovesEnd(QStringView rest)
{
    static constexpr QStringView kGarlic = u"garlic";
    static constexpr QStringView kClove = u"clove";
    if (!rest.startsWith(kGarlic, Qt::CaseInsensitive) || rest.size() == kGarlic.size()
        || !isJsWhiteSpace(rest[kGarlic.size()].unicode()))
        return 0;
    qsizetype at = afterWhiteSpace(rest, kGarlic.size());
    if (!rest.mid(at).startsWith(kClove, Qt::CaseInsensitive))
        return 0;
    at += kClove.size();
    if (at < rest.size() && (rest[at] == u's' || rest[at] == u'S'))
        ++at;
    return at < rest.size() && isAsciiWordCharacter(rest[at]) ? 0 : at;
}

// A second measure of the same quantity right after the first, in the other system:
// "/5oz", " / 187 g", "(283g)", "(2 sticks)".
const JsRegExp& alternateMeasurePattern()
{
    static const QString quantity = QStringLiteral(
        uR"((?:\d+\s+\d+\s*/\s*\d+|\d+\s*/\s*\d+|\d+(?:[.,]\d+)?(?:\s*[½¼¾⅓⅔⅛⅜⅝⅞⅙⅚⅕⅖⅗⅘])?|[½¼¾⅓⅔⅛⅜⅝⅞⅙⅚⅕⅖⅗⅘]))");
    static const QString unit = QStringLiteral("(?:") + unitAlternativesPatternText() + QStringLiteral(R"()\b\.?)");
    static const JsRegExp pattern(QStringLiteral(R"(^(?:/\s*)") + quantity + QStringLiteral(R"(\s*)") + unit
            + QStringLiteral(R"(|\(\s*)") + quantity + QStringLiteral(R"(\s*)") + unit + QStringLiteral(R"(\s*\)))"),
        JsRegExp::IgnoreCase);
    return pattern;
}

QStringView withoutAlternateMeasure(QStringView rest)
{
    if (!rest.startsWith(u'/') && !rest.startsWith(u'('))
        return rest;
    const auto alternate = alternateMeasurePattern().exec(rest);
    return alternate ? trimmed(rest.mid(alternate->capturedEnd(0))) : rest;
}

// The upper end of a range, unless it reads as the fraction of a mixed number written with a
// hyphen ("1-1/2 cups" is one and a half).
void applyUpperEnd(ParsedIngredient& parsed, QStringView upperText)
{
    const std::optional<double> upper = parseAmount(upperText);
    if (!parsed.amount || !upper)
        return;
    if (*upper > *parsed.amount)
        parsed.upperAmount = upper;
    else if (*upper < 1 && upperText.contains(u'/') && std::floor(*parsed.amount) == *parsed.amount)
        parsed.amount = *parsed.amount + *upper;
}

QString decimalPoint(QString amountText)
{
    return amountText.replace(u',', u'.');
}

ParsedIngredient parseMeasuredLine(const QString& full)
{
    ParsedIngredient parsed;
    QStringView rest = full;

    const LeadingWord lead = leadingWord(rest);
    bool oneByArticle = false;
    if (lead.end > 0) {
        const QStringView after = rest.mid(lead.end);
        if (startsWithAmount(after)) {
            rest = after;
        } else if (lead.article && ingredientUnitPattern().test(after)) {
            rest = after;
            parsed.amount = 1;
            oneByArticle = true;
        }
    }

    if (!oneByArticle) {
        if (const auto match = ingredientAmountPattern().exec(rest)) {
            parsed.amount = parseAmount(decimalPoint(match->captured(1)));
            if (match->hasCaptured(2))
                applyUpperEnd(parsed, match->captured(2));
            rest = trimmed(rest.mid(match->capturedEnd(0)));
        }
    }

    QString assembled;
    if (const auto unit = ingredientUnitPattern().exec(rest)) {
        parsed.unit = canonicalUnit(unit->captured(0));
        rest = withoutAlternateMeasure(trimmed(rest.mid(unit->capturedEnd(0))));
    } else if (const qsizetype end = garlicClovesEnd(rest); end > 0) {
        parsed.unit = QStringLiteral("clove");
        assembled = rest.first(6).toString();
        assembled += rest.mid(end);
        rest = assembled;
    }

    const QStringView head = rest.first(std::min<qsizetype>(4, rest.size()));
    if (head.startsWith(u"of ", Qt::CaseInsensitive) || head.startsWith(u"de ", Qt::CaseInsensitive)
        || head.startsWith(u"von ", Qt::CaseInsensitive))
        rest = trimmed(rest.mid(rest.indexOf(u' ') + 1));

    parsed.ingredientName = rest.isEmpty() ? full : rest.toString();
    return parsed;
}

QStringView withoutPluralS(QStringView word)
{
    if (word.size() > 3 && word.endsWith(u's') && !word.endsWith(u"ss"))
        return word.chopped(1);
    return word;
}

// "Juice of 1 lemon" and "zest of 2 limes" measure the fruit but name what is used: the name
// becomes "lemon juice", "lime zest", with any note after it kept.
std::optional<ParsedIngredient> parseJuiceOrZest(const QString& full)
{
    if (!full.startsWith(u'j', Qt::CaseInsensitive) && !full.startsWith(u'z', Qt::CaseInsensitive))
        return std::nullopt;
    static constexpr QStringView kParts[] = {
        u"juice and zest", u"zest and juice", u"juice", u"zest"};
    for (QStringView part : kParts) {
        if (!full.startsWith(part, Qt::CaseInsensitive))
            continue;
        QStringView after = QStringView(full).mid(part.size());
        if (!after.startsWith(u" of ", Qt::CaseInsensitive))
            return std::nullopt;
        ParsedIngredient parsed = parseMeasuredLine(jsTrim(after.mid(4)));
        if (!parsed.amount)
            return std::nullopt;
        const QStringView name = parsed.ingredientName;
        qsizetype noteAt = name.size();
        for (QChar stop : {QChar(u','), QChar(u'(')}) {
            if (const qsizetype at = name.indexOf(stop); at >= 0)
                noteAt = std::min(noteAt, at);
        }
        const QStringView fruit = trimmed(name.first(noteAt));
        if (fruit.isEmpty())
            return std::nullopt;
        const qsizetype lastWord = fruit.lastIndexOf(u' ') + 1;
        QString named = fruit.first(lastWord).toString();
        named += withoutPluralS(fruit.mid(lastWord));
        named += u' ' + part.toString().toLower();
        const QStringView note = trimmed(name.mid(noteAt));
        if (!note.isEmpty())
            named += (note.startsWith(u',') ? QString() : QStringLiteral(" ")) + note.toString();
        parsed.ingredientName = named;
        return parsed;
    }
    return std::nullopt;
}

} // namespace

const JsRegExp& ingredientAmountPattern()
{
    // Group 1 is the amount, group 2 the upper end of a range. A comma reads as a decimal point
    // only before one or two digits that no further digit or comma follows ("1,5" but not
    // "1,000" or "1,2,3"). An amount never ends in white space, so " to " can follow it.
    static const QString amount = QStringLiteral(
        uR"([½¼¾⅓⅔⅛⅜⅝⅞⅙⅚⅕⅖⅗⅘]|\d+\s+\d+\s*/\s*\d+|\d+\.\d+|\d+,\d{1,2}(?![\d,])|\d+\s*/\s*\d+|\d+(?:\s*[½¼¾⅓⅔⅛⅜⅝⅞⅙⅚⅕⅖⅗⅘])?)");
    static const JsRegExp pattern(QStringLiteral("^(") + amount
            + QStringLiteral(uR"()(?:(?:\s*[-–—]\s*|\s+(?:to|or)\s+)()") + amount + QStringLiteral(R"())?\s*)"),
        JsRegExp::IgnoreCase);
    return pattern;
}

QString cleanUnitWord(QStringView word)
{
    QString cleaned = word.toString().toLower();
    cleaned.remove(u'.');
    return jsTrim(cleaned);
}

QString canonicalUnit(QStringView word)
{
    QString cleaned = cleanUnitWord(word);
    UnitSpelling spelling = findUnitSpelling(cleaned);
    return spelling.canonical.isEmpty() ? cleaned : std::move(spelling.canonical);
}

const JsRegExp& ingredientUnitPattern()
{
    // A hyphen after the word makes it part of a name ("2 rib-eye steaks").
    static const JsRegExp pattern(
        QStringLiteral("^(") + unitAlternativesPatternText() + QStringLiteral(R"()\b(?!-)\.?)"),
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
    if (auto fromFruit = parseJuiceOrZest(full))
        return *std::move(fromFruit);
    return parseMeasuredLine(full);
}

QString ParsedIngredient::amountText() const
{
    if (!amount)
        return {};
    QString text = formatAmount(*amount);
    if (upperAmount && !text.isEmpty())
        text += u'-' + formatAmount(*upperAmount);
    return text;
}

QString ParsedIngredient::toString() const
{
    QStringList parts;
    if (const QString written = amountText(); !written.isEmpty())
        parts.append(written);
    if (unit)
        parts.append(*unit);
    if (!ingredientName.isEmpty())
        parts.append(ingredientName);
    return parts.join(u' ');
}

} // namespace quillmere
