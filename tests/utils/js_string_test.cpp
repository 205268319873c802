/*
 * Checks the JavaScript-style string helpers: which UTF-16 units count as white space, how
 * trimming at one or both ends follows that set, and how a cut by unit count treats surrogate
 * pairs. Inputs and expected results sit in tables that a loop feeds to the helpers, and trace
 * messages tell which row failed.
 */
#include <gtest/gtest.h>

#include "utils/js_string.h"

using quillmere::isJsWhiteSpace;
using quillmere::jsTrim;
using quillmere::jsTrimEnd;
using quillmere::jsTrimStart;
using quillmere::leftUtf16Units;

namespace {

TEST(JsWhiteSpace, IsTheECMAScriptWhiteSpaceAndLineTerminatorSet)
{
    // 0x2000, 0x2005 and 0x200A sample the start, middle and end of one run; 0x200B in the other
    // list lies just past it. QChar::isSpace refuses 0xFEFF, so QString::trimmed is no replacement
    // for jsTrim.
    const char16_t spaces[] = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0xA0, 0x1680, 0x2000, 0x2005,
                               0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000, 0xFEFF};
    for (char16_t c : spaces) {
        SCOPED_TRACE(int(c));
        EXPECT_TRUE(isJsWhiteSpace(c));
    }
    // Next line, Mongolian vowel separator, zero-width space and joiner are not white space.
    const char16_t others[] = {0x85, 0x180E, 0x200B, 0x200D, 0x2060, 0x1F, 'a', 0x00AD};
    for (char16_t c : others) {
        SCOPED_TRACE(int(c));
        EXPECT_FALSE(isJsWhiteSpace(c));
    }
}

TEST(JsTrim, RemovesWhiteSpaceAtTheRightEnds)
{
    const struct {
        const char16_t* text;
        const char16_t* both;
        const char16_t* start;
        const char16_t* end;
    } cases[] = {
        {u"  a b  ", u"a b", u"a b  ", u"  a b"},
        {u"\uFEFF\u00A0salt\u3000\u2028", u"salt", u"salt\u3000\u2028", u"\uFEFF\u00A0salt"},
        {u"\u200Bx\u200B", u"\u200Bx\u200B", u"\u200Bx\u200B", u"\u200Bx\u200B"},
        {u" \t\n ", u"", u"", u""},
        {u"", u"", u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringView(c.text).toString().toStdString());
        EXPECT_EQ(jsTrim(QStringView(c.text)), QStringView(c.both).toString());
        EXPECT_EQ(jsTrimStart(QStringView(c.text)), QStringView(c.start).toString());
        EXPECT_EQ(jsTrimEnd(QStringView(c.text)), QStringView(c.end).toString());
    }
}

TEST(LeftUtf16Units, CutsAtTheLimitWithoutSplittingASurrogatePair)
{
    // U+1F955 (carrot) is the pair D83E DD55.
    const struct {
        const char* name;
        const char16_t* text;
        // Counted in UTF-16 units. In "abc" plus carrot a limit of 4 falls between D83E and DD55,
        // so 3 units remain; in "ab" plus carrot plus "c" the pair fills units 3 and 4 and stays.
        // The lone D83E has z after it, not a low half, so it is kept.
        qsizetype limit;
        const char16_t* expected;
    } cases[] = {
        {"shorter stays whole", u"salt", 10, u"salt"},
        {"exact length stays whole", u"salt", 4, u"salt"},
        {"plain cut", u"saltwater", 4, u"salt"},
        {"pair inside the limit is kept", u"ab🥕c", 4, u"ab🥕"},
        {"pair across the limit is left out", u"abc🥕", 4, u"abc"},
        {"pair as the only text", u"🥕", 1, u""},
        {"a lone high surrogate is cut as any unit", u"a\xD83E" u"z", 2, u"a\xD83E"},
        {"zero limit", u"salt", 0, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(leftUtf16Units(QStringView(c.text), c.limit), QStringView(c.expected).toString());
    }
}

} // namespace
