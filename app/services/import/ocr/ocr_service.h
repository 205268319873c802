#pragma once

#include "services/import/ocr/ocr_result.h"

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

namespace quillmere {

// Turns a scanned document into text with page information for the import sheet's PDF path.
// This desktop build has no recognition engine, so every request completes at once with the
// empty result and the sheet says that no text was found. One long-lived instance owned by
// AppContext; it keeps no state between requests. UI thread.
class OcrService final {
public:
    // page (from 1) and the number of pages, once per page read.
    using ProgressCallback = std::function<void(int page, int total)>;

    OcrService() = default;
    OcrService(const OcrService&) = delete;
    OcrService& operator=(const OcrService&) = delete;

    // Never fails and never opens the file: a missing or unreadable file gives the empty result too.
    QCoro::Task<OcrResult> processPdf(QString path, ProgressCallback onProgress) const;
};

} // namespace quillmere
