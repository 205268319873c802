#pragma once

namespace quillmere::test {

// How many times longer the build under test takes for the same work, for the time bounds of
// tests: the sanitizer build checks every memory access and runs several times slower. 1 in
// the ordinary build.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kSlowdown = 5;
#else
inline constexpr int kSlowdown = 1;
#endif

} // namespace quillmere::test
