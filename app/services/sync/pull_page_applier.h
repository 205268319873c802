#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "services/sync/pull_apply_context.h"
#include "utils/json.h"

namespace quillmere {

class AppDatabase;
class Clock;
class RemoteWriteMute;

// What the caller of a page knows beyond the page: the rows pushed in this run (own-data sync),
// or the owners of shared cookbooks and the recipes to leave alone (family pull).
struct PullApplyOptions {
    PullSkip skip;
    std::optional<QHash<QString, QString>> sharedOwners;
    std::optional<QSet<QString>> skipRecipeIds;
};

// The outcome of writing one page or one list of deletions: the rows written or deleted, or
// why nothing was.
struct PullApplyResult {
    qint64 applied = 0;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Writes pulled pages into the library: all ten tables, parents before children, the upserts
// before the page's deletions, as one job in one transaction on the database worker, with the
// journal silent and the sync service's local-change stream muted from the start until 800 ms
// after the end. Any error rolls the whole page back and comes back in the result. The
// tables written are announced after the commit like any other write, so screens refresh.
// Made by the sync run that fetches the pages, over the database attached to SyncService and
// its mute; UI thread.
class PullPageApplier {
public:
    // `pictureFolders`: where the app keeps picture files; a pulled photo path elsewhere is dropped.
    PullPageApplier(AppDatabase& database, RemoteWriteMute& mute, const Clock& clock, QStringList pictureFolders);

    // `syncStartMicros`: when the caller's run began, on the local clock. The page is only read
    // (on the worker, while this waits). A caller that hands over its last reference has the
    // page freed on the worker too, rather than on its own thread.
    QCoro::Task<PullApplyResult> apply(std::shared_ptr<const Json> page, qint64 syncStartMicros,
        PullApplyOptions options = {});
    // A push answer's "deletedElsewhere": one transaction of its own, journal silent. It does
    // not mute the local-change stream.
    QCoro::Task<PullApplyResult> applyDeletions(Json entries);

private:
    AppDatabase& m_database;
    RemoteWriteMute& m_mute;
    const Clock& m_clock;
    QStringList m_pictureFolders;
};

} // namespace quillmere
