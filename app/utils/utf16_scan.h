#pragma once

#include <QtGlobal>

namespace quillmere {

// Searches of UTF-16 text eight characters at a time, for the passes over multi-megabyte
// texts whose loops otherwise look at each character in turn.

// The first index at or after `from` (and below `n`) holding `a`, `b` or `c`; `n` when none.
qsizetype indexOfAny(const char16_t* chars, qsizetype from, qsizetype n, char16_t a, char16_t b, char16_t c);
// The first index at or after `from` (and below `n`) holding a character of `floor` or more
// (`floor` above 0); `n` when none.
qsizetype indexOfAtLeast(const char16_t* chars, qsizetype from, qsizetype n, char16_t floor);

} // namespace quillmere
