#pragma once

#include "services/backup/restore_plan.h"

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace quillmere {

class AppDatabase;

// Writes a RestorePlan in one transaction of the database (AppDatabase::batch with a fill run
// on the worker): a failure or a kill anywhere leaves the library as it was. Progress is counted
// in recipes, every 50 written, and queued to the caller's thread as one call per recipe. Other
// reads and writes of the library wait behind the one job. Stateless; started on the UI thread.
class RestoreWriter {
public:
    using ProgressFn = std::function<void(qint64 done, qint64 total, const QString& what)>;
    static constexpr int kProgressEvery = 50;

    // `picturePaths`: the plan's picture index to the file it will be at once moved into place;
    // pictures not listed are left off their rows. Errors of the database reach the caller.
    static QCoro::Task<void> write(AppDatabase& database, RestorePlan plan, QHash<int, QString> picturePaths,
        ProgressFn onProgress);
};

} // namespace quillmere
