/*
 * Decides whether a pulled row may replace the local one, and turns server times into local
 * stamps. Division rounds down even below zero, so instants before 1970 keep their order.
 */
#include "services/sync/pull_apply_context.h"

#include <algorithm>

namespace quillmere {

qint64 PullApplyContext::syncStartMs() const
{
    // Plain division rounds toward zero; this gives -2 for -1500 microseconds, not -1.
    return syncStartMicros >= 0 ? syncStartMicros / 1000 : -((-syncStartMicros + 999) / 1000);
}

QDateTime PullApplyContext::localize(const QDateTime& serverTime) const
{
    // The offset is server minus local. With offset 5000 and a start of 96000 ms, server time
    // 100000 becomes 95000, then the cap lowers it to 92000.
    const qint64 local = serverTime.toMSecsSinceEpoch() - serverOffsetMs;
    return QDateTime::fromMSecsSinceEpoch(std::min(local, capMs()), Qt::UTC);
}

bool PullApplyContext::accept(const QString& table, const QString& id, const std::optional<QDateTime>& localStamp) const
{
    if (const auto ids = skip.find(table); ids != skip.end() && ids->second.contains(id))
        return false;
    if (localStamp && localStamp->isValid()) {
        // Stored stamps are whole seconds and the start has milliseconds: an edit later in the
        // start's own second is stored with that second, so the second counts as after the start.
        const qint64 startMs = syncStartMs();
        const qint64 startSecond = startMs >= 0 ? startMs / 1000 : -((-startMs + 999) / 1000);
        const qint64 stampMs = localStamp->toMSecsSinceEpoch();
        const qint64 stampSecond = stampMs >= 0 ? stampMs / 1000 : -((-stampMs + 999) / 1000);
        if (stampSecond >= startSecond)
            return false;
    }
    if (const auto touches = touched.find(table); touches != touched.end()) {
        const auto at = touches->second.constFind(id);
        // Journal times keep their milliseconds, so here only an edit strictly after the start
        // blocks the row.
        if (at != touches->second.cend() && qint64(at->toMSecsSinceEpoch()) * 1000 > syncStartMicros)
            return false;
    }
    return true;
}

std::optional<QDateTime> PullApplyContext::storedStamp(const SqlValue& value)
{
    // A null stamp gives no instant, and accept then skips its stamp test.
    if (const std::optional<qint64> seconds = sqlconv::readInteger(value))
        return QDateTime::fromMSecsSinceEpoch(*seconds * 1000, Qt::UTC);
    return std::nullopt;
}

} // namespace quillmere
