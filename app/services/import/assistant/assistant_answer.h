#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include "utils/json.h"

namespace quillmere {

// A main recipe with the sub-recipes its ingredients link to: the main recipe's title and, per
// ingredient name, the titles of the recipes it links to (read as texts only when used).
struct AssistantLinkedSet {
    QString mainTitle;
    QList<std::pair<QString, Json>> links;
};

// An assistant answer decoded: every recipe object in document order (standalone ones and
// those of linked sets alike) and the linked sets that carry links.
struct AssistantAnswer {
    QList<Json> recipes;
    QList<AssistantLinkedSet> linkedSets;
};

// The outcome of decoding: the answer, or the decoder's message, or a kind error's text.
struct [[nodiscard]] AssistantDecodeResult {
    enum class Failure { None, InvalidJson, WrongKind };

    AssistantAnswer answer;
    Failure failure = Failure::None;
    QString error;
    bool ok() const { return failure == Failure::None; }
};

// Decodes the cleaned text of an assistant answer (AssistantJsonText::clean): each top-level
// value strictly, as parseJson does, then the shapes the format allows (a recipe, a list of
// recipes and linked sets, a linked set). The format is documented with the import prompt
// (assistant_prompts.cpp). Stateless, any thread.
class AssistantAnswerDecoder {
public:
    static AssistantDecodeResult decode(QStringView cleaned);
};

} // namespace quillmere
