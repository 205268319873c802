/*
 * Turns the folder macros that the build defines for this file into QStrings, without checking
 * that the folders exist.
 */
#include "support/data_paths.h"

namespace quillmere::test {

QString fixturesDir() { return QStringLiteral(QUILLMERE_FIXTURES_DIR); }
QString testDataDir() { return QStringLiteral(QUILLMERE_TEST_DATA_DIR); }
QString sourceDir() { return QStringLiteral(QUILLMERE_SOURCE_DIR); }
QString binaryDir() { return QStringLiteral(QUILLMERE_BINARY_DIR); }

} // namespace quillmere::test
