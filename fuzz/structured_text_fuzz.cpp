// Fuzz target of the structured text parser, its fallback and the caption titles: any text must
// give a record (or a title of 4 to 149 units, or none), never a crash, a hang or a sanitizer
// report. The first byte picks how the rest is read: as UTF-8, or as raw UTF-16 units so that
// lone surrogates and split pairs reach the Unicode-mode patterns.
#include "services/import/text/social_titles.h"
#include "services/import/text/structured_text_parser.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    QString text;
    if (data[0] & 1) {
        text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    } else {
        text.resize(qsizetype((size - 1) / 2));
        std::memcpy(text.data(), data + 1, size_t(text.size()) * 2);
    }
    const quillmere::ImportedRecipe recipe = quillmere::StructuredTextParser::parseStructuredText(text);
    if (!recipe.suggestedCourse)
        __builtin_trap();
    const quillmere::ImportedRecipe fallback = quillmere::StructuredTextParser::aggressiveParse(text);
    if (fallback.title != QStringLiteral("Imported Recipe"))
        __builtin_trap();
    if (const auto title = quillmere::SocialTitles::extractSocialTitle(text)) {
        if (title->size() < 4 || title->size() > 149)
            __builtin_trap();
    }
    return 0;
}
