// Fuzz target of the assistant answer reader: whatever is pasted, validation, extraction and the
// enhancement's reading finish without a crash, agree on whether there are recipes, and an
// answer that validates has a first recipe the enhancement accepts.
#include "services/import/assistant/assistant_answer_reader.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using quillmere::AssistantAnswerReader;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> problem = AssistantAnswerReader::validate(text);
    const QList<quillmere::Json> recipes = AssistantAnswerReader::extractRecipes(text);
    const quillmere::EnhancedRecipeResult enhanced = AssistantAnswerReader::parseSingleEnhancedRecipe(text);
    if (!problem) {
        if (recipes.isEmpty() || !enhanced.ok())
            __builtin_trap();
    }
    if (enhanced.ok() && recipes.isEmpty())
        __builtin_trap();
    return 0;
}
