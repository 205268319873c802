/*
 * Reads one JSON record of the user's publications into a MyPublication through a single field
 * reader, whose error is asked for before the first field and again after the last.
 */
#include "services/community/my_publication.h"

#include "services/community/community_field_reader.h"

namespace quillmere {

CommunityRead<MyPublication> MyPublication::fromJson(const Json& value, const QDateTime& now)
{
    CommunityFieldReader read(value, QStringLiteral("publication"));
    if (!read.ok())
        return CommunityRead<MyPublication>::failed(read.error());
    MyPublication publication;
    // Must come before the reads: set after them, it would overwrite the date the server gave.
    publication.createdAt = now;
    read.requiredText("id", publication.id);
    read.requiredText("title", publication.title);
    read.optionalText("description", publication.description);
    read.optionalText("imagePath", publication.imagePath);
    read.integer("recipeCount", publication.recipeCount);
    read.integer("downloadCount", publication.downloadCount);
    read.real("averageRating", publication.averageRating);
    read.integer("ratingCount", publication.ratingCount);
    read.optionalText("tags", publication.tags);
    read.text("kind", publication.kind);
    read.text("status", publication.status);
    read.timestamp("createdAt", publication.createdAt);
    read.checkInteger("imageCount");
    read.checkFlag("isRemoved");
    // One check covers all the reads above; a half-filled publication is dropped, not returned.
    if (!read.ok())
        return CommunityRead<MyPublication>::failed(read.error());
    return {std::move(publication), {}};
}

} // namespace quillmere
