/*
 * Rescales the ingredient quantities written in a recipe step and leaves other numbers as they
 * stand. A step first yields a set of words naming the recipe's ingredients, then a regular
 * expression finds each candidate number or range, and a chain of checks decides from the
 * surrounding text whether it is a quantity. A candidate that fails a check, or cannot be parsed,
 * keeps its matched text. Accepted ranges and single amounts are worded by different rules.
 */
#include "services/ingredients/instruction_scaler.h"

#include "services/ingredients/amount_formatter.h"
#include "services/ingredients/ingredient_parser.h"
#include "services/ingredients/ingredient_scaler.h"
#include "services/ingredients/unit_words.h"
#include "utils/accent_folding.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <QSet>

#include <cmath>

namespace quillmere {

using namespace Qt::StringLiterals;

namespace {

const JsRegExp& leadingWordPattern()
{
    static const JsRegExp pattern(uR"(^([A-Za-zÀ-ÿ'’-]+))");
    return pattern;
}

// Yields the next word, single digit or stop mark. Commas and brackets are not matched, so a
// search passes over them.
const JsRegExp& walkPattern()
{
    static const JsRegExp pattern(uR"([A-Za-zÀ-ÿ'’-]+|\d|[.;:!?])");
    return pattern;
}

// Words after a number that make it a time, a temperature, a size or a share, never a quantity.
const QSet<QString>& measureWords()
{
    static const QSet<QString> words {
        u"min"_s, u"mins"_s, u"minute"_s, u"minutes"_s, u"sec"_s, u"secs"_s, u"second"_s,
        u"seconds"_s, u"hr"_s, u"hrs"_s, u"hour"_s, u"hours"_s, u"day"_s, u"days"_s,
        u"week"_s, u"weeks"_s, u"month"_s, u"months"_s, u"year"_s, u"years"_s, u"degree"_s,
        u"degrees"_s, u"fahrenheit"_s, u"celsius"_s, u"inch"_s, u"inches"_s, u"cm"_s,
        u"mm"_s, u"ft"_s, u"foot"_s, u"feet"_s, u"percent"_s,
    };
    return words;
}

// Words that describe an ingredient rather than name it; the head word is what steps repeat.
const QSet<QString>& descriptorWords()
{
    static const QSet<QString> words {
        u"fresh"_s, u"freshly"_s, u"dried"_s, u"frozen"_s, u"canned"_s, u"chopped"_s,
        u"diced"_s, u"minced"_s, u"sliced"_s, u"shredded"_s, u"grated"_s, u"crushed"_s,
        u"ground"_s, u"whole"_s, u"raw"_s, u"cooked"_s, u"boneless"_s, u"skinless"_s,
        u"organic"_s, u"large"_s, u"medium"_s, u"small"_s, u"extra"_s, u"virgin"_s,
        u"unsalted"_s, u"salted"_s, u"ripe"_s, u"peeled"_s, u"softened"_s, u"melted"_s,
        u"cold"_s, u"warm"_s, u"hot"_s, u"room"_s, u"temperature"_s, u"packed"_s,
        u"level"_s, u"heaping"_s, u"optional"_s, u"plus"_s, u"more"_s, u"about"_s,
        u"baking"_s, u"cooking"_s, u"pure"_s, u"light"_s, u"dark"_s, u"low"_s,
        u"reduced"_s, u"beaten"_s, u"divided"_s, u"separated"_s, u"seeded"_s,
        u"deseeded"_s, u"deveined"_s, u"drained"_s, u"rinsed"_s, u"trimmed"_s, u"halved"_s,
        u"quartered"_s, u"cubed"_s, u"julienned"_s, u"toasted"_s, u"roasted"_s,
        u"crumbled"_s, u"zested"_s, u"juiced"_s, u"mashed"_s, u"pitted"_s, u"cored"_s,
        u"stemmed"_s,
    };
    return words;
}

// Gives the other number of a word, so that a step may say "egg" where the list says "eggs". An
// "es" ending is ambiguous, hence two forms: "tomatoes" needs "tomato", while "olives" needs
// "olive". Wrong forms such as "oliv" go into the set too.
QStringList inflect(const QString& word)
{
    if (word.endsWith(u"ies") && word.size() > 3)
        return {word.chopped(3) + u'y'};
    if (word.endsWith(u"es") && word.size() > 2)
        return {word.chopped(2), word.chopped(1)};
    if (word.endsWith(u's') && word.size() > 1)
        return {word.chopped(1)};
    return {word + u's', word + u"es"_s};
}

// Collects one head word per line, plus its inflected forms. The head is the last piece of at
// least three letters that is not a descriptor, so "ground beef" gives "beef". A line without such
// a piece adds nothing.
QSet<QString> ingredientNameTokens(const QStringList& lines)
{
    QSet<QString> tokens;
    for (const QString& line : lines) {
        const QString folded = foldAccents(parseIngredient(line).ingredientName);
        QString head;
        qsizetype start = -1;
        // Runs one step past the end so that a word finishing the text is closed as well.
        for (qsizetype i = 0; i <= folded.size(); ++i) {
            const bool letter = i < folded.size() && folded[i] >= u'a' && folded[i] <= u'z';
            if (letter && start < 0) {
                start = i;
            } else if (!letter && start >= 0) {
                const QString piece = folded.sliced(start, i - start);
                if (piece.size() >= 3 && !descriptorWords().contains(piece))
                    head = piece;
                start = -1;
            }
        }
        if (head.isEmpty())
            continue;
        tokens.insert(head);
        for (const QString& variant : inflect(head))
            tokens.insert(variant);
    }
    return tokens;
}

// Looks for an ingredient among the next four words, giving up at a digit or stop mark, where
// another quantity or clause begins. For "large ripe tomatoes" the third word matches.
bool followedByIngredient(QStringView rest, const QSet<QString>& tokens)
{
    if (tokens.isEmpty())
        return false;
    qsizetype from = 0;
    for (int seen = 0; seen < 4; ++seen) {
        const auto match = walkPattern().exec(rest, from);
        if (!match)
            return false;
        const QString text = match->captured(0);
        const QChar first = text.front();
        if ((first >= u'0' && first <= u'9')
            || (text.size() == 1 && QStringView(u".;:!?").contains(first)))
            return false;
        const QString folded = foldAccents(text);
        if (folded.size() >= 3 && tokens.contains(folded))
            return true;
        from = match->capturedEnd(0);
    }
    return false;
}

// Steps read better with whole numbers: "4-6" when the upper end is whole or the span is wide,
// otherwise "~" and the upper end.
QString scaleRange(double low, double high, double factor)
{
    const double scaledLow = low * factor;
    const double scaledHigh = high * factor;
    // The tolerance absorbs floating-point error from scaling fractions such as thirds.
    const bool highWhole = std::fabs(scaledHigh - roundHalfAwayFromZero(scaledHigh)) < 1e-9;
    const double lower = roundHalfAwayFromZero(scaledLow);
    double upper = highWhole ? roundHalfAwayFromZero(scaledHigh) : std::floor(scaledHigh);
    // Rounding the low end up can pass the floored high end: 3 to 3.5 at factor 0.5 gives 2 and 1,
    // so the upper end is raised to 2.
    if (upper < lower)
        upper = lower;
    // 2 to 3 doubled gives "4-6"; at factor 1.5 the ends are 3 and 4.5, which gives "~4".
    if (highWhole || upper - lower > 2)
        return wholeNumberText(lower) + u'-' + wholeNumberText(upper);
    return u'~' + wholeNumberText(upper);
}

QStringView withoutLeadingSpacesAndTabs(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    return text.mid(i);
}

// What a quantity found in the step becomes; none keeps the matched text.
std::optional<QString> replacementFor(
    QStringView step, const JsMatch& match, const QSet<QString>& tokens, double factor)
{
    // A number straight after an opening bracket stays, as in "1 can (14 oz)".
    if (jsTrimEnd(step.first(match.capturedStart(0))).endsWith(u'('))
        return std::nullopt;

    const QStringView after = step.mid(match.capturedEnd(0));
    const QStringView rest = withoutLeadingSpacesAndTabs(after);
    // The degree and percent signs may follow spaces or tabs, but the colon must touch the number.
    if (rest.startsWith(u'°') || rest.startsWith(u'%') || after.startsWith(u':'))
        return std::nullopt;

    // Must come before the ingredient check: in "20 minutes until chicken is done" that check
    // would find "chicken" and scale the time.
    if (const auto word = leadingWordPattern().exec(rest);
        word && measureWords().contains(foldAccents(word->captured(1))))
        return std::nullopt;

    // Without a unit or a nearby ingredient, a number such as the one in "divide into 4 portions"
    // is left alone.
    if (!readUnitWord(rest) && !followedByIngredient(rest, tokens))
        return std::nullopt;

    if (match.hasCaptured(u"low")) {
        const auto low = parseAmount(match.captured(u"low"));
        const auto high = parseAmount(match.captured(u"high"));
        if (!low || !high)
            return std::nullopt;
        return scaleRange(*low, *high, factor);
    }
    const auto single = parseAmount(match.captured(u"single"));
    if (!single)
        return std::nullopt;
    return formatAmount(*single * factor);
}

} // namespace

const JsRegExp& stepQuantityPattern()
{
    // The lookbehind stops a match from starting inside a word, decimal or fraction. The range
    // comes before the single amount, since otherwise "2-3" would match as "2" alone. The first
    // raw literal ends at its own bracket, so the appended one closes the "low" group.
    static const JsRegExp pattern(uR"((?<![\w./])(?:(?<low>)"_s + quantityPatternText() + u')'
        + rangeJointPatternText() + u"(?<high>"_s + quantityPatternText() + u")|(?<single>"_s
        + quantityPatternText() + u"))"_s);
    return pattern;
}

QString scaleInstructionText(QStringView stepText, const QStringList& ingredientLines, double factor)
{
    // Factor 1 must skip the rewriting, because a range of 2 to 2.5 would still turn into "~2".
    if (factor == 1 || stepText.isEmpty())
        return stepText.toString();

    const QSet<QString> tokens = ingredientNameTokens(ingredientLines);
    // Match positions refer to the original step, so earlier replacements of another length do not
    // shift the context being checked.
    return stepQuantityPattern().replaceAll(stepText, [&](const JsMatch& match) {
        return replacementFor(stepText, match, tokens, factor).value_or(match.captured(0));
    });
}

} // namespace quillmere
