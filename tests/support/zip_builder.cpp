/*
 * Collects entries in memory and lays them out as a ZIP archive. Each add call settles an entry's
 * data, checksum, size and method, and bytes() then writes the local headers with their data, the
 * central directory and the end records. It leaves the entries as they are, so more can be added
 * and the archive built again. The static helpers make gzip and raw deflate data, which can also
 * go into an entry through its options.
 */
#include "support/zip_builder.h"

#include <zlib.h>

namespace quillmere::test {

namespace {

// ZIP and gzip store numbers low byte first: 0x0800 becomes 00 08.
void put16(QByteArray& out, quint32 v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void put32(QByteArray& out, quint32 v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// windowBits selects the wrapping: a negative value gives bare deflate data, and 16 added to the
// window size gives a gzip header and trailer.
QByteArray deflateStream(const QByteArray& data, int windowBits)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    QByteArray out;
    QByteArray block = data;
    qint64 left = data.size();
    unsigned char chunk[65536];
    while (true) {
        const qint64 take = left;
        z.next_in = reinterpret_cast<Bytef*>(block.data());
        z.avail_in = uInt(take);
        left -= take;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int rc;
        // A full chunk may mean that more output is waiting, so deflate runs again until a chunk
        // has room left.
        do {
            z.next_out = chunk;
            z.avail_out = sizeof chunk;
            rc = deflate(&z, flush);
            out.append(reinterpret_cast<const char*>(chunk), qsizetype(sizeof chunk - z.avail_out));
        } while (z.avail_out == 0);
        if (flush == Z_FINISH && rc == Z_STREAM_END)
            break;
    }
    deflateEnd(&z);
    return out;
}

} // namespace

ZipBuilder& ZipBuilder::add(const QString& name, const QByteArray& content, Options options)
{
    Item item;
    item.name = name.toUtf8();
    if (!options.rawDeflate.isEmpty()) {
        // Ready-made data takes the place of `content`, which is then ignored.
        item.data = options.rawDeflate;
        item.size = options.rawSize;
        item.method = 8;
    } else {
        item.crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
        item.size = content.size();
        item.method = options.deflate ? 8 : 0;
        item.data = options.deflate ? rawDeflate(content) : content;
    }
    // Comes after both branches, so a false size can be put on ready-made data too. The data and
    // checksum stay as they are.
    if (options.declaredSize >= 0)
        item.size = options.declaredSize;
    // Mode 0120777, a symbolic link, becomes 0xA1FF0000.
    if (options.unixMode)
        item.externalAttributes = options.unixMode << 16;
    m_items.append(item);
    return *this;
}

ZipBuilder& ZipBuilder::add(const QString& name, const QByteArray& content)
{
    return add(name, content, Options{});
}

ZipBuilder& ZipBuilder::addFolder(const QString& name)
{
    // The closing slash marks a folder in a ZIP. Storing keeps the entry at zero bytes, where
    // deflating nothing would still give a short stream.
    return add(name.endsWith(u'/') ? name : name + u'/', {}, Options{.deflate = false});
}

QByteArray ZipBuilder::bytes() const
{
    QByteArray out;
    QByteArray directory;
    for (const Item& item : m_items) {
        // Taken before the header is written, because the directory must point at the header's
        // first byte.
        const quint32 offset = quint32(out.size());
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0x0800); // names are UTF-8
        put16(out, item.method);
        put16(out, 0);
        put16(out, 0x21);
        put32(out, item.crc);
        put32(out, quint32(item.data.size()));
        // Held at the field's largest value instead of wrapping round: 5 GiB would otherwise be
        // recorded as 1 GiB.
        put32(out, quint32(qMin<qint64>(item.size, 0xFFFFFFFFLL)));
        put16(out, quint32(item.name.size()));
        put16(out, 0);
        out.append(item.name);
        out.append(item.data);

        // The directory grows beside the entries and is appended after the last of them, so its
        // records keep their order.
        put32(directory, 0x02014b50);
        put16(directory, item.externalAttributes ? 0x0314 : 20); // made by Unix when modes are set
        put16(directory, 20);
        put16(directory, 0x0800);
        put16(directory, item.method);
        put16(directory, 0);
        put16(directory, 0x21);
        put32(directory, item.crc);
        put32(directory, quint32(item.data.size()));
        put32(directory, quint32(qMin<qint64>(item.size, 0xFFFFFFFFLL)));
        put16(directory, quint32(item.name.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, item.externalAttributes);
        put32(directory, offset);
        directory.append(item.name);
    }
    const quint32 directoryOffset = quint32(out.size());
    out.append(directory);
    // A count of 0xFFFF in the end record sends readers to the ZIP64 record, so 65,535 entries
    // already need one and 65,534 do not.
    const bool zip64 = m_items.size() > 0xFFFE;
    if (zip64) {
        const quint64 end64 = quint64(out.size());
        put32(out, 0x06064b50);
        // The size of what follows this field: two versions of 2 bytes, two disk numbers of 4 and
        // four values of 8 make 44. Each 8-byte value is written as a low half and a zero high
        // half.
        put32(out, 44);
        put32(out, 0);
        put16(out, 45);
        put16(out, 45);
        put32(out, 0);
        put32(out, 0);
        put32(out, quint32(m_items.size()));
        put32(out, 0);
        put32(out, quint32(m_items.size()));
        put32(out, 0);
        put32(out, quint32(directory.size()));
        put32(out, 0);
        put32(out, directoryOffset);
        put32(out, 0);
        put32(out, 0x07064b50);
        put32(out, 0);
        put32(out, quint32(end64));
        put32(out, 0);
        put32(out, 1);
    }
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, zip64 ? 0xFFFF : quint32(m_items.size()));
    put16(out, zip64 ? 0xFFFF : quint32(m_items.size()));
    put32(out, quint32(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

QByteArray ZipBuilder::gzip(const QByteArray& data)
{
    return deflateStream(data, 16 + MAX_WBITS);
}

QByteArray ZipBuilder::rawDeflate(const QByteArray& data)
{
    return deflateStream(data, -MAX_WBITS);
}

QByteArray ZipBuilder::deflatedZeros(qint64 count)
{
    // A block after a full flush refers to nothing before it, so one compressed mebibyte can be
    // repeated: a gigabyte is built in the time of one mebibyte.
    constexpr qint64 kBlock = 1024 * 1024;
    const QByteArray zeros(kBlock, '\0');
    auto compress = [&zeros](qint64 size, int flush) {
        z_stream z{};
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
        // deflate is called once, so the buffer must take the whole result. The size suits zeros
        // only: one mebibyte gets 2097 + 64 = 2161 bytes.
        QByteArray out(qsizetype(size / 500 + 64), '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        z.avail_in = uInt(size);
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, flush);
        out.truncate(out.size() - qsizetype(z.avail_out));
        deflateEnd(&z);
        return out;
    };
    const QByteArray block = compress(kBlock, Z_FULL_FLUSH);
    QByteArray out;
    out.reserve(qsizetype((count / kBlock + 1) * block.size() + 64));
    for (qint64 i = 0; i < count / kBlock; ++i)
        out.append(block);
    // The repeated blocks never end the stream, so this part is needed even when the remainder is
    // 0. For 2.5 MiB it follows two blocks and holds the last half.
    out.append(compress(count % kBlock, Z_FINISH));
    return out;
}

QByteArray ZipBuilder::gzippedZeros(qint64 count)
{
    constexpr qint64 kBlock = 1024 * 1024;
    const QByteArray zeros(kBlock, '\0');
    const uLong blockCrc = crc32(0, reinterpret_cast<const Bytef*>(zeros.constData()), uInt(kBlock));
    uLong crc = 0;
    for (qint64 i = 0; i < count / kBlock; ++i)
        crc = crc32_combine(crc, blockCrc, kBlock);
    crc = crc32_combine(crc, crc32(0, reinterpret_cast<const Bytef*>(zeros.constData()), uInt(count % kBlock)), count % kBlock);
    // The length is given because the header contains zero bytes, at which a plain C string would
    // end.
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    out.append(deflatedZeros(count));
    put32(out, quint32(crc));
    // gzip keeps the size modulo 2^32, so exactly 4 GiB is recorded as 0.
    put32(out, quint32(count & 0xFFFFFFFF));
    return out;
}

} // namespace quillmere::test
