/*
 * Reads the body of a refused request, either as a text (parseError) or as a kind with the
 * server's text (classify). Both go through errorBody, so a body that is no JSON object counts as
 * having no fields. In classify the body's code is tried first and the HTTP status decides only
 * when no known code matched.
 */
#include "services/family/invite_error_kind.h"

namespace quillmere {

std::optional<Json> InviteErrors::errorBody(QByteArrayView body)
{
    JsonParseResult parsed = parseJson(body);
    if (!parsed.ok() || !parsed.value.is_object())
        return std::nullopt;
    return std::move(parsed.value);
}

QString InviteErrors::parseError(QByteArrayView body)
{
    const std::optional<Json> object = errorBody(body);
    if (!object)
        return QStringLiteral("Request failed");
    const Json* error = jsonMember(*object, "error");
    if (!error || error->is_null())
        return QStringLiteral("Unknown error");
    if (!error->is_string())
        return QStringLiteral("Request failed");
    return jsonStringValue(*error);
}

InviteError InviteErrors::classify(int status, QByteArrayView body)
{
    const std::optional<Json> object = errorBody(body);
    std::optional<QString> message;
    std::optional<QString> code;
    if (object) {
        if (const Json* error = jsonMember(*object, "error"); error && error->is_string())
            message = jsonStringValue(*error);
        if (const Json* value = jsonMember(*object, "code"); value && value->is_string())
            code = jsonStringValue(*value);
    }
    // An empty optional equals none of these texts, so an answer without a code falls through to
    // the status, as does an unknown code.
    if (code == u"invalid_code" || code == u"not_found" || code == u"resource_gone")
        return {InviteErrorKind::notFound, message};
    if (code == u"family_full")
        return {InviteErrorKind::familyFull, message};
    if (code == u"already_in_family")
        return {InviteErrorKind::alreadyInFamily, message};
    if (code == u"not_collab")
        return {InviteErrorKind::notCollab, message};
    switch (status) {
    case 401:
        return {InviteErrorKind::sessionExpired, message};
    case 403:
        return {InviteErrorKind::other, message};
    case 404:
    case 410:
        return {InviteErrorKind::notFound, message};
    case 409:
        // A 409 without a known code is told apart by its text: "Family is FULL" is lowered,
        // contains "full" and gives familyFull; any other text, or none, gives alreadyInFamily.
        return {message.value_or(QString()).toLower().contains(u"full") ? InviteErrorKind::familyFull
                                                                        : InviteErrorKind::alreadyInFamily,
                message};
    default:
        return {InviteErrorKind::other, message};
    }
}

} // namespace quillmere
