/*
 * Stores each line the guard's callback receives under a mutex that the readers also take, so a
 * test can look while other threads are still logging.
 */
#include "support/log_capture.h"

namespace quillmere::test {

LogCapture::LogCapture()
    : m_guard([this](const QString& line) {
          QMutexLocker locker(&m_mutex);
          m_lines.append(line);
      })
{
}

QStringList LogCapture::lines() const
{
    QMutexLocker locker(&m_mutex);
    return m_lines;
}

bool LogCapture::contains(QStringView part) const
{
    QMutexLocker locker(&m_mutex);
    for (const QString& line : m_lines) {
        if (line.contains(part))
            return true;
    }
    return false;
}

} // namespace quillmere::test
