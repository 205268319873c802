/*
 * Decodes picture bytes with QImageReader, asking it to scale while reading instead of shrinking a
 * full image afterwards. The two synchronous functions do the work, one bound by height and one by
 * width or by a box to cover; the coroutines run the height variant on a pool thread and await it.
 */
#include "services/images/image_decoder.h"

#include "services/images/image_sniffer.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <algorithm>
#include <cmath>

namespace quillmere {

DecodedImage ImageDecoder::decodeNow(const QByteArray& bytes, int decodeHeight)
{
    if (looksLikeHeic(bytes))
        return {{}, notAPictureText(bytes)};
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    // The reader reports the size as stored, before the orientation is applied. For a quarter turn
    // the sides are swapped to reason in the upright picture, and the target is swapped back below
    // because scaling happens before turning.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    if (turned)
        size.transpose();
    if (decodeHeight > 0 && size.isValid() && size.height() > decodeHeight) {
        // A 4000 x 3000 picture at height 600 gets width 4000 * 600 / 3000 = 800. The product is
        // taken in 64 bits so it cannot overflow, and a very narrow picture keeps at least one
        // pixel.
        QSize target(std::max(1, int(qint64(size.width()) * decodeHeight / size.height())), decodeHeight);
        if (turned)
            target.transpose();
        reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull())
        return {{}, QStringLiteral("The picture could not be read: ") + reader.errorString()};
    return {std::move(image), {}};
}

DecodedImage ImageDecoder::decodeToWidth(const QByteArray& bytes, QSize size)
{
    // The limit is global to QImageReader, so it also binds later decodeNow calls. The static
    // makes it run once, even with several threads arriving together.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(kAllocationLimitMiB);
        return true;
    }();
    Q_UNUSED(limited);
    if (looksLikeHeic(bytes))
        return {{}, notAPictureText(bytes)};
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize own = reader.size();
    if (!own.isValid() || own.isEmpty())
        return {{}, QStringLiteral("The picture could not be read: ") + reader.errorString()};
    if (qint64(own.width()) * own.height() > kMaxDecodePixels)
        return {{}, QStringLiteral("The picture is too large to show (%1 x %2).").arg(own.width()).arg(own.height())};
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    if (turned)
        own.transpose();
    double scale = size.width() > 0 ? double(size.width()) / own.width() : 1.0;
    // The larger ratio wins so that both sides are covered: 4000 x 3000 into 400 x 400 compares
    // 0.1 with 0.133 and gives 533 x 400.
    if (size.width() > 0 && size.height() > 0)
        scale = std::max(scale, double(size.height()) / own.height());
    if (scale < 1.0) {
        QSize target(std::max(1, int(std::lround(own.width() * scale))), std::max(1, int(std::lround(own.height() * scale))));
        if (turned)
            target.transpose();
        reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull())
        return {{}, QStringLiteral("The picture could not be read: ") + reader.errorString()};
    return {std::move(image), {}};
}

QCoro::Task<DecodedImage> ImageDecoder::decode(QByteArray bytes, int decodeHeight)
{
    QFuture<DecodedImage> work = QtConcurrent::run([bytes, decodeHeight] { return decodeNow(bytes, decodeHeight); });
    DecodedImage decoded = co_await work;
    co_return decoded;
}

QCoro::Task<DecodedImage> ImageDecoder::decodeFile(QString path, int decodeHeight)
{
    // The file is read inside the worker too, so a slow disk does not hold up the caller.
    QFuture<DecodedImage> work = QtConcurrent::run([path, decodeHeight] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return DecodedImage{{}, QStringLiteral("The picture file could not be opened.")};
        return decodeNow(file.readAll(), decodeHeight);
    });
    DecodedImage decoded = co_await work;
    co_return decoded;
}

} // namespace quillmere
