#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <optional>

namespace quillmere {

class ArchiveMeter;

// gzip and raw deflate streams, unpacked in memory with zlib. The output is counted against the
// import's ArchiveMeter chunk by chunk, so a small bomb inside an archive entry stops at the
// limit (ArchiveError). Pure functions; any thread.
class Inflate {
public:
    enum class Format { gzip, rawDeflate };

    // The unpacked bytes; nothing when the data is not a whole stream of that format. `what`
    // names the stream in a limit's error.
    static std::optional<QByteArray> unpack(QByteArrayView data, Format format, ArchiveMeter& meter, QStringView what);
    // The gzip magic bytes 1F 8B.
    static bool looksLikeGzip(QByteArrayView data);
};

} // namespace quillmere
