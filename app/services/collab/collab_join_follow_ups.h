#pragma once

#include "services/family/join_follow_ups.h"

namespace quillmere {

class CollabChannel;
class SharedContentSyncService;

// The follow-ups of a joined collaboration link: a list join pulls every collaborative list on
// the lists' channel, a cookbook join pulls the family-shared content now. Both are there, so
// neither join is ever unavailable. Owned by the application context; UI thread.
class CollabJoinFollowUps final : public JoinFollowUps {
public:
    CollabJoinFollowUps(CollabChannel& channel, SharedContentSyncService& shared);

    std::optional<QString> listJoinUnavailable() const override { return std::nullopt; }
    std::optional<QString> cookbookJoinUnavailable() const override { return std::nullopt; }
    QCoro::Task<void> syncAfterJoin() override;
    QCoro::Task<void> pullSharedNow() override;

private:
    CollabChannel& m_channel;
    SharedContentSyncService& m_shared;
};

} // namespace quillmere
