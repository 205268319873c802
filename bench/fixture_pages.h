#pragma once

#include <QByteArray>
#include <QList>

namespace quillmere::bench {

// The bytes of every fixture web page, in path order, read once per process. Both the
// extraction and the HTTP benchmarks run over exactly this set.
const QList<QByteArray>& fixturePageBytes();

} // namespace quillmere::bench
