#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace quillmere::test {

// Writes small ZIP files byte by byte for tests, including the ones no tool would make: a lying
// size, a symbolic link, a name with "..". Entries are stored or deflated.
class ZipBuilder {
public:
    struct Options {
        bool deflate = true;
        // Recorded as the unpacked size instead of the real one (-1: the real one).
        qint64 declaredSize = -1;
        // Unix mode bits for the upper half of the external attributes (0: none recorded).
        quint32 unixMode = 0;
        // The raw deflate data to store as is, with `rawSize` as the unpacked size and CRC 0.
        QByteArray rawDeflate;
        qint64 rawSize = 0;
    };

    ZipBuilder& add(const QString& name, const QByteArray& content, Options options);
    ZipBuilder& add(const QString& name, const QByteArray& content);
    ZipBuilder& addFolder(const QString& name);
    QByteArray bytes() const;

    // gzip (with header) and raw deflate of bytes.
    static QByteArray gzip(const QByteArray& data);
    static QByteArray rawDeflate(const QByteArray& data);
    // Raw deflate of `count` zero bytes, made without holding them.
    static QByteArray deflatedZeros(qint64 count);
    static QByteArray gzippedZeros(qint64 count);

private:
    struct Item {
        QByteArray name;
        QByteArray data;
        quint32 crc = 0;
        qint64 size = 0;
        quint16 method = 0;
        quint32 externalAttributes = 0;
    };
    QList<Item> m_items;
};

} // namespace quillmere::test
