/*
 * Turns the server's or the store's JSON into a user record and writes such a record back as JSON.
 * Reading stops at the first bad member and returns an error naming it, so a caller gets a whole
 * user or none.
 */
#include "services/account/auth_user.h"

#include "utils/iso8601.h"
#include "utils/json_reader.h"

namespace quillmere {

namespace {

AuthUserRead failed(const char* member, const char* why)
{
    return {std::nullopt, QStringLiteral("user \"%1\" %2").arg(QLatin1String(member), QLatin1String(why))};
}

Json optionalText(const std::optional<QString>& value)
{
    return value ? toJson(*value) : Json(nullptr);
}

} // namespace

QString AuthUser::displayName() const
{
    if (name)
        return *name;
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    return at < 0 ? email : email.left(at);
}

AuthUserRead AuthUser::fromJson(const Json& value)
{
    if (!value.is_object())
        return {std::nullopt, QStringLiteral("user is not an object")};
    AuthUser user;
    const JsonField<QString> id = readJsonText(value, "id");
    if (!id.isPresent())
        return failed("id", id.isWrongKind() ? "is not text" : "is missing");
    user.id = id.value;

    const JsonField<QString> email = readJsonText(value, "email");
    if (email.isWrongKind())
        return failed("email", "is not text");
    user.email = email.value;

    // Each row points into the local user, so one loop can fill all three. A null alias means the
    // member has a single spelling.
    const struct {
        const char* key;
        const char* alias;
        std::optional<QString>* target;
    } optionals[] = {
        {"name", nullptr, &user.name},
        {"avatarUrl", "avatar_url", &user.avatarUrl},
        {"discordId", "discord_id", &user.discordId},
    };
    for (const auto& field : optionals) {
        const JsonField<QString> read =
            field.alias ? readJsonTextEither(value, field.key, field.alias) : readJsonText(value, field.key);
        // The error names the camelCase key even when the value came from the alias.
        if (read.isWrongKind())
            return failed(field.key, "is not text");
        if (read.isPresent())
            *field.target = read.value;
    }

    const JsonField<QString> role = readJsonText(value, "role");
    if (role.isWrongKind())
        return failed("role", "is not text");
    // An absent role leaves the default "user" in place.
    if (role.isPresent())
        user.role = role.value;

    const JsonField<QString> createdAt = readJsonText(value, "createdAt");
    if (createdAt.isWrongKind())
        return failed("createdAt", "is not text");
    if (createdAt.isPresent())
        user.createdAt = parseIso8601(createdAt.value);
    return {std::move(user), {}};
}

Json AuthUser::toJson() const
{
    Json json = Json::object();
    // The qualifier is needed: inside this method, plain toJson would find the member function and
    // not the free one.
    json["id"] = quillmere::toJson(id);
    json["email"] = quillmere::toJson(email);
    json["name"] = optionalText(name);
    json["avatarUrl"] = optionalText(avatarUrl);
    json["discordId"] = optionalText(discordId);
    // A missing or invalid date is written as null, which keeps unusable text out of the store.
    json["createdAt"] = createdAt && createdAt->isValid() ? quillmere::toJson(formatIso8601Utc(*createdAt)) : Json(nullptr);
    return json;
}

} // namespace quillmere
