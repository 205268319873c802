/*
 * Adds up a user's community figures from two requests made in turn, the publications first and
 * the profile second.
 */
#include "services/community/community_figures.h"

#include "services/community/community_service.h"

namespace quillmere {

QCoro::Task<std::optional<CommunityFigures>> loadCommunityFigures(const CommunityService& community, QString userId)
{
    if (userId.isEmpty())
        co_return std::nullopt;
    auto listing = community.getMyPublications();
    const QList<MyPublication> publications = co_await std::move(listing);
    auto asking = community.getCreatorProfile(userId);
    const std::optional<CreatorProfile> profile = co_await std::move(asking);
    // Publications or followers alone are enough: no publications but 3 followers gives 0
    // downloads and 3 followers. Following others does not count here.
    if (publications.isEmpty() && (!profile || profile->followerCount == 0))
        co_return std::nullopt;
    CommunityFigures figures;
    for (const MyPublication& publication : publications)
        figures.downloads += publication.downloadCount;
    if (profile) {
        figures.followers = profile->followerCount;
        figures.following = profile->followingCount;
    }
    co_return figures;
}

} // namespace quillmere
