/*
 * Stands in for a camera: starting and stopping are counted and move the status, while feeding
 * emits one capture of EAN-13 codes whatever the status is.
 */
#include "support/test_barcode_source.h"

namespace quillmere::test {

void TestBarcodeSource::start()
{
    ++starts;
    setStatus(Status::running);
}

void TestBarcodeSource::stop()
{
    ++stops;
    setStatus(Status::idle);
}

void TestBarcodeSource::feed(const QStringList& codes)
{
    BarcodeCapture capture;
    for (const QString& text : codes)
        capture.codes.append(BarcodeCode{text.isNull() ? std::nullopt : std::optional(text), QStringLiteral("EAN-13")});
    emit detected(capture);
}

} // namespace quillmere::test
