#pragma once

#include "services/community/community_read.h"
#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quillmere {

// One of the signed-in user's own publications, as GET /v1/community/me/publications lists it.
// Read strictly: "id" and "title" are required texts, any member of the wrong kind fails the
// record. An immutable value; any thread.
struct MyPublication {
    QString id;
    QString title;
    std::optional<QString> description;
    std::optional<QString> imagePath;
    qint64 recipeCount = 0;
    qint64 downloadCount = 0;
    double averageRating = 0.0;
    qint64 ratingCount = 0;
    std::optional<QString> tags; // names joined with ","
    QString kind = QStringLiteral("cookbook");
    QString status = QStringLiteral("published"); // the moderation state
    QDateTime createdAt;

    bool isSingleRecipe() const { return kind == u"recipe"; }

    // `now` stands in for a "createdAt" that is absent or does not parse.
    static CommunityRead<MyPublication> fromJson(const Json& value, const QDateTime& now);

    bool operator==(const MyPublication&) const = default;
};

} // namespace quillmere
