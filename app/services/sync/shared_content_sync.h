#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace quillmere {

// The follow-ups a sync run makes for one user's shared content after its own data: the push of
// edits to shared cookbooks and the pull of what families share. Never changes the run's outcome;
// a failure comes back as its text. Registered with SyncService by the application context
// (SharedContentSyncService); without one a run skips the step. UI thread.
class SharedContentSync {
public:
    struct PullOutcome {
        int written = 0;
        QString error; // empty when it worked
    };

    virtual ~SharedContentSync() = default;
    // `startMicros`: the local time the follow-ups began. Empty text when it worked.
    virtual QCoro::Task<QString> pushDirtyCookbookRecipes(QString userId, qint64 startMicros) = 0;
    virtual QCoro::Task<PullOutcome> pullFamilyShared(QString userId, qint64 startMicros) = 0;
};

} // namespace quillmere
