/*
 * Makes a uniquely named folder under the system's temporary path and writes test files into it,
 * first creating any parent folders a nested name needs.
 */
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillmere::test {

TempDir::TempDir() : m_dir(QDir::tempPath() + QStringLiteral("/quillmere-test-XXXXXX")) {}

QString TempDir::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace quillmere::test
