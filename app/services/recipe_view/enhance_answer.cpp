/*
 * Reads single values out of the assistant's JSON without trusting their types. The heading test
 * and the text reader both check the kind of a value before getting it, so an unexpected kind
 * gives false or an empty text.
 */
#include "services/recipe_view/enhance_answer.h"

#include "utils/js_number.h"
#include "utils/js_string.h"

namespace quillmere {

bool isEnhanceHeaderNote(const Json& notes)
{
    if (!notes.is_string())
        return false;
    // Only the trim is lenient: " header " marks a heading, "Header" does not.
    const QString text = jsTrim(fromUtf8String(notes.get_ref<const std::string&>()));
    return text == u"header" || text == u"__header__";
}

bool isEnhanceHeadingEntry(const Json& entry)
{
    const Json* notes = jsonMember(entry, "notes");
    return entry.is_object() && notes && isEnhanceHeaderNote(*notes);
}

QString enhanceFieldText(const Json& entry, std::string_view key)
{
    const Json* value = jsonMember(entry, key);
    if (!value)
        return {};
    if (value->is_string())
        return fromUtf8String(value->get_ref<const std::string&>());
    // Numbers pass through a double, so integers beyond 2^53 can lose their last digits.
    if (value->is_number())
        return jsNumberToString(value->get<double>());
    if (value->is_boolean())
        return value->get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

} // namespace quillmere
