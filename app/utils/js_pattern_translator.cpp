#include "utils/js_pattern_translator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace quillmere {

namespace {

using Range = std::pair<char32_t, char32_t>;
using Ranges = std::vector<Range>;

constexpr char32_t kLastUnit = 0xFFFF;

// Upper-case mapping of ECMAScript's Canonicalize for non-Unicode case-insensitive patterns:
// the full upper-case mapping when it is one unit, but never from a non-ASCII letter to ASCII
// (so 'ſ' stays apart from 's').
char16_t canonicalize(char16_t ch)
{
    const QString upper = QString(QChar(ch)).toUpper();
    if (upper.size() != 1)
        return ch;
    const char16_t cu = upper.at(0).unicode();
    if (ch >= 128 && cu < 128)
        return ch;
    return cu;
}

constexpr char32_t kLastCodePoint = 0x10FFFF;

// Canonicalize of Unicode-mode case-insensitive patterns: simple case folding, over code points.
char32_t foldCodePoint(char32_t ch) { return QChar::toCaseFolded(ch); }

// Which characters match each other case-insensitively: every unit under the non-Unicode rule,
// or every code point under simple case folding. PCRE2 without UCP folds only ASCII, so the
// translator writes the variants of other letters out. One instance per rule, built on first
// use by whichever thread compiles the first such pattern, read-only after.
class CaseClasses {
public:
    explicit CaseClasses(bool unicode)
    {
        const char32_t last = unicode ? kLastCodePoint : kLastUnit;
        // Canonical form and character, for every character that shares its form with another.
        // Folding is idempotent, so a code point's class is its fold target and what folds to it.
        std::vector<std::pair<char32_t, char32_t>> keyed;
        std::set<char32_t> targets;
        for (char32_t c = 0; c <= last; ++c) {
            const char32_t canon = unicode ? foldCodePoint(c) : canonicalize(char16_t(c));
            if (unicode && canon == c)
                continue;
            keyed.push_back({canon, c});
            if (unicode)
                targets.insert(canon);
        }
        for (char32_t t : targets)
            keyed.push_back({t, t});
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < keyed.size();) {
            size_t j = i + 1;
            while (j < keyed.size() && keyed[j].first == keyed[i].first)
                ++j;
            if (j - i > 1) {
                const auto begin = uint32_t(m_members.size());
                for (size_t k = i; k < j; ++k)
                    m_members.push_back(keyed[k].second);
                for (size_t k = i; k < j; ++k)
                    m_groups.push_back({keyed[k].second, begin, uint32_t(j - i)});
            }
            i = j;
        }
        std::sort(m_groups.begin(), m_groups.end(),
                  [](const Group& a, const Group& b) { return a.unit < b.unit; });
    }

    // Every character that matches `c` case-insensitively, `c` included; empty when only `c` does.
    std::vector<char32_t> equivalents(char32_t c) const
    {
        const auto it = std::lower_bound(m_groups.begin(), m_groups.end(), c,
                                         [](const Group& g, char32_t u) { return g.unit < u; });
        if (it == m_groups.end() || it->unit != c)
            return {};
        return {m_members.begin() + it->begin, m_members.begin() + it->begin + it->size};
    }

    // Adds the case variants of every character in the ranges.
    void close(Ranges& ranges) const
    {
        Ranges added;
        for (const auto& [lo, hi] : ranges) {
            auto it = std::lower_bound(m_groups.begin(), m_groups.end(), lo,
                                       [](const Group& g, char32_t u) { return g.unit < u; });
            for (; it != m_groups.end() && it->unit <= hi; ++it) {
                for (uint32_t k = 0; k < it->size; ++k) {
                    const char32_t m = m_members[it->begin + k];
                    added.push_back({m, m});
                }
            }
        }
        ranges.insert(ranges.end(), added.begin(), added.end());
    }

private:
    struct Group {
        char32_t unit = 0;
        uint32_t begin = 0;
        uint32_t size = 0;
    };
    std::vector<char32_t> m_members;
    std::vector<Group> m_groups;
};

const CaseClasses& caseClasses(bool unicode)
{
    static const CaseClasses units(false); // thread-safe first use
    if (!unicode)
        return units;
    static const CaseClasses codePoints(true);
    return codePoints;
}

void normalize(Ranges& ranges)
{
    std::sort(ranges.begin(), ranges.end());
    Ranges merged;
    for (const auto& r : ranges) {
        if (!merged.empty() && r.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, r.second);
        else
            merged.push_back(r);
    }
    ranges = std::move(merged);
}

