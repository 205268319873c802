#include "services/ingredients/ingredient_parser.h"

#include "services/ingredients/amount_formatter.h"
#include "services/ingredients/unit_words.h"
#include "utils/js_number.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <QStringList>

#include <cmath>
#include <span>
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

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Where the word of letters (and inner hyphens or apostrophes) at `from` ends.
qsizetype wordEnd(QStringView text, qsizetype from)
{
    qsizetype at = from;
    while (at < text.size()) {
        const QChar c = text[at];
        if (c.isLetter())
            ++at;
        else if ((c == u'-' || c == u'\'') && at > from && at + 1 < text.size() && text[at + 1].isLetter())
            ++at;
        else
            break;
    }
    return at;
}

// Whether `text` begins with `word` (any case) standing alone: white space, the end, or a
// character that no word holds comes next.
qsizetype startsWithWord(QStringView text, QStringView word)
{
    // The words are lower-case; most lines fail on the first letter, before any folding.
    if (text.size() < word.size() || (text[0].unicode() | 0x20) != word[0].unicode()
        || !text.startsWith(word, Qt::CaseInsensitive))
        return 0;
    if (word.size() < text.size() && (text[word.size()].isLetterOrNumber() || text[word.size()] == u'-'))
        return 0;
    return word.size();
}

// Words before the amount. "about", "~" and "up to" only say the amount is rough and go; a
// scant or heaped measure keeps its word as a note; "optional" becomes a note too.
struct LeadingWord {
    QStringView text;
    enum Kind { Rough, Qualifier, Optional } kind;
};
constexpr LeadingWord kLeadingWords[] = {
    {u"approximately", LeadingWord::Rough}, {u"approx.", LeadingWord::Rough}, {u"approx", LeadingWord::Rough},
    {u"about", LeadingWord::Rough}, {u"around", LeadingWord::Rough}, {u"roughly", LeadingWord::Rough},
    {u"up to", LeadingWord::Rough}, {u"~", LeadingWord::Rough}, {u"scant", LeadingWord::Qualifier},
    {u"heaped", LeadingWord::Qualifier}, {u"heaping", LeadingWord::Qualifier},
    {u"generous", LeadingWord::Qualifier}, {u"rounded", LeadingWord::Qualifier}, {u"level", LeadingWord::Qualifier},
    {u"optional:", LeadingWord::Optional}, {u"(optional)", LeadingWord::Optional}, {u"optional", LeadingWord::Optional},
};

// Words that stand between an amount and its unit: sizes stay before the name ("1 medium bunch
// chard" -> "medium chard"), qualifiers of the measure become a note ("cumin, heaped").
constexpr QStringView kSizeWords[] = {u"extra-large", u"extra large", u"small", u"medium", u"large", u"big",
    u"jumbo", u"thick", u"thin"};
constexpr QStringView kQualifierWords[] = {u"scant", u"heaped", u"heaping", u"generous", u"rounded", u"level",
    u"good", u"full"};

// Vague counts: the unit is read, the amount is none ("a few sprigs parsley").
constexpr QStringView kVagueCounts[] = {u"a couple of", u"a couple", u"a few", u"several", u"some"};

// Number words that open a line: "Two eggs", "One 14-ounce can tomatoes".
constexpr QStringView kNumberWords[] = {u"one", u"two", u"three", u"four", u"five", u"six", u"seven", u"eight",
    u"nine", u"ten", u"eleven", u"twelve"};

// Pieces counted after the food they belong to ("3 celery ribs", "4 bacon slices"); sticks and
// leaves are left out, since there the piece is what is bought ("cinnamon sticks", "bay leaves").
constexpr QStringView kPiecesAfterFood[] = {u"clove", u"rib", u"stalk", u"bulb", u"slice", u"sprig", u"head",
    u"ear", u"strip", u"rasher", u"wedge", u"piece"};
// Ribs of these are the meat, not a piece of it.
constexpr QStringView kRibsOfMeat[] = {u"pork", u"beef", u"lamb", u"veal", u"short", u"spare", u"back", u"prime",
    u"baby"};

// Units that a number joins with a hyphen into a size ("14-ounce", "1/4-inch").
bool isMeasure(const UnitWordAt& unit)
{
    static constexpr QStringView kMeasures[] = {u"oz", u"lb", u"g", u"kg", u"ml", u"l", u"cl", u"dl", u"inch", u"in",
        u"cm", u"mm", u"fl oz", u"cup", u"tbsp", u"tsp", u"pint", u"quart", u"gallon"};
    for (QStringView measure : kMeasures) {
        if (unit.canonical == measure)
            return true;
    }
    return false;
}

