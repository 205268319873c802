#include "services/images/picked_image_normalizer.h"

#include "services/images/image_sniffer.h"
#include "services/images/jpeg_reencoder.h"
#include "services/images/picks_folder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

namespace quillmere {

QImage PickedImageNormalizer::decodeFitted(QByteArrayView bytes, QSize maxSize)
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
    if (size.isValid() && (size.width() > maxSize.width() || size.height() > maxSize.height())) {
        QSize target = size.scaled(maxSize, Qt::KeepAspectRatio).expandedTo({1, 1});
        // The reader scales before it turns the picture upright.
        if (turned)
            target.transpose();
        reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.width() > maxSize.width() || image.height() > maxSize.height())
        image = image.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

NormalizedPick PickedImageNormalizer::normalizeNow(const QString& sourcePath, const PicksFolder& folder,
    PickNormalizeOptions options, qint64 stampMs)
{
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return {NormalizeStatus::failed, {}, QStringLiteral("The photo file could not be opened.")};
    const QByteArray bytes = file.readAll();
    const QImage image = looksLikeHeic(bytes) ? QImage() : decodeFitted(bytes, options.maxSize);
    if (image.isNull())
        return {NormalizeStatus::notAPicture, {},
            looksLikeHeic(bytes) ? notAPictureText(bytes) : QStringLiteral("The file is not a picture that can be read.")};
    // encode() flattens transparency on white; Qt's JPEG writer adds no EXIF.
    const QByteArray jpeg = JpegReencoder::encode(image, options.quality);
    if (jpeg.isEmpty())
        return {NormalizeStatus::failed, {}, QStringLiteral("The photo could not be converted.")};
    PicksWriteResult written = folder.write(u"pick_", stampMs, jpeg);
    if (!written.ok())
        return {NormalizeStatus::failed, {}, written.errorText};
    return {NormalizeStatus::normalized, written.path, {}};
}

QCoro::Task<NormalizedPick> PickedImageNormalizer::normalize(QString sourcePath, QString folder,
    PickNormalizeOptions options, qint64 stampMs)
{
    QFuture<NormalizedPick> work = QtConcurrent::run([sourcePath, folder, options, stampMs] {
        return normalizeNow(sourcePath, PicksFolder(folder), options, stampMs);
    });
    NormalizedPick pick = co_await work;
    co_return pick;
}

} // namespace quillmere
