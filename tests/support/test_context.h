#pragma once

#include "providers/app_context.h"

#include <QtGlobal>

#include <memory>

namespace quillmere::test {

class TempDir;

// An app context over a real preference file and database file in the folder, a clock that
// stands at nowMs, and secrets kept in memory.
std::unique_ptr<AppContext> makeTestContext(const TempDir& dir, qint64 nowMs);

} // namespace quillmere::test
