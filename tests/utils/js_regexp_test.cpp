/*
 * Checks the regular expression wrapper against results written out by hand, so no JavaScript
 * engine is needed to run it. Four tables (matching, invalid patterns, replacing, splitting) feed
 * parameterised tests: a row's pattern is compiled, run over the row's subject and compared with
 * the row's expected values, and the row's name becomes part of the test name. The plain tests
 * after them cover what a row of literals cannot express, such as start offsets, lifetimes,
 * threads, very long or deep input and moved-from objects. Tests share no mutable state, so they
 * can run alone or in another order.
 */
#include <gtest/gtest.h>

#include "utils/js_regexp.h"

#include <QStringList>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

using quillmere::JsMatch;
using quillmere::JsRegExp;

namespace {

using Group = std::optional<QString>;
// A group that took no part is kept distinct from one that matched empty text: (a)?b\1 on "b"
// leaves group 1 undefined, whereas a* on "b" matches "".
const Group kUndefined = std::nullopt;

// Shown in failure messages: the whole match and each group, "<undefined>" where a group did
// not take part.
QStringList describe(const JsMatch& m)
{
    QStringList out;
    // Group 0 is the whole match and groupCount() does not count it, hence the inclusive bound: a
    // pattern with two groups gives three entries.
    for (int g = 0; g <= m.groupCount(); ++g)
        out << (m.hasCaptured(g) ? m.captured(g) : QStringLiteral("<undefined>"));
    return out;
}

// The pattern and subject are NUL-terminated literals, so the views built from them end at the
// first NUL. A subject that contains NUL therefore needs a test of its own, outside this table.
struct MatchCase {
    const char* name;
    const char16_t* pattern;
    JsRegExp::Flags flags;
    const char16_t* subject;
    qsizetype index; // -1: no match
    // Must hold one entry more than the pattern has groups, since the lists are compared whole:
    // (a)\1 on "aA" needs {"aA", "a"}. It stays empty when index is -1, where it is not read.
    std::vector<Group> texts; // whole match, then each group
};

// Turns the expected groups into the same form as the overload for JsMatch, so that both sides
// compare as string lists and a failure prints readable text.
QStringList describe(const std::vector<Group>& texts)
{
    QStringList out;
    for (const Group& g : texts)
        out << g.value_or(QStringLiteral("<undefined>"));
    return out;
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as MatchCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class JsRegExpMatching : public testing::TestWithParam<MatchCase> {};

// Runs exec() and test() on the same input, so the two must agree on whether there is a match as
// well as with the table.
TEST_P(JsRegExpMatching, FindsTheMatchECMAScriptFinds)
{
    const MatchCase& c = GetParam();
    const JsRegExp re(QStringView(c.pattern), c.flags);
    // Stops here for a pattern that does not compile. Otherwise a row expecting no match would
    // pass for the wrong reason, because an invalid pattern matches nothing.
    ASSERT_TRUE(re.isValid()) << re.errorText().toStdString();
    const std::optional<JsMatch> m = re.exec(QStringView(c.subject));
    if (c.index < 0) {
        // The streamed message is evaluated only when the expectation fails, that is when m holds
        // a match, so *m is never read while empty.
        EXPECT_FALSE(m.has_value()) << describe(*m).join(u'|').toStdString();
        EXPECT_FALSE(re.test(QStringView(c.subject)));
        return;
    }
    ASSERT_TRUE(m.has_value());
    EXPECT_TRUE(re.test(QStringView(c.subject)));
    EXPECT_EQ(m->index(), c.index);
    EXPECT_EQ(describe(*m), describe(c.texts));
}

// These short names keep the table rows narrow; I, M and S follow the JavaScript flag letters i, m
// and s.
const JsRegExp::Flags I = JsRegExp::IgnoreCase;
const JsRegExp::Flags M = JsRegExp::Multiline;
const JsRegExp::Flags S = JsRegExp::DotAll;
const JsRegExp::Flags None = JsRegExp::NoFlags;

INSTANTIATE_TEST_SUITE_P(
    Table, JsRegExpMatching,
    testing::Values(
        MatchCase{"SpaceMatchesNoBreakSpace", u"\\s", None, u"a\u00A0b", 1, {u"\u00A0"_qs}},
        MatchCase{"SpaceInsideClassMatchesIdeographicSpace", u"[x\\s]", None, u"\u3000", 0, {u"\u3000"_qs}},
        MatchCase{"NonSpaceSkipsByteOrderMark", u"\\S", None, u"\uFEFF\u2007x", 2, {u"x"_qs}},
        MatchCase{"NegatedSpaceInsideClass", u"[^\\S]", None, u"ab\u205F", 2, {u"\u205F"_qs}},
        MatchCase{"DigitIsAsciiOnly", u"\\d", None, u"\u0663", -1, {}},
        MatchCase{"WordIsAsciiOnly", u"\\w", None, u"\u00E9", -1, {}},
        MatchCase{"BoundaryFallsBeforeAccentedLetter", u"\\bcaf\\b", None, u"caf\u00E9", 0, {u"caf"_qs}},
        MatchCase{"NonBoundaryBetweenAsciiLetters", u"a\\Bb", None, u"ab", 0, {u"ab"_qs}},
        MatchCase{"DollarIgnoresFinalNewline", u"a$", None, u"a\n", -1, {}},
        MatchCase{"DollarMultilineBeforeNewline", u"a$", M, u"a\nb", 0, {u"a"_qs}},
        MatchCase{"CaretMultilineAfterCarriageReturn", u"^b", M, u"a\rb", 2, {u"b"_qs}},
        MatchCase{"CaretMultilineAfterLineSeparator", u"^b", M, u"a\u2028b", 2, {u"b"_qs}},
        MatchCase{"EmptyLineBetweenCrAndLf", u"^$", M, u"a\r\nb", 2, {u""_qs}},
        MatchCase{"CaretWithoutMultilineOnlyAtStart", u"^b", None, u"a\nb", -1, {}},
        MatchCase{"DotSkipsLineSeparator", u"a.b", None, u"a\u2028b", -1, {}},
        MatchCase{"DotSkipsCarriageReturn", u"a.b", None, u"a\rb", -1, {}},
        MatchCase{"DotAllTakesLineSeparator", u"a.b", S, u"a\u2028b", 0, {u"a\u2028b"_qs}},
        MatchCase{"DotTakesLoneSurrogate", u"^.$", None, u"\xD800", 0, {u"\xD800"_qs}},
        MatchCase{"DotIsOneCodeUnit", u"^.$", None, u"\U0001F600", -1, {}},
        MatchCase{"IgnoreCaseFoldsUmlaut", u"\u00F6l", I, u"\u00D6L", 0, {u"\u00D6L"_qs}},
        MatchCase{"IgnoreCaseFoldsAccentedRange", u"^[\u00E0-\u00FE]+$", I, u"\u00C0\u00C9\u00FF", -1, {}},
        MatchCase{"IgnoreCaseFoldsAccentedClass", u"[\u00E0-\u00FE]+", I, u"\u00C0\u00C9", 0, {u"\u00C0\u00C9"_qs}},
        MatchCase{"IgnoreCaseNegatedClassExcludesOtherCase", u"[^\u00F6]", I, u"\u00D6", -1, {}},
        MatchCase{"IgnoreCaseNegatedAsciiClass", u"[^a]", I, u"A", -1, {}},
        MatchCase{"IgnoreCaseKeepsWordAscii", u"\\w", I, u"\u00C9", -1, {}},
        MatchCase{"IgnoreCaseKeepsLongSApart", u"s", I, u"\u017F", -1, {}},
        MatchCase{"IgnoreCaseKeepsKelvinApart", u"k", I, u"\u212A", -1, {}},
        MatchCase{"IgnoreCaseFoldsFinalSigma", u"\u03C2", I, u"\u03A3", 0, {u"\u03A3"_qs}},
        MatchCase{"IgnoreCaseFoldsCyrillic", u"\u0449\u0438", I, u"\u0429\u0418", 0, {u"\u0429\u0418"_qs}},
        MatchCase{"IgnoreCaseBackreference", u"(a)\\1", I, u"aA", 0, {u"aA"_qs, u"a"_qs}},
        MatchCase{"IgnoreCaseBackreferenceFoldsAccents", u"(\u00E9)\\1", I, u"\u00E9\u00C9", 0,
                  {u"\u00E9\u00C9"_qs, u"\u00E9"_qs}},
        MatchCase{"CaseSensitiveByDefault", u"\u00F6", None, u"\u00D6", -1, {}},
        MatchCase{"NamedGroups", u"(?<amount>\\d+) (?<unit>\\w+)", None, u"add 2 cups", 4,
                  {u"2 cups"_qs, u"2"_qs, u"cups"_qs}},
        MatchCase{"NegativeLookbehind", u"(?<![\\w./])\\d+", None, u"x2 /3 .4 5", 9, {u"5"_qs}},
        MatchCase{"PositiveLookbehind", u"(?<=\\$)\\d+", None, u"cost $12", 6, {u"12"_qs}},
        MatchCase{"LookbehindSeesTextBeforeMatch", u"(?<=ab)c", None, u"abc", 2, {u"c"_qs}},
        MatchCase{"UnicodeEscape", u"\\u00e9", None, u"caf\u00E9", 3, {u"\u00E9"_qs}},
        MatchCase{"SurrogateEscapesMatchPair", u"\\uD83D\\uDE00", None, u"x\U0001F600", 1, {u"\U0001F600"_qs}},
        MatchCase{"HexEscape", u"\\x41", None, u"zA", 1, {u"A"_qs}},
        MatchCase{"ShortHexIsLetterX", u"\\x4", None, u"x4", 0, {u"x4"_qs}},
        MatchCase{"ControlEscape", u"\\cJ", None, u"a\nb", 1, {u"\n"_qs}},
        MatchCase{"BackslashCWithoutLetterIsLiteral", u"\\c1", None, u"a\\c1", 1, {u"\\c1"_qs}},
        MatchCase{"UBraceIsRepeatedU", u"\\u{2}", None, u"uu", 0, {u"uu"_qs}},
        MatchCase{"IdentityEscapeOfE", u"\\e\\z", None, u"ez", 0, {u"ez"_qs}},
        MatchCase{"EscapedSlash", u"a\\/b", None, u"a/b", 0, {u"a/b"_qs}},
        MatchCase{"EmptyNegatedClassTakesAnything", u"[^]", None, u"\n", 0, {u"\n"_qs}},
        MatchCase{"EmptyClassMatchesNothing", u"a[]", None, u"a", -1, {}},
        MatchCase{"Backreference", u"(\\w)\\1", None, u"abccd", 2, {u"cc"_qs, u"c"_qs}},
        MatchCase{"UnsetBackreferenceMatchesEmpty", u"(a)?b\\1", None, u"b", 0, {u"b"_qs, kUndefined}},
        MatchCase{"ForwardBackreferenceMatchesEmpty", u"\\1(a)", None, u"a", 0, {u"a"_qs, u"a"_qs}},
        MatchCase{"NamedBackreference", u"(?<q>['\"]).*?\\k<q>", None, u"say \"hi\"", 4,
                  {u"\"hi\""_qs, u"\""_qs}},
        MatchCase{"KWithoutNamedGroupsIsLetter", u"\\k<a>", None, u"k<a>", 0, {u"k<a>"_qs}},
        MatchCase{"OctalWhenNoSuchGroup", u"\\101", None, u"A", 0, {u"A"_qs}},
        MatchCase{"EightIsDigitWhenNoSuchGroup", u"\\8", None, u"8", 0, {u"8"_qs}},
        MatchCase{"BoundedRepeatIsGreedy", u"a{2,3}", None, u"aaaa", 0, {u"aaa"_qs}},
        MatchCase{"LazyRepeat", u"a{2,}?", None, u"aaaa", 0, {u"aa"_qs}},
        MatchCase{"LoneOpenBraceIsLiteral", u"a{", None, u"a{", 0, {u"a{"_qs}},
        MatchCase{"BraceWithoutMinimumIsLiteral", u"a{,2}", None, u"a{,2}", 0, {u"a{,2}"_qs}},
        MatchCase{"LoneCloseBracketIsLiteral", u"]", None, u"x]", 1, {u"]"_qs}},
        MatchCase{"LoneCloseBraceIsLiteral", u"}", None, u"}", 0, {u"}"_qs}},
        MatchCase{"ClassEscapeThenDashIsLiteralDash", u"[\\d-z]+", None, u"1-z", 0, {u"1-z"_qs}},
        MatchCase{"BackspaceInClass", u"[\\b]", None, u"a\bb", 1, {u"\b"_qs}},
        MatchCase{"AlternativesInWrittenOrder", u"c\\.?|cups?", I, u"Cups", 0, {u"C"_qs}},
        MatchCase{"OffsetsInCodeUnits", u"b", None, u"\U0001F600b", 2, {u"b"_qs}},
        MatchCase{"RepeatResetsCapturesEachIteration", u"(?:(a)|b)+", None, u"ab", 0,
                  {u"ab"_qs, kUndefined}},
        MatchCase{"RepeatedGroupResetsInnerGroups", u"((x)|(y))+", None, u"xy", 0,
                  {u"xy"_qs, u"y"_qs, kUndefined, u"y"_qs}},
        MatchCase{"OptionalGroupKeepsItsCapture", u"(?:(a)|b)?c", None, u"ac", 0, {u"ac"_qs, u"a"_qs}},
        MatchCase{"QuantifiedLookahead", u"(?=a)?a", None, u"a", 0, {u"a"_qs}},
        MatchCase{"EmptyPatternMatchesAtStart", u"", None, u"abc", 0, {u""_qs}}),
    [](const testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

// There is no flags column, so these patterns are compiled with the constructor's default flags.
struct InvalidCase {
    const char* name;
    const char16_t* pattern;
};

class JsRegExpInvalid : public testing::TestWithParam<InvalidCase> {};

// Using an invalid pattern is allowed and behaves like a valid one that finds nothing: no match,
// text unchanged by replacing, and a split that returns the subject as its one piece.
TEST_P(JsRegExpInvalid, ReportsAnErrorAndMatchesNothing)
{
    const JsRegExp re(QStringView(GetParam().pattern));
    EXPECT_FALSE(re.isValid());
    EXPECT_FALSE(re.errorText().isEmpty());
    // Contains brackets, a star, a digit and a backslash, so that a pattern wrongly taken as plain
    // text has something to find: "*a", for instance, occurs in it at index 10.
    const QString subject = QStringLiteral("a(b)c [x] *a 1 \\");
    EXPECT_FALSE(re.test(subject));
    EXPECT_FALSE(re.exec(subject).has_value());
    EXPECT_TRUE(re.matchAll(subject).isEmpty());
    EXPECT_EQ(re.replaceAll(subject, u"-"), subject);
    EXPECT_EQ(re.replaceFirst(subject, u"-"), subject);
    EXPECT_EQ(re.split(subject), QStringList{subject});
}

// Some rows are errors only in context. \k<x> is rejected here because the pattern also has a
// named group; with no named group, as in the matching table's \k<a>, it is read as literal text.
// Likewise {2} fails for want of something to repeat, while a{ and a{,2} are valid literals.
INSTANTIATE_TEST_SUITE_P(
    Table, JsRegExpInvalid,
    testing::Values(InvalidCase{"UnclosedGroup", u"(a"}, InvalidCase{"UnmatchedParenthesis", u"a)"},
                    InvalidCase{"UnclosedClass", u"[a"}, InvalidCase{"LeadingStar", u"*a"},
                    InvalidCase{"DoubleQuantifier", u"a**"},
                    InvalidCase{"QuantifierAfterQuantifier", u"a{1}{2}"},
                    InvalidCase{"RepeatOutOfOrder", u"x{2,1}"},
                    InvalidCase{"BraceQuantifierWithoutAtom", u"{2}"},
                    InvalidCase{"RangeOutOfOrder", u"[z-a]"},
                    InvalidCase{"DuplicateGroupName", u"(?<n>a)(?<n>b)"},
                    InvalidCase{"UnknownNamedReference", u"\\k<x>(?<y>a)"},
                    InvalidCase{"GroupNameStartsWithDigit", u"(?<1a>x)"},
                    InvalidCase{"UnclosedGroupName", u"(?<ab"},
                    InvalidCase{"TrailingBackslash", u"ab\\"},
                    InvalidCase{"QuantifiedAnchor", u"^*"},
                    InvalidCase{"QuantifiedBoundary", u"\\b+"},
                    InvalidCase{"QuantifiedLookbehind", u"(?<=a)*"},
                    InvalidCase{"InlineModifierGroup", u"(?i)a"}),
    [](const testing::TestParamInfo<InvalidCase>& info) { return info.param.name; });

TEST(JsRegExp, MatchAllAdvancesOneUnitPastEmptyMatches)
{
    const JsRegExp re(u"a*");
    QList<qsizetype> starts;
    QStringList texts;
    for (const JsMatch& m : re.matchAll(u"baac")) {
        starts << m.index();
        texts << m.captured();
    }
    // In "baac" the search finds an empty match at 0, steps to 1, takes "aa" up to 3, finds an
    // empty match before the c, then steps to 4 and finds one more at the end. Without the step it
    // would stay at 0 forever.
    EXPECT_EQ(starts, (QList<qsizetype>{0, 1, 3, 4}));
    EXPECT_EQ(texts, (QStringList{"", "aa", "", ""}));

    // Unit steps: an empty pattern stops inside a surrogate pair too.
    QList<qsizetype> emptyStarts;
    for (const JsMatch& m : JsRegExp(u"").matchAll(u"\U0001F600"))
        emptyStarts << m.index();
    EXPECT_EQ(emptyStarts, (QList<qsizetype>{0, 1, 2}));
}

TEST(JsRegExp, NulEscapeMatchesNulInsideTheSubject)
{
    // Built from pieces because the subject must carry its length: passed as a plain char16_t
    // literal it would end before the NUL and the b could not be reached.
    const QString subject = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    const auto m = JsRegExp(u"\\0b").exec(subject);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->index(), 1);
}

// In "-1-2" the first digit, at 1, lies before offset 2 and is skipped. The search then goes on to
// the 2 at index 3, whose lookbehind is met by the dash at 2. The reported index counts from the
// start of the subject, not from the offset.
TEST(JsRegExp, ExecStartsAtTheGivenOffsetButLooksBehindIt)
{
    const JsRegExp re(u"(?<=-)\\d");
    const auto m = re.exec(u"-1-2", 2);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->index(), 3);
    // Offset 5 is past the end of the four-unit subject and must give no match rather than an
    // error.
    EXPECT_FALSE(re.exec(u"-1-2", 5).has_value());
    // The caret stays tied to index 0 of the subject. There is a dash at offset 2, but starting
    // there does not make it the beginning.
    EXPECT_FALSE(JsRegExp(u"^-").exec(u"-1-2", 2).has_value());
}

TEST(JsRegExp, MatchKeepsItsTextAfterTheSubjectIsGone)
{
    // Declared outside the block so that the match outlives both the subject and the temporary
    // pattern. Its text and its group names must therefore not depend on either.
    std::optional<JsMatch> m;
    {
        QString subject = QStringLiteral("2 cups");
        m = JsRegExp(u"(?<unit>[a-z]+)").exec(subject);
        // Overwrites the characters before the string goes away, so a match that merely pointed
        // into the subject would show x's instead of depending on what freed memory happens to
        // hold.
        subject.fill(u'x');
    }
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->captured(u"unit"), u"cups"_qs);
    EXPECT_TRUE(m->hasCaptured(u"unit"));
    EXPECT_FALSE(m->hasCaptured(u"nope"));
    // Asking for a group the pattern does not have is allowed: the text comes back empty and the
    // start is -1.
    EXPECT_EQ(m->captured(7), QString());
    EXPECT_EQ(m->capturedStart(7), -1);
}

// Holds two expected results for one replacement: first is the subject after replaceFirst(), all
// is the subject after replaceAll(). They are equal when the pattern matches at most once.
struct ReplaceCase {
    const char* name;
    const char16_t* pattern;
    const char16_t* subject;
    const char16_t* replacement;
    const char16_t* first;
    const char16_t* all;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class JsRegExpReplace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(JsRegExpReplace, ExpandsReplacementPatterns)
{
    const ReplaceCase& c = GetParam();
    const JsRegExp re{QStringView(c.pattern)};
    ASSERT_TRUE(re.isValid()) << re.errorText().toStdString();
    EXPECT_EQ(re.replaceFirst(QStringView(c.subject), QStringView(c.replacement)), QStringView(c.first).toString());
    EXPECT_EQ(re.replaceAll(QStringView(c.subject), QStringView(c.replacement)), QStringView(c.all).toString());
}

// With one group, $10 cannot mean group ten, so it is read as $1 followed by the text 0, giving
// "a0". An unknown $<m> becomes empty if the pattern has named groups, but $<n> stays as text if
// it has none. For x* on "abc" the empty matches at 0, 1, 2 and 3 each insert a dash, hence
// "-a-b-c-".
INSTANTIATE_TEST_SUITE_P(
    Table, JsRegExpReplace,
    testing::Values(
        ReplaceCase{"Dollar", u"b", u"abab", u"$$", u"a$ab", u"a$a$"},
        ReplaceCase{"WholeMatch", u"b+", u"abba", u"[$&]", u"a[bb]a", u"a[bb]a"},
        ReplaceCase{"BeforeAndAfter", u"b", u"abc", u"<$`|$'>", u"a<a|c>c", u"a<a|c>c"},
        ReplaceCase{"NumberedGroups", u"(\\d+)-(\\d+)", u"1-2 3-4", u"$2-$1", u"2-1 3-4", u"2-1 4-3"},
        ReplaceCase{"TwoDigitBeyondGroupsIsOneDigitAndText", u"(a)", u"a", u"$10", u"a0", u"a0"},
        ReplaceCase{"LeadingZeroGroup", u"(a)", u"a", u"$01", u"a", u"a"},
        ReplaceCase{"DollarZeroIsText", u"(a)", u"a", u"$0$00", u"$0$00", u"$0$00"},
        ReplaceCase{"GroupBeyondCountIsText", u"(a)", u"a", u"$2", u"$2", u"$2"},
        ReplaceCase{"UndefinedGroupIsEmpty", u"(x)?a", u"a", u"[$1]", u"[]", u"[]"},
        ReplaceCase{"NamedGroup", u"(?<n>\\d)", u"a1", u"<$<n>>", u"a<1>", u"a<1>"},
        ReplaceCase{"UnknownNameIsEmpty", u"(?<n>\\d)", u"a1", u"[$<m>]", u"a[]", u"a[]"},
        ReplaceCase{"NameWithoutNamedGroupsIsText", u"(\\d)", u"a1", u"$<n>", u"a$<n>", u"a$<n>"},
        ReplaceCase{"UnclosedNameIsText", u"(?<n>\\d)", u"a1", u"$<n", u"a$<n", u"a$<n"},
        ReplaceCase{"TrailingDollar", u"a", u"a", u"x$", u"x$", u"x$"},
        ReplaceCase{"EmptyMatchesEverywhere", u"x*", u"abc", u"-", u"-abc", u"-a-b-c-"},
        ReplaceCase{"NoMatchKeepsSubject", u"z", u"abc", u"-", u"abc", u"abc"}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; });

// The function gets the match itself, so it can compute from its groups: 2 becomes 4 and 3 becomes
// 6. With replaceFirst() the second number stays 3.
TEST(JsRegExp, ReplaceWithFunctionSeesEachMatch)
{
    const JsRegExp re(u"(\\d+)");
    const auto doubled = [](const JsMatch& m) { return QString::number(m.captured(1).toInt() * 2); };
    EXPECT_EQ(re.replaceAll(u"2 eggs, 3 cups", doubled), u"4 eggs, 6 cups"_qs);
    EXPECT_EQ(re.replaceFirst(u"2 eggs, 3 cups", doubled), u"4 eggs, 3 cups"_qs);
}

struct SplitCase {
    const char* name;
    const char16_t* pattern;
    const char16_t* subject;
    QStringList parts;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class JsRegExpSplit : public testing::TestWithParam<SplitCase> {};

// Follows JavaScript's split, where captured groups are inserted between the pieces and a group
// that took no part adds an empty string.
TEST_P(JsRegExpSplit, SplitsAsStringSplitDoes)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(JsRegExp(QStringView(c.pattern)).split(QStringView(c.subject)), c.parts);
}

// For a* on "baac", the empty match at 0 does not split, "aa" ends the piece "b", and the empty
// match at 3 is ignored because it ends where the last separator did, leaving "c". An empty
// subject gives one empty piece if the pattern fails on it and no pieces if it matches.
INSTANTIATE_TEST_SUITE_P(
    Table, JsRegExpSplit,
    testing::Values(
        SplitCase{"AtCommasWithSpaces", u"\\s*,\\s*", u"a , b,c", {"a", "b", "c"}},
        SplitCase{"EmptyPatternSplitsUnits", u"", u"abc", {"a", "b", "c"}},
        SplitCase{"CapturedSeparatorIsKept", u"(-)", u"a-b", {"a", "-", "b"}},
        SplitCase{"UndefinedGroupIsEmptyText", u"(x)?-", u"a-b", {"a", "", "b"}},
        SplitCase{"EmptyMatchesBetweenPieces", u"a*", u"baac", {"b", "c"}},
        SplitCase{"MatchAtEdges", u",", u",a,", {"", "a", ""}},
        SplitCase{"EndAnchorNeverSplits", u"$", u"ab", {"ab"}},
        SplitCase{"EmptySubjectWithoutMatch", u"x", u"", {""}},
        SplitCase{"EmptySubjectThatMatches", u"x*", u"", {}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(JsRegExp, MatchesFromSeveralThreadsAtOnce)
{
    // One const pattern is used by all the threads without a lock, so matching must not change
    // state they share. Being static, it can be used in the lambda without a capture.
    static const JsRegExp re(u"(?<amount>\\d+(?:\\.\\d+)?)\\s*(?<unit>cups?|tbsp|g)\\b", JsRegExp::IgnoreCase);
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    // Workers only count mismatches; the single expectation runs on the main thread once they have
    // finished.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop changes it while threads are running. wrong may be taken by
        // reference since the threads are joined before it goes out of scope.
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < kRounds; ++i) {
                // Text and numbers differ by thread and round, so a result leaking from another
                // thread would show: t = 3 and i = 7 give "add 3.5 CUPS and 7 g".
                const QString line = QStringLiteral("add %1.5 CUPS and %2 g").arg(t).arg(i);
                const QList<JsMatch> all = re.matchAll(line);
                // The size is tested first, so the two elements are not indexed when fewer matches
                // were found.
                if (all.size() != 2 || all[0].captured(u"amount") != QStringLiteral("%1.5").arg(t)
                    || all[1].captured(u"amount") != QString::number(i) || all[0].captured(u"unit") != u"CUPS")
                    ++wrong;
            }
        });
    }
    // Joining must come before the count is read, and before the vector is destroyed, since
    // destroying a joinable std::thread ends the program.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(JsRegExp, EscapedTextMatchesItselfOnly)
{
    // Each look-alike is what the text would match if it were read as a pattern.
    const struct {
        const char16_t* text;
        const char16_t* lookalike;
    } cases[] = {
        {u"1.5 cups", u"1x5 cups"}, {u"(packed)", u"packed"}, {u"x{2}", u"xx"},
        {u"a|b", u"a"},             {u"c++", u"c"},           {u"[ab]", u"a"},
        {u"$5^2?", u"5"},           {u"a\\d/-", u"a1/-"},
    };
    for (const auto& c : cases) {
        const QString text = QStringView(c.text).toString();
        SCOPED_TRACE(text.toStdString());
        // The group keeps the anchors around the whole text. If the bar in "a|b" were left
        // unescaped, ^(?:a|b)$ would accept "a", which is that row's look-alike.
        const JsRegExp whole(u"^(?:"_qs + JsRegExp::escape(text) + u")$"_qs);
        ASSERT_TRUE(whole.isValid()) << whole.errorText().toStdString();
        EXPECT_TRUE(whole.test(text));
        EXPECT_FALSE(whole.test(QStringView(c.lookalike)));
        // The escaped text must also work inside a character class, where a closing bracket or a
        // dash has its own meaning. As the class holds the text's own characters, one or more of
        // them must match the whole text.
        const JsRegExp inClass(u"^["_qs + JsRegExp::escape(text) + u"]+$"_qs);
        EXPECT_TRUE(inClass.test(text));
    }
}

TEST(JsRegExp, LongSubjectsMatchBeyondTheEngineStack)
{
    // Each iteration of a group with alternatives keeps a backtracking frame.
    const QString subject = QString(300000, u'a') + u'b';
    const JsRegExp re(u"^(?:a|b)*$");
    EXPECT_TRUE(re.test(subject));
    const auto m = JsRegExp(u"(a|c)+b").exec(subject);
    ASSERT_TRUE(m.has_value());
    // The subject has 300,001 units. The greedy group takes one a per iteration and its last
    // iteration is the final a, at 299,999, which is the size minus 2; the b after it ends the
    // match at the full size.
    EXPECT_EQ(m->capturedEnd(), subject.size());
    EXPECT_EQ(m->capturedStart(1), subject.size() - 2);
}

TEST(JsRegExp, DeepNestingIsRefusedWithoutCrashing)
{
    // Nesting this deep must come back as an ordinary invalid pattern with an error text, not
    // exhaust the stack during compilation.
    const JsRegExp deep(QString(100000, u'(') + QString(100000, u')'));
    EXPECT_FALSE(deep.isValid());
    EXPECT_FALSE(deep.errorText().isEmpty());
    // Each level repeats and holds a capture, the most our rewriting adds around a group.
    QString nested;
    // Builds from the inside out: one pass gives (?:(?=a)(a))+, the next wraps that in another
    // such group. Each of the 200 levels consumes at least one a, so 200 is the shortest text that
    // matches; the checks below use 300 and 199.
    for (int i = 0; i < 200; ++i)
        nested = u"(?:(?=a)(a)"_qs + nested + u")+"_qs;
    const JsRegExp fine(nested);
    ASSERT_TRUE(fine.isValid()) << fine.errorText().toStdString();
    EXPECT_TRUE(fine.test(QString(300, u'a')));
    EXPECT_FALSE(fine.test(QString(199, u'a')));
}

TEST(JsRegExp, CompilesCaseInsensitivePatternsFromSeveralThreadsAtOnce)
{
    // The first case-insensitive pattern builds the shared case table; racing it must be safe.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&wrong] {
            // Here each thread compiles its own pattern, unlike the earlier threaded test that
            // shares one. The three checks cover both alternatives in the other case and require
            // that the Kelvin sign is not folded to k.
            const JsRegExp re(u"k\u00F6pfe?|\u0449\u0438", JsRegExp::IgnoreCase);
            if (!re.test(u"2 K\u00D6PFE") || !re.test(u"\u0429\u0418") || re.test(u"\u212A\u00F6pfe"))
                ++wrong;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(JsRegExp, RunawayBacktrackingEndsAsNoMatch)
{
    // Nested repeats can divide the 40 a's into runs in 2^39 ways, and each fails at the final b.
    // The call still has to return, and with false.
    const JsRegExp re(u"^(a+)+$");
    const QString subject = QString(40, u'a') + u'b';
    EXPECT_FALSE(re.test(subject));
}

TEST(JsRegExp, MovedFromPatternIsInvalidAndMatchesNothing)
{
    JsRegExp a(u"x");
    // The target takes over the working pattern, while the source must remain usable: it reports
    // itself invalid and matches nothing instead of crashing.
    JsRegExp b(std::move(a));
    EXPECT_TRUE(b.test(u"x"));
    EXPECT_FALSE(a.isValid()); // NOLINT(bugprone-use-after-move): the moved-from state is defined
    EXPECT_FALSE(a.test(u"x"));
}

} // namespace
