/*
 * Turns the server's JSON about families, their members and invites into plain values, and derives
 * the few texts and lists the app takes from them. The fromJson methods read key by key through
 * the small helpers below. Each helper returns false on a key it can't accept and records why, so
 * a chain of them joined by || stops at the first bad key and the caller returns none. Values are
 * built in a local and handed out only when complete, so a caller never sees a half-read family.
 * Absent optional keys leave the defaults of the structs in place.
 */
#include "services/family/family_info.h"

#include "services/net/path_segment.h"
#include "utils/json_reader.h"

#include <cmath>
#include <limits>

namespace quillmere {

namespace {

// Returns false in every case so that a reader can record the reason and fail in one return
// statement. The key's length is passed along because a string_view need not end in a null
// character.
bool familyRefuse(QString* error, std::string_view key, const char* why)
{
    // Callers that don't want the reason pass null, which is also the default of the fromJson
    // methods.
    if (error)
        *error = QStringLiteral("\"%1\" %2").arg(QString::fromLatin1(key.data(), qsizetype(key.size())),
            QLatin1String(why));
    return false;
}

// For required keys: a missing one and one of the wrong kind end in the same refusal. An empty
// text is still a text and passes.
bool familyText(const Json& object, std::string_view key, QString& out, QString* error)
{
    const JsonField<QString> field = readJsonText(object, key);
    if (!field.isPresent())
        return familyRefuse(error, key, "is missing or not text");
    out = field.value;
    return true;
}

// Absent and null read as none; anything but text fails.
bool familyOptionalText(const Json& object, std::string_view key, std::optional<QString>& out, QString* error)
{
    const JsonField<QString> field = readJsonText(object, key);
    if (field.isWrongKind())
        return familyRefuse(error, key, "is not text");
    if (field.isPresent())
        out = field.value;
    return true;
}

// As familyOptionalText, absent and null keeping the default.
bool familyTextOr(const Json& object, std::string_view key, QString& out, QString* error)
{
    // Reading into a separate optional keeps the caller's default in out until a text has really
    // been found.
    std::optional<QString> value;
    if (!familyOptionalText(object, key, value, error))
        return false;
    if (value)
        out = *value;
    return true;
}

// Leaves out empty when the key is absent, so the caller can tell "not said" from false and choose
// its own fallback.
bool familyBool(const Json& object, std::string_view key, std::optional<bool>& out, QString* error)
{
    const JsonField<bool> field = readJsonBool(object, key);
    if (field.isWrongKind())
        return familyRefuse(error, key, "is not a boolean");
    if (field.isPresent())
        out = field.value;
    return true;
}

// Any number, truncated toward zero and held inside an int.
bool familyCount(const Json& object, std::string_view key, int& out, QString* error)
{
    const JsonField<double> field = readJsonNumber(object, key);
    if (field.isWrongKind())
        return familyRefuse(error, key, "is not a number");
    if (field.isPresent()) {
        // The clamp has to come before the conversion, since converting a double outside int's
        // range is undefined in C++. So 4.9 gives 4, and 1e12 gives 2147483647.
        const double limit = double(std::numeric_limits<int>::max());
        out = int(std::clamp(std::trunc(field.value), -limit, limit));
    }
    return true;
}

bool notAnObject(QString* error, const char* what)
{
    if (error)
        *error = QStringLiteral("%1 is not an object").arg(QLatin1String(what));
    return false;
}

} // namespace

// A text without "@" comes back whole, and one that starts with "@" gives an empty name, not
// "Unknown".
QString FamilyMemberInfo::displayName() const
{
    if (name)
        return *name;
    if (email)
        return email->section(u'@', 0, 0);
    return QStringLiteral("Unknown");
}

// The keys are read in the order written, so the reason names the first bad one. A member without
// a "role" stays "member", which isOwner() reads as not the owner.
std::optional<FamilyMemberInfo> FamilyMemberInfo::fromJson(const Json& member, QString* error)
{
    if (!member.is_object()) {
        notAnObject(error, "a member");
        return std::nullopt;
    }
    FamilyMemberInfo info;
    if (!familyText(member, "userId", info.userId, error) || !familyOptionalText(member, "name", info.name, error)
        || !familyOptionalText(member, "email", info.email, error)
        || !familyOptionalText(member, "avatarUrl", info.avatarUrl, error)
        || !familyTextOr(member, "role", info.role, error))
        return std::nullopt;
    return info;
}

// Keeps the order of members. An id that matches nobody gives the full list.
QList<FamilyMemberInfo> FamilyInfo::otherMembers(const QString& userId) const
{
    QList<FamilyMemberInfo> others;
    for (const FamilyMemberInfo& member : members) {
        if (member.userId != userId)
            others.append(member);
    }
    return others;
}

std::optional<QString> FamilyInfo::shareLink(const QString& webSiteUrl) const
{
    const std::optional<QString> code = pathSegment(inviteCode);
    if (!code)
        return std::nullopt;
    // Every trailing slash goes, because the path added below starts with its own; a site ending
    // in "//" would otherwise leave empty segments before "family".
    QString site = webSiteUrl;
    while (site.endsWith(u'/'))
        site.chop(1);
    return site + QStringLiteral("/family/join/") + *code;
}

std::optional<FamilyInfo> FamilyInfo::fromJson(const Json& family, QString* error)
{
    if (!family.is_object()) {
        notAnObject(error, "the family");
        return std::nullopt;
    }
    FamilyInfo info;
    if (!familyText(family, "id", info.id, error) || !familyText(family, "name", info.name, error)
        || !familyText(family, "ownerId", info.ownerId, error)
        || !familyText(family, "inviteCode", info.inviteCode, error)
        || !familyTextOr(family, "myRole", info.myRole, error))
        return std::nullopt;
    // Read as a 64-bit integer so that the range can be checked before narrowing to int.
    // 2147483648 is refused here, while familyCount would hold it at the int limit; an absent key
    // keeps 5.
    const JsonField<qint64> limit = readJsonInteger(family, "maxMembers");
    if (limit.isWrongKind() || (limit.isPresent() && (limit.value < 0 || limit.value > std::numeric_limits<int>::max()))) {
        familyRefuse(error, "maxMembers", "is not a whole number of members");
        return std::nullopt;
    }
    if (limit.isPresent())
        info.maxMembers = int(limit.value);
    const JsonField<Json> members = readJsonArray(family, "members");
    if (members.isWrongKind()) {
        familyRefuse(error, "members", "is not a list");
        return std::nullopt;
    }
    if (members.isPresent()) {
        // One unreadable member fails the whole family, so the list is never silently short. The
        // reason is then the member's own, without its position.
        for (const Json& element : members.value) {
            std::optional<FamilyMemberInfo> member = FamilyMemberInfo::fromJson(element, error);
            if (!member)
                return std::nullopt;
            info.members.append(std::move(*member));
        }
    }
    return info;
}

std::optional<FamilyInvitePreview> FamilyInvitePreview::fromJson(const Json& invite, QString* error)
{
    if (!invite.is_object()) {
        notAnObject(error, "the invite");
        return std::nullopt;
    }
    FamilyInvitePreview preview;
    // These two stay optional until the end, since an absent "isFull" is worked out from the
    // counts while an explicit false must stand.
    std::optional<bool> full;
    std::optional<bool> member;
    if (!familyTextOr(invite, "familyName", preview.familyName, error)
        || !familyOptionalText(invite, "ownerName", preview.ownerName, error)
        || !familyOptionalText(invite, "ownerAvatarUrl", preview.ownerAvatarUrl, error)
        || !familyCount(invite, "memberCount", preview.memberCount, error)
        || !familyCount(invite, "maxMembers", preview.maxMembers, error) || !familyBool(invite, "isFull", full, error)
        || !familyBool(invite, "alreadyMember", member, error)
        || !familyOptionalText(invite, "currentFamilyName", preview.currentFamilyName, error))
        return std::nullopt;
    // The server's word wins over the counts. Without it, 5 of 5 is full and 4 of 5 is not; with
    // no counts either, the defaults 0 and 5 give not full.
    preview.isFull = full.value_or(preview.memberCount >= preview.maxMembers);
    preview.alreadyMember = member.value_or(false);
    return preview;
}

} // namespace quillmere
