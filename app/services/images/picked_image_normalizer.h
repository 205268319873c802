#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>

namespace quillmere {

class PicksFolder;

// How a picked photo is brought down before anything shows or keeps it.
struct PickNormalizeOptions {
    QSize maxSize{1200, 1200}; // fitted inside, never enlarged
    int quality = 85;
};

enum class NormalizeStatus { normalized, notAPicture, failed };

// The upright JPEG copy of one picked file, or why there is none (nothing is written then).
struct NormalizedPick {
    NormalizeStatus status = NormalizeStatus::failed;
    QString path;
    QString errorText;

    bool ok() const { return status == NormalizeStatus::normalized; }
};

// Makes the copy of a picked photo that the app works on: decoded with its EXIF orientation
// applied, fitted inside the largest size, alpha flattened on white, written as JPEG into the
// picks folder. The copy carries no EXIF, so the crop view and the crop read the same upright
// pixels and no location leaves with the photo. Stateless; `normalize` runs on a worker.
class PickedImageNormalizer {
public:
    // Blocking; any thread. The copy is named "pick_<stampMs>.jpg".
    static NormalizedPick normalizeNow(const QString& sourcePath, const PicksFolder& folder,
        PickNormalizeOptions options, qint64 stampMs);
    static QCoro::Task<NormalizedPick> normalize(QString sourcePath, QString folder,
        PickNormalizeOptions options, qint64 stampMs);
};

} // namespace quillmere
