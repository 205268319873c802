#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace quillmere {

// True when the file exists and holds at least one byte; false on any failure. Touches the
// disk; any thread.
bool localFileExists(const QString& path);

// Remembers whether local picture files exist, so picture views do not touch the disk on every
// rebuild. http(s) links always count as present and are not stored. An answer stays until
// `invalidate` forgets it: every code path that writes, replaces or removes a picture file
// calls it for that path. Owned by the application context; UI thread only, so no lock.
class FileExistsCache final {
public:
    FileExistsCache() = default;
    FileExistsCache(const FileExistsCache&) = delete;
    FileExistsCache& operator=(const FileExistsCache&) = delete;

    bool exists(const QString& path);
    void invalidate(const QString& path);
    // How often the disk was asked, for the benchmarks' counters.
    int diskChecks() const { return m_diskChecks; }

private:
    QHash<QString, bool> m_known;
    int m_diskChecks = 0;
};

} // namespace quillmere
