#include <gtest/gtest.h>

#include "support/data_paths.h"
#include "utils/js_number.h"
#include "utils/js_regexp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <bit>
#include <cmath>
#include <limits>

using quillmere::JsMatch;
using quillmere::JsRegExp;

// Runs the JavaScript engine once over a table of patterns and numbers and compares its answers
// with ours; skipped where node is not installed.
namespace {

struct RegexCase {
    const char* name;
    const char16_t* pattern;
    const char* flags;
    const char16_t* input;
    const char16_t* replacement;
};

const RegexCase kRegexCases[] = {
    {"SpaceIsUnicodeWhiteSpace", uR"(\s+)", "", u"a\u00A0\u1680\u2000\u200A\u202F\u205F\u3000\uFEFFb \t\v\f\r\n\u2028\u2029c", u"_"},
    {"SpaceSkipsNextLineAndMongolianSeparator", uR"(\s)", "", u"\u0085\u180E\u200Bx y", u"_"},
    {"LeadingByteOrderMarkIsSpace", uR"(^\s+)", "", u"\uFEFF\u00A0x", u""},
    {"SpaceInsideClass", uR"([\s,]+)", "", u"a ,\u00A0b", u"|"},
    {"NonSpaceInsideClass", uR"([\S]+)", "", u"\u3000ab\u2028", u"<$&>"},
    {"NegatedNonSpaceClass", uR"([^\S\n]+)", "", u"a \n\u00A0b", u"_"},
    {"DigitIsAscii", uR"(\d+)", "", u"\u0661\u0662 12 \uFF13", u"#"},
    {"NonDigitTakesOtherDigits", uR"(\D+)", "", u"1\u0663\u06F42", u"#"},
    {"WordIsAscii", uR"(\w+)", "", u"caf\u00E9 na\u00EFve x_1", u"[$&]"},
    {"WordIsAsciiUnderIgnoreCase", uR"(\w+)", "i", u"\u00C9t\u00E9 K\u212A", u"[$&]"},
    {"NonWordClass", uR"([\W\d]+)", "", u"ab\u00E912cd", u"-"},
    {"BoundaryIsAscii", uR"(\b\w+\b)", "", u"\u00E9t\u00E9 caf\u00E9s", u"<$&>"},
    {"NonBoundary", uR"(\B\w)", "", u"ab \u00E9c", u"_"},
    {"BoundaryUnderIgnoreCase", uR"(\bk)", "i", u"\u212Ak Ka", u"_"},
    {"DollarIgnoresFinalNewline", uR"(\d$)", "", u"1\n2\n", u"#"},
    {"DollarAtVeryEnd", uR"(\d$)", "", u"1\n2", u"#"},
    {"MultilineAnchorsAtEveryLineTerminator", uR"(^\w|\w$)", "m", u"ab\ncd\re\u2028f\u2029g\r\nh", u"_"},
    {"MultilineEmptyLines", uR"(^$)", "m", u"a\r\n\nb\n", u"E"},
    {"MultilineIgnoresNextLine", uR"(^b)", "m", u"a\u0085b", u"_"},
    {"DotSkipsLineTerminators", uR"(.+)", "", u"ab\ncd\re\u2028f\u2029g\u0085h", u"<$&>"},
    {"DotAllTakesLineTerminators", uR"(.+)", "s", u"ab\ncd\u2028e", u"<$&>"},
    {"DotUnderIgnoreCase", uR"(.)", "i", u"\n\u2028a", u"#"},
    {"DotOnSurrogatePairs", uR"(^.$|..)", "", u"\U0001F600x", u"[$&]"},
    {"LoneSurrogates", uR"([\uD800-\uDBFF])", "", u"a\xD800" u"b\U0001F600", u"#"},
    {"LoneSurrogateInClassSplitsPair", uR"([\uD83D])", "", u"\U0001F600", u"#"},
    {"IgnoreCaseUmlauts", uR"(\u00F6l|m\u00FCller)", "i", u"\u00D6L M\u00DCLLER \u00F6l", u"_"},
    {"IgnoreCaseAccentedRange", uR"([\u00E0-\u00FE]+)", "i", u"\u00C0\u00C9\u00DE\u00D7\u00FF", u"[$&]"},
    {"IgnoreCaseNegatedAccentedClass", uR"([^\u00E9]+)", "i", u"a\u00C9b\u00E9c", u"[$&]"},
    {"IgnoreCaseNegatedAsciiClass", uR"([^a-c]+)", "i", u"xAyBzD", u"[$&]"},
    {"IgnoreCaseRangeAcrossCases", uR"([A-z]+)", "i", u"a_Z^", u"#"},
    {"IgnoreCaseGreek", uR"(\u03C3\u03BF\u03C6\u03B9\u03B1)", "i", u"\u03A3\u039F\u03A6\u0399\u0391 \u03C3\u03BF\u03C6\u03B9\u03B1", u"_"},
    {"IgnoreCaseFinalSigma", uR"(\u03C2)", "i", u"\u03A3\u03C3\u03C2", u"_"},
    {"IgnoreCaseMicroSign", uR"(\u00B5)", "i", u"\u039C\u03BC\u00B5", u"_"},
    {"IgnoreCaseKeepsLongSAndKelvinApart", uR"(s|k)", "i", u"\u017F\u212AsSkK", u"_"},
    {"IgnoreCaseSharpS", uR"(\u00DF)", "i", u"\u1E9E\u00DFss", u"_"},
    {"IgnoreCaseTitlecaseDigraph", uR"(\u01C6)", "i", u"\u01C4\u01C5\u01C6", u"_"},
    {"IgnoreCaseCyrillicRange", uR"([\u0430-\u044F]+)", "i", u"\u0429\u0418 \u0449\u0438", u"[$&]"},
    {"IgnoreCaseLeavesSurrogatesAlone", uR"(\uD801\uDC00)", "i", u"\U00010428\U00010400", u"#"},
    {"IgnoreCaseBackreference", uR"((\w)\1)", "i", u"aA bb Cd", u"<$1>"},
    {"IgnoreCaseBackreferenceNonAscii", uR"((\u00E9)\1|(\u0449)\2)", "i", u"\u00E9\u00C9 \u0429\u0449", u"#"},
    {"IgnoreCaseBackreferenceKeepsKelvinApart", uR"(\bk(a)\1\b|\Bs)", "i", u"\u212Aaa kAa Ks \u017Fs", u"#"},
    {"CaseSensitiveAccents", uR"(\u00E9)", "", u"\u00C9\u00E9", u"_"},
    {"NamedGroups", uR"((?<amount>\d+(?:\.\d+)?)\s*(?<unit>cups?|g)\b)", "i", u"Add 2 Cups and 1.5 g", u"$<unit>:$<amount>"},
    {"NamedGroupNotTakingPart", uR"((?<a>x)|(?<b>y))", "", u"y", u"[$<a>|$<b>]"},
    {"GroupNamesWithAccentsAndDollar", uR"((?<été>x)(?<$a_1>y))", "", u"xy", u"$<$a_1>$<été>"},
    {"NegativeLookbehind", uR"((?<![\w./])\d+)", "", u"x2 /3 .4 5 (6)", u"#"},
    {"PositiveLookbehind", uR"((?<=\$)\d+(?:\.\d\d)?)", "", u"cost $12.50 or 13", u"#"},
    {"LookbehindWithAlternatives", uR"((?<=ab|c)d)", "", u"abd cd xd", u"#"},
    {"LookaheadQuantified", uR"((?=a)*a|b)", "", u"ab", u"#"},
    {"NegativeLookaheadQuantified", uR"((?!a)+b)", "", u"b", u"#"},
    {"LookaheadCaptures", uR"((?=(a))a\1?)", "", u"aa", u"#"},
    {"NegativeLookaheadCapturesNothing", uR"((?!(b))a\1)", "", u"a", u"[$1]"},
    {"InstructionQuantity", uR"((?<![\w./])(?:(?<low>\d+(?:\.\d+)?)(?:[ \t]*[-–—][ \t]*|[ \t]+to[ \t]+)(?<high>\d+(?:\.\d+)?)|(?<single>\d+[ \t]+\d+[ \t]*/[ \t]*\d+|\d+[ \t]*/[ \t]*\d+|\d+(?:\.\d+)?|[½¼¾]))", "", u"Add 1 1/2 cups, 2-3 eggs, 4 to 5 g, ½ tsp, v1.2", u"[$&]"},
    {"AmountAtLineStart", uR"(^([½¼¾⅓⅔⅛]|\d+\s+\d+\s*/\s*\d+|\d+\.\d+|\d+\s*/\s*\d+|\d+\s*[½¼¾⅓⅔⅛]?)\s*)", "i", u"1\u00A01/2 cups flour", u"<$1>"},
    {"UnitWordAfterAmount", uR"(^(cups?|c\.?|tbsps?|tbs?\.?|esslöffel|el|köpfe?|stück)\b\.?)", "i", u"Tbsp. olive oil", u"[$1]"},
    {"UnitWordWithUmlautEndsAtBoundary", uR"(^(köpfe?|stück)\b\.?)", "i", u"KÖPFE Salat", u"[$1]"},
    {"VariantWordsBetweenLetters", uR"((?<![a-z])(chickpea flour|chickpea|cos)(?![a-z]))", "", u"chickpea flour, cosmos, cos lettuce, chickpeas", u"<$1>"},
    {"TrailingComma", uR"(,\s*$)", "", u"salt, \u00A0", u""},
    {"LeadingBracketTag", uR"(^\[([^\]]+)\]\s*)", "", u"[Vegan] Chili", u"{$1}"},
    {"FinalParenthesis", uR"(\s*\(([^()]+)\)\s*$)", "", u"Soup (spicy) ", u"|$1"},
    {"UnicodeAndHexEscapes", uR"(\u0041\x42\u00e9)", "", u"zAB\u00E9", u"_"},
    {"ShortEscapesAreLetters", uR"(\x4|\u12)", "", u"x4 u12", u"_"},
    {"UBraceIsRepeatedU", uR"(\u{3})", "", u"uuu u{3}", u"_"},
    {"BackslashPIsLetterP", uR"(\p{L})", "", u"p{L}", u"#"},
    {"ControlEscapes", uR"(\cJ|\ca|[\c1])", "", u"a\n\x01\x11" u"b", u"#"},
    {"ControlEscapesInClass", uR"([\c_\cA\c])", "", u"\x1F\x01\\c", u"#"},
    {"BackslashCWithoutLetter", uR"(\c-)", "", u"\\c-", u"#"},
    {"IdentityEscapes", uR"(\e\z\/\-\a\:)", "", u"ez/-a:", u"#"},
    {"OctalAndDigitEscapes", uR"(\101\8\0?)", "", u"A8", u"#"},
    {"OctalStopsAtThreeHundredSeventySeven", uR"(\400|\377)", "", u"\u00FF \u00200", u"#"},
    {"OctalAndDigitEscapesInClass", uR"([\1\8]+)", "", u"a\x01" u"8", u"#"},
    {"BackreferenceBeyondGroupsIsOctal", uR"((a)\12)", "", u"a\n", u"#"},
    {"EmptyClassAndNegatedEmptyClass", uR"(a[]|[^])", "", u"a\nb", u"#"},
    {"Backreferences", uR"((['"])(.*?)\1)", "", u"say 'hi' and \"bye\"", u"<$2>"},
    {"UnsetBackreferenceMatchesEmpty", uR"((a)?b\1c)", "", u"bc abac", u"#"},
    {"NamedBackreference", uR"((?<q>\w)\k<q>)", "", u"abba", u"<$<q>>"},
    {"KWithoutNamedGroups", uR"(\k<a>)", "", u"k<a>", u"#"},
    {"BoundedRepeats", uR"(a{2}|b{2,}|c{1,2}?)", "", u"aaa bbbb ccc", u"[$&]"},
    {"ZeroRepeatOfGroup", uR"((a){0}b)", "", u"ab", u"[$1]"},
    {"RepeatAboveEngineLimit", uR"(a{0,99999}b)", "", u"aab", u"#"},
    {"LazyRepeatOfBrace", uR"(a{1}?)", "", u"aa", u"#"},
    {"LoneBracesAndBrackets", uR"(a{|x{,2}|]|})", "", u"a{ x{,2} ] }", u"#"},
    {"BracesAndAnchorsInClass", uR"([{}$^]+)", "", u"a{$^}", u"#"},
    {"DashesInClasses", uR"([\d-z]+|[a-]+|[-.]+)", "", u"1-z a- .-", u"#"},
    {"EscapedRangeEnds", uR"([\x41-\x43]+)", "", u"ABCD", u"#"},
    {"BackspaceInClass", uR"([\b]+)", "", u"a\b\bb", u"#"},
    {"EmptyMatchesInMatchAll", uR"(x*)", "", u"axxb", u"-"},
    {"EmptyPattern", u"", "", u"ab", u"-"},
    {"EmptyMatchesSplitSurrogatePair", uR"((?:))", "", u"\U0001F600", u"-"},
    {"NestedStars", uR"((?:a*)*b)", "", u"aab", u"#"},
    {"ReplacementPatterns", uR"((b)(c)?)", "", u"abcab", u"[$$|$&|$`|$'|$1|$2|$3|$01|$10|$00|$<x>]"},
    {"TwoDigitGroupReference", uR"((a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k))", "", u"abcdefghijk", u"$11$10$1$011$9"},
    {"SplitWithCaptures", uR"(\s*(,|;)\s*)", "", u"a , b;c", u"_"},
    {"SplitWithOptionalCapture", uR"((x)?-)", "", u"a-bx-c", u"_"},
    {"AlternativeOrderWins", uR"(c\.?|cups?)", "i", u"Cups c.", u"[$&]"},
    {"GreedyAndLazy", uR"(<.+?>|<.+>)", "", u"<a><b>", u"[$&]"},
    {"RepeatResetsCapturesEachIteration", uR"((?:(a)|b)+)", "", u"ab ba", u"[$1]"},
    {"RepeatedCapturingGroupResetsInnerGroups", uR"(((x)|(y))+)", "", u"xy yx", u"[$1|$2|$3]"},
    {"NestedRepeatsResetCaptures", uR"((?:(?:(a)|(b))+c)+)", "", u"acbc abcac", u"[$1|$2]"},
    {"RepeatResetsNamedGroups", uR"((?:(?<d>\d)|(?<w>[a-z]))*)", "", u"1a2b c3", u"<$<d>|$<w>>"},
    {"BoundedRepeatResetsCaptures", uR"((?:(a)|(b)){2,3})", "", u"aab ba", u"[$1|$2]"},
    {"OptionalGroupKeepsItsCapture", uR"((?:(a)|b)?c)", "", u"ac bc", u"[$1]"},
    {"RepeatWithBackreferenceAfterIt", uR"((?:(a)|b)+)", "", u"aba", u"[$1]"},
    {"RepeatWithLookbehindCapture", uR"((?:(?<=(x))a)+)", "", u"xaa", u"[$1]"},
    {"SplitSeesResetCaptures", uR"((?:(a)|b)+)", "", u"1ab2", u"_"},
    {"IgnoreCaseNonWordKeepsKelvinAndLongS", uR"([^\W]+|\W)", "i", u"k\u212A\u017Fs_", u"#"},
    {"UBraceWithHexIsLiteralText", uR"(\u{1F600})", "", u"u{1F600}", u"#"},
    {"ClassRangeToEscapeIsThreeMembers", uR"([a-\d]+)", "", u"a-5b", u"#"},
    {"ClassRangeBetweenEscapesIsThreeMembers", uR"([\d-\w]+)", "", u"1-a", u"#"},
    {"TrailingBackslashCIsLiteral", uR"(\c)", "", u"\\c", u"#"},
    {"MultilineCaretAtEveryLineStart", uR"(^)", "m", u"a\nb\r\n", u"#"},
    {"MultilineDollarBeforeCrLf", uR"($)", "m", u"a\r\nb", u"#"},
    {"LookbehindAfterCommas", uR"((?<=,)\s*)", "", u"a, b,c", u"_"},
    {"OctalNulRangeInClass", uR"([\0-\x1f]+)", "", u"a\x01\x02" u"b", u"#"},
    {"InvalidRepeatOfRepeat", uR"(a{1,2}{3})", "", u"a", u"#"},
    {"LazyRepeatWithEmptyAlternative", uR"((?:a|)+?b)", "", u"aab", u"#"},
    {"BackreferenceToOtherAlternativeIsEmpty", uR"((a)|\1b)", "", u"b", u"[$1]"},
    {"NonBoundariesAroundAccentedLetter", uR"(\B)", "", u"ab \u00E9", u"|"},
    {"BoundariesAroundAccentedLetter", uR"(\b)", "", u"ab \u00E9", u"|"},
    {"IgnoreCaseLatinExtended", uR"([\u0100-\u017F]+)", "i", u"\u0100\u0101\u0178\u00FF", u"#"},
    {"IgnoreCaseDottedAndDotlessI", uR"(\u0130|\u0131)", "i", u"iI\u0130\u0131", u"#"},
    {"LazyAnyToEnd", uR"([^]*?$)", "", u"ab\ncd", u"#"},
    {"LookaheadCaptureThenBackreference", uR"((?=(\w+))\1:)", "", u"abc: x", u"[$1]"},
    {"NegativeLookaheadCaptureIsUndefined", uR"(x(?!(y))|\1)", "", u"xyxz", u"[$1]"},
    {"DashAfterEscapeInClass", uR"([\w-.]+)", "", u"a-b.c", u"#"},
    {"DashBeforeEscapeInClass", uR"([.-\w]+)", "", u"a-b.c", u"#"},
    {"TrailingUnicodeSpace", uR"(\s+$)", "", u"ab \u00A0\n", u""},
    {"EmptyAlternativeMatchesEverywhere", uR"(a|b|)", "", u"abc", u"-"},
    {"LookaheadInsideRepeat", uR"((?:a(?=b)|.)+)", "", u"abab", u"#"},
    {"NulAndOctalZeros", uR"(\0\00\000\0000)", "", u"\x01", u"#"},
    {"EscapedDashInClass", uR"([\-])", "", u"-", u"#"},
    {"BackreferenceBeforeRepeatedGroup", uR"(\1(?:(a)|b)+)", "", u"ab", u"[$1]"},
    {"NamedGroupsInOtherAlternatives", uR"((?<n>a)|(?<m>b))", "", u"ab", u"$<m>$<n>"},
    {"LazyBoundedRepeat", uR"(\d{2,}?)", "", u"12345", u"#"},
    {"MultilineBlankLineOfUnicodeSpaces", uR"(^\s*$)", "m", u"\u2029 \u3000\u2029x", u"#"},
    {"EmptyGroupRepeated", uR"((?:)*)", "", u"ab", u"#"},
    {"NestedRepeatOfEmptyable", uR"((?:a*)+)", "", u"aab", u"#"},
    {"RequiredIterationMayBeEmpty", uR"((a*)+)", "", u"b", u"[$1]"},
    {"UnicodeDotTakesWholePair", uR"(^.$|..)", "u", u"\U0001F600x\U0001F600", u"[$&]"},
    {"UnicodeDotTakesLoneSurrogates", uR"(.)", "u", u"\xD800" u"a\xDC00", u"[$&]"},
    {"UnicodeBraceEscapeNamesAstralCodePoint", uR"(\u{1F600}+)", "u", u"x\U0001F600\U0001F600y", u"#"},
    {"UnicodeAstralRangeInClass", uR"([\u{1F300}-\u{1F9FF}\u{2600}-\u{27BF}]+\s*)", "u", u"\U0001F355\u2615 pizza \U0001F600\U0001FA00", u"#"},
    {"UnicodeAstralRangeAcrossLeads", uR"([\u{1F000}-\u{1FFFF}].*)", "u", u"Tart \U0001F34B\U0001F600 yum \U00020000", u"|"},
    {"UnicodeRangeSpanningManyLeads", uR"([\u{10400}-\u{2FFFF}])", "u", u"\U000103FF\U00010400\U0001F600\U0002FFFF\U00030000", u"#"},
    {"UnicodeNegatedClassTakesWholePair", uR"([^a]+)", "u", u"\U0001F600a\U0001F355", u"[$&]"},
    {"UnicodeNegatedClassTakesLoneLead", uR"([^a])", "u", u"\xD83D" u"a", u"[$&]"},
    {"UnicodeNonSpaceTakesWholePair", uR"(\S)", "u", u" \U0001F600", u"[$&]"},
    {"UnicodeSurrogateEscapesJoin", uR"(\uD83D\uDE00)", "u", u"\U0001F600\xD83D", u"#"},
    {"UnicodeLoneLeadEscapeSkipsPairs", uR"(\uD83D)", "u", u"\U0001F600\xD83D" u"a", u"#"},
    {"UnicodeLiteralPairInPattern", u"\U0001F600?x", "u", u"\U0001F600x \xD83Dx", u"#"},
    {"UnicodeEmptyMatchesSkipPairs", uR"((?:))", "u", u"a\U0001F600b", u"-"},
    {"UnicodeSplitSkipsPairs", uR"()", "u", u"a\U0001F600", u"-"},
    {"UnicodeIgnoreCaseFoldsLongS", uR"(save this|k)", "iu", u"\u017Fave this \u212A", u"#"},
    {"UnicodeIgnoreCaseWordTakesLongS", uR"(\w+\b)", "iu", u"\u017Fk \u212A!", u"[$&]"},
    {"UnicodeIgnoreCaseSpanishAndGreek", uR"(\u00F1|\u03C3)", "iu", u"\u00D1\u03A3\u03C2", u"#"},
    {"UnicodeIgnoreCaseAstralLetters", uR"(\u{10428})", "iu", u"\U00010400\U00010428", u"#"},
    {"UnicodeIgnoreCaseSharpS", uR"(\u00DF)", "iu", u"\u1E9E\u00DFss", u"#"},
    {"UnicodeQuoteClasses", uR"(["""\u201C]([^"""\u201D]+)["""\u201D])", "iu", u"\u201CLemon \U0001F34B tart\u201D", u"<$1>"},
    {"UnicodeDigitAndWordStayAscii", uR"(\d+|\w+)", "u", u"\u0663 caf\u00E9", u"#"},
    {"UnicodeSyntaxEscapes", uR"(\.\*\/\-?)", "u", u"a.*/", u"#"},
    {"InvalidUnicodeIdentityEscape", uR"(\a)", "u", u"a", u""},
    {"InvalidUnicodeLoneBrace", uR"(a{)", "u", u"a{", u""},
    {"InvalidUnicodeLoneBracket", uR"(a])", "u", u"a]", u""},
    {"InvalidUnicodeOctalEscape", uR"(\1)", "u", u"\x01", u""},
    {"InvalidUnicodeBraceEscapeTooLarge", uR"(\u{110000})", "u", u"x", u""},
    {"InvalidUnicodeQuantifiedLookahead", uR"((?=a)*a)", "u", u"a", u""},
    {"InvalidUnicodeClassRangeToEscape", uR"([a-\d])", "u", u"a", u""},
    {"InvalidUnicodeDashEscapeOutsideClass", uR"(\-)", "u", u"-", u""},
    {"InvalidUnterminatedGroup", uR"((a)", "", u"a", u""},
    {"InvalidNothingToRepeat", uR"(a**)", "", u"a", u""},
    {"InvalidRangeOrder", uR"([z-a])", "", u"a", u""},
    {"InvalidQuantifierOrder", uR"(x{3,2})", "", u"x", u""},
    {"InvalidBraceQuantifierAlone", uR"({1})", "", u"x", u""},
    {"InvalidDuplicateName", uR"((?<n>a)(?<n>b))", "", u"ab", u""},
    {"InvalidNamedReference", uR"((?<n>a)\k<m>)", "", u"aa", u""},
    {"InvalidUnterminatedNamedReference", uR"((?<a>x)\k<a)", "", u"x", u""},
    {"InvalidGroupName", uR"((?<a-b>x))", "", u"x", u""},
    {"InvalidKInClassWithNamedGroups", uR"((?<a>x)[\k])", "", u"xk", u""},
    {"InvalidQuantifiedLookbehind", uR"((?<=a)+)", "", u"a", u""},
    {"InvalidUnmatchedParenthesis", uR"(a))", "", u"a", u""},
};