Ranges complement(Ranges ranges, char32_t last = kLastUnit)
{
    normalize(ranges);
    Ranges out;
    char32_t next = 0;
    for (const auto& [lo, hi] : ranges) {
        if (lo > next)
            out.push_back({next, lo - 1});
        next = hi + 1;
    }
    if (next <= last)
        out.push_back({next, last});
    return out;
}

Ranges whiteSpaceRanges()
{
    return {{0x09, 0x0D}, {0x20, 0x20},     {0xA0, 0xA0},     {0x1680, 0x1680}, {0x2000, 0x200A},
            {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF}};
}

Ranges lineTerminatorRanges() { return {{0x0A, 0x0A}, {0x0D, 0x0D}, {0x2028, 0x2029}}; }

// Word characters; Unicode mode ignoring case adds the two that fold into ASCII letters
// (long s, Kelvin sign).
Ranges wordRanges(bool unicodeCaseless)
{
    Ranges word{{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}};
    if (unicodeCaseless)
        word.insert(word.end(), {{0x017F, 0x017F}, {0x212A, 0x212A}});
    return word;
}

// The set of a class escape letter (d D w W s S).
Ranges classEscapeRanges(QChar letter, bool unicode, bool ignoreCase)
{
    Ranges base;
    switch (letter.toLower().unicode()) {
    case 'd': base = {{'0', '9'}}; break;
    case 'w': base = wordRanges(unicode && ignoreCase); break;
    default: base = whiteSpaceRanges(); break;
    }
    return letter.isUpper() ? complement(base, unicode ? kLastCodePoint : kLastUnit) : base;
}

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
char32_t joinSurrogates(char32_t high, char32_t low) { return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00); }

bool isClassEscapeLetter(QChar c)
{
    switch (c.unicode()) {
    case 'd': case 'D': case 'w': case 'W': case 's': case 'S': return true;
    default: return false;
    }
}

bool isOctal(QChar c) { return c >= u'0' && c <= u'7'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - '0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - 'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - 'A' + 10;
    return -1;
}

void appendAscii(std::u16string& out, const char* text)
{
    for (; *text; ++text)
        out.push_back(char16_t(*text));
}

void appendHex(std::u16string& out, char32_t c)
{
    static const char digits[] = "0123456789abcdef";
    appendAscii(out, "\\x{");
    char buffer[8];
    int n = 0;
    do {
        buffer[n++] = digits[c & 0xF];
        c >>= 4;
    } while (c);
    while (n)
        out.push_back(char16_t(buffer[--n]));
    out.push_back(u'}');
}

void appendNumber(std::u16string& out, uint64_t n)
{
    const std::string text = std::to_string(n);
    for (char c : text)
        out.push_back(char16_t(c));
}

struct SyntaxError {
    QString text;
};

// One class atom: a single unit, or the set of a class escape such as \d.
struct ClassAtom {
    char32_t unit = 0;
    bool isSet = false;
    Ranges set;
};

class Parser {
public:
    Parser(QStringView pattern, bool ignoreCase, bool multiline, bool dotAll, bool unicode,
           bool spellOutCase, std::set<int> repeatedGroups = {})
        : m_p(pattern), m_ignoreCase(ignoreCase), m_multiline(multiline), m_dotAll(dotAll),
          m_unicode(unicode), m_last(unicode ? kLastCodePoint : kLastUnit),
          m_spellOutCase(spellOutCase), m_repeatedGroups(std::move(repeatedGroups))
    {
    }

    // Whether a case-insensitive pattern refers back to a group; see spellOutCase.
    bool hasCaselessBackreference() const { return m_ignoreCase && m_hasBackreference; }
    // Groups (by order of their opening parenthesis) that repeat and hold capturing groups.
    const std::set<int>& repeatedGroupsFound() const { return m_repeatedFound; }

    JsPatternTranslator::Result run()
    {
        JsPatternTranslator::Result result;
        try {
            scanGroups();
            // A match never starts between the halves of a surrogate pair: Unicode mode
            // searches by code point.
            if (m_unicode)
                appendAscii(m_out, "(?!(?<=[\\x{d800}-\\x{dbff}])[\\x{dc00}-\\x{dfff}])(?:");
            parseDisjunction();
            if (!atEnd())
                throw SyntaxError{QStringLiteral("Unmatched ')'")};
            if (m_unicode)
                m_out.push_back(u')');
            result.groupCount = int(m_names.size()) - 1;
            result.groupNames = m_names;
            result.unicodeCaseless = m_spellOutCase;
            result.pcreGroupOf = m_pcreGroupOf;
            result.witnessesOf = m_witnessesOf;
            // Backreferences may point forward, so their numbers are filled in last.
            for (auto it = m_backreferences.rbegin(); it != m_backreferences.rend(); ++it) {
                std::u16string number;
                appendNumber(number, uint64_t(m_pcreGroupOf.value(it->second)));
                m_out.insert(it->first, number);
            }
            result.pcrePattern = std::move(m_out);
        } catch (const SyntaxError& e) {
            result = {};
            result.error = e.text;
        }
        return result;
    }

private:
    bool atEnd() const { return m_pos >= m_p.size(); }
    QChar peek(qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_p.size() ? m_p[m_pos + ahead] : QChar();
    }
    bool lookingAt(const char* text) const
    {
        for (qsizetype i = 0; text[i]; ++i) {
            if (m_pos + i >= m_p.size() || m_p[m_pos + i] != QLatin1Char(text[i]))
                return false;
        }
        return true;
    }
    [[noreturn]] static void fail(const char* text) { throw SyntaxError{QString::fromLatin1(text)}; }

