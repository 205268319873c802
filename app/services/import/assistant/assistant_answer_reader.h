#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

#include "services/import/assistant/assistant_answer.h"
#include "utils/json.h"

namespace quillmere {

// The first recipe of an enhancement answer, or why there is none. A format error's message is
// meant for the user as it is; any other error is a text to show after a lead-in.
struct [[nodiscard]] EnhancedRecipeResult {
    Json recipe;
    QString error;
    bool formatError = false;
    bool ok() const { return error.isEmpty(); }
};

// Reads an assistant's pasted answer (cleaning, split, strict decoding) and checks it, with
// messages that name the first problem. Pure: nothing is written, nothing raises, and nothing is
// kept between calls, so validation, preview and import each read the raw text anew. The
// format is the one the import prompt asks for (assistant_prompts). Stateless, any thread.
class AssistantAnswerReader {
public:
    static AssistantDecodeResult decode(QStringView text);
    static QList<Json> extractRecipes(QStringView text);
    static std::optional<QString> validate(QStringView text);
    // With a 1-based index every message starts with "Recipe #n: ". A value of the wrong kind
    // throws AssistantKindError.
    static std::optional<QString> validateSingleRecipe(const Json& recipe, std::optional<qsizetype> recipeIndex = {});
    static EnhancedRecipeResult parseSingleEnhancedRecipe(QStringView text);
};

} // namespace quillmere