struct NumberCase {
    double value;
    int digits;
};

const double kOracleNaN = std::numeric_limits<double>::quiet_NaN();
const double kOracleInf = std::numeric_limits<double>::infinity();

const NumberCase kNumberCases[] = {
    {0, 2}, {-0.0, 2}, {1, 0}, {-1, 3}, {0.1, 20}, {1.0 / 3, 5}, {2.0 / 3, 0}, {1e21, 2},
    {-1e21, 2}, {9.999999999999999e20, 2}, {1e20, 1}, {123456789012345680000.0, 0}, {1e-7, 10},
    {1.5e-7, 2}, {0.000001, 6}, {0.0000015, 6}, {1.7976931348623157e308, 2}, {5e-324, 2},
    {2.2250738585072014e-308, 3}, {9007199254740993.0, 0}, {1.5e300, 0}, {123.456, 2},
    {-1.005, 2}, {1.005, 2}, {1.125, 2}, {2.5, 0}, {-2.5, 0}, {0.5, 0}, {-0.5, 0}, {1.45, 1},
    {8.345, 2}, {0.000001234, 8}, {-0.0000001, 2}, {99.995, 2}, {9.995, 2}, {1234.5678, 100},
    {0.3, 100}, {1e-10, 3}, {1.0000000000000002, 17}, {4.35, 1}, {kOracleNaN, 2}, {kOracleInf, 2},
    {-kOracleInf, 0}, {100, 2}, {1e15 + 0.3, 2}, {25.5, 0}, {1.2e-6, 7},
};

