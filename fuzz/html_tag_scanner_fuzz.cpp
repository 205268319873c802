// Differential fuzz target of the tag scan that lets a page skip the HTML tree: whenever the scan
// answers, it must answer exactly what the tree holds (scripts, title, meta and link elements).
#include "services/import/web/html_document.h"
#include "services/import/web/html_tag_scanner.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<quillmere::HtmlPageTags> scanned = quillmere::HtmlTagScanner::scan(page);
    if (!scanned)
        return 0;
    const quillmere::HtmlDocument document(page);
    if (!document.wasTruncated() && !(*scanned == document.pageTags()))
        __builtin_trap();
    return 0;
}
