#pragma once

#include "services/family/invite_error_kind.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

// One member of a family as the server lists them. A plain value.
struct FamilyMemberInfo {
    QString userId;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> avatarUrl;
    QString role = QStringLiteral("member");

    bool isOwner() const { return role == u"owner"; }
    // The name when there is one (an empty one too), else the e-mail before its first "@",
    // else "Unknown".
    QString displayName() const;

    // "userId" is required; the rest are optional texts. A key of the wrong kind gives none.
    static std::optional<FamilyMemberInfo> fromJson(const Json& member, QString* error = nullptr);

    bool operator==(const FamilyMemberInfo&) const = default;
};

// The user's family as the server answers it under "family". A plain value.
struct FamilyInfo {
    QString id;
    QString name;
    QString ownerId;
    QString inviteCode;
    int maxMembers = 5;
    QString myRole = QStringLiteral("member");
    QList<FamilyMemberInfo> members;

    bool isOwner() const { return myRole == u"owner"; }
    bool isAdmin() const { return myRole == u"admin" || myRole == u"owner"; }
    QList<FamilyMemberInfo> otherMembers(const QString& userId) const;
    // The web site's join page for the invite code, the code as one encoded path segment; none
    // when the code cannot be one (empty, "." or "..").
    std::optional<QString> shareLink(const QString& webSiteUrl) const;

    // The four texts are required, "maxMembers" must be a JSON integer, "myRole" text and
    // "members" a list of readable members. Anything else gives none, and the reason.
    static std::optional<FamilyInfo> fromJson(const Json& family, QString* error = nullptr);

    bool operator==(const FamilyInfo&) const = default;
};

// What the server tells about an invite code before joining. A plain value.
struct FamilyInvitePreview {
    QString familyName;
    std::optional<QString> ownerName;
    std::optional<QString> ownerAvatarUrl;
    int memberCount = 0;
    int maxMembers = 5;
    bool isFull = false;
    bool alreadyMember = false;
    std::optional<QString> currentFamilyName;

    // The counts may be any JSON number (truncated); "isFull", when absent, is whether the
    // count has reached the limit. A key of the wrong kind gives none.
    static std::optional<FamilyInvitePreview> fromJson(const Json& invite, QString* error = nullptr);

    bool operator==(const FamilyInvitePreview&) const = default;
};

// How a read of the user's family ended: a family, the server's word that there is none, or
// no readable answer at all (no connection, a refusal, an unreadable body). Only the first two
// say anything about the family; the last leaves what was known.
enum class FamilyReadOutcome { family, noFamily, notRead };

struct FamilyRead {
    FamilyReadOutcome outcome = FamilyReadOutcome::notRead;
    std::optional<FamilyInfo> family;
};

struct CreateFamilyResult {
    std::optional<InviteErrorKind> error;
    std::optional<FamilyInfo> family;
    std::optional<QString> message;
    bool success = false;
};

struct JoinFamilyResult {
    std::optional<InviteErrorKind> error;
    std::optional<QString> familyName;
    std::optional<QString> message;
    bool success = false;
};

struct FamilyInvitePreviewResult {
    std::optional<InviteErrorKind> error;
    std::optional<FamilyInvitePreview> preview;
    bool unsupported = false; // the server offers no preview
};

} // namespace quillmere