    // Counts capturing groups and reads their names ahead of parsing, since a backreference
    // may come before its group and "\k" means a named reference only when names exist.
    void scanGroups()
    {
        m_names = {QString()};
        bool inClass = false;
        for (qsizetype i = 0; i < m_p.size(); ++i) {
            const QChar c = m_p[i];
            if (c == u'\\') {
                ++i;
            } else if (inClass) {
                inClass = c != u']';
            } else if (c == u'[') {
                inClass = true;
            } else if (c == u'(') {
                if (i + 1 >= m_p.size() || m_p[i + 1] != u'?') {
                    m_names.append(QString());
                } else if (i + 3 < m_p.size() && m_p[i + 1] == u'?' && m_p[i + 2] == u'<'
                           && m_p[i + 3] != u'=' && m_p[i + 3] != u'!') {
                    const qsizetype close = m_p.indexOf(u'>', i + 3);
                    m_names.append(close < 0 ? QString() : m_p.mid(i + 3, close - i - 3).toString());
                    m_hasNamedGroups = true;
                }
            }
        }
    }

    int groupCount() const { return int(m_names.size()) - 1; }

    void parseDisjunction()
    {
        parseAlternative();
        while (peek() == u'|') {
            ++m_pos;
            m_out.push_back(u'|');
            parseAlternative();
        }
    }

    void parseAlternative()
    {
        while (!atEnd() && peek() != u'|' && peek() != u')')
            parseTerm();
    }

    void parseTerm()
    {
        m_lastGroup = {};
        const bool quantifiable = parseAtomOrAssertion();
        const LastGroup group = m_lastGroup;
        if (atEnd() || !atQuantifier())
            return;
        if (!quantifiable)
            fail("Nothing to repeat");
        if (parseQuantifier() && group.sequence >= 0 && group.capturesInside > 0)
            m_repeatedFound.insert(group.sequence);
    }

    // Whether a braced quantifier ({n}, {n,}, {n,m}) starts at the position.
    bool bracedQuantifierAt(qsizetype at) const
    {
        if (at >= m_p.size() || m_p[at] != u'{')
            return false;
        qsizetype i = at + 1;
        const qsizetype digitsStart = i;
        while (i < m_p.size() && isDigit(m_p[i]))
            ++i;
        if (i == digitsStart)
            return false;
        if (i < m_p.size() && m_p[i] == u',') {
            ++i;
            while (i < m_p.size() && isDigit(m_p[i]))
                ++i;
        }
        return i < m_p.size() && m_p[i] == u'}';
    }

    bool atQuantifier() const
    {
        const QChar c = peek();
        return c == u'*' || c == u'+' || c == u'?' || bracedQuantifierAt(m_pos);
    }

    uint64_t readNumber()
    {
        uint64_t n = 0;
        while (!atEnd() && isDigit(peek())) {
            n = std::min<uint64_t>(n * 10 + (peek().unicode() - '0'), uint64_t(1) << 40);
            ++m_pos;
        }
        return n;
    }

    // Returns whether the atom may repeat more than once.
    bool parseQuantifier()
    {
        bool repeats = true;
        const QChar c = peek();
        if (c == u'{') {
            ++m_pos;
            // PCRE2 counts repeats up to 65535; a larger upper bound means "no bound" for any
            // text we will ever match.
            constexpr uint64_t kMaxRepeat = 65535;
            const uint64_t min = readNumber();
            uint64_t max = min;
            bool unbounded = false;
            if (peek() == u',') {
                ++m_pos;
                if (peek() == u'}')
                    unbounded = true;
                else
                    max = readNumber();
            }
            ++m_pos; // '}'
            if (!unbounded && max < min)
                fail("numbers out of order in {} quantifier");
            if (min > kMaxRepeat)
                fail("Quantifier too large");
            if (max > kMaxRepeat)
                unbounded = true;
            m_out.push_back(u'{');
            appendNumber(m_out, min);
            if (unbounded) {
                m_out.push_back(u',');
            } else if (max != min) {
                m_out.push_back(u',');
                appendNumber(m_out, max);
            }
            m_out.push_back(u'}');
            repeats = unbounded || max > 1;
        } else {
            ++m_pos;
            m_out.push_back(c.unicode());
            repeats = c != u'?';
        }
        if (peek() == u'?') {
            ++m_pos;
            m_out.push_back(u'?');
        }
        return repeats;
    }

