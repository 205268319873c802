/*
 * Answers whether a picture file is present, asking the disk once per path and remembering both
 * yes and no until the path is invalidated.
 */
#include "services/images/file_exists_cache.h"

#include <QFileInfo>

namespace quillmere {

bool localFileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

bool FileExistsCache::exists(const QString& path)
{
    if (path.startsWith(u"http://") || path.startsWith(u"https://"))
        return true;
    if (const auto known = m_known.constFind(path); known != m_known.constEnd())
        return *known;
    ++m_diskChecks;
    const bool present = localFileExists(path);
    m_known.insert(path, present);
    return present;
}

void FileExistsCache::invalidate(const QString& path)
{
    // Forgotten before the listeners run, so one that calls exists gets a fresh answer. A listener
    // must not remove itself here, as that would erase the map node the loop stands on.
    m_known.remove(path);
    for (const auto& [id, listener] : m_listeners)
        listener(path);
}

int FileExistsCache::addInvalidationListener(std::function<void(const QString&)> listener)
{
    const int id = m_nextListener++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void FileExistsCache::removeInvalidationListener(int id)
{
    m_listeners.erase(id);
}

} // namespace quillmere
