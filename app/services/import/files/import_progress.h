#pragma once

#include <QtGlobal>

#include <functional>

namespace quillmere {

// Hears how far a file import has come: entries (or recipes) done of the total. Called on the
// worker that reads the file; a listener on another thread posts what it needs.
using ImportProgress = std::function<void(qsizetype done, qsizetype total)>;

} // namespace quillmere