QJsonArray units(const QString& s)
{
    QJsonArray a;
    for (QChar c : s)
        a.append(int(c.unicode()));
    return a;
}

JsRegExp::Flags flagsOf(const char* flags)
{
    JsRegExp::Flags f;
    for (const char* p = flags; *p; ++p) {
        if (*p == 'i')
            f |= JsRegExp::IgnoreCase;
        if (*p == 'm')
            f |= JsRegExp::Multiline;
        if (*p == 's')
            f |= JsRegExp::DotAll;
        if (*p == 'u')
            f |= JsRegExp::Unicode;
    }
    return f;
}

// Our answer in the shape the script prints; named groups are looked up by the names the
// engine reported, since a match does not list its names.
QJsonObject matchObject(const JsMatch& m, const QJsonObject& expectedNamed)
{
    QJsonObject out{{"index", int(m.index())}};
    QJsonArray groups;
    for (int g = 0; g <= m.groupCount(); ++g)
        groups.append(m.hasCaptured(g) ? QJsonValue(units(m.captured(g))) : QJsonValue(QJsonValue::Null));
    out.insert("groups", groups);
    if (!expectedNamed.isEmpty()) {
        QJsonObject named;
        for (auto it = expectedNamed.begin(); it != expectedNamed.end(); ++it) {
            named.insert(it.key(), m.hasCaptured(it.key()) ? QJsonValue(units(m.captured(it.key())))
                                                            : QJsonValue(QJsonValue::Null));
        }
        out.insert("named", named);
    }
    return out;
}

