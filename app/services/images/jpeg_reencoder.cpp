/*
 * Decodes a picture upright and no larger than a given box, then writes it as JPEG, either once at
 * a fixed quality or down a ladder of qualities. Both ways share decodeCapped and encode, which
 * report failure as a null image and as empty bytes; the callers turn these into none.
 */
#include "services/images/jpeg_reencoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

namespace quillmere {

QImage JpegReencoder::decodeFitted(QByteArrayView bytes, QSize maxSize)
{
    QByteArray data = bytes.toByteArray();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    QSize size = reader.size();
    if (turned)
        size.transpose();
    // The JPEG reader scales in the decoder itself, which is much cheaper than decoding all
    // twelve megapixels and shrinking afterwards.
    if (size.isValid() && (size.width() > maxSize.width() || size.height() > maxSize.height())) {
        // A 4000 × 3000 picture stored on its side counts as 3000 × 4000 here, fits 1920 × 1920 as
        // 1440 × 1920, and is handed to the reader as 1920 × 1440. A 10000 × 2 strip would round
        // to height 0, so each side is kept at 1 or more.
        QSize target = size.scaled(maxSize, Qt::KeepAspectRatio).expandedTo({1, 1});
        // The reader scales before it turns the picture upright.
        if (turned)
            target.transpose();
        reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Catches pictures whose size the reader could not tell before decoding.
    if (image.width() > maxSize.width() || image.height() > maxSize.height())
        image = image.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage JpegReencoder::decodeCapped(QByteArrayView bytes)
{
    return decodeFitted(bytes, {kMaxSide, kMaxSide});
}

QByteArray JpegReencoder::encode(const QImage& image, int quality)
{
    QImage opaque = image;
    if (image.hasAlphaChannel()) {
        // JPEG has no transparency; a transparent area turns white rather than black.
        opaque = QImage(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        // The painter ends with this block, so the drawing is finished before the writer reads the
        // image.
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(opaque))
        return {};
    return jpeg;
}

std::optional<QByteArray> JpegReencoder::reencode(QByteArrayView bytes, int quality)
{
    const QImage image = decodeCapped(bytes);
    if (image.isNull())
        return std::nullopt;
    QByteArray jpeg = encode(image, quality);
    if (jpeg.isEmpty())
        return std::nullopt;
    return jpeg;
}

JpegReencoder::LadderResult JpegReencoder::compress(QByteArrayView bytes)
{
    LadderResult result;
    const QImage image = decodeCapped(bytes);
    if (image.isNull())
        return result;
    // With sizes of 3, 2.4 and 1.8 MiB the ladder stops at quality 55 with steps at 3. Undecodable
    // bytes leave steps at 0, while a failed encode reports the step it reached.
    for (const int quality : kLadderQualities) {
        ++result.steps;
        QByteArray jpeg = encode(image, quality);
        if (jpeg.isEmpty())
            return {std::nullopt, result.steps};
        if (jpeg.size() <= kLadderTargetBytes || quality == kLadderQualities.back()) {
            result.jpeg = std::move(jpeg);
            return result;
        }
    }
    return result;
}

} // namespace quillmere
