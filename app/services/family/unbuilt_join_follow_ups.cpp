/*
 * Answers both availability questions with a fixed reason, and both follow-ups finish without
 * doing anything.
 */
#include "services/family/unbuilt_join_follow_ups.h"

namespace quillmere {

std::optional<QString> UnbuiltJoinFollowUps::listJoinUnavailable() const
{
    return QStringLiteral("Joining shared shopping lists is not available in this version yet.");
}

std::optional<QString> UnbuiltJoinFollowUps::cookbookJoinUnavailable() const
{
    return QStringLiteral("Joining shared cookbooks is not available in this version yet.");
}

QCoro::Task<void> UnbuiltJoinFollowUps::syncAfterJoin()
{
    // The co_return makes this body a coroutine, so the caller gets a task it can await.
    co_return;
}

QCoro::Task<void> UnbuiltJoinFollowUps::pullSharedNow()
{
    co_return;
}

} // namespace quillmere
