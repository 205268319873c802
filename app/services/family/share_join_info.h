#pragma once

#include "services/family/invite_error_kind.h"
#include "utils/json.h"

#include <QString>

#include <optional>

namespace quillmere {

// What joining a collaboration link gave: the id under which the cookbook or list is known,
// the permission held and whether the joining user owns it. A plain value.
struct ShareJoinInfo {
    QString resourceId;
    QString permission = QStringLiteral("read");
    bool isOwner = false;

    // The 200 answer of the join: "resourceType" and "resourceId" texts are required, a
    // "permission" that is there must be text ("read" when absent), and only the JSON value
    // true of "owner" is ownership. None for anything else.
    static std::optional<ShareJoinInfo> fromAnswer(const Json& answer);
};

// The result of FamilyService::joinShareLink: `joined`, or an error with the server's text.
struct [[nodiscard]] ShareJoinResult {
    std::optional<InviteErrorKind> error;
    std::optional<ShareJoinInfo> joined;
    std::optional<QString> message;
};

} // namespace quillmere
