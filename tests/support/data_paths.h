#pragma once

#include <QString>

namespace quillmere::test {

// The folders are compiled into data_paths.cpp alone, so every other test file compiles the same
// in any checkout folder and a clone elsewhere reuses the compiler cache.

// Folder of the shared real-world fixtures (read in place, never copied).
QString fixturesDir();
// Folder of tests/ in the source tree, where small data files of our own live.
QString testDataDir();
QString sourceDir();
// The build folder (screenshots land under it).
QString binaryDir();

} // namespace quillmere::test
