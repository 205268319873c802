/*
 * Compares eight UTF-16 units per step where SSE2 exists, then handles the remainder, or
 * everything without SSE2, one unit at a time. A result of n, not -1, means nothing was found.
 */
#include "utils/utf16_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillmere {

qsizetype indexOfAny(const char16_t* chars, qsizetype from, qsizetype n, char16_t a, char16_t b, char16_t c)
{
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi16(short(a));
    const __m128i wantB = _mm_set1_epi16(short(b));
    const __m128i wantC = _mm_set1_epi16(short(c));
    // A block is loaded only when eight whole units remain, so nothing past n is read.
    for (; i + 8 <= n; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(block, wantA), _mm_cmpeq_epi16(block, wantB)),
            _mm_cmpeq_epi16(block, wantC));
        // The mask has two bits per unit: a hit at unit 3 sets bits 6 and 7, and 6 >> 1 is 3.
        if (const int mask = _mm_movemask_epi8(hits))
            return i + (__builtin_ctz(unsigned(mask)) >> 1);
    }
#endif
    for (; i < n; ++i) {
        if (chars[i] == a || chars[i] == b || chars[i] == c)
            return i;
    }
    return n;
}

qsizetype indexOfAtLeast(const char16_t* chars, qsizetype from, qsizetype n, char16_t floor)
{
    qsizetype i = from;
#if defined(__SSE2__)
    // Saturating subtraction leaves zero exactly where a character is below `floor`.
    const __m128i below = _mm_set1_epi16(short(floor - 1));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        // With floor 0x80, 0x7F is subtracted: 0x7F becomes 0, 0x80 becomes 1.
        const int small = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(block, below), zero));
        if (small != 0xFFFF)
            return i + (__builtin_ctz(unsigned(~small & 0xFFFF)) >> 1);
    }
#endif
    for (; i < n; ++i) {
        if (chars[i] >= floor)
            return i;
    }
    return n;
}

} // namespace quillmere
