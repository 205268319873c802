#pragma once

#include "services/import/web/html_page_tags.h"

#include <QStringView>

#include <optional>

namespace quillmere {

// Finds a page's JSON-LD scripts, title, meta and link elements in one pass over its text,
// without building the HTML tree, which costs most of a page's import. It follows the HTML
// standard's tokenizer (https://html.spec.whatwg.org/#tokenization): comments, bogus comments,
// raw-text and escaped script content, attribute quoting and character references, so that it
// finds exactly what the tree would hold. Where tree building could move or drop such an
// element (inside tables, selects, frames, foreign content's HTML parts) or a reference is not
// known, it gives up and the caller builds the tree. Where the tree's parser (gumbo) departs from
// the standard's tokenizer (a NUL starting an attribute name is dropped; a repeated attribute
// without a value starts the next one's name) the scan follows gumbo, since the two must agree.
// Static, no state: any thread.
class HtmlTagScanner {
public:
    // None when the page needs the tree to be read faithfully.
    static std::optional<HtmlPageTags> scan(QStringView html);
};

} // namespace quillmere
