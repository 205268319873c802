#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quillmere {

// A share link the server made: the address to hand on and when it stops working. A plain value.
struct ShareLinkInfo {
    QString url;
    QDateTime expiresAt;

    // The 201 answer of POST /v1/share: "code", "url" and an ISO-8601 "expiresAt" are required,
    // "resourceType" and "resourceId" may be there as texts. None for anything else.
    static std::optional<ShareLinkInfo> fromAnswer(const Json& answer);
};

} // namespace quillmere
