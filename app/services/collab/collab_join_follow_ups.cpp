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
    co_await m_channel.syncAfterJoin();
}

QCoro::Task<void> CollabJoinFollowUps::pullSharedNow()
{
    co_await m_shared.pullSharedNow();
}

} // namespace quillmere
