#pragma once

#include "services/import/web/list_group_reader.h"

#include <optional>

namespace quillmere {

class HtmlDocument;

// What the page structure gave; either list may be empty.
struct PageStructureLists {
    GroupedLines ingredients;
    GroupedLines instructions;
};

// Reads a recipe page without usable structured data or recipe-card markup by its structure,
// as a reader finds the lists: a list (ul/ol, lines parted by br, or a run of p/div items)
// right after a heading or a short labelled block that names the ingredients or the method in
// one of the app's languages, else the largest list inside an element whose class or id says
// ingredient, instruction, direction, method, step or preparation. Static, no state: any
// thread.
class PageStructureReader {
public:
    // None when neither list is found.
    static std::optional<PageStructureLists> read(const HtmlDocument& document);
};

} // namespace quillmere