    void expectGroupEnd()
    {
        if (peek() != u')')
            fail("Unterminated group");
        ++m_pos;
    }

    // Returns whether a quantifier may follow.
    bool parseAtomOrAssertion()
    {
        const QChar c = peek();
        switch (c.unicode()) {
        case '^':
            ++m_pos;
            if (m_multiline)
                appendAscii(m_out, "(?<![^\\x{a}\\x{d}\\x{2028}\\x{2029}])");
            else
                appendAscii(m_out, "\\A");
            return false;
        case '$':
            ++m_pos;
            if (m_multiline)
                appendAscii(m_out, "(?![^\\x{a}\\x{d}\\x{2028}\\x{2029}])");
            else
                appendAscii(m_out, "\\z");
            return false;
        case '\\':
            if (peek(1) == u'b' || peek(1) == u'B') {
                emitBoundary(peek(1) == u'b');
                m_pos += 2;
                return false;
            }
            parseAtomEscape();
            return true;
        case '(':
            return parseGroup();
        case '.':
            ++m_pos;
            emitSet(m_dotAll ? Ranges{{0, m_last}} : complement(lineTerminatorRanges(), m_last));
            return true;
        case '[':
            parseClass();
            return true;
        case '*':
        case '+':
        case '?':
            fail("Nothing to repeat");
        case '{':
            if (bracedQuantifierAt(m_pos))
                fail("Nothing to repeat");
            if (m_unicode)
                fail("Lone quantifier brackets");
            break;
        case '}':
        case ']':
            if (m_unicode)
                fail("Lone quantifier brackets");
            break;
        default:
            break;
        }
        emitLiteral(readPatternCharacter());
        return true;
    }

    bool parseGroup()
    {
        // Parsing recurses per group; PCRE2 refuses deeper nesting anyway.
        if (++m_depth > kMaxDepth)
            fail("Too many nested groups");
        const int sequence = m_groupSequence++;
        if (lookingAt("(?=") || lookingAt("(?!")) {
            appendAscii(m_out, peek(2) == u'=' ? "(?:(?=" : "(?:(?!");
            m_pos += 3;
            parseDisjunction();
            expectGroupEnd();
            appendAscii(m_out, "))");
            m_lastGroup = {};
            --m_depth;
            return !m_unicode; // web-compatibility grammar lets lookaheads be quantified
        }
        if (lookingAt("(?<=") || lookingAt("(?<!")) {
            appendAscii(m_out, peek(3) == u'=' ? "(?<=" : "(?<!");
            m_pos += 4;
            // A group inside a lookbehind may start before the repeat's iteration does.
            const std::vector<int> outer = std::exchange(m_witnesses, {});
            parseDisjunction();
            m_witnesses = outer;
            expectGroupEnd();
            m_out.push_back(u')');
            m_lastGroup = {};
            --m_depth;
            return false;
        }
        const bool witness = m_repeatedGroups.count(sequence) > 0;
        const int firstGroupInside = m_nextGroup;
        bool capturing = true;
        if (lookingAt("(?:")) {
            capturing = false;
            m_pos += 3;
            if (witness) {
                // A hidden group that records the last iteration; see witnessesOf.
                m_out.push_back(u'(');
                m_witnesses.push_back(++m_pcreGroups);
            } else {
                appendAscii(m_out, "(?:");
            }
        } else if (lookingAt("(?<")) {
            m_pos += 3;
            const QString name = readGroupName();
            if (m_names.count(name) > 1)
                fail("Duplicate capture group name");
        } else if (lookingAt("(?")) {
            fail("Invalid group");
        } else {
            ++m_pos;
        }
        if (capturing) {
            m_out.push_back(u'(');
            const int group = m_nextGroup++;
            m_pcreGroupOf.resize(group + 1);
            m_witnessesOf.resize(group + 1);
            m_pcreGroupOf[group] = ++m_pcreGroups;
            m_witnessesOf[group] = QList<int>(m_witnesses.begin(), m_witnesses.end());
            if (witness)
                m_witnesses.push_back(m_pcreGroups);
        }
        parseDisjunction();
        expectGroupEnd();
        m_out.push_back(u')');
        if (witness)
            m_witnesses.pop_back();
        m_lastGroup = {sequence, m_nextGroup - firstGroupInside - (capturing ? 1 : 0)};
        --m_depth;
        return true;
    }

