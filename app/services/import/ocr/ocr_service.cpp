#include "services/import/ocr/ocr_service.h"

namespace quillmere {

QCoro::Task<OcrResult> OcrService::processPdf(QString path, ProgressCallback onProgress) const
{
    // Nothing to read the pages with; the arguments are kept for an engine that fills them.
    Q_UNUSED(path);
    Q_UNUSED(onProgress);
    co_return OcrResult();
}

} // namespace quillmere
