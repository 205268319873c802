#pragma once

#include <QVariant>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AdaptiveSheet;

// Waits for the sheet's result: what finish() gave, or an empty value when the sheet went away
// without one (dismissed, or its window closed). The waiting coroutine resumes from the event
// loop, never inside the sheet's own teardown. GUI thread.
QCoro::Task<QVariant> sheetResult(AdaptiveSheet* sheet);

} // namespace quillmere