    static bool isNameStart(QChar c) { return c.isLetter() || c == u'$' || c == u'_'; }
    static bool isNamePart(QChar c)
    {
        return isNameStart(c) || c.isDigit() || c.isMark() || c == QChar(0x200C) || c == QChar(0x200D)
            || c.category() == QChar::Punctuation_Connector;
    }

    // Reads "name>" after "(?<" or "\k<".
    QString readGroupName()
    {
        const qsizetype close = m_p.indexOf(u'>', m_pos);
        if (close <= m_pos)
            fail("Invalid capture group name");
        const QStringView name = m_p.mid(m_pos, close - m_pos);
        if (!isNameStart(name[0]))
            fail("Invalid capture group name");
        for (QChar c : name) {
            if (!isNamePart(c))
                fail("Invalid capture group name");
        }
        m_pos = close + 1;
        return name.toString();
    }

    void emitBackreference(qsizetype group)
    {
        m_hasBackreference = true;
        appendAscii(m_out, m_spellOutCase ? "(?i:\\g{" : "\\g{");
        m_backreferences.push_back({m_out.size(), int(group)});
        appendAscii(m_out, m_spellOutCase ? "})" : "}");
    }

    void emitBoundary(bool boundary)
    {
        if (m_unicode && m_ignoreCase) {
            // Long s and the Kelvin sign are word characters here.
            appendAscii(m_out, boundary ? "(?:(?<=[0-9A-Za-z_\\x{17f}\\x{212a}])(?![0-9A-Za-z_\\x{17f}\\x{212a}])|(?<![0-9A-Za-z_\\x{17f}\\x{212a}])(?=[0-9A-Za-z_\\x{17f}\\x{212a}]))"
                                        : "(?:(?<=[0-9A-Za-z_\\x{17f}\\x{212a}])(?=[0-9A-Za-z_\\x{17f}\\x{212a}])|(?<![0-9A-Za-z_\\x{17f}\\x{212a}])(?![0-9A-Za-z_\\x{17f}\\x{212a}]))");
            return;
        }
        if (!m_spellOutCase) {
            // Without UCP, PCRE2's word characters are the ASCII ones, as in ECMAScript.
            appendAscii(m_out, boundary ? "\\b" : "\\B");
            return;
        }
        // UCP would widen \b to Unicode letters, so spell the ASCII boundary out.
        appendAscii(m_out, boundary ? "(?:(?<=[0-9A-Za-z_])(?![0-9A-Za-z_])|(?<![0-9A-Za-z_])(?=[0-9A-Za-z_]))"
                                    : "(?:(?<=[0-9A-Za-z_])(?=[0-9A-Za-z_])|(?<![0-9A-Za-z_])(?![0-9A-Za-z_]))");
    }

    void parseAtomEscape()
    {
        ++m_pos; // '\'
        if (atEnd())
            fail("\\ at end of pattern");
        const QChar c = peek();
        if (isClassEscapeLetter(c)) {
            ++m_pos;
            emitSet(classEscapeRanges(c, m_unicode, m_ignoreCase));
            return;
        }
        if (c >= u'1' && c <= u'9') {
            const qsizetype start = m_pos;
            const uint64_t n = readNumber();
            if (n <= uint64_t(groupCount())) {
                emitBackreference(qsizetype(n));
                return;
            }
            if (m_unicode)
                fail("Invalid escape");
            // Not a group: an octal escape, or "\8" and "\9" standing for the digit.
            m_pos = start;
        }
        if (c == u'k' && (m_hasNamedGroups || m_unicode)) {
            ++m_pos;
            if (peek() != u'<')
                fail("Invalid named reference");
            ++m_pos;
            const QString name = readGroupName();
            const qsizetype group = m_names.indexOf(name);
            if (group <= 0)
                fail("Invalid named capture referenced");
            emitBackreference(group);
            return;
        }
        if (c == u'c') {
            if (isAsciiLetter(peek(1))) {
                emitLiteral(peek(1).unicode() % 32);
                m_pos += 2;
            } else if (m_unicode) {
                fail("Invalid unicode escape");
            } else {
                // "\c" without a letter is a backslash; the "c" is read as the next atom.
                emitLiteral(u'\\');
            }
            return;
        }
        emitLiteral(parseCharacterEscape());
    }

