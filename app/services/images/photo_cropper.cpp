/*
 * Turns the part of a picked photo seen in the crop view into a new JPEG. The path is capture,
 * which hands the job to a worker, then captureNow, which reads the file, maps the view to a
 * rectangle, has it cut and encoded, and writes the result. Both passes over the bytes apply the
 * EXIF orientation, so the rectangle and the decoded pixels share one upright coordinate system.
 * No state is kept between jobs.
 */
#include "services/images/photo_cropper.h"

#include "services/images/crop_mapping.h"
#include "services/images/picks_folder.h"
#include "utils/diagnostics.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

namespace quillmere {

namespace {

void logFailure(const QString& detail)
{
    logLine(u"Crop", QStringLiteral("Crop capture failed: ") + detail);
}

// The upright size from the header alone, so the picture is decoded once, for the cut.
QSize headerSize(QByteArray& bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    // QImageReader::size() ignores the orientation even with auto transform on. The flag is set
    // for every quarter turn, mirrored or not, so a stored 4000x3000 photo turned by 90 degrees
    // gives 3000x4000.
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    return size;
}

} // namespace

std::optional<QByteArray> PhotoCropper::cropAndEncode(QByteArrayView bytes, QRect rect, int quality)
{
    QByteArray data = bytes.toByteArray();
    QBuffer in(&data);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // Clipped first, because QImage::copy fills any area outside the picture instead of failing.
    // In a 100x80 picture, a 20x20 rectangle at (90, 70) becomes 10x10.
    const QRect inside = rect & image.rect();
    if (inside.isEmpty())
        return std::nullopt;
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(quality);
    QImage cut = image.copy(inside);
    // JPEG holds no alpha channel.
    if (cut.hasAlphaChannel())
        cut = cut.convertToFormat(QImage::Format_RGB32);
    if (!writer.write(cut) || jpeg.isEmpty())
        return std::nullopt;
    return jpeg;
}

CropResult PhotoCropper::captureNow(const CropJob& job)
{
    // The answer for an unmoved photo and for each failure: the picked path, with isNewFile false
    // so the caller does not take it for a new file.
    const CropResult keep{job.pickedPath, false};
    if (!job.moved)
        return keep;
    QFile file(job.pickedPath);
    if (!file.open(QIODevice::ReadOnly)) {
        logFailure(QStringLiteral("cannot read ") + job.pickedPath);
        return keep;
    }
    QByteArray bytes = file.readAll();
    const std::optional<QRect> rect = CropMapping::visibleRect(job.frame, headerSize(bytes), job.view);
    // No rectangle means nothing to cut, which is not logged as a failure.
    if (!rect)
        return keep;
    const std::optional<QByteArray> jpeg = cropAndEncode(bytes, *rect, kQuality);
    if (!jpeg) {
        logFailure(QStringLiteral("the picture could not be decoded or encoded"));
        return keep;
    }
    const PicksWriteResult written = PicksFolder(job.folder).write(u"crop_", job.stampMs, *jpeg);
    if (!written.ok()) {
        logFailure(written.errorText);
        return keep;
    }
    return {written.path, true};
}

QCoro::Task<CropResult> PhotoCropper::capture(CropJob job)
{
    // The job is captured by value, so the worker reads its own copy.
    QFuture<CropResult> work = QtConcurrent::run([job] { return captureNow(job); });
    CropResult result = co_await work;
    co_return result;
}

} // namespace quillmere
