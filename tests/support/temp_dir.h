#pragma once

#include <QString>
#include <QTemporaryDir>

namespace quillmere::test {

// A private folder for one test, removed when the test ends.
class TempDir {
public:
    TempDir();
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    // Absolute path of a file inside the folder (the file is not created).
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // Writes bytes to a file inside the folder and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};

} // namespace quillmere::test
