/*
 * Takes the resident size at construction as a base and later reports how far the peak rose above
 * it, both read from /proc/self/status.
 */
#include "peak_rss.h"

#include <QFile>

#include <malloc.h>

namespace quillmere::bench {

namespace {

// A "Name:   123 kB" line of /proc/self/status, in kB.
long statusKb(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // With the colon the whole name must match; "VmHWM:   2048 kB" then yields 2048, and a missing
    // line yields 0.
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

} // namespace

PeakRss::PeakRss()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    m_baseKb = statusKb("VmRSS");
}

void PeakRss::report(benchmark::State& state) const
{
    state.counters["peak_MB"] = double(statusKb("VmHWM") - m_baseKb) / 1024.0;
}

} // namespace quillmere::bench
