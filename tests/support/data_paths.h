#pragma once

#include <QString>

namespace quillmere::test {

// Folder of the shared real-world fixtures (read in place, never copied).
inline QString fixturesDir() { return QStringLiteral(QUILLMERE_FIXTURES_DIR); }
// Folder of tests/ in the source tree, where small data files of our own live.
inline QString testDataDir() { return QStringLiteral(QUILLMERE_TEST_DATA_DIR); }
inline QString sourceDir() { return QStringLiteral(QUILLMERE_SOURCE_DIR); }

} // namespace quillmere::test
