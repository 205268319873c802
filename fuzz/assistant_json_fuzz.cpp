// Fuzz target of the assistant answer reader: whatever is pasted, validation, extraction and the
// enhancement's reading finish without a crash, agree on whether there are recipes, and an
// answer that validates has a first recipe the enhancement accepts. The quick UTF-16 reader
// behind parseJson must agree with the full parser on the same text, value kinds included.
#include "services/import/assistant/assistant_answer_reader.h"
#include "utils/json.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

bool sameKinds(const quillmere::Json& a, const quillmere::Json& b)
{
    if (a.type() != b.type() || a.size() != b.size())
        return false;
    if (a.is_object()) {
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
            if (x.key() != y.key() || !sameKinds(x.value(), y.value()))
                return false;
        }
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (!sameKinds(a[i], b[i]))
                return false;
        }
        return true;
    }
    return a == b;
}

} // namespace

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

    // The text never holds a lone surrogate (fromUtf8 reads bad bytes as U+FFFD), so its UTF-8
    // is exactly what the full parser would be given.
    const quillmere::JsonParseResult quick = quillmere::parseJson(QStringView(text));
    const QByteArray utf8 = text.toUtf8();
    const quillmere::JsonParseResult full = quillmere::parseJson(QByteArrayView(utf8));
    if (quick.ok() != full.ok() || quick.error != full.error || !sameKinds(quick.value, full.value))
        __builtin_trap();
    return 0;
}
