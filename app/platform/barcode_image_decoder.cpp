#include "platform/barcode_image_decoder.h"

#include "utils/async.h"

#include <QImageReader>
#include <QPainter>

// Texts as UTF-8 std::string, the form zxing-cpp 2 keeps; 1.4 gives wide strings without it.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <algorithm>

namespace quillmere {

namespace {

QString formatName(ZXing::BarcodeFormat format)
{
    return QString::fromLatin1(ZXing::ToString(format));
}

} // namespace

BarcodeImageResult BarcodeImageDecoder::decode(const QImage& image)
{
    if (image.isNull())
        return {std::nullopt, notAPictureText()};
    QImage grey = image;
    if (std::max(grey.width(), grey.height()) > kMaxSide)
        grey = grey.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Transparent areas count as white, as on a printed label.
    if (grey.hasAlphaChannel()) {
        QImage flat(grey.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, grey);
        painter.end();
        grey = flat;
    }
    grey = grey.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
        int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    // One code is all a detection's reader takes; asking for more also runs 1.4's merging of
    // repeated linear results, which asserts on some photos.
    hints.setMaxNumberOfSymbols(1);
    const ZXing::Results results = ZXing::ReadBarcodes(view, hints);
    BarcodeCapture capture;
    for (const ZXing::Result& result : results) {
        if (!result.isValid())
            continue;
        BarcodeCode code;
        code.rawValue = QString::fromStdString(result.text());
        code.format = formatName(result.format());
        capture.codes.append(std::move(code));
    }
    if (capture.codes.isEmpty())
        return {std::nullopt, noCodeText()};
    return {std::move(capture), {}};
}

QCoro::Task<BarcodeImageResult> BarcodeImageDecoder::decodeFile(QString path)
{
    auto work = [path = std::move(path)] {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull())
            return BarcodeImageResult{std::nullopt, notAPictureText()};
        return decode(image);
    };
    // Named first: GCC 12 frees a lambda's strings twice when it goes straight into the await.
    auto job = runOnWorker(std::move(work));
    BarcodeImageResult result = co_await job;
    co_return result;
}

} // namespace quillmere
