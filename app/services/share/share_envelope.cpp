/*
 * Reads a share answer from JSON into typed fields. Small helpers fetch a member and check its
 * kind, and the reader combines them, so a malformed member costs only its own value. Only a
 * top-level value that is not an object makes the whole read fail.
 */
#include "services/share/share_envelope.h"

#include "utils/iso8601.h"

namespace quillmere {

namespace {

std::optional<QString> textOf(const Json& object, std::string_view key)
{
    const Json* value = jsonMember(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return jsonStringValue(*value);
}

// Elements that are not objects are dropped and the rest keep their order: an array of an object,
// a number and an object gives two entries.
QList<Json> objectsOf(const Json& object, std::string_view key)
{
    QList<Json> objects;
    const Json* array = jsonMember(object, key);
    if (!array || !array->is_array())
        return objects;
    for (const Json& element : *array) {
        if (element.is_object())
            objects.append(element);
    }
    return objects;
}

// An absent or unknown type falls back to recipe, so the caller has a type in every case.
ShareType typeOf(const std::optional<QString>& type)
{
    if (type == u"cookbook")
        return ShareType::cookbook;
    if (type == u"shopping_list")
        return ShareType::shoppingList;
    return ShareType::recipe;
}

} // namespace

QString ShareEnvelope::sharerName() const
{
    return sharedBy.name.value_or(QStringLiteral("Someone"));
}

std::optional<ShareEnvelope> ShareEnvelope::read(const Json& value)
{
    if (!value.is_object())
        return std::nullopt;
    ShareEnvelope envelope;
    envelope.type = typeOf(textOf(value, "type"));
    envelope.collab = textOf(value, "kind") == u"collab";
    // A sharer that is missing or not an object leaves all three fields empty, and sharerName()
    // then gives its fallback.
    if (const Json* by = jsonMember(value, "sharedBy"); by && by->is_object()) {
        envelope.sharedBy.id = textOf(*by, "id");
        envelope.sharedBy.name = textOf(*by, "name");
        const std::optional<QString> avatar = textOf(*by, "avatarUrl");
        if (avatar && avatar->startsWith(u"https://", Qt::CaseInsensitive))
            envelope.sharedBy.avatarUrl = avatar;
    }
    if (const std::optional<QString> expires = textOf(value, "expiresAt"))
        envelope.expiresAt = parseIso8601(*expires);
    // A "recipe" object wins over the array; if "recipe" has another kind, the array is still
    // read.
    if (const Json* recipe = jsonMember(value, "recipe"); recipe && recipe->is_object())
        envelope.recipes = {*recipe};
    else
        envelope.recipes = objectsOf(value, "recipes");
    if (const Json* cookbook = jsonMember(value, "cookbook"); cookbook && cookbook->is_object())
        envelope.cookbookName = textOf(*cookbook, "name");
    if (const Json* list = jsonMember(value, "shoppingList"); list && list->is_object()) {
        envelope.listName = textOf(*list, "name");
        envelope.listColor = textOf(*list, "color");
    }
    envelope.items = objectsOf(value, "items");
    return envelope;
}

} // namespace quillmere
