/*
 * Inflates a gzip or raw deflate buffer through a fixed chunk on the stack, appending each chunk
 * to the result and reporting it to the meter. Damaged or truncated input gives nullopt, while a
 * broken limit leaves as the meter's exception.
 */
#include "services/archive/inflate.h"

#include "services/archive/archive_meter.h"

#include <zlib.h>

namespace quillmere {

namespace {

// Ends the zlib stream however unpack leaves, a thrown limit included.
struct InflateStream {
    z_stream z{};
    bool open = false;
    ~InflateStream()
    {
        if (open)
            inflateEnd(&z);
    }
};

} // namespace

bool Inflate::looksLikeGzip(QByteArrayView data)
{
    return data.size() >= 2 && quint8(data[0]) == 0x1F && quint8(data[1]) == 0x8B;
}

std::optional<QByteArray> Inflate::unpack(QByteArrayView data, Format format, ArchiveMeter& meter, QStringView what)
{
    if (format == Format::gzip && !looksLikeGzip(data))
        return std::nullopt;
    InflateStream stream;
    // zlib reads the format from this number: 16 added to MAX_WBITS expects a gzip header and
    // trailer, a negative value expects bare deflate data.
    const int windowBits = format == Format::gzip ? 16 + MAX_WBITS : -MAX_WBITS;
    if (inflateInit2(&stream.z, windowBits) != Z_OK)
        return std::nullopt;
    stream.open = true;
    stream.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    // Archive entries stay far below 4 GiB (the picked file is capped), so one pass suffices.
    stream.z.avail_in = uInt(qMin<qsizetype>(data.size(), qsizetype(UINT_MAX)));
    QByteArray out;
    // Guesses fourfold growth but never reserves more than one entry may hold, so a large input
    // cannot force a huge allocation up front.
    out.reserve(qsizetype(qMin<qint64>(qint64(data.size()) * 4, meter.limits().maxEntryBytes)));
    constexpr uInt kChunk = 64 * 1024;
    unsigned char chunk[kChunk];
    while (true) {
        stream.z.next_out = chunk;
        stream.z.avail_out = kChunk;
        const int rc = inflate(&stream.z, Z_NO_FLUSH);
        const uInt produced = kChunk - stream.z.avail_out;
        if (produced > 0) {
            out.append(reinterpret_cast<const char*>(chunk), qsizetype(produced));
            // Counting after each append means the output can pass a limit by at most one chunk
            // before this throws.
            meter.countUnpacked(produced, out.size(), data.size(), what);
        }
        if (rc == Z_STREAM_END) {
            // A gzip file may hold several members one after the other.
            if (format == Format::gzip && stream.z.avail_in >= 2 && stream.z.next_in[0] == 0x1F && stream.z.next_in[1] == 0x8B) {
                // The reset keeps the input position, so the next member's output joins the same
                // result. Trailing bytes without the magic are ignored.
                if (inflateReset(&stream.z) != Z_OK)
                    return std::nullopt;
                continue;
            }
            return out;
        }
        if (rc != Z_OK)
            return std::nullopt;
        if (produced == 0 && stream.z.avail_in == 0)
            return std::nullopt; // truncated
    }
}

} // namespace quillmere
