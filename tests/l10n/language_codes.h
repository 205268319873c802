#pragma once

namespace quillmere::test {

// The languages the catalogue ships, by code.
inline constexpr const char* kLanguageCodes[] = {"de", "en", "es", "fr", "it", "ja", "ko", "nl", "pl",
    "pt", "ru", "zh"};

} // namespace quillmere::test
