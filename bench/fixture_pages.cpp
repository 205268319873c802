/*
 * Reads the fixture pages from disk on the first call and gives later callers the same list.
 */
#include "fixture_pages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

namespace quillmere::bench {

const QList<QByteArray>& fixturePageBytes()
{
    static const QList<QByteArray> pages = [] {
        QDirIterator it(QStringLiteral(QUILLMERE_FIXTURES_DIR "/web-pages"),
                        {QStringLiteral("*.testhtml")}, QDir::Files, QDirIterator::Subdirectories);
        QStringList paths;
        while (it.hasNext())
            paths.append(it.next());
        // QDirIterator promises no order, so sorting keeps the page sequence steady.
        paths.sort();
        QList<QByteArray> loaded;
        for (const QString& path : paths) {
            QFile file(path);
            // A file that cannot be opened is left out.
            if (file.open(QIODevice::ReadOnly))
                loaded.append(file.readAll());
        }
        return loaded;
    }();
    return pages;
}

} // namespace quillmere::bench
