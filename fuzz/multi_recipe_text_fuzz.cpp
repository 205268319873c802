// Fuzz target of the multi-recipe split: any text with any page lists must give at least one
// record with a confidence in 0..1 and a page picture only from the lists, never a crash, a hang
// or a sanitizer report. The first bytes pick how many pages there are and where they start,
// their scores and which have pictures; the rest is the text as UTF-8.
#include "services/import/text/multi_recipe_text_splitter.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t pageCount = data[0] % 8;
    const bool mismatched = data[1] & 0x80;
    size_t at = 2;
    std::optional<quillmere::OcrPages> pages;
    if (pageCount > 0 && size >= at + pageCount * 2) {
        quillmere::OcrPages lists;
        qsizetype start = 0;
        for (size_t i = 0; i < pageCount; ++i) {
            const uint8_t step = data[at++];
            const uint8_t score = data[at++];
            start += step % 32; // ascending, pages may share a start
            lists.startLines.append(start);
            lists.imagePaths.append(score & 1 ? std::optional(QStringLiteral("/p%1").arg(i)) : std::nullopt);
            if (!(data[1] & 1) || i % 2 == 0) // some score lists run short
                lists.imageScores.append(double(score) / 32.0 - 2.0);
        }
        if (mismatched)
            lists.startLines.removeLast();
        pages = std::move(lists);
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + at), qsizetype(size - at));
    const QList<quillmere::ImportedRecipe> recipes = quillmere::MultiRecipeTextSplitter::parseOcrTextMulti(text, pages);
    if (recipes.isEmpty())
        __builtin_trap();
    for (const quillmere::ImportedRecipe& recipe : recipes) {
        if (!recipe.confidence || *recipe.confidence < 0.0 || *recipe.confidence > 1.0)
            __builtin_trap();
        if (recipe.localImagePath && (!pages || !pages->imagePaths.contains(*recipe.localImagePath)))
            __builtin_trap();
    }
    return 0;
}
