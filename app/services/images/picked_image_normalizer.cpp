/*
 * Makes the working JPEG of a picked photo: read, decode within the size limit, encode, write to
 * the picks folder. Each step returns its own status and text on failure, and writing comes last,
 * so an earlier failure leaves nothing behind. normalize runs the same blocking steps on a worker.
 */
#include "services/images/picked_image_normalizer.h"

#include "services/images/image_sniffer.h"
#include "services/images/jpeg_reencoder.h"
#include "services/images/picks_folder.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

namespace quillmere {

NormalizedPick PickedImageNormalizer::normalizeNow(const QString& sourcePath, const PicksFolder& folder,
    PickNormalizeOptions options, qint64 stampMs)
{
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return {NormalizeStatus::failed, {}, QStringLiteral("The photo file could not be opened.")};
    const QByteArray bytes = file.readAll();
    // HEIC bytes skip the decoder and yield a null image, so they join undecodable files in the
    // branch below, which only picks a different text for them.
    const QImage image = looksLikeHeic(bytes) ? QImage() : JpegReencoder::decodeFitted(bytes, options.maxSize);
    if (image.isNull())
        return {NormalizeStatus::notAPicture, {},
            looksLikeHeic(bytes) ? notAPictureText(bytes) : QStringLiteral("The file is not a picture that can be read.")};
    // encode() flattens transparency on white; Qt's JPEG writer adds no EXIF.
    const QByteArray jpeg = JpegReencoder::encode(image, options.quality);
    // An empty array is how a failed encode shows; it must not reach the folder as an empty
    // picture.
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
    // Path, folder and options are copied into the closure, and PicksFolder is built on the
    // worker, so nothing there refers to the caller's objects.
    QFuture<NormalizedPick> work = QtConcurrent::run([sourcePath, folder, options, stampMs] {
        return normalizeNow(sourcePath, PicksFolder(folder), options, stampMs);
    });
    NormalizedPick pick = co_await work;
    co_return pick;
}

} // namespace quillmere
