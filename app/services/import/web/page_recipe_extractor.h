#pragma once

#include "models/imported_recipe.h"

#include <QStringView>

#include <optional>

namespace quillmere {

class HtmlDocument;

// The offline half of reading a recipe web page: from the page's text to a record, without
// fetching anything and without the platform and plain-text readers. The web-link import runs
// the structured stages through it; the fuzz target and the benchmark drive the whole of it.
// Static operations only, no state: safe on any thread.
class PageRecipeExtractor {
public:
    // JSON-LD, else microdata, else the recipe-card selectors. Only an absent result moves on:
    // a JSON-LD recipe without ingredients or steps still ends the search.
    static std::optional<ImportedRecipe> tryStructuredData(const HtmlDocument& document);

    // Parses the page and runs the structured stages; a page without any gives a record titled
    // "Imported Recipe" with empty lists. Then the page's best picture fills a missing image,
    // and the course and category are guessed from the words.
    static ImportedRecipe extract(QStringView html);
};

} // namespace quillmere
