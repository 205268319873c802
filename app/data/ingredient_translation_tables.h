#pragma once

#include <span>

namespace quillmere {

// One entry of a language's ingredient word list: a lower-case name in that language and its
// lower-case English name.
struct TranslationPair {
    const char16_t* name;
    const char16_t* english;
};

// The word lists behind translateIngredientToEnglish, one per language, in their fixed order.
std::span<const TranslationPair> germanIngredientNames();
std::span<const TranslationPair> spanishIngredientNames();
std::span<const TranslationPair> frenchIngredientNames();
std::span<const TranslationPair> italianIngredientNames();
std::span<const TranslationPair> portugueseIngredientNames();
std::span<const TranslationPair> dutchIngredientNames();
std::span<const TranslationPair> polishIngredientNames();
std::span<const TranslationPair> russianIngredientNames();
std::span<const TranslationPair> japaneseIngredientNames();
std::span<const TranslationPair> koreanIngredientNames();
std::span<const TranslationPair> chineseIngredientNames();

} // namespace quillmere