QJsonObject ourRegexAnswer(const RegexCase& c, const QJsonObject& expected)
{
    const JsRegExp re(QStringView(c.pattern), flagsOf(c.flags));
    if (!re.isValid())
        return {{"valid", false}};
    const QString input = QStringView(c.input).toString();
    const QString replacement = QStringView(c.replacement).toString();
    const QJsonObject expectedExec = expected.value("exec").toObject();
    QJsonObject out{{"valid", true}};
    const auto m = re.exec(input);
    out.insert("exec", m ? QJsonValue(matchObject(*m, expectedExec.value("named").toObject()))
                         : QJsonValue(QJsonValue::Null));
    QJsonArray all;
    const QJsonArray expectedAll = expected.value("all").toArray();
    const QList<JsMatch> matches = re.matchAll(input);
    for (qsizetype i = 0; i < matches.size(); ++i)
        all.append(matchObject(matches[i], expectedAll.at(i).toObject().value("named").toObject()));
    out.insert("all", all);
    out.insert("replaceFirst", units(re.replaceFirst(input, replacement)));
    out.insert("replaceAll", units(re.replaceAll(input, replacement)));
    QJsonArray split;
    for (const QString& part : re.split(input))
        split.append(units(part));
    out.insert("split", split);
    return out;
}

