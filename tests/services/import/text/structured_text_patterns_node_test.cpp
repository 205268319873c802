/*
 * Compares the project's JavaScript-style regular expressions with a real JavaScript engine, run
 * through node. Patterns, corpus lines and units are encoded as arrays of UTF-16 units and sent in
 * one request; the script answers with matches, lower-cased lines and unit findings. The test then
 * computes the same in C++ and compares position by position, so the arrays must keep their order
 * from request to answer. It is skipped where node is absent and fails where the fixture records
 * are missing.
 */
#include <gtest/gtest.h>

#include "services/import/text/recipe_line_classifier.h"
#include "support/data_paths.h"
#include "support/node_oracle.h"
#include "utils/js_regexp.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

// Every pattern of the line classifier, the caption titles and the text parser, written as the
// rules give them, matched by the JavaScript engine and by ours over lines of real recipes (the
// fixture pages' reference records) and a few awkward ones; matches and groups must agree.
namespace text_patterns_node_test {

using quillmere::JsMatch;
using quillmere::JsRegExp;

struct PatternCase {
    const char* name;
    const char16_t* source;
    // Letters as the JavaScript RegExp constructor takes them; flagsOf reads the same string for
    // our side. The script adds "g" itself, which matchAll requires.
    const char* flags;
};

const PatternCase kPatterns[] = {
    // List markers, rules, embeds and headings of the parse.
    {"Bullet", uR"(^[\-\*•◦▪]\s+)", ""},
    {"Number", uR"(^\d+[\.\)]\s+)", ""},
    {"EmptyCheckbox", uR"(^\[\s?\]\s+)", ""},
    {"Checkbox", uR"(^\[\s?[xX]?\]\s*)", ""},
    {"Rule", uR"(^[-=_]{3,}$)", ""},
    {"WikiImage", uR"(^!\[\[.*\]\]$)", ""},
    {"SubHeading", uR"(^#{2,6}\s+)", ""},
    {"MarkdownTitle", uR"(^#{1,2}\s+(.+)$)", ""},
    // Section headers.
    {"IngredientHeader1", uR"(^#{1,6}\s*\S{0,3}\s*ingredients?\s*:?\s*$)", "im"},
    {"IngredientHeader2", uR"(^\*{0,2}ingredients?\*{0,2}\s*:?\s*$)", "im"},
    {"IngredientHeader3", uR"(^ingredients?\s*:?\s*$)", "im"},
    {"IngredientHeader4", uR"(^ingredients?\b[\w\s,'&()/-]{0,40}:?\s*$)", "im"},
    {"IngredientHeader5", uR"(^what\s+you'?ll?\s+need\s*:?\s*$)", "im"},
    {"IngredientHeader6", uR"(^you'?ll?\s+need\s*:?\s*$)", "im"},
    {"IngredientHeader7", uR"(^shopping\s+list\s*:?\s*$)", "im"},
    {"IngredientHeader8", uR"(^for\s+the\s+[\w\s,'&()/-]{1,40}?:?\s*$)", "im"},
    {"InstructionHeader1", uR"(^#{1,6}\s*\S{0,3}\s*(instructions?|directions?|method|steps?|preparation|how\s+to\s+make|procedure)\s*:?\s*$)", "im"},
    {"InstructionHeader2", uR"(^\*{0,2}(instructions?|directions?|method|steps?)\*{0,2}\s*:?\s*$)", "im"},
    {"InstructionHeader3", uR"(^(instructions?|directions?|method|steps?|preparation|how\s+to\s+make|to\s+make|procedure)\s*:?\s*$)", "im"},
    {"NotesHeader1", uR"(^#{1,6}\s*\S{0,3}\s*(notes?|tips?|variations?|chef'?s?\s+notes?|cook'?s?\s+notes?)\s*:?\s*$)", "im"},
    {"NotesHeader2", uR"(^(notes?|tips?|variations?)\s*:?\s*$)", "im"},
    // Metadata.
    {"NutritionWords", uR"(\b(macros?|nutrition|calor(?:ie|y)|kcal|protein|carbs?|fat|sugar|sodium)\b)", ""},
    {"ServingsWordFirst", uR"((?:^|[\s(])(?:serves?|servings?|yields?|makes?|portions?)\s*:?\s*(\d+(?:\s*-\s*\d+)?))", "i"},
    {"ServingsNumberFirst", uR"((?:^|[\s(])(\d+(?:\s*-\s*\d+)?)\s*(?:serves?|servings?|portions?)\b)", "i"},
    {"ServingsValue", uR"(^\s*(\d+(?:\s*-\s*\d+)?))", ""},
    {"PrepTime", uR"((?:prep(?:aration)?\s*(?:time)?)\s*:?\s*(\d+)\s*(minutes?|mins?|hours?|hrs?))", "i"},
    {"CookTime", uR"((?:cook(?:ing)?\s*(?:time)?)\s*:?\s*(\d+)\s*(minutes?|mins?|hours?|hrs?))", "i"},
    {"TotalTime", uR"((?:total\s*(?:time)?|time)\s*:?\s*(\d+)\s*(minutes?|mins?|hours?|hrs?))", "i"},
    // Markdown cleaning.
    {"Bold", uR"(\*\*([^*]+)\*\*)", ""},
    {"Italic", uR"(\*([^*]+)\*)", ""},
    {"DoubleUnderscore", uR"(__([^_]+)__)", ""},
    {"Underscore", uR"(_([^_]+)_)", ""},
    {"WikiLink", uR"(\[\[([^\]|]+)(?:\|[^\]]+)?\]\])", ""},
    {"Link", uR"(\[([^\]]+)\]\([^)]+\))", ""},
    {"CodeSpan", uR"(`([^`]+)`)", ""},
    {"ImageEmbed", uR"(!\[.*?\][\[(].*?[\])])", ""},
    {"LeadingEmoji", uR"(^(?:[\u{1F300}-\u{1F9FF}\u{2600}-\u{27BF}\u{FE0F}\u{200D}]+\s*))", "u"},
    // Line classification.
    {"WhiteSpaceRun", uR"(\s+)", ""},
    {"NonWord", uR"([^\w])", ""},
    {"Duration", uR"(\d+\s*(minutes?|mins?|hours?|hrs?|seconds?|secs?))", ""},
    {"Temperature", uR"(\d+\s*°?\s*[FCfc])", ""},
    {"SecondClause", uR"([.;,]\s+[A-Z])", ""},
    {"LeadingDigit", uR"(^\d)", ""},
    {"LeadingFraction", uR"(^\d+/\d+)", ""},
    {"Fraction", uR"(\d+/\d+)", ""},
    {"SentenceBreak", uR"(\.\s+[A-Z])", ""},
    {"OnlyDigits", uR"(^\d+$)", ""},
    {"OnlyNumbersAndPunctuation", uR"(^[\d\s\.\,\-\/\(\)]+$)", ""},
    {"AsciiLetter", uR"([a-zA-Z])", ""},
    {"BareNumber", uR"(^\d+\.?$)", ""},
    {"LeadingCountWord", uR"(^(a|an|one|two|three|four|five|six|seven|eight|half)\s)", "i"},
    {"SentenceBreakInside", uR"([.!?]\s+\S)", ""},
    // Caption titles.
    {"InstagramQuote", uR"((?:^|\b)\w[\w.]*\s+on\s+Instagram:\s*["""\u201C]([^"""\u201D]+)["""\u201D])", "i"},
    {"EmojiTail", uR"([\u{1F000}-\u{1FFFF}].*)", "u"},
    {"AccountPrefix", uR"(^(?:@\w[\w.]*|[\w.][\w.]*\s+on\s+(?:Instagram|TikTok|Pinterest))\s*[:\-–]\s*["""\u201C]?(.+))", "i"},
    {"PrefixedTitleEnd", uR"([.!?]\s|[\u{1F000}-\u{1FFFF}]|(?:Dough|Ingredients|Instructions|Directions|Recipe|Save this|Makes?\s+\d))", "iu"},
    {"SurroundingQuotes", uR"(^["""\u201C]|["""\u201D]$)", ""},
    {"SectionLabel", uR"((?:Dough|Batter|Filling|Sauce|Frosting|Glaze|Topping|Ingredients|Instructions|Directions|Recipe|Method|Steps)\s*:)", "i"},
    {"LeadInEnd", uR"([\u{1F000}-\u{1FFFF}]|[.!?]\s|Save this|They.re\s|And so\s|So easy|So good|Makes?\s+\d)", "iu"},
    {"TrailingPlatform", uR"(\s*[|–—]\s*(Instagram|TikTok|Pinterest|YouTube).*$)", "i"},
    {"OnPlatform", uR"(\s*on\s+(Instagram|TikTok|Pinterest).*$)", "i"},
    {"LeadingPlatform", uR"(^(Instagram|TikTok|Pinterest)\s*[|–—:]\s*)", "i"},
    {"Hashtag", uR"(#\w+)", ""},
    {"Mention", uR"(@\w+)", ""},
};

// Lines that the fixture records lack: emoji runs and tails, white space of other kinds, long s.
const char16_t* const kAwkwardLines[] = {
    u"\U0001F34B\U0001F34B Lemon tart \U0001F34B",
    u"\u2615\uFE0F Coffee \U0001F469\u200D\U0001F373 time",
    u"chef.anna on Instagram: \u201CLemon tart \U0001F34B with cream\u201D",
    u"@chefanna: Crispy potatoes \u017Fave this. Ingredients below",
    u"Sunday \U0001F1EC\U0001F1E7 roast, they\u2019re \U00020000 so good",
    u"\uFEFFIngredients",
    u"\u00A0- 2\u00A0cups flour\u00A0",
    u"## \U0001F958 Ingredients:",
    u"1\u00BD cups \u017Fugar, \u212Aelvin",
    u"Serves 4 \u2013 6 \u2022 Prep time: 1 hour",
    u"\u017Fteps: \u017Ferves 4",
    u"![](dish.png) **1 cup** [[Pasta Dough|my dough]] `x` _a_ __b__",
    u"\U0001F000\U0001FFFF\U0001F300\U0001F9FF\U0001FA00",
};

// Numbers instead of text let unpaired surrogates through, which UTF-8 cannot carry; a pattern
// without the "u" flag may split a pair. U+1F34B becomes 55356, 57163.
QJsonArray unitsOf(const QString& s)
{
    QJsonArray a;
    for (QChar c : s)
        a.append(int(c.unicode()));
    return a;
}

QStringList corpus()
{
    QStringList lines;
    QDirIterator it(quillmere::test::fixturesDir() + QStringLiteral("/web-pages"), {QStringLiteral("*.json")},
                    QDir::Files, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths.append(it.next());
    // QDirIterator promises no order. Sorting gives a line the same index on each run over the
    // same fixtures, and failure messages cite that index.
    paths.sort();
    for (const QString& path : paths) {
        QFile file(path);
        // A file that does not open is passed over here; the minimum line count in the test
        // catches a fixture set that is largely missing.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
        lines.append(record.value("title").toString());
        for (const char* key : {"ingredients", "instructions_list"}) {
            // A missing key gives an empty array and adds no lines, whereas a missing title still
            // adds an empty line.
            for (const QJsonValue& line : record.value(key).toArray())
                lines.append(line.toString());
        }
    }
    for (const char16_t* line : kAwkwardLines)
        lines.append(QString::fromUtf16(line));
    return lines;
}

// A letter without a branch here is ignored on our side but still reaches node, so a new flag in
// the table needs a new branch, or the two engines run different patterns. "iu" sets two flags.
JsRegExp::Flags flagsOf(const char* flags)
{
    JsRegExp::Flags f;
    for (const char* p = flags; *p; ++p) {
        if (*p == 'i')
            f |= JsRegExp::IgnoreCase;
        if (*p == 'm')
            f |= JsRegExp::Multiline;
        if (*p == 'u')
            f |= JsRegExp::Unicode;
    }
    return f;
}

// Every match of one line as [index, whole match, group 1, ...], groups as UTF-16 units.
QJsonArray ourMatches(const JsRegExp& re, const QString& line)
{
    QJsonArray matches;
    for (const JsMatch& m : re.matchAll(line)) {
        QJsonArray match{int(m.index())};
        // The bound is inclusive because groupCount leaves out group 0, the whole match. A group
        // that took no part becomes null, as enc makes of undefined, and so differs from one that
        // matched an empty string and becomes an empty array.
        for (int g = 0; g <= m.groupCount(); ++g)
            match.append(m.hasCaptured(g) ? QJsonValue(unitsOf(m.captured(g))) : QJsonValue());
        matches.append(match);
    }
    return matches;
}

// Reads its request from input and leaves its answer in output. enc goes through a string by
// index, since iterating would join surrogate pairs. esc makes a dot in a unit literal. The unit
// expressions have no "g" flag, so test keeps no position between lines; matchAll works on a copy,
// so one expression starts afresh on each line.
const char* const kScript = R"JS(
const dec = (a) => String.fromCharCode(...a);
const enc = (s) => (s === undefined ? null : Array.from({ length: s.length }, (_, i) => s.charCodeAt(i)));
const lines = input.lines.map(dec);
const units = input.units.map(dec);
const esc = (s) => s.replace(/[.*+?^${}()|[\]\\\/-]/g, '\\$&');
const unitPatterns = units.map((u) => new RegExp('\\b' + esc(u) + '\\b', 'i'));
output = {
  patterns: input.patterns.map((p) => {
    const re = new RegExp(dec(p.source), p.flags + 'g');
    return lines.map((l) => Array.from(l.matchAll(re), (m) => [m.index, ...Array.from(m, enc)]));
  }),
  lower: lines.map((l) => enc(l.toLowerCase())),
  unitFound: lines.map((l) => unitPatterns.some((re) => re.test(l.toLowerCase()))),
};
)JS";

TEST(StructuredTextPatternsAgainstNode, PatternsMatchAsTheJavaScriptEngineMatches)
{
    if (!quillmere::test::nodeAvailable())
        GTEST_SKIP() << "node is not installed";
    const QStringList lines = corpus();
    // Without this floor the awkward lines alone could let the test pass with no recipe line
    // compared.
    ASSERT_GT(lines.size(), 500) << "fixture records missing under " << qPrintable(quillmere::test::fixturesDir());

    QJsonArray patterns;
    for (const PatternCase& p : kPatterns)
        patterns.append(QJsonObject{{"source", unitsOf(QString::fromUtf16(p.source))}, {"flags", p.flags}});
    QJsonArray lineUnits;
    for (const QString& line : lines)
        lineUnits.append(unitsOf(line));
    QJsonArray units;
    // The units come from the classifier's own table, so a new unit is checked without an edit
    // here.
    for (const QString& unit : quillmere::RecipeLineClassifier::measurementUnits())
        units.append(unitsOf(unit));
    const auto answer = quillmere::test::runNodeOracle(
        QString::fromUtf8(kScript), QJsonObject{{"patterns", patterns}, {"lines", lineUnits}, {"units", units}});
    ASSERT_TRUE(answer.has_value());
    const QJsonObject expected = answer->toObject();

    const QJsonArray expectedPatterns = expected.value("patterns").toArray();
    // Both arrays are indexed by p in the loop, so their lengths have to agree first.
    ASSERT_EQ(expectedPatterns.size(), qsizetype(std::size(kPatterns)));
    for (qsizetype p = 0; p < expectedPatterns.size(); ++p) {
        SCOPED_TRACE(kPatterns[p].name);
        const JsRegExp re(QStringView(kPatterns[p].source), flagsOf(kPatterns[p].flags));
        // A pattern that our side cannot compile ends the whole test, leaving later patterns and
        // the unit checks unrun.
        ASSERT_TRUE(re.isValid()) << re.errorText().toStdString();
        const QJsonArray perLine = expectedPatterns[p].toArray();
        int disagreements = 0;
        // Stops after three differing lines per pattern, so that one broken pattern does not bury
        // the others in output.
        for (qsizetype i = 0; i < lines.size() && disagreements < 3; ++i) {
            // The comparison covers the number of matches, their positions and their groups, null
            // ones included.
            if (ourMatches(re, lines[i]) != perLine[i].toArray()) {
                ++disagreements;
                ADD_FAILURE() << "line " << i << ": " << lines[i].toStdString();
            }
        }
    }

    // One alternation of the units finds what a pattern per unit finds, and Qt lowercases as
    // the engine does.
    const QJsonArray lower = expected.value("lower").toArray();
    const QJsonArray unitFound = expected.value("unitFound").toArray();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        // The corpus has the Kelvin sign U+212A, which lower-cases to a plain k, and long s, which
        // stays as it is.
        EXPECT_EQ(unitsOf(lines[i].toLower()), lower[i].toArray());
        // The line goes in with its case intact, while the script lowers it first, so the function
        // has to ignore case by itself to agree.
        EXPECT_EQ(quillmere::RecipeLineClassifier::containsMeasurementUnit(lines[i]), unitFound[i].toBool());
    }
}

} // namespace text_patterns_node_test
