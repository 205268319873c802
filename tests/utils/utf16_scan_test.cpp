/*
 * Checks three searches over UTF-16 text that return the index of the first matching character
 * from a start, or the length if there is none. Each test pairs a search with a plain condition
 * for the same characters, and expectFirstWanted compares the two over many short texts.
 */
#include <gtest/gtest.h>

#include "utils/utf16_scan.h"

#include <functional>
#include <vector>

using namespace quillmere;

namespace {

using Scan = std::function<qsizetype(const char16_t*, qsizetype, qsizetype)>;
using Wanted = std::function<bool(char16_t)>;

// Every length up to three blocks of eight, the wanted character at every place (and nowhere),
// every start: the result is the first wanted index at or after the start, as a plain loop finds.
void expectFirstWanted(const Scan& scan, const Wanted& wanted, char16_t filler, const std::vector<char16_t>& probes)
{
    // A probe need not be a wanted character; then the search must pass over it and return n.
    for (const char16_t probe : probes) {
        for (qsizetype n = 0; n <= 24; ++n) {
            for (qsizetype at = -1; at < n; ++at) {
                std::u16string text(size_t(n), filler);
                if (at >= 0)
                    text[size_t(at)] = probe;
                // Starts run up to n itself, where nothing is left to read, and also past the
                // probe, which must then not be found.
                for (qsizetype from = 0; from <= n; ++from) {
                    qsizetype expected = from;
                    while (expected < n && !wanted(text[size_t(expected)]))
                        ++expected;
                    ASSERT_EQ(scan(text.data(), from, n), expected)
                        << "probe " << int(probe) << " length " << n << " at " << at << " from " << from;
                }
            }
        }
    }
}

TEST(Utf16Scan, IndexOfAnyFindsTheFirstOfItsCharacters)
{
    const Scan scan = [](const char16_t* chars, qsizetype from, qsizetype n) {
        return indexOfAny(chars, from, n, u'"', u'\\', u'/');
    };
    const Wanted wanted = [](char16_t c) { return c == u'"' || c == u'\\' || c == u'/'; };
    // 0x222F and 0xFF22 contain the byte values of the quote and the slash, so a search that
    // compares bytes instead of whole characters would stop at them.
    expectFirstWanted(scan, wanted, u'a', {u'"', u'\\', u'/', u'b', char16_t(0x222F), char16_t(0xFF22)});
}

TEST(Utf16Scan, IndexOfAtLeastTreatsHighCharactersAsLarge)
{
    const Scan scan = [](const char16_t* chars, qsizetype from, qsizetype n) {
        return indexOfAtLeast(chars, from, n, 0xC2);
    };
    const Wanted wanted = [](char16_t c) { return c >= 0xC2; };
    // 0x8000 and 0xFFFF are negative as signed 16-bit numbers, so a signed comparison would miss
    // them.
    expectFirstWanted(scan, wanted, u'a', {char16_t(0xC1), char16_t(0xC2), char16_t(0xC3), char16_t(0x20AC),
        char16_t(0x8000), char16_t(0xFFFF), char16_t(0)});
}

TEST(Utf16Scan, IndexOfJsonSpecialStopsAtWhatIsNoPlainAscii)
{
    const Scan scan = [](const char16_t* chars, qsizetype from, qsizetype n) {
        return indexOfJsonSpecial(chars, from, n);
    };
    const Wanted wanted = [](char16_t c) { return c < 0x20 || c >= 0x80 || c == u'"' || c == u'\\'; };
    // The probes sit on both sides of each limit: 0x1F and the space, 0x7F and 0x80, and 0x7FFF
    // and 0x8000, where the sign bit changes.
    expectFirstWanted(scan, wanted, u'a', {u'"', u'\\', char16_t(0), char16_t(0x1F), u' ', u'~', char16_t(0x7F),
        char16_t(0x80), char16_t(0xE9), char16_t(0x7FFF), char16_t(0x8000), char16_t(0xD83C), char16_t(0xFFFF)});
}

} // namespace
