// Fuzz target of other apps' JSON: any text as a picked or pasted JSON file and as a crumb;
// never a crash, a hang or a sanitizer report, and never an error for JSON.
#include "services/import/files/app_json_reader.h"
#include "services/import/files/file_import_dispatcher.h"
#include "services/import/files/recipe_file_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quillmere;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    (void)AppJsonReader::tryAppJson(text);
    (void)AppJsonReader::tryAppJsonBulk(text);
    if (!RecipeFileReader::parseFromFileBulk(text, u"pasted.json").ok())
        __builtin_trap();
    if (!FileImportDispatcher::importFromBytesSync(bytes, QStringLiteral("a.crumb")).ok())
        __builtin_trap();
    return 0;
}
