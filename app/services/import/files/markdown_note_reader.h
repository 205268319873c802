#pragma once

#include "models/imported_recipe.h"

#include <QStringView>

namespace quillmere {

// Reads recipes written as Markdown notes: a note-taking vault's note with YAML-style front
// matter, embedded pictures and template blocks, or a plain Markdown recipe. The body goes to the
// structured text reader; front matter adds title, times, servings, course, tags, cuisine and
// the picture, and its ingredient and direction lists where it has them. A picture stays the
// text the note names: nothing here opens a path. Pure functions of their arguments.
class MarkdownNoteReader {
public:
    // A note without front matter; lines of three hyphens are dividers, not content.
    static ImportedRecipe parseMarkdown(QStringView text);
    // A note that begins with a "---" front-matter block.
    static ImportedRecipe parseObsidianMarkdown(QStringView text);
};

} // namespace quillmere
