#pragma once

#include <qcoro/qcorotask.h>

#include "utils/json.h"

namespace quillmere {

class AppDatabase;
class Clock;

// Rows the server turned down for want of their parent: re-stamps each with its parent one
// second ahead, so the next run sends them together. A recipe of a shared cookbook is left
// alone (that cookbook is not ours to push). Made per run; UI thread, writes on the worker.
class RejectedRows {
public:
    RejectedRows(AppDatabase& database, const Clock& clock) : m_db(database), m_clock(clock) {}

    // `entries`: {"entity", "id"} objects; others and entries without a text id are ignored.
    QCoro::Task<void> restamp(Json entries);

private:
    AppDatabase& m_db;
    const Clock& m_clock;
};

} // namespace quillmere
