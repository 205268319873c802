#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

// One resource share the server keeps: a cookbook, list or recipe of one user made available
// to another with a permission, and the two people as the server names them. A plain value.
struct FamilyShareInfo {
    QString id;
    QString resourceType;
    QString resourceId;
    QString permission;
    std::optional<QString> ownerName;
    std::optional<QString> ownerAvatarUrl;
    std::optional<QString> sharedWithName;
    std::optional<QString> sharedWithEmail;
    std::optional<QString> sharedWithAvatarUrl;

    bool isCookbook() const { return resourceType == QLatin1String("cookbook"); }

    // The four texts are required; "owner" and "sharedWith" are optional objects whose fields
    // are optional texts. A missing required key or any key of the wrong kind gives none, and
    // the reason.
    static std::optional<FamilyShareInfo> fromJson(const Json& share, QString* error = nullptr);

    bool operator==(const FamilyShareInfo&) const = default;
};

// What GET /v1/family/shares answers: the shares the user gave and those given to the user, in
// server order. Both empty when the answer failed or did not read.
struct FamilyShares {
    QList<FamilyShareInfo> granted;
    QList<FamilyShareInfo> received;

    // Both "granted" and "received" must be lists of readable shares.
    static std::optional<FamilyShares> fromAnswer(const Json& answer, QString* error = nullptr);
};

} // namespace quillmere
