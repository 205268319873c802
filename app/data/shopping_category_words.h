#pragma once

#include <span>
#include <string_view>

namespace quillmere {

// The built-in word tables behind the shopping-aisle classifier: per category id, in the order the
// classifier tries them, the lower-case words or phrases that put an ingredient there. Constant
// data, readable from any thread.
struct CategoryWords {
    std::u16string_view categoryId;
    std::span<const std::u16string_view> words;
};

// Names that must equal the ingredient's text (or its normalised name) exactly.
std::span<const CategoryWords> shoppingExactWords();
// Phrases looked for anywhere in the ingredient's text. Some ids here are older ones ("canned",
// "pasta", "breakfast") that the classifier maps to current ids.
std::span<const CategoryWords> shoppingPhrases();
// The keyword table: whole words, or longer keywords contained in the text. The shopping
// categories screen lists it as the built-in mappings.
std::span<const CategoryWords> shoppingKeywords();
// Common ingredients the tables above miss; matched as whole words after every other table.
std::span<const CategoryWords> shoppingFallbackWords();

} // namespace quillmere
