#pragma once

#include "services/community/community_read.h"
#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quillmere {

// A creator's public page as GET /v1/community/creator/{id} gives it: who they are and their
// figures. The answer's publications are checked to be a list of objects but not kept: nothing
// shows them yet. Read strictly: "user" and "stats" are required objects, "user"'s "id" a
// required text and its "memberSince" a required, parsable date-time. An immutable value; any
// thread.
struct CreatorProfile {
    QString id;
    QString name = QStringLiteral("Anonymous");
    std::optional<QString> avatarUrl;
    QDateTime memberSince;
    qint64 totalRecipes = 0;
    qint64 totalDownloads = 0;
    qint64 followerCount = 0;
    qint64 followingCount = 0;
    bool isFollowing = false;

    static CommunityRead<CreatorProfile> fromJson(const Json& value);

    bool operator==(const CreatorProfile&) const = default;
};

} // namespace quillmere
