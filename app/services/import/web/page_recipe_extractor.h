#pragma once

#include "models/imported_recipe.h"

#include <QStringList>
#include <QStringView>

#include <optional>

namespace quillmere {

class HtmlDocument;
struct JsonLdResult;

// What reading one page gave, and what it could not read.
struct [[nodiscard]] PageExtraction {
    ImportedRecipe recipe;
    // JSON-LD scripts that were not JSON or held an unreadable recipe node.
    int unreadableScripts = 0;
    // One plain line per part of the page that was skipped.
    QStringList lost{};
    // Whether the page needed the whole HTML tree (false when its scripts and meta elements
    // were enough).
    bool builtTree = false;
};

// The offline half of reading a recipe web page: from the page's text to a record, without
// fetching anything and without the platform and plain-text readers. The web-link import runs
// the structured stages through it; the fuzz target and the benchmark drive the whole of it.
// Static operations only, no state: safe on any thread.
class PageRecipeExtractor {
public:
    // JSON-LD, else microdata, else the recipe-card selectors, else the page's structure (with
    // the blog layouts' selectors for a list it lacks). A JSON-LD recipe without ingredients and
    // steps does not end the search; it is the answer only when no later stage finds anything.
    // A JSON-LD recipe missing one list takes it from the later stages; one without a name takes
    // the page's (SelectorExtractor::extractBestTitle).
    static std::optional<ImportedRecipe> tryStructuredData(const HtmlDocument& document);

    // Most pages carry a JSON-LD recipe: their scripts and meta elements are found by one scan
    // of the text, and the tree is built only when they do not give a recipe with both lists,
    // a name and a picture. A JSON-LD recipe missing one list takes it from the later stages of
    // tryStructuredData. A page without any recipe gives a record titled "Imported Recipe" with empty
    // lists. The page's best picture fills a missing image, and the course and category are
    // guessed from the words.
    static PageExtraction extract(QStringView html);
    // The same answer by the HTML tree alone, as extract gives it for pages the scan cannot
    // settle; tests and the benchmark hold the two paths against each other.
    static PageExtraction extractFromTree(QStringView html);
};

} // namespace quillmere
