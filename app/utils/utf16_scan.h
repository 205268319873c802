#pragma once

#include <QtGlobal>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillmere {

// Searches of UTF-16 text eight characters at a time, for the passes over multi-megabyte
// texts whose loops otherwise look at each character in turn. Inline: they are called once per
// quoted value, and most values are short.

// The first index at or after `from` (and below `n`) holding `a`, `b` or `c`; `n` when none.
inline qsizetype indexOfAny(const char16_t* chars, qsizetype from, qsizetype n, char16_t a, char16_t b, char16_t c)
{
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi16(short(a));
    const __m128i wantB = _mm_set1_epi16(short(b));
    const __m128i wantC = _mm_set1_epi16(short(c));
    for (; i + 8 <= n; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(block, wantA), _mm_cmpeq_epi16(block, wantB)),
            _mm_cmpeq_epi16(block, wantC));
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

// The first index at or after `from` (and below `n`) holding a character of `floor` or more
// (`floor` above 0); `n` when none.
inline qsizetype indexOfAtLeast(const char16_t* chars, qsizetype from, qsizetype n, char16_t floor)
{
    qsizetype i = from;
#if defined(__SSE2__)
    // Saturating subtraction leaves zero exactly where a character is below `floor`.
    const __m128i below = _mm_set1_epi16(short(floor - 1));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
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

// The first index at or after `from` (and below `n`) that is no plain ASCII inside a JSON
// text: a control character, a quote, a backslash or anything from U+0080; `n` when none.
inline qsizetype indexOfJsonSpecial(const char16_t* chars, qsizetype from, qsizetype n)
{
    qsizetype i = from;
#if defined(__SSE2__)
    // Signed compares: everything from U+8000 reads as negative, so below 0x20.
    const __m128i space = _mm_set1_epi16(0x20);
    const __m128i ascii = _mm_set1_epi16(0x7F);
    const __m128i quote = _mm_set1_epi16(u'"');
    const __m128i backslash = _mm_set1_epi16(u'\\');
    for (; i + 8 <= n; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        const __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmplt_epi16(block, space), _mm_cmpgt_epi16(block, ascii)),
            _mm_or_si128(_mm_cmpeq_epi16(block, quote), _mm_cmpeq_epi16(block, backslash)));
        if (const int mask = _mm_movemask_epi8(special))
            return i + (__builtin_ctz(unsigned(mask)) >> 1);
    }
#endif
    for (; i < n; ++i) {
        const char16_t c = chars[i];
        if (c < 0x20 || c >= 0x80 || c == u'"' || c == u'\\')
            return i;
    }
    return n;
}

} // namespace quillmere
