#pragma once

#include "utils/diagnostics.h"

#include <QMutex>
#include <QStringList>

namespace quillmere::test {

// Collects every diagnostics line logged while it exists, from any thread; made by one test on
// its stack.
class LogCapture {
public:
    LogCapture();
    QStringList lines() const;
    // Whether any captured line contains `part`.
    bool contains(QStringView part) const;

private:
    mutable QMutex m_mutex;
    QStringList m_lines;
    DiagnosticsSinkGuard m_guard; // last, so it is removed before the lines go
};

} // namespace quillmere::test
