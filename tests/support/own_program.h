#pragma once

#include <QProcessEnvironment>

namespace quillmere::test {

// The environment for starting this test program again as a child with a --gtest_filter of its
// own: the ctest shard is dropped, so the filter alone picks the child's case, and the child keeps
// the home the caller gives it instead of making a private one.
QProcessEnvironment ownProgramEnvironment(
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());

} // namespace quillmere::test
