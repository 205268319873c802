#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <functional>
#include <map>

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
    // Told every path that is invalidated, so caches of decoded pictures forget it too.
    // Returns the id to remove the listener with.
    int addInvalidationListener(std::function<void(const QString&)> listener);
    void removeInvalidationListener(int id);
    // How often the disk was asked, for the benchmarks' counters.
    int diskChecks() const { return m_diskChecks; }

private:
    QHash<QString, bool> m_known;
    int m_diskChecks = 0;
    std::map<int, std::function<void(const QString&)>> m_listeners;
    int m_nextListener = 1;
};

} // namespace quillmere
