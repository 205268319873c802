/*
 * Fills a fresh library with the transfer fixture. The app database is opened first so that its
 * tables exist when the script's rows go in through a raw handle; the pictures and one file
 * outside images/ follow. A missing script or a failed write throws.
 */
#include "support/transfer_test_library.h"

#include "support/data_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillmere::test {

TransferTestLibrary::TransferTestLibrary()
{
    m_db.clock().setMs(kNowMs);
    m_db.open();
    QFile script(testDataDir() + QStringLiteral("/services/transfer/data/transfer_library.sql"));
    if (!script.open(QIODevice::ReadOnly))
        throw std::runtime_error("the transfer fixture is missing");
    QString sql = QString::fromUtf8(script.readAll());
    // The documents folder is new on each run, so the script holds a placeholder for its path.
    sql.replace(QStringLiteral("@DOCS"), documents());
    raw().exec(sql);
    writeFile(QStringLiteral("images/soup.png"), png(64));
    writeFile(QStringLiteral("images/covers/weeknights.png"), png(32));
    writeFile(QStringLiteral("notes.txt"), "not a picture, and not in images/");
}

QString TransferTestLibrary::writeFile(const QString& relative, const QByteArray& bytes) const
{
    const QString path = QDir(documents()).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("a fixture file could not be written");
    return path;
}

QByteArray TransferTestLibrary::png(qsizetype size)
{
    // The explicit length keeps the zero bytes, where a C string would end. png(64) is these 16
    // bytes and 48 fillers; size should be at least 16.
    QByteArray bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    bytes.append(size - bytes.size(), 'p');
    return bytes;
}

} // namespace quillmere::test
