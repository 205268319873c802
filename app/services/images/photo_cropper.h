#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

// One "Use Photo" of the crop view: the picked file, whether the user moved it, the frame's
// size on screen and the view's transform, and where a cut goes.
struct CropJob {
    QString pickedPath;
    bool moved = false;
    QSizeF frame;
    QTransform view;
    QString folder;
    qint64 stampMs = 0;
};

// What a crop gives: the path to use, and whether it is a new file (the caller owns that file).
struct CropResult {
    QString path;
    bool isNewFile = false;
};

// Cuts the visible part of a picked photo out at the photo's own resolution and writes it as
// JPEG q90 "crop_<ms>.jpg" into the picks folder. Every failure keeps the picked file (logged
// "Crop capture failed: "). Stateless; the work runs on one worker.
class PhotoCropper {
public:
    static constexpr int kQuality = 90;

    // The rectangle (already inside the picture) cut from the decoded bytes and encoded;
    // none when they do not decode or the encoder fails.
    static std::optional<QByteArray> cropAndEncode(QByteArrayView bytes, QRect rect, int quality);
    // Blocking; any thread.
    static CropResult captureNow(const CropJob& job);
    static QCoro::Task<CropResult> capture(CropJob job);
};

} // namespace quillmere
