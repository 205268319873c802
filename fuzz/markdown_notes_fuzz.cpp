// Fuzz target of the Markdown note readers (with and without front matter): any text must give
// a titled record, never a crash, a hang or a sanitizer report. The first byte picks the reader.
#include "services/import/files/markdown_note_reader.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const quillmere::ImportedRecipe recipe = (data[0] & 1) ? quillmere::MarkdownNoteReader::parseObsidianMarkdown(text)
                                                           : quillmere::MarkdownNoteReader::parseMarkdown(text);
    if (recipe.sourceApp || recipe.sourceFile)
        __builtin_trap();
    return 0;
}