QString bitsOf(double value)
{
    return QString::number(std::bit_cast<quint64>(value), 16).rightJustified(16, u'0');
}

class NodeOracle : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        if (node.isEmpty())
            return;
        QJsonArray regex;
        for (const RegexCase& c : kRegexCases) {
            regex.append(QJsonObject{{"pattern", units(QStringView(c.pattern).toString())},
                                     {"flags", QString::fromLatin1(c.flags)},
                                     {"input", units(QStringView(c.input).toString())},
                                     {"replacement", units(QStringView(c.replacement).toString())}});
        }
        QJsonArray numbers;
        for (const NumberCase& c : kNumberCases)
            numbers.append(QJsonObject{{"bits", bitsOf(c.value)}, {"digits", c.digits}});

        QProcess process;
        process.start(node, {quillmere::test::testDataDir() + QStringLiteral("/utils/data/js_oracle.js")});
        if (!process.waitForStarted(10000)) {
            s_failure = QStringLiteral("node did not start");
            return;
        }
        process.write(QJsonDocument(QJsonObject{{"regex", regex}, {"numbers", numbers}}).toJson(QJsonDocument::Compact));
        process.closeWriteChannel();
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            s_failure = QStringLiteral("node failed: ") + QString::fromUtf8(process.readAllStandardError());
            return;
        }
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(process.readAllStandardOutput(), &error);
        if (error.error != QJsonParseError::NoError) {
            s_failure = QStringLiteral("unreadable answer: ") + error.errorString();
            return;
        }
        s_answers = new QJsonObject(doc.object());
    }

    static void TearDownTestSuite()
    {
        delete s_answers;
        s_answers = nullptr;
    }

    void SetUp() override
    {
        if (!s_answers && s_failure.isEmpty())
            GTEST_SKIP() << "node is not installed";
        ASSERT_TRUE(s_failure.isEmpty()) << s_failure.toStdString();
    }

    static inline QJsonObject* s_answers = nullptr;
    static inline QString s_failure;
};

std::string compact(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

TEST_F(NodeOracle, RegExpAgreesWithTheJavaScriptEngine)
{
    const QJsonArray answers = s_answers->value("regex").toArray();
    ASSERT_EQ(answers.size(), qsizetype(std::size(kRegexCases)));
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const RegexCase& c = kRegexCases[i];
        SCOPED_TRACE(c.name);
        const QJsonObject expected = answers[i].toObject();
        EXPECT_EQ(compact(ourRegexAnswer(c, expected)), compact(expected));
    }
}

TEST_F(NodeOracle, NumberTextAgreesWithTheJavaScriptEngine)
{
    const QJsonArray answers = s_answers->value("numbers").toArray();
    ASSERT_EQ(answers.size(), qsizetype(std::size(kNumberCases)));
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const NumberCase& c = kNumberCases[i];
        const QJsonObject expected = answers[i].toObject();
        SCOPED_TRACE(expected.value("toString").toString().toStdString() + " toFixed("
                     + std::to_string(c.digits) + ")");
        EXPECT_EQ(quillmere::jsNumberToString(c.value), expected.value("toString").toString());
        EXPECT_EQ(quillmere::jsToFixed(c.value, c.digits), expected.value("toFixed").toString());
    }
}

} // namespace