    // A pattern character; in Unicode mode a surrogate pair of the pattern is one code point.
    char32_t readPatternCharacter()
    {
        const char32_t c = peek().unicode();
        ++m_pos;
        if (m_unicode && isHighSurrogate(c) && isLowSurrogate(peek().unicode()))
            return joinSurrogates(c, m_p[m_pos++].unicode());
        return c;
    }

    // Four hex digits at the position, or -1.
    int readHex4()
    {
        for (int i = 0; i < 4; ++i) {
            if (hexValue(peek(i)) < 0)
                return -1;
        }
        int v = 0;
        for (int i = 0; i < 4; ++i)
            v = v * 16 + hexValue(peek(i));
        m_pos += 4;
        return v;
    }

    // Unicode mode's "\u": \u{...} up to U+10FFFF, or \uHHHH where a lead and a trail
    // surrogate written as two escapes stand for one code point. The "u" has been read.
    char32_t parseUnicodeEscape()
    {
        if (peek() == u'{') {
            ++m_pos;
            char32_t v = 0;
            const qsizetype start = m_pos;
            while (hexValue(peek()) >= 0) {
                v = v * 16 + char32_t(hexValue(peek()));
                if (v > kLastCodePoint)
                    fail("Invalid Unicode escape");
                ++m_pos;
            }
            if (m_pos == start || peek() != u'}')
                fail("Invalid Unicode escape");
            ++m_pos;
            return v;
        }
        const int v = readHex4();
        if (v < 0)
            fail("Invalid Unicode escape");
        if (isHighSurrogate(char32_t(v)) && peek() == u'\\' && peek(1) == u'u') {
            const qsizetype back = m_pos;
            m_pos += 2;
            const int trail = readHex4();
            if (trail >= 0 && isLowSurrogate(char32_t(trail)))
                return joinSurrogates(char32_t(v), char32_t(trail));
            m_pos = back;
        }
        return char32_t(v);
    }

    static bool isSyntaxCharacter(QChar c)
    {
        return QStringView(u"^$\\.*+?()[]{}|/").contains(c);
    }

    // The character of an escape whose backslash has been read.
    char32_t parseCharacterEscape(bool inClass = false)
    {
        if (m_unicode) {
            const QChar c = peek();
            switch (c.unicode()) {
            case 'f': case 'n': case 'r': case 't': case 'v':
                break;
            case 'x':
                if (hexValue(peek(1)) < 0 || hexValue(peek(2)) < 0)
                    fail("Invalid escape");
                break;
            case 'u':
                ++m_pos;
                return parseUnicodeEscape();
            case '0':
                if (isDigit(peek(1)))
                    fail("Invalid decimal escape");
                ++m_pos;
                return 0;
            default:
                if (!(isSyntaxCharacter(c) || (inClass && c == u'-')))
                    fail("Invalid escape");
                ++m_pos;
                return c.unicode();
            }
        }
        const QChar c = peek();
        ++m_pos;
        switch (c.unicode()) {
        case 'f': return 0x0C;
        case 'n': return 0x0A;
        case 'r': return 0x0D;
        case 't': return 0x09;
        case 'v': return 0x0B;
        case 'x':
            if (hexValue(peek()) >= 0 && hexValue(peek(1)) >= 0) {
                const int v = hexValue(peek()) * 16 + hexValue(peek(1));
                m_pos += 2;
                return char16_t(v);
            }
            return u'x';
        case 'u':
            if (hexValue(peek()) >= 0 && hexValue(peek(1)) >= 0 && hexValue(peek(2)) >= 0
                && hexValue(peek(3)) >= 0) {
                int v = 0;
                for (int i = 0; i < 4; ++i)
                    v = v * 16 + hexValue(peek(i));
                m_pos += 4;
                return char16_t(v);
            }
            return u'u';
        default:
            break;
        }
        if (isOctal(c)) {
            // Legacy octal: up to three digits, never above \377.
            int v = c.unicode() - '0';
            if (isOctal(peek())) {
                v = v * 8 + (peek().unicode() - '0');
                ++m_pos;
                if (c <= u'3' && isOctal(peek())) {
                    v = v * 8 + (peek().unicode() - '0');
                    ++m_pos;
                }
            }
            return char16_t(v);
        }
        return c.unicode(); // identity escape
    }

