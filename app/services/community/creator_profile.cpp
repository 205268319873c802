/*
 * Turns the server's JSON for a creator page into a CreatorProfile, or into a failure with a text
 * that says what is wrong. The outer shape is checked first; then three readers, one for each
 * object, fill the profile, and their errors are looked at together at the end.
 */
#include "services/community/creator_profile.h"

#include "services/community/community_field_reader.h"
#include "utils/json_reader.h"

namespace quillmere {

CommunityRead<CreatorProfile> CreatorProfile::fromJson(const Json& value)
{
    CommunityFieldReader top(value, QStringLiteral("creator profile"));
    if (!top.ok())
        return CommunityRead<CreatorProfile>::failed(top.error());
    const JsonField<Json> user = readJsonObject(value, "user");
    const JsonField<Json> stats = readJsonObject(value, "stats");
    if (!user.isPresent())
        return CommunityRead<CreatorProfile>::failed(
            user.isWrongKind() ? QStringLiteral("\"user\" is not an object") : QStringLiteral("\"user\" is missing"));
    if (!stats.isPresent())
        return CommunityRead<CreatorProfile>::failed(
            stats.isWrongKind() ? QStringLiteral("\"stats\" is not an object") : QStringLiteral("\"stats\" is missing"));

    CreatorProfile profile;
    CommunityFieldReader who(user.value, QStringLiteral("user"));
    who.requiredText("id", profile.id);
    who.text("name", profile.name);
    who.optionalText("avatarUrl", profile.avatarUrl);
    who.requiredTimestamp("memberSince", profile.memberSince);
    CommunityFieldReader figures(stats.value, QStringLiteral("stats"));
    figures.integer("totalRecipes", profile.totalRecipes);
    figures.integer("totalDownloads", profile.totalDownloads);
    figures.integer("followerCount", profile.followerCount);
    figures.integer("followingCount", profile.followingCount);
    // The check calls get no field to fill: the member is looked at and its value goes nowhere.
    figures.checkInteger("totalCookbooks");
    figures.checkNumber("averageRating");
    top.flag("isFollowing", profile.isFollowing);
    top.checkObjectArray("publications");
    // The readers are asked in this order, so an error in "user" is the one returned when "stats"
    // has one too. `top` is asked again because it has read two more members since the first
    // check.
    for (const CommunityFieldReader* reader : {&who, &figures, &top}) {
        if (!reader->ok())
            return CommunityRead<CreatorProfile>::failed(reader->error());
    }
    return {std::move(profile), {}};
}

} // namespace quillmere
