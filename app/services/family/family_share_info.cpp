/*
 * Turns the server's share answers into plain values, all or nothing. FamilyShares::fromAnswer
 * walks the two lists and hands each element to FamilyShareInfo::fromJson, which reads the
 * required texts before the two people. The small readers check one key each and report through
 * fail(), which fills the caller's error text. The first failure ends the reading and its reason
 * passes up unchanged, so it names the key but not which share held it.
 */
#include "services/family/family_share_info.h"

#include "utils/json_reader.h"

namespace quillmere {

namespace {

bool fail(QString* error, const QString& reason)
{
    // Callers may pass null when they do not want the reason.
    if (error)
        *error = reason;
    return false;
}

QString keyName(std::string_view key)
{
    // A string_view need not end in a zero byte, so the length goes along.
    return QString::fromLatin1(key.data(), qsizetype(key.size()));
}

bool readRequired(const Json& share, std::string_view key, QString& out, QString* error)
{
    const JsonField<QString> field = readJsonText(share, key);
    if (!field.isPresent())
        return fail(error, QStringLiteral("\"%1\" is missing or not text").arg(keyName(key)));
    out = field.value;
    return true;
}

// Absent and null read as none; anything but text fails.
bool readOptional(const Json& object, std::string_view key, std::optional<QString>& out, QString* error)
{
    const JsonField<QString> field = readJsonText(object, key);
    if (field.isWrongKind())
        return fail(error, QStringLiteral("\"%1\" is not text").arg(keyName(key)));
    if (field.isPresent())
        out = field.value;
    return true;
}

bool readPerson(const Json& share, std::string_view key, const Json*& person, QString* error)
{
    const JsonField<Json> field = readJsonObject(share, key);
    if (field.isWrongKind())
        return fail(error, QStringLiteral("\"%1\" is not an object").arg(keyName(key)));
    // Points at the member inside share, not at field.value, which dies with this call; share must
    // therefore outlive the pointer. An absent person gives null and still succeeds.
    person = field.isPresent() ? jsonMember(share, key) : nullptr;
    return true;
}

} // namespace

std::optional<FamilyShareInfo> FamilyShareInfo::fromJson(const Json& share, QString* error)
{
    if (!share.is_object()) {
        fail(error, QStringLiteral("a share is not an object"));
        return std::nullopt;
    }
    FamilyShareInfo info;
    const Json* owner = nullptr;
    const Json* sharedWith = nullptr;
    // The || chain stops at the first failure, so a later check cannot overwrite its reason.
    if (!readRequired(share, "id", info.id, error) || !readRequired(share, "resourceType", info.resourceType, error)
        || !readRequired(share, "resourceId", info.resourceId, error)
        || !readRequired(share, "permission", info.permission, error) || !readPerson(share, "owner", owner, error)
        || !readPerson(share, "sharedWith", sharedWith, error))
        return std::nullopt;
    if (owner
        && (!readOptional(*owner, "name", info.ownerName, error)
            || !readOptional(*owner, "avatarUrl", info.ownerAvatarUrl, error)))
        return std::nullopt;
    if (sharedWith
        && (!readOptional(*sharedWith, "name", info.sharedWithName, error)
            || !readOptional(*sharedWith, "email", info.sharedWithEmail, error)
            || !readOptional(*sharedWith, "avatarUrl", info.sharedWithAvatarUrl, error)))
        return std::nullopt;
    return info;
}

std::optional<FamilyShares> FamilyShares::fromAnswer(const Json& answer, QString* error)
{
    if (!answer.is_object()) {
        fail(error, QStringLiteral("the answer is not an object"));
        return std::nullopt;
    }
    FamilyShares shares;
    // Pairs each key with the list it fills, so both pass the same checks. An empty list is
    // accepted, a missing one is not.
    for (const auto& [key, list] : {std::pair{std::string_view("granted"), &shares.granted},
             std::pair{std::string_view("received"), &shares.received}}) {
        const JsonField<Json> field = readJsonArray(answer, key);
        if (!field.isPresent()) {
            fail(error, QStringLiteral("\"%1\" is not a list").arg(keyName(key)));
            return std::nullopt;
        }
        for (const Json& element : field.value) {
            std::optional<FamilyShareInfo> share = FamilyShareInfo::fromJson(element, error);
            // One unreadable share drops the whole answer: three good granted shares and one bad
            // received one give none, not three.
            if (!share)
                return std::nullopt;
            list->append(std::move(*share));
        }
    }
    return shares;
}

} // namespace quillmere