    ClassAtom parseClassAtom()
    {
        ClassAtom atom;
        const QChar c = peek();
        if (c != u'\\') {
            atom.unit = readPatternCharacter();
            return atom;
        }
        ++m_pos;
        if (atEnd())
            fail("\\ at end of pattern");
        const QChar e = peek();
        if (isClassEscapeLetter(e)) {
            ++m_pos;
            atom.isSet = true;
            atom.set = classEscapeRanges(e, m_unicode, m_ignoreCase);
        } else if (e == u'b') {
            ++m_pos;
            atom.unit = 0x08;
        } else if (e == u'c') {
            const QChar next = peek(1);
            if (isAsciiLetter(next) || (!m_unicode && (isDigit(next) || next == u'_'))) {
                atom.unit = next.unicode() % 32;
                m_pos += 2;
            } else if (m_unicode) {
                fail("Invalid class escape");
            } else {
                atom.unit = u'\\';
            }
        } else if (e == u'k' && (m_hasNamedGroups || m_unicode)) {
            fail("Invalid class escape");
        } else if (m_unicode && isDigit(e) && e != u'0') {
            fail("Invalid class escape");
        } else {
            atom.unit = parseCharacterEscape(true);
        }
        return atom;
    }

    static void addAtom(Ranges& set, const ClassAtom& atom)
    {
        if (atom.isSet)
            set.insert(set.end(), atom.set.begin(), atom.set.end());
        else
            set.push_back({atom.unit, atom.unit});
    }

    void parseClass()
    {
        ++m_pos; // '['
        bool negate = false;
        if (peek() == u'^') {
            negate = true;
            ++m_pos;
        }
        Ranges set;
        for (;;) {
            if (atEnd())
                fail("Unterminated character class");
            if (peek() == u']') {
                ++m_pos;
                break;
            }
            const ClassAtom low = parseClassAtom();
            if (peek() == u'-' && m_pos + 1 < m_p.size() && peek(1) != u']') {
                ++m_pos;
                const ClassAtom high = parseClassAtom();
                if (low.isSet || high.isSet) {
                    if (m_unicode)
                        fail("Invalid character class");
                    // [\d-x] is three members in the web-compatibility grammar.
                    addAtom(set, low);
                    set.push_back({u'-', u'-'});
                    addAtom(set, high);
                } else {
                    if (low.unit > high.unit)
                        fail("Range out of order in character class");
                    set.push_back({low.unit, high.unit});
                }
            } else {
                addAtom(set, low);
            }
        }
        emitSet(std::move(set), negate);
    }

    void emitSet(Ranges set, bool negate = false)
    {
        if (m_ignoreCase)
            caseClasses(m_unicode).close(set);
        if (negate)
            set = complement(std::move(set), m_last);
        else
            normalize(set);
        if (set.empty()) {
            appendAscii(m_out, "(?:(?!))");
            return;
        }
        if (!m_unicode || set.back().second < 0xD800) {
            appendUnitClass(m_out, set);
            return;
        }
        emitCodePointSet(set);
    }

    static void appendUnitClass(std::u16string& out, const Ranges& set)
    {
        out.push_back(u'[');
        for (const auto& [lo, hi] : set) {
            appendHex(out, lo);
            if (hi != lo) {
                out.push_back(u'-');
                appendHex(out, hi);
            }
        }
        out.push_back(u']');
    }

    // A set of code points over UTF-16 units: single units, surrogate pairs, and surrogates
    // that stand alone (a lead not followed by a trail, a trail not preceded by a lead).
    void emitCodePointSet(const Ranges& set)
    {
        Ranges single, leads, trails;
        std::vector<std::u16string> alternatives;
        const auto clip = [](const Range& r, char32_t lo, char32_t hi, Ranges& into) {
            if (r.second >= lo && r.first <= hi)
                into.push_back({std::max(r.first, lo), std::min(r.second, hi)});
        };
        for (const Range& r : set) {
            clip(r, 0, 0xD7FF, single);
            clip(r, 0xD800, 0xDBFF, leads);
            clip(r, 0xDC00, 0xDFFF, trails);
            clip(r, 0xE000, 0xFFFF, single);
            if (r.second >= 0x10000)
                appendPairs({std::max<char32_t>(r.first, 0x10000), r.second}, alternatives);
        }
        if (!single.empty()) {
            std::u16string a;
            appendUnitClass(a, single);
            alternatives.insert(alternatives.begin(), a);
        }
        if (!leads.empty()) {
            std::u16string a;
            appendUnitClass(a, leads);
            appendAscii(a, "(?![\\x{dc00}-\\x{dfff}])");
            alternatives.push_back(a);
        }
        if (!trails.empty()) {
            std::u16string a;
            appendAscii(a, "(?<![\\x{d800}-\\x{dbff}])");
            appendUnitClass(a, trails);
            alternatives.push_back(a);
        }
        appendAscii(m_out, "(?:");
        for (size_t i = 0; i < alternatives.size(); ++i) {
            if (i)
                m_out.push_back(u'|');
            m_out += alternatives[i];
        }
        m_out.push_back(u')');
    }