// The end of an amount as a second measure writes it ("5", "3½", "1 1/2", "2,5"), or -1.
qsizetype quantityEnd(QStringView text, qsizetype from)
{
    if (from >= text.size())
        return -1;
    if (isVulgarFraction(text[from]))
        return from + 1;
    qsizetype at = from;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    if (at == from)
        return -1;
    // "1 1/2" and "1/2".
    const auto fractionAfter = [&](qsizetype i) -> qsizetype {
        i = afterWhiteSpace(text, i);
        if (i >= text.size() || text[i] != u'/')
            return -1;
        i = afterWhiteSpace(text, i + 1);
        const qsizetype digits = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return i > digits ? i : -1;
    };
    if (at < text.size() && isJsWhiteSpace(text[at].unicode())) {
        qsizetype i = afterWhiteSpace(text, at);
        const qsizetype digits = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i > digits) {
            if (const qsizetype end = fractionAfter(i); end > 0)
                return end;
        }
    }
    if (const qsizetype end = fractionAfter(at); end > 0)
        return end;
    if (at + 1 < text.size() && (text[at] == u'.' || text[at] == u',') && isDigit(text[at + 1])) {
        at += 1;
        while (at < text.size() && isDigit(text[at]))
            ++at;
    }
    const qsizetype beforeFraction = afterWhiteSpace(text, at);
    if (beforeFraction < text.size() && isVulgarFraction(text[beforeFraction]))
        return beforeFraction + 1;
    return at;
}

qsizetype digitsEnd(QStringView text, qsizetype from)
{
    while (from < text.size() && isDigit(text[from]))
        ++from;
    return from;
}

// "\d+\s*/\s*\d+" from `at`, the digits before the slash already read up to `at`.
qsizetype slashFractionEnd(QStringView text, qsizetype at)
{
    at = afterWhiteSpace(text, at);
    if (at >= text.size() || text[at] != u'/')
        return -1;
    const qsizetype denominator = afterWhiteSpace(text, at + 1);
    const qsizetype end = digitsEnd(text, denominator);
    return end > denominator ? end : -1;
}

qsizetype amountAlternativeEnd(QStringView text, qsizetype from)
{
    if (from >= text.size())
        return -1;
    if (isVulgarFraction(text[from]))
        return from + 1;
    const qsizetype digits = digitsEnd(text, from);
    if (digits == from)
        return -1;
    // "1 1/2"
    if (digits < text.size() && isJsWhiteSpace(text[digits].unicode())) {
        const qsizetype second = afterWhiteSpace(text, digits);
        const qsizetype secondEnd = digitsEnd(text, second);
        if (secondEnd > second) {
            if (const qsizetype end = slashFractionEnd(text, secondEnd); end > 0)
                return end;
        }
    }
    if (digits + 1 < text.size() && isDigit(text[digits + 1])) {
        // "1.5"
        if (text[digits] == u'.')
            return digitsEnd(text, digits + 1);
        // "1,5" and "1,25", but not "1,000" or "1,2,3".
        if (text[digits] == u',') {
            const qsizetype end = digitsEnd(text, digits + 1);
            if (end - digits - 1 <= 2 && (end >= text.size() || text[end] != u','))
                return end;
        }
    }
    // "3/4"
    if (const qsizetype end = slashFractionEnd(text, digits); end > 0)
        return end;
    // "2", "1½", "1 ½"
    const qsizetype fraction = afterWhiteSpace(text, digits);
    if (fraction < text.size() && isVulgarFraction(text[fraction]))
        return fraction + 1;
    return digits;
}

// A second measure of the same quantity right after the first, in the other system:
// "/5oz", " / 187 g", "(283g)", "(2 sticks)".
QStringView withoutAlternateMeasure(QStringView rest)
{
    const bool slash = rest.startsWith(u'/');
    if (!slash && !rest.startsWith(u'('))
        return rest;
    const qsizetype quantity = afterWhiteSpace(rest, 1);
    const qsizetype end = quantityEnd(rest, quantity);
    if (end < 0)
        return rest;
    const qsizetype unitAt = afterWhiteSpace(rest, end);
    const auto unit = readUnitWord(rest.mid(unitAt), true);
    if (!unit)
        return rest;
    qsizetype after = unitAt + unit->length;
    if (!slash) {
        after = afterWhiteSpace(rest, after);
        if (after >= rest.size() || rest[after] != u')')
            return rest;
        ++after;
    }
    return trimmed(rest.mid(after));
}

