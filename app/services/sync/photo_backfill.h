#pragma once

#include <qcoro/qcorotask.h>

#include "services/sync/sync_service.h"

namespace quillmere {

class AppDatabase;
class Clock;

// Uploads recipe photos the server does not have yet, before a run collects its rows: live
// recipes with a local photo file inside the app's picture folders and no server path. Only such
// paths are read (18 at a time, on until 6 uploads or the end), so links, bundled pictures and
// server paths never take a place. A missing or empty file is passed over; the first failed
// upload ends the backfill without failing the run. Made per run; UI thread.
class PhotoBackfill {
public:
    static constexpr int kUploadsPerRun = 6;
    static constexpr int kReadBatch = 18;

    PhotoBackfill(AppDatabase& database, const Clock& clock, const SyncService::RunParts& parts);

    // The photos uploaded.
    QCoro::Task<int> run();

private:
    AppDatabase& m_db;
    const Clock& m_clock;
    const SyncService::RunParts& m_parts;
};

} // namespace quillmere