    // The surrogate pairs of a range of code points above U+FFFF: a partial lead at each end
    // and the full leads between them.
    static void appendPairs(Range r, std::vector<std::u16string>& alternatives)
    {
        const auto lead = [](char32_t c) { return char32_t(0xD800 + ((c - 0x10000) >> 10)); };
        const auto trail = [](char32_t c) { return char32_t(0xDC00 + ((c - 0x10000) & 0x3FF)); };
        const auto pair = [&](Range leadRange, Range trailRange) {
            std::u16string a;
            appendUnitClass(a, {leadRange});
            appendUnitClass(a, {trailRange});
            alternatives.push_back(a);
        };
        const char32_t loLead = lead(r.first), hiLead = lead(r.second);
        const char32_t loTrail = trail(r.first), hiTrail = trail(r.second);
        if (loLead == hiLead) {
            pair({loLead, loLead}, {loTrail, hiTrail});
            return;
        }
        char32_t fullFrom = loLead;
        char32_t fullTo = hiLead;
        if (loTrail != 0xDC00) {
            pair({loLead, loLead}, {loTrail, 0xDFFF});
            ++fullFrom;
        }
        if (hiTrail != 0xDFFF) {
            --fullTo;
        }
        if (fullFrom <= fullTo)
            pair({fullFrom, fullTo}, {0xDC00, 0xDFFF});
        if (hiTrail != 0xDFFF)
            pair({hiLead, hiLead}, {0xDC00, hiTrail});
    }

    void emitLiteral(char32_t c)
    {
        // PCRE2's caseless mode folds ASCII; other letters get their variants spelled out, and
        // in Unicode mode so do ASCII ones ('s' also matches long s).
        if (m_ignoreCase && (c >= 128 || m_spellOutCase || m_unicode)) {
            const std::vector<char32_t> variants = caseClasses(m_unicode).equivalents(c);
            if (!variants.empty()) {
                Ranges set;
                for (char32_t v : variants)
                    set.push_back({v, v});
                emitSet(std::move(set));
                return;
            }
        }
        if (m_unicode && c >= 0xD800 && c <= 0xDFFF) {
            emitSet({{c, c}});
            return;
        }
        if (c > 0xFFFF) {
            appendAscii(m_out, "(?:");
            appendHex(m_out, 0xD800 + ((c - 0x10000) >> 10));
            appendHex(m_out, 0xDC00 + ((c - 0x10000) & 0x3FF));
            m_out.push_back(u')');
            return;
        }
        appendHex(m_out, c);
    }

    QStringView m_p;
    qsizetype m_pos = 0;
    bool m_ignoreCase = false;
    bool m_multiline = false;
    bool m_dotAll = false;
    // Code-point matching: pairs are one character, classes reach U+10FFFF.
    bool m_unicode = false;
    char32_t m_last = kLastUnit;
    // Case variants of every letter are written out and PCRE2 matches case-sensitively except
    // in backreferences, which it folds with Unicode's rules under UCP; without this, PCRE2's
    // caseless mode would fold only ASCII in backreferences.
    bool m_spellOutCase = false;
    bool m_hasBackreference = false;
    // Captures inside a repeat are reset at each iteration in ECMAScript but kept by PCRE2.
    // Each such repeat gets a group that PCRE2 fills with its last iteration (the group itself
    // when it captures, else a hidden one), and a capture found before that iteration's start
    // is read as undefined.
    std::set<int> m_repeatedGroups;
    std::set<int> m_repeatedFound;
    struct LastGroup {
        int sequence = -1;
        int capturesInside = 0;
    };
    LastGroup m_lastGroup;
    static constexpr int kMaxDepth = 250;
    int m_depth = 0;
    int m_groupSequence = 0;
    int m_nextGroup = 1;
    int m_pcreGroups = 0;
    QList<int> m_pcreGroupOf{0};
    QList<QList<int>> m_witnessesOf{QList<int>()};
    std::vector<int> m_witnesses;
    std::vector<std::pair<size_t, int>> m_backreferences; // position in m_out, group
    bool m_hasNamedGroups = false;
    QList<QString> m_names;
    std::u16string m_out;
};

} // namespace

JsPatternTranslator::Result JsPatternTranslator::translate(QStringView pattern, bool ignoreCase,
                                                           bool multiline, bool dotAll, bool unicode)
{
    Parser plain(pattern, ignoreCase, multiline, dotAll, unicode, false);
    Result result = plain.run();
    if (result.error.isEmpty()
        && (plain.hasCaselessBackreference() || !plain.repeatedGroupsFound().empty())) {
        result = Parser(pattern, ignoreCase, multiline, dotAll, unicode,
                        plain.hasCaselessBackreference(), plain.repeatedGroupsFound())
                     .run();
    }
    return result;
}

} // namespace quillmere
