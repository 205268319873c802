// Fuzz target of gzip and raw deflate unpacking: any bytes unpack, refuse or break a limit;
// never a crash, a hang or a sanitizer report, and never more bytes than the limit.
#include "archive_fuzz_limits.h"

#include "services/archive/archive_error.h"
#include "services/archive/archive_meter.h"
#include "services/archive/inflate.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quillmere;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const Inflate::Format format : {Inflate::Format::gzip, Inflate::Format::rawDeflate}) {
        ArchiveMeter meter(fuzz::smallLimits());
        try {
            const std::optional<QByteArray> out = Inflate::unpack(bytes, format, meter, u"fuzz");
            if (out && out->size() > meter.limits().maxEntryBytes)
                __builtin_trap();
        } catch (const ArchiveError&) {
        }
    }
    return 0;
}
