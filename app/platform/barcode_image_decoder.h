#pragma once

#include "platform/barcode_capture.h"

#include <QImage>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

// What reading one picture gave: the codes found (one detection), or why there is none.
struct [[nodiscard]] BarcodeImageResult {
    std::optional<BarcodeCapture> capture;
    QString error;

    bool found() const { return capture.has_value(); }
};

// Reads barcodes and QR codes out of a still picture with zxing-cpp, for desktops without a
// camera: the scan screen hands a picked picture here and treats the codes as one detection.
// Static operations, no state; decode runs on the calling thread, decodeFile on a worker.
class BarcodeImageDecoder {
public:
    // Pictures larger than this on either side are scaled down first: a photo of a label has
    // more pixels than any code needs, and decoding time grows with them.
    static constexpr int kMaxSide = 2400;

    static BarcodeImageResult decode(const QImage& image);
    static QCoro::Task<BarcodeImageResult> decodeFile(QString path);

    static QString noCodeText() { return QStringLiteral("No barcode found in this picture."); }
    static QString notAPictureText() { return QStringLiteral("This file is not a picture."); }
};

} // namespace quillmere
