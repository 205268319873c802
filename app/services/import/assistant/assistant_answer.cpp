/*
 * Turns cleaned answer text into one flat list of recipe objects plus the linked sets among them.
 * The text is cut into top-level values, each is parsed, and addObject files every object found at
 * the top level or one array level down. Recipes are moved out of the parsed tree rather than
 * copied, and a kind error thrown on the way becomes a failed result.
 */
#include "services/import/assistant/assistant_answer.h"

#include "services/import/assistant/assistant_json_text.h"
#include "services/import/assistant/assistant_kind_error.h"
#include "services/import/assistant/assistant_values.h"

namespace quillmere {

namespace {

void addObject(AssistantAnswer& answer, Json object)
{
    const auto recipes = object.find("recipes");
    // An object whose "recipes" is absent or no list is kept as a plain recipe, so it is left to
    // validation to report what it lacks.
    if (recipes == object.end() || !recipes->is_array()) {
        answer.recipes.append(std::move(object));
        return;
    }
    // The index of this set's first object in the shared list: after two standalone recipes it is
    // 2, and at(2) below is then the main recipe.
    const qsizetype firstOfSet = answer.recipes.size();
    for (Json& element : *recipes) {
        if (element.is_object())
            answer.recipes.append(std::move(element));
    }
    const Json* links = jsonMember(object, "links");
    if (!links || !links->is_object())
        return;
    AssistantLinkedSet set;
    for (const auto& [name, titles] : links->items()) {
        if (!titles.is_array())
            throw AssistantKindError(AssistantValues::kindMessage(
                QStringLiteral("The links of \"%1\"").arg(fromUtf8String(name)), QStringLiteral("a list"), titles));
        set.links.append({fromUtf8String(name), titles});
    }
    if (answer.recipes.size() == firstOfSet)
        return;
    set.mainTitle = AssistantValues::requiredText(answer.recipes.at(firstOfSet), "title",
        QStringLiteral("The first recipe's"));
    answer.linkedSets.append(std::move(set));
}

} // namespace

AssistantDecodeResult AssistantAnswerDecoder::decode(QStringView cleaned)
{
    AssistantDecodeResult result;
    try {
        for (QStringView part : AssistantJsonText::splitMultipleJsonViews(cleaned)) {
            JsonParseResult parsed = parseJson(part);
            if (!parsed.ok()) {
                result.failure = AssistantDecodeResult::Failure::InvalidJson;
                result.error = parsed.error;
                // Recipes from earlier values go too, so a failure carries no partial answer.
                result.answer = {};
                return result;
            }
            if (parsed.value.is_array()) {
                for (Json& element : parsed.value) {
                    if (element.is_object())
                        addObject(result.answer, std::move(element));
                }
            } else if (parsed.value.is_object()) {
                addObject(result.answer, std::move(parsed.value));
            }
        }
    } catch (const AssistantKindError& error) {
        result.failure = AssistantDecodeResult::Failure::WrongKind;
        result.error = error.message();
        result.answer = {};
    }
    return result;
}

} // namespace quillmere
