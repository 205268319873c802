#pragma once

#include "services/family/join_follow_ups.h"

namespace quillmere {

// The follow-ups of this build: the collaborative list channel and the family-shared pull are
// not in the app yet, so both joins answer unavailable and run nothing. UI thread.
class UnbuiltJoinFollowUps final : public JoinFollowUps {
public:
    std::optional<QString> listJoinUnavailable() const override;
    std::optional<QString> cookbookJoinUnavailable() const override;
    QCoro::Task<void> syncAfterJoin() override;
    QCoro::Task<void> pullSharedNow() override;
};

} // namespace quillmere
