// Fuzz target of a picked ".zip": the recognisers, their readers and the walk over any ZIP.
// Never a crash, a hang or a sanitizer report; an error comes with no recipes.
#include "archive_fuzz_limits.h"

#include "services/import/files/file_import_dispatcher.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quillmere;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const FileImportResult result = FileImportDispatcher::importFromBytesSync(bytes, QStringLiteral("a.zip"), {}, fuzz::smallLimits());
    if (!result.ok() && (!result.recipes.isEmpty() || !result.fatal))
        __builtin_trap();
    return 0;
}
