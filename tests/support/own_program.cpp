/*
 * Drops the two shard variables and sets the keep-home flag, leaving the rest of the given
 * environment as it was.
 */
#include "support/own_program.h"

namespace quillmere::test {

QProcessEnvironment ownProgramEnvironment(QProcessEnvironment environment)
{
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    environment.insert(QStringLiteral("QUILLMERE_TEST_KEEP_HOME"), QStringLiteral("1"));
    return environment;
}

} // namespace quillmere::test