// The upper end of a range, unless it reads as the fraction of a mixed number written with a
// hyphen ("1-1/2 cups" is one and a half).
void applyUpperEnd(ParsedIngredient& parsed, QStringView upperText)
{
    const std::optional<double> upper =
        upperText.contains(u',') ? parseAmount(upperText.toString().replace(u',', u'.')) : parseAmount(upperText);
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

// A size written before the unit: "(12-ounce)", "(15 oz)", "14-ounce", "1/4-inch-thick". Its end,
// or 0 when the rest does not open with one.
qsizetype sizePhraseEnd(QStringView rest)
{
    if (rest.startsWith(u'(')) {
        const qsizetype close = rest.indexOf(u')');
        if (close < 0)
            return 0;
        const QStringView inside = rest.sliced(1, close - 1);
        for (QChar c : inside) {
            if (isDigit(c) || isVulgarFraction(c))
                return close + 1;
        }
        return 0;
    }
    const qsizetype number = quantityEnd(rest, 0);
    if (number <= 0 || number >= rest.size() || rest[number] != u'-')
        return 0;
    qsizetype wordStop = number + 1;
    while (wordStop < rest.size() && rest[wordStop].isLetter())
        ++wordStop;
    const QStringView word = rest.sliced(number + 1, wordStop - number - 1);
    const auto unit = readUnitWord(word, true);
    if (!unit || unit->length != word.size() || !isMeasure(*unit))
        return 0;
    // The size runs on to the next white space: "1/4-inch-thick".
    while (wordStop < rest.size() && !isJsWhiteSpace(rest[wordStop].unicode()))
        ++wordStop;
    return wordStop;
}

// The unit after a hyphen that joins it to its number without a count: "13-ounce can" is 13 oz.
std::optional<UnitWordAt> hyphenatedMeasure(QStringView rest)
{
    if (!rest.startsWith(u'-'))
        return std::nullopt;
    qsizetype wordStop = 1;
    while (wordStop < rest.size() && rest[wordStop].isLetter())
        ++wordStop;
    const QStringView word = rest.sliced(1, wordStop - 1);
    auto unit = readUnitWord(word, true);
    if (!unit || unit->length != word.size() || !isMeasure(*unit))
        return std::nullopt;
    qsizetype end = wordStop;
    if (end < rest.size() && rest[end] == u'.')
        ++end;
    // "2-inch-thick slices" gives no count of the slices; leave it as it was written.
    if (end < rest.size() && !isJsWhiteSpace(rest[end].unicode()))
        return std::nullopt;
    unit->length = end;
    return unit;
}

// "3 celery ribs", "1 Garlic Clove, minced": the piece after one or two words of the food.
struct PieceAfterFood {
    QString unit;
    qsizetype foodEnd = 0;
    qsizetype pieceEnd = 0;
};

std::optional<PieceAfterFood> pieceAfterFood(QStringView rest)
{
    qsizetype at = 0;
    QStringView lastFoodWord;
    for (int words = 0; words < 2; ++words) {
        const qsizetype end = wordEnd(rest, at);
        if (end == at || end >= rest.size() || !isJsWhiteSpace(rest[end].unicode()))
            return std::nullopt;
        lastFoodWord = rest.sliced(at, end - at);
        const qsizetype next = afterWhiteSpace(rest, end);
        const auto unit = readUnitWord(rest.mid(next));
        if (unit) {
            bool piece = false;
            for (QStringView candidate : kPiecesAfterFood)
                piece = piece || unit->canonical == candidate;
            if (unit->canonical == u"rib") {
                for (QStringView meat : kRibsOfMeat)
                    piece = piece && lastFoodWord.compare(meat, Qt::CaseInsensitive) != 0;
            }
            if (!piece)
                return std::nullopt;
            return PieceAfterFood{unit->canonical, end, next + unit->length};
        }
        at = next;
    }
    return std::nullopt;
}

// The parts of a line as the measured reading splits them.
struct MeasuredLine {
    ParsedIngredient parsed;
    // What is left for the name, before the whole-line fallback; may be empty.
    QString rest;
};

// `lineStart` is set when the text is a whole line, where number words may open it.
MeasuredLine readMeasuredLine(const QString& full, bool lineStart)
{
    MeasuredLine out;
    ParsedIngredient& parsed = out.parsed;
    QStringView rest = full;
    QString before;
    QString note;

    // Words before the amount, at most a few of them ("Optional: about 2 cups").
    bool amountRead = false;
    const bool wordFirst = !rest.isEmpty() && !startsWithAmount(rest);
    for (int round = 0; round < 3 && wordFirst; ++round) {
        bool took = false;
        for (const LeadingWord& word : kLeadingWords) {
            if (rest.isEmpty() || (rest[0].unicode() | 0x20) != word.text[0].unicode())
                continue;
            const bool punctuated = !word.text.back().isLetter();
            const qsizetype length = !punctuated ? startsWithWord(rest, word.text)
                : rest.startsWith(word.text, Qt::CaseInsensitive) ? word.text.size() : 0;
            if (length == 0)
                continue;
            const QStringView after = rest.mid(afterWhiteSpace(rest, length));
            if (!startsWithAmount(after) && !after.startsWith(u'~'))
                continue;
            if (word.kind == LeadingWord::Qualifier)
                note += QStringLiteral(", ") + word.text.toString().toLower();
            else if (word.kind == LeadingWord::Optional)
                note += u" (optional)";
            rest = after;
            took = true;
            break;
        }
        if (!took)
            break;
    }

    bool oneByArticle = false;
    for (QStringView vague : wordFirst ? kVagueCounts : std::span<const QStringView>()) {
        const qsizetype length = startsWithWord(rest, vague);
        if (length == 0)
            continue;
        const QStringView after = rest.mid(afterWhiteSpace(rest, length));
        if (readUnitWord(after)) {
            rest = after;
            amountRead = true;
        }
        break;
    }
    if (!amountRead && wordFirst && (rest[0] == u'a' || rest[0] == u'A')
        && (rest.startsWith(u"a ", Qt::CaseInsensitive) || rest.startsWith(u"an ", Qt::CaseInsensitive))) {
        const QStringView after = rest.mid(afterWhiteSpace(rest, rest.indexOf(u' ')));
        if (startsWithAmount(after)) {
            rest = after;
        } else if (readUnitWord(after)) {
            rest = after;
            parsed.amount = 1;
            oneByArticle = true;
            amountRead = true;
        }
    }
    if (!amountRead && lineStart && !rest.isEmpty() && rest.front().isLetter()) {
        for (qsizetype n = 0; n < qsizetype(std::size(kNumberWords)); ++n) {
            const qsizetype length = startsWithWord(rest, kNumberWords[n]);
            if (length == 0 || length >= rest.size() || !isJsWhiteSpace(rest[length].unicode()))
                continue;
            parsed.amount = double(n + 1);
            rest = trimmed(rest.mid(length));
            amountRead = true;
            break;
        }
    }

    bool glued = false;
    if (!amountRead) {
        if (const auto match = readLeadingAmount(rest)) {
            const QStringView after = rest.mid(match->end);
            if (after.startsWith(u'%')) {
                // "2% milk": a share of fat, not an amount.
                out.rest = full;
                parsed.ingredientName = full;
                return out;
            }
            const QStringView amountText = match->amount;
            // "8 1/4-inch-thick slices": the fraction belongs to the size, the count is 8.
            const qsizetype space = amountText.indexOf(u' ');
            if (match->upper.isNull() && space > 0 && amountText.contains(u'/') && after.startsWith(u'-')
                && after.size() > 1 && after[1].isLetter()) {
                parsed.amount = parseAmount(amountText.first(space));
                rest = trimmed(rest.mid(afterWhiteSpace(rest, space)));
            } else {
                parsed.amount = parseAmount(amountText.contains(u',') ? decimalPoint(amountText.toString()) : amountText);
                if (!match->upper.isNull())
                    applyUpperEnd(parsed, match->upper);
                glued = !after.isEmpty() && after.front().isLetter() && !isJsWhiteSpace(rest[match->end - 1].unicode());
                rest = trimmed(after);
            }
            amountRead = true;
        }
    }

    // A size between the count and its unit: "1 (12-ounce) jar", "2 medium heads".
    if (parsed.amount && !oneByArticle) {
        if (const qsizetype size = sizePhraseEnd(rest); size > 0) {
            const QStringView after = rest.mid(afterWhiteSpace(rest, size));
            if (readUnitWord(after)) {
                before = rest.first(size).toString();
                rest = after;
            }
        } else {
            bool found = false;
            for (QStringView size : kSizeWords) {
                const qsizetype length = startsWithWord(rest, size);
                if (length == 0)
                    continue;
                const QStringView after = rest.mid(afterWhiteSpace(rest, length));
                if (readUnitWord(after)) {
                    before = rest.first(length).toString();
                    rest = after;
                }
                found = true;
                break;
            }
            for (QStringView qualifier : kQualifierWords) {
                if (found)
                    break;
                const qsizetype length = startsWithWord(rest, qualifier);
                if (length == 0)
                    continue;
                const QStringView after = rest.mid(afterWhiteSpace(rest, length));
                if (readUnitWord(after)) {
                    note += QStringLiteral(", ") + rest.first(length).toString().toLower();
                    rest = after;
                }
                break;
            }
        }
    }

    QString assembled;
    if (auto measure = parsed.amount ? hyphenatedMeasure(rest) : std::nullopt) {
        parsed.unit = measure->canonical;
        rest = withoutAlternateMeasure(trimmed(rest.mid(measure->length)));
    } else if (const auto unit = readUnitWord(rest, glued)) {
        parsed.unit = unit->canonical;
        QStringView after = rest.mid(unit->length);
        // "250g-300g": a range with the unit on both ends.
        if (parsed.amount && !parsed.upperAmount && !after.isEmpty()
            && (after.front() == u'-' || after.front() == u'–' || after.front() == u'—')) {
            const qsizetype upperAt = afterWhiteSpace(after, 1);
            const qsizetype upperEnd = quantityEnd(after, upperAt);
            if (upperEnd > 0) {
                const auto again = readUnitWord(after.mid(upperEnd), true);
                if (again && again->canonical == unit->canonical) {
                    applyUpperEnd(parsed, decimalPoint(after.sliced(upperAt, upperEnd - upperAt).toString()));
                    after = after.mid(upperEnd + again->length);
                }
            }
        }
        rest = withoutAlternateMeasure(trimmed(after));
    } else if (const auto piece = pieceAfterFood(rest)) {
        parsed.unit = piece->unit;
        assembled = rest.first(piece->foodEnd).toString();
        assembled += rest.mid(piece->pieceEnd);
        rest = assembled;
    }
    const QStringView head = rest.first(std::min<qsizetype>(4, rest.size()));
    if (head.startsWith(u"of ", Qt::CaseInsensitive) || head.startsWith(u"de ", Qt::CaseInsensitive)
        || head.startsWith(u"von ", Qt::CaseInsensitive))
        rest = trimmed(rest.mid(rest.indexOf(u' ') + 1));

    QString name = rest.toString();
    if (!name.isEmpty()) {
        if (!before.isEmpty())
            name = before + u' ' + name;
        if (!note.isEmpty()) {
            // A note of the measure goes before a note of the food: "cumin, heaped, toasted".
            const qsizetype comma = name.indexOf(u',');
            if (comma < 0)
                name += note;
            else
                name.insert(comma, note);
        }
    }
    out.rest = name;
    parsed.ingredientName = name.isEmpty() ? full : name;
    return out;
}

ParsedIngredient parseMeasuredLine(const QString& full)
{
    return readMeasuredLine(full, true).parsed;
}

QStringView withoutPluralS(QStringView word)
{
    if (word.size() > 3 && word.endsWith(u's') && !word.endsWith(u"ss"))
        return word.chopped(1);
    return word;
}

// "Juice of 1 lemon", "zest of 2 limes", "leaves from 4 sprigs thyme", "yolks of 3 eggs": the
// whole food is counted, but what is used names the ingredient ("lemon juice", "thyme leaves").
std::optional<ParsedIngredient> parsePartOfWhole(const QString& full)
{
    static constexpr QStringView kParts[] = {u"juice and zest", u"zest and juice", u"juice", u"zest", u"leaves",
        u"yolks", u"yolk", u"whites", u"white", u"seeds", u"flesh", u"pulp", u"rind", u"peel", u"kernels"};
    if (full.isEmpty() || !QStringView(u"jzlywsfprk").contains(full.front().toLower()))
        return std::nullopt;
    for (QStringView part : kParts) {
        if (!full.startsWith(part, Qt::CaseInsensitive))
            continue;
        QStringView after = QStringView(full).mid(part.size());
        qsizetype joint = 0;
        if (after.startsWith(u" of ", Qt::CaseInsensitive))
            joint = 4;
        else if (after.startsWith(u" from ", Qt::CaseInsensitive))
            joint = 6;
        else
            continue;
        ParsedIngredient parsed = readMeasuredLine(jsTrim(after.mid(joint)), false).parsed;
        if (!parsed.amount)
            return std::nullopt;
        const QStringView name = parsed.ingredientName;
        qsizetype noteAt = name.size();
        for (QChar stop : {QChar(u','), QChar(u'(')}) {
            if (const qsizetype at = name.indexOf(stop); at >= 0)
                noteAt = std::min(noteAt, at);
        }
        const QStringView fruit = trimmed(name.first(noteAt));
        if (fruit.isEmpty() || isDigit(fruit.front()))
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

// "Dark rum, 2 tablespoons", "Eggs, 3 large": the name first, the amount after a comma.
std::optional<ParsedIngredient> parseNameFirst(const QString& full)
{
    if (full.isEmpty() || !full.front().isLetter())
        return std::nullopt;
    const qsizetype comma = full.indexOf(u',');
    if (comma <= 0)
        return std::nullopt;
    const QStringView head = trimmed(QStringView(full).first(comma));
    for (QChar c : head) {
        if (isDigit(c) || isVulgarFraction(c))
            return std::nullopt;
    }
    const QString tail = jsTrim(QStringView(full).mid(comma + 1));
    if (!startsWithAmount(tail))
        return std::nullopt;
    MeasuredLine measured = readMeasuredLine(tail, false);
    if (!measured.parsed.amount)
        return std::nullopt;
    ParsedIngredient parsed = measured.parsed;
    parsed.ingredientName = head.toString();
    QStringView note = measured.rest;
    while (note.startsWith(u',') || (!note.isEmpty() && isJsWhiteSpace(note.front().unicode())))
        note = note.mid(1);
    if (!note.isEmpty())
        parsed.ingredientName += QStringLiteral(", ") + note.toString();
    return parsed;
}

} // namespace

std::optional<LeadingAmount> readLeadingAmount(QStringView text)
{
    const qsizetype end = amountAlternativeEnd(text, 0);
    if (end < 0)
        return std::nullopt;
    LeadingAmount out{text.first(end), {}, end};
    // "1-2", "1 – 2", then "2 to 3" and "1 or 2".
    qsizetype joint = afterWhiteSpace(text, end);
    if (joint < text.size() && (text[joint] == u'-' || text[joint] == u'–' || text[joint] == u'—')) {
        const qsizetype upper = afterWhiteSpace(text, joint + 1);
        if (const qsizetype upperEnd = amountAlternativeEnd(text, upper); upperEnd > 0) {
            out.upper = text.sliced(upper, upperEnd - upper);
            out.end = afterWhiteSpace(text, upperEnd);
            return out;
        }
    }
    if (joint > end && joint + 2 < text.size()) {
        const QStringView word = text.sliced(joint, 2);
        if ((word.compare(u"to", Qt::CaseInsensitive) == 0 || word.compare(u"or", Qt::CaseInsensitive) == 0)
            && isJsWhiteSpace(text[joint + 2].unicode())) {
            const qsizetype upper = afterWhiteSpace(text, joint + 2);
            if (const qsizetype upperEnd = amountAlternativeEnd(text, upper); upperEnd > 0) {
                out.upper = text.sliced(upper, upperEnd - upper);
                out.end = afterWhiteSpace(text, upperEnd);
                return out;
            }
        }
    }
    out.end = afterWhiteSpace(text, end);
    return out;
}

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

std::optional<double> parseAmount(QStringView input)
{
    // Most amounts are plain digits with at most one point: read them as they are.
    bool plain = !input.isEmpty() && input.size() < 16;
    bool point = false;
    for (QChar c : input) {
        if (c == u'.' && !point)
            point = true;
        else if (!isDigit(c))
            plain = false;
    }
    if (plain && !(point && input.size() == 1)) {
        const std::optional<double> number = readNumber(input);
        return number ? usableAmount(*number) : std::nullopt;
    }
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
    QString full = jsTrim(line);
    // "1⁄2": the fraction slash some sites set between the digits.
    if (full.contains(u'\u2044'))
        full.replace(u'\u2044', u'/');
    if (auto fromPart = parsePartOfWhole(full))
        return *std::move(fromPart);
    if (auto nameFirst = parseNameFirst(full))
        return *std::move(nameFirst);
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
