/*
 * Forwards each join follow-up to one service's task and awaits it, so the caller resumes only
 * once that task ends, which for a list may leave the pull pending.
 */
#include "services/collab/collab_join_follow_ups.h"

#include "services/collab/collab_channel.h"
#include "services/sync/shared_content_sync_service.h"

namespace quillmere {

CollabJoinFollowUps::CollabJoinFollowUps(CollabChannel& channel, SharedContentSyncService& shared)
    : m_channel(channel), m_shared(shared)
{
}

QCoro::Task<void> CollabJoinFollowUps::syncAfterJoin()
{
    auto syncing = m_channel.syncAfterJoin();
    co_await std::move(syncing);
}

QCoro::Task<void> CollabJoinFollowUps::pullSharedNow()
{
    auto pulling = m_shared.pullSharedNow();
    co_await std::move(pulling);
}

} // namespace quillmere
